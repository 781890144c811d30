#pragma once

// A date box: capitals (mode 0), eight characters. When the focus leaves it the entry is
// completed with store::CompleteDate ("D" today, "5" the 5th of this month, "15JAN", "5JAN26",
// ...) and the box shows the result; an invalid entry empties the box (so it takes typing at
// once) with a beep and a note naming the entry (ui::ShowNote, kInvalidDateNote). Then left() is
// emitted, so the screen's own checks see the completed date.

#include "store/dates.h"
#include "ui/entrybox.h"

namespace ui {

// The note beside the beep of an invalid date; %1 is the entry.
inline constexpr const char* kInvalidDateNote = "Invalid date: %1. Type the date again.";

class DateBox : public EntryBox {
    Q_OBJECT
  public:
    // `clock` gives "today"; it must outlive the box (the DataStore's clock does).
    explicit DateBox(const store::Clock& clock, QWidget* parent = nullptr);

    // Completes the entry now, as leaving the box does (without emitting left()). Returns false
    // when the entry was invalid and has been blanked.
    bool complete();
    // The DayNumber of the box's date (0 when empty).
    std::int32_t dayNumber() const;

  protected:
    void leaving() override;

  private:
    const store::Clock& m_clock;
};

}  // namespace ui
