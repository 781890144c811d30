#pragma once

// The command line of the program:
//   orvel [--books DIR]   work on the books in DIR (default ~/OrvelBooks, created when missing)
//   orvel --version       print "orvel <version>" and end
//   orvel --help          print the usage and end
// It is read before any window exists, so --help and --version need no display.

#include <QString>
#include <QStringList>

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString booksDir;  // Run: the books folder, absolute, existing
    QString text;      // Help, Version: what to print; Error: the reason
};

// `arguments` as main() gets them (the program's name first); `homeDir` is where the default
// books folder lives. Run creates the books folder when it is missing; a folder that cannot be
// made is an Error.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& homeDir,
                             const QString& version);

}  // namespace app
