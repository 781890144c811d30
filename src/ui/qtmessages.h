#pragma once

// The program's Messages: Qt message boxes, the system beep, the busy pointer and a status strip
// the main window supplies. Texts reach Qt as Latin-1, one byte per character, exactly as given.
//
// A box is parented to the active modal widget, or else to the active window, so that it opens
// over the screen that asked and is never blocked by it.

#include <QString>
#include <functional>
#include <string>

#include "store/messages.h"

class QWidget;

namespace ui {

class QtMessages : public store::Messages {
  public:
    QtMessages() = default;
    ~QtMessages() override;

    store::Answer ask(const std::string& text, const std::string& title, store::Icon icon,
                      store::Buttons buttons) override;
    void beep() override;
    // Busy calls nest: the pointer returns to normal when every setBusy(true) has had its
    // setBusy(false). An unmatched setBusy(false) does nothing.
    void setBusy(bool busy) override;
    void status(const std::string& text) override;

    // Where status() texts go (the main window's status strip). Without one they are dropped.
    void setStatusHandler(std::function<void(const QString&)> handler);
    // Called after every beep (the UI test driver counts them).
    void setBeepHandler(std::function<void()> handler);
    int beepCount() const { return m_beeps; }

  private:
    std::function<void(const QString&)> m_statusHandler;
    std::function<void()> m_beepHandler;
    int m_busyDepth = 0;
    int m_beeps = 0;
};

// Ties a Messages to a window or widget: boxes inside it (entry boxes refusing a key) beep
// through it. `messages` must outlive the widget; nullptr removes the tie.
void AttachMessages(QWidget* widget, store::Messages* messages);
// The Messages tied to the widget or the nearest of its parents; nullptr when there is none.
store::Messages* MessagesFor(const QWidget* widget);
// The beep of a refused key or entry in `widget`: through MessagesFor(widget) when there is one,
// else QApplication::beep().
void Beep(const QWidget* widget);

}  // namespace ui
