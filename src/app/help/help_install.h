#pragma once

#include <QString>

namespace strivola::app {

// The folder the documentation is installed into (README, guide, licence),
// as the build was configured: the About box names it, and the guide's links
// to those files lead there.
QString InstalledDocDir();

}  // namespace strivola::app
