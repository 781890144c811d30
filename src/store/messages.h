#pragma once

// How the books talk to the user. The core never shows anything itself: it reports through this
// interface, which the program implements with Qt message boxes and tests with
// RecordingMessages. Texts and titles are passed exactly as the user is to see them.

#include <string>

namespace store {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class Messages {
  public:
    virtual ~Messages() = default;

    // Shows a message box and waits for the user's answer: Ok for an OK-only box; Ok or Cancel;
    // Yes or No. Closing an OkCancel box without a choice answers Cancel, a YesNo box No.
    virtual Answer ask(const std::string& text, const std::string& title, Icon icon,
                       Buttons buttons) = 0;
    // The refusal sound of a keystroke or an entry.
    virtual void beep() = 0;
    // The busy mouse pointer on (true) or back to normal (false).
    virtual void setBusy(bool busy) = 0;
    // The one-line text of the status strip (empty clears it).
    virtual void status(const std::string& text) = 0;
};

// An OK-only message box.
inline void Tell(Messages& messages, const std::string& text, const std::string& title,
                 Icon icon = Icon::None) {
    messages.ask(text, title, icon, Buttons::Ok);
}

// The busy pointer for the lifetime of the object.
class BusyPointer {
  public:
    explicit BusyPointer(Messages& messages) : m_messages(messages) { m_messages.setBusy(true); }
    ~BusyPointer() { m_messages.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    Messages& m_messages;
};

}  // namespace store
