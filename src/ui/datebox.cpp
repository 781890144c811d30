#include "ui/datebox.h"

namespace ui {

DateBox::DateBox(const store::Clock& clock, QWidget* parent)
    : EntryBox(0, 8, parent), m_clock(clock) {}

bool DateBox::complete() {
    const store::CompletedDate done = store::CompleteDate(trimmedLatin1(), m_clock);
    const QString shown = QString::fromLatin1(done.text.data(), qsizetype(done.text.size()));
    if (shown != text()) setText(shown);
    if (done.beep) beep();
    return !done.beep;
}

std::int32_t DateBox::dayNumber() const { return store::DateToDayNumber(trimmedLatin1()); }

void DateBox::leaving() { complete(); }

}  // namespace ui
