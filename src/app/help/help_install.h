#pragma once

#include <QString>

namespace strivola::app {

// The folder the documentation is installed into (README, guide, licence),
// as the build was configured: the About box names it, and the guide's links
// to those files lead there.
QString InstalledDocDir();

// The folder of the documentation of this program as it runs: the installed
// one, or, for a program run from the build tree it was built in, where
// nothing is installed, the source tree (its README.md, LICENSE and docs/).
QString DocumentationDir();

// The file of DocumentationDir that a link out of the compiled-in guide
// names ("copyright", "README.md"): the guide's links are those of the
// installed folder, and the source tree's licence is its LICENSE.
QString DocumentationFile(const QString& name);

// The choice of DocumentationDir: programDir is the folder of the running
// program, buildPrograms the build tree's folder of programs.
QString DocumentationDir(const QString& programDir, const QString& buildPrograms,
                         const QString& installed, const QString& source);

}  // namespace strivola::app
