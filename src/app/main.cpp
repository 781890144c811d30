// Orvel for Travel: the desktop program. It works on the books of one folder, given with
// --books (default ~/OrvelBooks); the settings file dfl.dta there names the data directory.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "app/commandline.h"
#include "app/program.h"
#include "app/programicon.h"
#include "ui/deskutilities.h"

int main(int argc, char** argv) {
    app::CommandLine line;
    {
        // The command line is read before the display is opened: --help and --version work
        // without one (the manual page is made from --help at install time).
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("orvel"));
        line = app::ParseCommandLine(QCoreApplication::arguments(), QDir::homePath(),
                                     ui::ProgramVersion());
    }
    switch (line.action) {
        case app::CommandLine::Action::Help:
        case app::CommandLine::Action::Version:
            std::fputs(line.text.toLocal8Bit().constData(), stdout);
            return 0;
        case app::CommandLine::Action::Error:
            std::fprintf(stderr, "orvel: %s\n", line.text.toLocal8Bit().constData());
            return 2;
        case app::CommandLine::Action::Run:
            break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvel"));
    QApplication::setApplicationVersion(ui::ProgramVersion());
    QApplication::setDesktopFileName(QStringLiteral("orvel"));
    QApplication::setWindowIcon(app::ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    app::Program program(app::StartOptions{line.booksDir, std::nullopt});
    QObject::connect(&program, &app::Program::finished, &application, &QApplication::exit,
                     Qt::QueuedConnection);
    if (!program.start()) return program.exitCode();
    return application.exec();
}
