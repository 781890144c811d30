#pragma once

// The in-process UI driver of the screen tests and end-to-end tests. It drives the real windows
// on the offscreen platform as a user would:
//   - chooseMenu("Se&tup > &Default Settings"): a menu path of the main window by captions,
//     matched as written or without "&" and outer spaces;
//   - type("Invoice No.", "5"): focuses the control with that accessible name and types key by
//     key (QTest::keyClicks), so the keystroke filters run; what the box held is replaced;
//   - leave(): Tab out of the focused box, so its focus-out checks run;
//   - choose(), tick(), press("Sa&ve"): list entries, check boxes and options, buttons;
//   - expectBox(text, title, icon, answer): the next message box must show that and is answered
//     so. A repeating timer finds the active modal widget (QApplication::activeModalWidget) in
//     whatever event loop is running, so a box raised deep inside a command is answered there.
//     A box nobody expected is a test failure; it is answered with its escape button.
//   - onNextDialog(handler): a dialog run with exec() is handed to `handler`, which drives it and
//     closes it;
//   - printouts(): sinks to print on in place of the printer, keeping each document.
// After every message box and before every action the driver makes the screen being driven the
// active window again, since the offscreen platform does not.
//
// Controls are found among the descendants of the screen being driven: the active modal widget,
// else the main window. A control on a tab page that is not shown brings its page forward, as a
// user clicks the tab first. A control that is missing, hidden or disabled is a test failure.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "store/messages.h"
#include "ui/testing/printouts.h"

class QAbstractButton;
class QDialog;
class QTimer;
class QWidget;

namespace ui::testing {

// A message box as it was shown and answered.
struct SeenBox {
    QString text;
    QString title;
    store::Icon icon = store::Icon::None;
    store::Answer answer = store::Answer::Ok;
    bool expected = true;  // false: nobody expected it (the test failed)
};

class Driver : public QObject {
    Q_OBJECT
  public:
    Driver();
    // Fails the test when an expected box or dialog never came.
    ~Driver() override;

    // --- message boxes -------------------------------------------------------------------
    // The next box must show `text` with `title` and `icon`; it is answered `answer`.
    void expectBox(const QString& text, const QString& title, store::Icon icon,
                   store::Answer answer = store::Answer::Ok);
    // The next box, whatever it shows, is answered `answer` (and recorded).
    void answerNextBox(store::Answer answer);
    // Every box seen so far, in order.
    const std::vector<SeenBox>& boxes() const { return m_seen; }
    QStringList boxTexts() const;
    // Boxes expected and not yet seen.
    int pendingBoxes() const { return static_cast<int>(m_expected.size()); }

    // The next modal dialog other than a message box that opens after this call (one run with
    // exec()) is handed to `handler` once it is shown; the handler drives it and closes it.
    void onNextDialog(std::function<void(QDialog*)> handler);

    // --- windows -------------------------------------------------------------------------
    // The main window: its menu bar serves chooseMenu(), and it is the screen driven while no
    // modal screen is open.
    void setMainWindow(QMainWindow* window) { m_main = window; }
    QMainWindow* mainWindow() const { return m_main; }
    // A screen a test shows on its own (not modal, no main window): it is the screen driven
    // while no modal screen is open over it. Waits until the shown screen is the active window,
    // so it is laid out and painted as a user first sees it; a screen that never becomes active
    // fails the test.
    void drive(QWidget* screen);
    // The screen being driven: the active modal widget, else the screen given to drive(), else
    // the main window.
    QWidget* screen() const;
    // Makes `window` the active window (nullptr: the screen being driven).
    void activate(QWidget* window = nullptr);
    // Lets posted events run (screens deleted on close, queued signals).
    static void settle();

    // --- controls ------------------------------------------------------------------------
    // The control with that accessible name on the screen being driven (or inside `in`);
    // nullptr when there is none. Fails the test when two controls carry the name.
    QWidget* find(const QString& name, QWidget* in = nullptr) const;
    template <class T>
    T* find(const QString& name, QWidget* in = nullptr) const {
        return qobject_cast<T*>(find(name, in));
    }
    // As find(), but a missing control fails the test.
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const {
        T* w = qobject_cast<T*>(control(name));
        if (!w) ADD_FAILURE() << "\"" << name.toStdString() << "\" is not of the kind wanted";
        return w;
    }

    // Focuses the control (bringing its tab page forward), empties it and types `text`.
    void type(const QString& name, const QString& text);
    // Types into the control that has the focus, adding to what it holds.
    void typeMore(const QString& text);
    // One key to the focused control (or the screen when nothing has the focus).
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Leaves the focused control with Tab.
    void leave();
    // type() then leave(): a box filled in and left, so its checks on leaving run.
    void enter(const QString& name, const QString& text) {
        type(name, text);
        leave();
    }
    // The accessible name of the control that has the focus ("" when none).
    QString focused() const;
    // The text of a line edit, combo box, label or button.
    QString text(const QString& name) const;

    // The rows of a list (any item view) as shown, top to bottom.
    QStringList rows(const QString& name) const;
    // Chooses the entry with that text (trimmed) in a combo box or list.
    void choose(const QString& name, const QString& entry);
    // Chooses the entry in that row (from 0) of a combo box or list.
    void chooseRow(const QString& name, int row);
    // Ticks (or clears) a check box, or chooses an option button.
    void tick(const QString& name, bool on = true);
    // Presses the button with that caption on the screen being driven (as written, or without
    // "&" and outer spaces).
    void press(const QString& caption);
    // Chooses a menu item of the main window by its caption path.
    void chooseMenu(const QString& path);
    // Leaves the screen being driven with the button of that caption (empty: Escape). A screen
    // that holds typed work asks first whether to discard it; the question is answered Yes.
    void leaveScreen(const QString& caption = QString());

    // --- printing ------------------------------------------------------------------------
    // Documents printed on the sinks it hands out (give a screen printouts().factory() or
    // printouts().sink() in place of its printer).
    Printouts& printouts() { return m_printouts; }

  private:
    struct Expectation {
        std::optional<QString> text;
        std::optional<QString> title;
        std::optional<store::Icon> icon;
        store::Answer answer = store::Answer::Ok;
    };
    struct DialogHandler {
        std::function<void(QDialog*)> handler;
        QPointer<QWidget> modalWhenQueued;
    };

    void poll();
    void answerBox(QWidget* box);
    void reveal(QWidget* control) const;
    QAbstractButton* findButton(const QString& caption) const;
    bool focusControl(QWidget* control);

    QTimer* m_timer = nullptr;
    QPointer<QMainWindow> m_main;
    QPointer<QWidget> m_driven;
    std::deque<Expectation> m_expected;
    std::deque<DialogHandler> m_dialogs;
    std::vector<SeenBox> m_seen;
    std::vector<QPointer<QWidget>> m_handled;
    Printouts m_printouts;
};

// Creates the QApplication of a test binary when there is none yet (kept to the end).
void EnsureApplication();

// Whether a caption matches a wanted one: as written (outer spaces aside), or both without "&"
// and outer spaces.
bool CaptionMatches(const QString& wanted, const QString& caption);

}  // namespace ui::testing

// Test messages show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
