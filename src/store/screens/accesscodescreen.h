#pragma once

// The access-code screen (form `keyc`, "Enter Access Code"): shown at start-up when the settings
// hold an access code, before the main window. Typed letters become capitals and the box shows
// one "*" per character; the code is never shown or written anywhere else. "&Continue" with the
// right code (compared trimmed and in capitals) accepts the screen; a wrong one says so and
// empties the box. "E&xit" and Escape reject it: the program then ends.

#include "ui/screen.h"

namespace ui {
class EntryBox;
}

namespace store {
class DataStore;
}

namespace store::screens {

inline constexpr const char* kAccessCodeCaption = "Enter Access Code";
inline constexpr const char* kWrongAccessCode = "Wrong Password. Please Try Again";

class AccessCodeScreen : public ui::Screen {
    Q_OBJECT
  public:
    // `store` must outlive the screen.
    explicit AccessCodeScreen(DataStore& store, QWidget* parent = nullptr);

    ui::EntryBox* codeBox() const { return m_code; }

  private:
    void tryCode();

    DataStore& m_store;
    ui::EntryBox* m_code;
};

}  // namespace store::screens
