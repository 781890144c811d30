#include "app/program.h"

#include <QApplication>
#include <QFile>
#include <QStatusBar>
#include <QTimer>
#include <QtGlobal>

#include "app/commands.h"
#include "app/instancelock.h"
#include "app/mainwindow.h"
#include "app/runningcopy.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "store/screens/accesscodescreen.h"
#include "ui/screen.h"
#include "ui/usersettings.h"
#include "ui/wheelguard.h"

namespace app {
namespace {

constexpr const char* kMainWindowKey = "MainWindow";

}  // namespace

Program::Program(StartOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {}

Program::~Program() {
    delete m_access.data();
    delete m_window.data();
}

bool Program::start() {
    ui::InstallWheelGuard();
    // ORVEL_EXIT_WHEN_SHOWN=1 (for the benchmark that times the real program to its main
    // window): every message box is closed as soon as it is up, as a user would close it, and the
    // program ends as soon as the shown main window's first events are handled.
    if (qEnvironmentVariableIntValue("ORVEL_EXIT_WHEN_SHOWN") == 1) {
        auto* closer = new QTimer(this);
        connect(closer, &QTimer::timeout, this, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        closer->start(1);
    }
    m_lock = std::make_unique<InstanceLock>(m_options.workingDir);
    if (!m_lock->acquire()) {
        RunningCopy::askToRaise(m_options.workingDir);
        store::Tell(m_messages, kAlreadyActivated, "Attention", store::Icon::Warning);
        finish(1);
        return false;
    }
    m_runningCopy = std::make_unique<RunningCopy>();
    m_runningCopy->listen(m_options.workingDir);
    connect(m_runningCopy.get(), &RunningCopy::raiseRequested, this, &Program::raiseWindow);
    m_store = std::make_unique<store::DataStore>(
        QFile::encodeName(m_options.workingDir).toStdString(), m_messages);
    if (m_options.today) m_store->clock().setToday(*m_options.today);
    // A wrong data path still opens the window, so the path can be mended in Default Settings;
    // books held by another copy, or damaged beyond what start-up mends, end the program once the
    // user has been told why.
    (void)store::LoadDataStore(*m_store);
    if (m_store->refused()) {
        store::ShutDownDataStore(*m_store);
        finish(1);
        return false;
    }

    if (store::Trim(m_store->settings.accessCode).empty()) {
        openMainWindow();
        return true;
    }
    m_access = new store::screens::AccessCodeScreen(*m_store);
    m_access->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_access, &QDialog::accepted, this, &Program::openMainWindow);
    connect(m_access, &QDialog::rejected, this, [this] {
        store::ShutDownDataStore(*m_store);
        finish(0);
    });
    m_access->open();
    return true;
}

void Program::openMainWindow() {
    m_window = new MainWindow(*m_store);
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    WireCommands(*m_window);
    m_messages.setStatusHandler([window = m_window](const QString& text) {
        if (window) window->statusBar()->showMessage(text, kStatusMessageMs);
    });
    connect(m_window, &MainWindow::shutDownDone, this, [this] {
        ui::SaveWindowGeometry(m_window, kMainWindowKey);
        finish(0);
    });
    if (!ui::RestoreWindowGeometry(m_window, kMainWindowKey)) ui::CentreOnScreen(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    if (qEnvironmentVariableIntValue("ORVEL_EXIT_WHEN_SHOWN") == 1) {
        QTimer::singleShot(0, this, [this] {
            store::ShutDownDataStore(*m_store);
            finish(0);
        });
    }
    if (m_store->settings.yearEndDate == 0) {
        store::Tell(m_messages, kEnterDefaultsMessage, "Attention", store::Icon::Warning);
    }
}

void Program::raiseWindow() {
    QWidget* front = m_window && m_window->isVisible() ? static_cast<QWidget*>(m_window.data())
                                                       : m_access.data();
    if (!front) return;
    front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->show();
    front->raise();
    front->activateWindow();
    // A screen open over the window stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != front) {
        modal->raise();
        modal->activateWindow();
    }
    emit broughtToFront();
}

void Program::finish(int exitCode) {
    if (m_finished) return;
    m_finished = true;
    m_exitCode = exitCode;
    m_messages.setStatusHandler(nullptr);
    m_runningCopy.reset();
    if (m_lock) m_lock->release();
    emit finished(exitCode);
}

}  // namespace app
