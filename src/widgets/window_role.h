#pragma once

namespace strivola::widgets {

// A window built on a plain QWidget (the table and chart windows) is told to
// a screen reader as a "filler", not a window, so its title is not read when
// it opens. From this call on, such a window (a QWidget, or a class derived
// directly from it, of type Qt::Window) is told as a window, as a dialog or
// a main window is. Widgets inside a window keep their own role.
void UseWindowRole();

}  // namespace strivola::widgets
