#pragma once

#include <functional>

class QWidget;

namespace strivola::widgets {

// What a window does with the keys that every window of the program
// shares. A command left empty is not given a key in that window.
struct WindowKeys {
    std::function<void()> help;   // F1: the user guide
    std::function<void()> save;   // Ctrl+S, where the window has "Сохранить…"
    std::function<void()> print;  // Ctrl+P, where the window has "Печать…"
    bool escapeCloses = false;    // Esc closes the window (a secondary one)
};

// Gives the window its keys, as shortcuts of the window: they work from
// any of its controls. Ctrl+Q, in every window, closes the window that all
// the others descend from, the main window, and with it the program: the
// modal windows open over it close first, and it closes once their loops
// have returned. Esc while a list or menu of the window is
// open closes that list only. F1 and Ctrl+Q also work in the toolkit's
// dialogs opened over the window (its file dialogs, message boxes, print
// question and preview), which have no keys of their own.
void InstallWindowKeys(QWidget& window, WindowKeys keys);

}  // namespace strivola::widgets
