#pragma once

class QComboBox;

namespace strivola::widgets {

// A drop-down list that a screen reader names by what it chooses (its
// accessible name: "Пол рейтинга") with the item chosen as its value, and
// whose items it reads while the list is closed. Qt's own names a closed
// list on this desktop by the item it shows, so that every such list reads
// as the item alone ("Все").
void NameChoice(QComboBox* box);

}  // namespace strivola::widgets
