#pragma once

// The entry box of every screen: a one-line box whose typed characters pass through one of the
// keystroke filters of store/keyfilter.h, chosen by its mode:
//   0, 3  letters turned to capitals
//   1     whole numbers: digits and Backspace; anything else is refused with a beep
//   2     amounts and rates: digits, Backspace, "." and "-"; anything else refused with a beep
//   4     as typed
//  -1     no filter at all (the box behaves as a plain QLineEdit)
// In modes 1 and 2 a character typed with nothing selected replaces the character at the cursor
// (numeric boxes type over). In modes 1, 2 and 4 Enter is swallowed: it neither reaches the box
// nor the screen's default button. In modes 0 and 3 Enter passes on as usual.
// Amount boxes (mode 2) show their figures right-aligned, as they are typed.
// Characters outside Latin-1 cannot be stored in the one-byte text of the books and are refused
// with a beep in modes 0-4. Keys with Ctrl or Alt (editing shortcuts, accelerators) are not
// filtered. Text set by the program (setText) is not filtered.
//
// The box holds at most `maxLength` characters (its field width); its preferred width follows
// that width. left() is emitted when the focus leaves the box (Tab, a click elsewhere,
// clearFocus()): the screen's checks run then, and a check that refuses the entry puts the focus
// back with setFocus(). A focus change caused by another window becoming active (a message box,
// the screen closing) or by a popup is not a leaving and emits nothing.
//
// Beeps go through the Messages tied to the box's window (ui::AttachMessages), else the system
// beep; beeped() is emitted for each.

#include <QLineEdit>
#include <string>
#include <string_view>

namespace ui {

class EntryBox : public QLineEdit {
    Q_OBJECT
  public:
    EntryBox(int filterMode, int maxLength, QWidget* parent = nullptr);

    int filterMode() const { return m_mode; }
    void setFilterMode(int mode);

    // The text without leading and trailing spaces.
    QString trimmedText() const { return text().trimmed(); }
    // The text as the books hold it: one byte per character (Latin-1).
    std::string latin1Text() const;
    std::string trimmedLatin1() const;
    void setLatin1Text(std::string_view text);

    // The numeric value of the text as a user reads it: leading spaces skipped, an optional
    // sign, digits and one decimal point, up to the first other character; 0 when there is no
    // number ("12.5X" gives 12.5, "X" gives 0).
    double value() const;
    // Shows `value` with `decimals` decimals (no thousands separators, "." as the point); 0 shows
    // an empty box unless `blankWhenZero` is false.
    void setValue(double value, int decimals = 2, bool blankWhenZero = true);

    // The refusal beep of this box (also used by the screen's checks).
    void beep();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void left();
    void beeped();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Runs when the box is left, before left() is emitted (the date box completes its entry).
    virtual void leaving() {}

  private:
    int m_mode;
    int m_width;
};

}  // namespace ui
