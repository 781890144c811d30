#include "ui/datebox.h"

#include "ui/screen.h"

namespace ui {

DateBox::DateBox(const store::Clock& clock, QWidget* parent)
    : EntryBox(0, 8, parent), m_clock(clock) {}

bool DateBox::complete() {
    const std::string typed = trimmedLatin1();
    const store::CompletedDate done = store::CompleteDate(typed, m_clock);
    if (done.beep) {
        clear();
        beep();
        ShowNote(this,
                 QString::fromLatin1(kInvalidDateNote).arg(QString::fromLatin1(typed.c_str())));
        return false;
    }
    const QString shown = QString::fromLatin1(done.text.data(), qsizetype(done.text.size()));
    if (shown != text()) setText(shown);
    return true;
}

std::int32_t DateBox::dayNumber() const { return store::DateToDayNumber(trimmedLatin1()); }

void DateBox::leaving() { complete(); }

}  // namespace ui
