#pragma once

class QButtonGroup;

namespace strivola::widgets {

// Tab and Shift+Tab into an exclusive group of buttons land on its checked
// button, whichever way the focus comes and however the button came to be
// checked (a click, an arrow key, the program): only the checked button
// takes the focus by Tab. The toolkit alone moves that mark to the button
// that last had the focus, which leaves it on an unchecked one when the
// program checks the other.
void TabToCheckedButton(QButtonGroup& group);

}  // namespace strivola::widgets
