#pragma once

#include <string>

// The base of every screen, and the naming of controls.
//
// A Screen is a dialog that opens centred on the display; Escape closes it (reject()); F1 opens
// help topic 10 and a right click on the bare screen (outside any box that has its own context
// menu) opens the screen's own topic. At its bottom sits the help-tip strip: when the mouse
// moves onto a control given a tip with setTip(), that tip is selected and shown one second
// later; moving onto the bare screen clears the strip and stops the timer. A control without a
// tip of its own shows the tip of the nearest parent that has one (a tab page, a group). Tips
// are shown only while tips are enabled: with a DataStore, while the settings' `helpTips` is
// "Y", read each time a tip is selected.
//
// The screen's controls go into body() (setBodyLayout()), above the strip.
//
// Typed work: from the moment the screen is shown, anything the user types into a box, chooses
// in a list or ticks (outside the number-or-name look-ups, which only find records) marks the
// screen as holding unsaved work, until reportDone() says the work was saved or posted. Closing
// the screen (Escape, its exit button, the window's close button) while it holds unsaved work
// asks kDiscardScreenQuestion first; No keeps the screen open as it was. discard() closes it
// without asking (shut-down).

#include <QDialog>
#include <QHash>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTimer;

namespace store {
class DataStore;
class Messages;
}  // namespace store

namespace ui {

inline constexpr int kTipDelayMs = 1000;
// How long a note (an entry refused and emptied) stays in the help-tip strip or status line.
inline constexpr int kNoteMs = 5000;

inline constexpr const char* kDiscardScreenQuestion =
    "Close this screen and discard what has been typed?";

class Screen : public QDialog {
    Q_OBJECT
  public:
    // Tips follow the store's settings; boxes of the screen beep through store.messages().
    explicit Screen(store::DataStore& store, QWidget* parent = nullptr);
    // Tips shown while `tipsEnabled` returns true (no function: never).
    explicit Screen(std::function<bool()> tipsEnabled, QWidget* parent = nullptr);
    explicit Screen(QWidget* parent = nullptr);
    // Screen(nullptr): no parent, tips off.
    explicit Screen(std::nullptr_t) : Screen(static_cast<QWidget*>(nullptr)) {}
    ~Screen() override;

    // The widget that holds the screen's controls.
    QWidget* body() const { return m_body; }
    void setBodyLayout(QLayout* layout);

    int helpTopic() const { return m_helpTopic; }
    void setHelpTopic(int topic) { m_helpTopic = topic; }

    // The tip of a control (an empty tip removes it). The control must be a descendant of the
    // screen; it is watched until it is destroyed.
    void setTip(QWidget* control, const QString& tip);
    QString tipOf(const QWidget* control) const;
    // The tip the strip shows now ("" when none).
    QString shownTip() const;
    QStatusBar* tipStrip() const { return m_strip; }
    // The delay before a selected tip is shown: one second, shorter in tests.
    void setTipDelay(int milliseconds);
    bool tipPending() const;

    // Whether the user has typed work that no save or posting has taken yet.
    bool hasUnsavedWork() const { return m_unsaved; }
    // The command's commit returned Ok: the typed work is saved, and `text` ("Receipt of 150.00
    // posted, journal 44") goes to the main window's status line for a few seconds.
    void reportDone(const QString& text);
    // Closes the screen without the question about typed work.
    void discard();
    // Screens whose boxes hold no work (the access code) close without asking.
    void setAsksBeforeDiscarding(bool asks) { m_asksBeforeDiscarding = asks; }
    bool asksBeforeDiscarding() const { return m_asksBeforeDiscarding; }

  public slots:
    void reject() override;

  signals:
    // A help topic was opened from this screen (F1 or a right click).
    void helpShown(int topic);

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void selectTipFor(const QWidget* w);
    void showSelectedTip();
    void clearTip();
    bool tipsOn() const;
    void watchTypedWork();

    std::function<bool()> m_tipsEnabled;
    QWidget* m_body = nullptr;
    QStatusBar* m_strip = nullptr;
    QTimer* m_tipTimer = nullptr;
    QHash<const QWidget*, QString> m_tips;
    QString m_selectedTip;
    int m_helpTopic = 10;
    bool m_shownOnce = false;
    bool m_unsaved = false;
    bool m_asksBeforeDiscarding = true;
};

// Calls `changed` whenever the user types into a line edit, chooses in a combo box or clicks a
// check box or option button inside `root` (not inside a LookupBox, whose entry only finds a
// record). Controls added to `root` later are not watched.
void WatchUserEdits(QWidget* root, QObject* context, const std::function<void()>& changed);

// A short note for the user beside a beep (many desktops play none): shown for kNoteMs in the
// help-tip strip of the screen holding `from`, or in the status line of the main window.
void ShowNote(const QWidget* from, const QString& text);

// Moves a window to the centre of the screen it is on (the primary screen before it is shown).
void CentreOnScreen(QWidget* window);

// A caption as a control's name: "&" removed ("&&" stands for one "&") and leading and trailing
// spaces trimmed: " &Save " gives "Save".
QString CleanCaption(const QString& caption);
// Sets the control's objectName and accessible name to CleanCaption(caption). A LookupBox names
// its entry box and its list (see lookupbox.h).
void SetAccessibleName(QWidget* control, const QString& caption);
// A label showing `caption` (with its "&" accelerator) whose buddy is `buddy`; the buddy is
// named after the caption.
QLabel* MakeLabel(const QString& caption, QWidget* buddy);
// A labelled row: the label (MakeLabel) and the box side by side. The grid form without a row
// adds a new row at columns 0 and 1.
QLabel* AddLabelled(QFormLayout* layout, const QString& caption, QWidget* box);
QLabel* AddLabelled(QGridLayout* layout, const QString& caption, QWidget* box);
QLabel* AddLabelled(QGridLayout* layout, int row, int column, const QString& caption, QWidget* box,
                    int boxColumnSpan = 1);
// A label that shows a value ("No.  100", a totals panel) keeps its fixed accessible name and
// carries the value it shows as its accessible description, which the screen reader bridge
// reads with the name (Qt's label exposes no text of its own once it has a name). Every change
// of such a label's text goes through here, so the description follows it.
void SetValueText(QLabel* label, const QString& text);
// Lays out a group box's controls in `layout` on a plain widget inside the box. A control whose
// parent is a titled group box is reported to screen readers as labelled by the box's title,
// besides its own label; inside the plain widget each control has only its own label.
void SetGroupLayout(QGroupBox* box, QLayout* layout);
// Column headings over a list of lines in columns: a plain widget holding a label in the list's
// fixed-pitch font, indented by the list's frame and item margin so that each heading stands over
// its column, and the list right below it; the screen lays out the widget where the list goes.
// The label is named "<list name> Columns"; the list's accessible description carries the
// headings, which a screen reader reads with its name. Call once the list has its font and name.
QWidget* WithColumnHeadings(QListWidget* list, const QString& headings);
// Replaces the list's lines with `lines` (Latin-1 texts of the books).
void ShowLines(QListWidget* list, const std::vector<std::string>& lines);
// Gives a control the fixed-pitch font (FixedFont(pointSize)) and a minimum width of `columns`
// digits in it, so that lines of that many columns fit without scrolling.
void SetFixedColumns(QWidget* control, int columns, qreal pointSize = 9);
// A push button with its caption as text and its name.
QPushButton* MakeButton(const QString& caption, QWidget* parent = nullptr);
// A MakeButton that is never the screen's default: Enter in a box must not press it.
QPushButton* MakeCommandButton(const QString& caption, QWidget* parent = nullptr);
// The row of a screen's closing buttons (Continue, Exit): a stretch, then the buttons in order,
// at the right.
QHBoxLayout* RightButtonRow(std::initializer_list<QPushButton*> buttons);

// The books hold one byte per character: their texts come to the screen as Latin-1.
QString Latin1(const std::string& text);

}  // namespace ui
