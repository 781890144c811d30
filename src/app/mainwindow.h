#pragma once

// The main window (form `ivc`): the menu bar with the whole menu tree, the command buttons down
// its right side, the one-minute clock, and the central area that the invoice screen fills.
//
// Commands. Every menu item and command button is registered under its caption path (the
// captions from the menu bar down, joined with " > ": "Se&tup > &Default Settings"; a button
// is its caption alone: " &Save "). An item without a command is shown disabled; setCommand()
// gives it one and enables it. Every command runs through runGuarded(): a command that needs
// the record files is refused with "Wrong Path! Enter New Path in Default Settings" while the
// books could not be opened.
//
// Accelerators: Alt with the underlined letter opens a menu or presses a button. Where an
// enabled command button shares its letter with a menu and with no other enabled button, the
// button is pressed; the menu is still reached by pressing and releasing Alt, then the letter,
// or with F10, which opens the first menu, and the arrow keys.
//
// Typed work: closing the window by other means than "E&xit" (its close button) asks "Quit
// Program?" as "E&xit" does; while the invoice screen holds unsaved work the question says so
// first (kQuitUnsavedQuestion). No keeps the window open. closeWithoutAsking() asks nothing.
//
// Returning to the window: each time the window becomes the active window again it emits
// reactivated(), after which the screens built into it re-read their records.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTime>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QScrollArea;
class QVBoxLayout;

namespace store {
class DataStore;
}

namespace app {

// What a command needs before it may run.
enum class Needs {
    Files,    // the record files: refused with the wrong-path message while they are not open
    Nothing,  // runs whatever state the books are in (settings, help, printer, desk utilities)
};

inline constexpr const char* kQuitQuestion = "Quit Program?";
inline constexpr const char* kQuitUnsavedQuestion =
    "The invoice being typed has not been saved and will be lost.\n\nQuit Program?";
inline constexpr const char* kEnterDefaultsMessage = "Enter Program Defaults under Setup";
// How long the status line shows what a command did ("Invoice 1000 saved and posted").
inline constexpr int kStatusMessageMs = 6000;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The window works on `store`, which must outlive it.
    explicit MainWindow(store::DataStore& store, QWidget* parent = nullptr);
    ~MainWindow() override;

    store::DataStore& store() { return m_store; }

    // Gives the menu item or command button at `captionPath` its command and enables it.
    // Captions match as written, or without their "&" and outer spaces ("Setup > Default
    // Settings") when that names one command only. False when the path names no command (or
    // more than one).
    bool setCommand(const QString& captionPath, std::function<void()> run,
                    Needs needs = Needs::Files);
    // Enables or disables a command that has been given its function (a command without one
    // stays disabled). False when the path names no command.
    bool setCommandEnabled(const QString& captionPath, bool enabled);
    // The menu item or button of a command path; nullptr when there is none.
    QAction* menuItem(const QString& captionPath) const;
    QPushButton* commandButton(const QString& caption) const;
    // Every command path, menu items first in menu order, then the buttons top to bottom.
    QStringList commandPaths() const;

    // The guard every command goes through: true when the record files are open; otherwise shows
    // "Wrong Path! Enter New Path in Default Settings" and returns false.
    bool filesReady();
    // Runs `run` when `needs` is met.
    void runGuarded(Needs needs, const std::function<void()>& run);

    // Opens a screen over the window without waiting for it: modal to the window, deleted when
    // it closes. The title is brought up to date when it closes.
    void openScreen(QDialog* screen);

    // The central area, a placeholder until the invoice screen replaces it (the window takes
    // ownership of `area` and deletes the one before).
    void setInvoiceArea(QWidget* area);
    QWidget* invoiceArea() const { return m_invoiceArea; }

    // Clearing the invoice screen ("Cle&ar"): after a data path change, and at shut-down.
    void setClearHandler(std::function<void()> clear) { m_clear = std::move(clear); }
    void clearInvoiceScreen();
    // Whether the invoice screen holds typed work not yet saved (asked before quitting).
    void setUnsavedCheck(std::function<bool()> unsaved) { m_unsaved = std::move(unsaved); }
    int clearCount() const { return m_clearCount; }
    // Extra shut-down work (clearing screens' records in memory); `fromExit` is true after
    // "E&xit" was answered Yes, false when the window was closed by other means.
    void addShutDownHandler(std::function<void(bool fromExit)> handler);

    // The clock caption: the time of day as "h:mm AM/PM", from the system clock unless tests set
    // another source. Refreshed every minute on the minute.
    void setTimeSource(std::function<QTime()> now);
    QString clockCaption() const;
    void refreshClock();

    // The title: the trimmed agency name of the settings.
    void refreshTitle();

    // "E&xit": asks "Quit Program?" (kQuitUnsavedQuestion over unsaved invoice work) and closes
    // the window on Yes.
    void exitProgram();
    bool isShutDown() const { return m_shutDown; }
    // Closes the window and shuts down without the question (the program's own end, tests).
    void closeWithoutAsking();

  signals:
    // The window became the active window again (after a screen or another program).
    void reactivated();
    // Shut-down has run: every file is closed.
    void shutDownDone();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    struct Command {
        QString path;  // captions joined with " > "
        QStringList parts;
        QAction* action = nullptr;
        QPushButton* button = nullptr;
        std::function<void()> run;
        Needs needs = Needs::Files;
    };

    void buildMenus();
    void buildBody();
    void wireOwnCommands();
    void addCommandItem(QMenu* menu, const QStringList& parts);
    void addCommandButton(QVBoxLayout* column, const QString& caption);
    Command* findCommand(const QString& captionPath);
    const Command* findCommand(const QString& captionPath) const;
    void runCommand(Command& command);
    void shutDown(bool fromExit);
    void scheduleClock();
    bool confirmQuit();
    QPushButton* buttonForMnemonic(int key) const;

    store::DataStore& m_store;
    std::vector<Command> m_commands;
    QAction* m_clockAction = nullptr;
    QTimer* m_clockTimer = nullptr;
    std::function<QTime()> m_now;
    QWidget* m_invoiceArea = nullptr;
    QVBoxLayout* m_areaLayout = nullptr;
    QScrollArea* m_areaScroll = nullptr;
    std::function<void()> m_clear;
    std::function<bool()> m_unsaved;
    std::vector<std::function<void(bool)>> m_shutDownHandlers;
    QPushButton* m_pendingMnemonic = nullptr;
    int m_clearCount = 0;
    bool m_exitConfirmed = false;
    bool m_closingQuietly = false;
    bool m_shutDown = false;
};

// The clock caption of a time of day: "9:05 AM", "12:30 PM".
QString ClockCaption(const QTime& time);

}  // namespace app
