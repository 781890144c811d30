#pragma once

// The program's start-up and end, apart from main() so that tests start the very same program
// on a temporary working directory with "today" fixed:
//   1. the single-instance lock in the working directory: a second copy asks the running copy
//      to bring its window to the front, says "Program Already Activated!" and ends, before any
//      file is opened; the running copy listens for such requests (RunningCopy);
//   2. LoadDataStore;
//   3. with an access code set, the access-code screen, the main window staying hidden until the
//      right code is entered ("E&xit" closes every file and ends);
//   4. the main window, at the size and place the user last left it (kept per user in
//      QSettings, not in the books; centred the first time), and "Enter Program Defaults under
//      Setup" when the settings hold no year-end date.
// finished() is emitted when the program has ended: the main window was closed (and shut down)
// or the access-code screen was left.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "app/mainwindow.h"
#include "store/dates.h"
#include "store/screens/accesscodescreen.h"
#include "ui/qtmessages.h"

namespace store {
class DataStore;
}

namespace app {

class InstanceLock;
class RunningCopy;

struct StartOptions {
    QString workingDir;                     // dfl.dta, pyx and orvel.lock live here
    std::optional<store::CivilDate> today;  // a fixed "today"; the system date otherwise
};

class Program : public QObject {
    Q_OBJECT
  public:
    explicit Program(StartOptions options, QObject* parent = nullptr);
    ~Program() override;

    // Runs start-up as far as the access-code screen or the main window; both are shown without
    // waiting. False when another copy holds the lock: nothing was opened, and the program is
    // to end at once.
    bool start();

    ui::QtMessages& messages() { return m_messages; }
    // Null before start() and after a refused start.
    store::DataStore* store() { return m_store.get(); }
    MainWindow* window() { return m_window; }
    store::screens::AccessCodeScreen* accessScreen() { return m_access; }
    bool isFinished() const { return m_finished; }
    int exitCode() const { return m_exitCode; }

  signals:
    void finished(int exitCode);
    // A second copy asked for the window, and it was brought to the front.
    void broughtToFront();

  private:
    void openMainWindow();
    void raiseWindow();
    void finish(int exitCode);

    StartOptions m_options;
    ui::QtMessages m_messages;
    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<RunningCopy> m_runningCopy;
    std::unique_ptr<store::DataStore> m_store;
    QPointer<MainWindow> m_window;
    QPointer<store::screens::AccessCodeScreen> m_access;
    bool m_finished = false;
    int m_exitCode = 0;
};

}  // namespace app
