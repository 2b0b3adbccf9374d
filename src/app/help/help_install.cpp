/*
 * Hands out the documentation path fixed at compile time by the STRIVOLA_DOCDIR macro.
 */
#include "app/help/help_install.h"

namespace strivola::app {

QString InstalledDocDir()
{
    return QStringLiteral(STRIVOLA_DOCDIR);
}

}  // namespace strivola::app
