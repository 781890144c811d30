// Orvel for Travel: the desktop program. It works on the books of the current directory (the
// settings file dfl.dta there names the data directory).

#include <QApplication>
#include <QDir>

#include "app/program.h"
#include "app/programicon.h"
#include "ui/deskutilities.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvel"));
    QApplication::setApplicationVersion(ui::ProgramVersion());
    QApplication::setDesktopFileName(QStringLiteral("orvel"));
    QApplication::setWindowIcon(app::ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    app::Program program(app::StartOptions{QDir::currentPath(), std::nullopt});
    QObject::connect(&program, &app::Program::finished, &application, &QApplication::exit,
                     Qt::QueuedConnection);
    if (!program.start()) return program.exitCode();
    return application.exec();
}
