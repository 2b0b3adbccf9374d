/*
 * Works out where the documentation lies, from folders fixed at build time and the folder the
 * program runs from; the four-argument DocumentationDir makes the choice for the other functions.
 */
#include "app/help/help_install.h"

#include <QCoreApplication>
#include <QDir>

namespace strivola::app {

QString InstalledDocDir()
{
    return QStringLiteral(STRIVOLA_DOCDIR);
}

QString DocumentationDir()
{
    return DocumentationDir(QCoreApplication::applicationDirPath(),
                            QStringLiteral(STRIVOLA_BUILD_PROGRAMS), InstalledDocDir(),
                            QStringLiteral(STRIVOLA_SOURCE_DIR));
}

QString DocumentationFile(const QString& name)
{
    const QString folder = DocumentationDir();
    // Only the source tree holds the licence under another name; any other name is joined to the
    // folder unchanged.
    if (folder == QStringLiteral(STRIVOLA_SOURCE_DIR) && name == QLatin1String("copyright"))
        return folder + QStringLiteral("/LICENSE");
    return folder + '/' + name;
}

QString DocumentationDir(const QString& programDir, const QString& buildPrograms,
                         const QString& installed, const QString& source)
{
    // Canonical paths: the same folder reached through a link is the same.
    const QString program = QDir(programDir).canonicalPath();
    // canonicalPath is empty for a folder that does not exist, so without the first test two
    // missing folders would count as equal.
    if (!program.isEmpty() && program == QDir(buildPrograms).canonicalPath())
        return source;
    return installed;
}

}  // namespace strivola::app
