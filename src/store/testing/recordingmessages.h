#pragma once

// A Messages implementation for tests. It records every box and beep in order, answers the
// questions from a queue the test fills with expect(), and answers an OK-only box with Ok
// without taking from the queue. A question (OkCancel or YesNo) met with an empty queue, or
// with a queued answer that is not one of its buttons, is an unexpected question: it is recorded
// in unexpected() and answered Cancel or No. Tests check that unexpected() is empty.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "store/messages.h"

namespace store::testing {

struct RecordedBox {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer answer = Answer::Ok;  // what the box was answered
};

struct RecordedEvent {
    enum class Kind { Box, Beep };
    Kind kind = Kind::Box;
    RecordedBox box;  // for Kind::Box
};

class RecordingMessages : public Messages {
  public:
    // Queues the answer to the next question.
    void expect(Answer answer) { m_answers.push_back(answer); }

    Answer ask(const std::string& text, const std::string& title, Icon icon,
               Buttons buttons) override;
    void beep() override;
    void setBusy(bool busy) override;
    void status(const std::string& text) override;

    // Boxes and beeps in the order they came.
    const std::vector<RecordedEvent>& events() const { return m_events; }
    // The boxes alone, in order.
    const std::vector<RecordedBox>& boxes() const { return m_boxes; }
    // Texts of the boxes, in order (a short form for tests).
    std::vector<std::string> texts() const;
    int beeps() const { return m_beeps; }
    const std::vector<RecordedBox>& unexpected() const { return m_unexpected; }
    // Answers queued with expect() that no question has taken yet.
    std::size_t pendingAnswers() const { return m_answers.size(); }

    bool busy() const { return m_busy; }
    // Every status-strip text, in order.
    const std::vector<std::string>& statusTexts() const { return m_statusTexts; }

    // Forgets everything recorded and queued.
    void clear();

  private:
    std::deque<Answer> m_answers;
    std::vector<RecordedEvent> m_events;
    std::vector<RecordedBox> m_boxes;
    std::vector<RecordedBox> m_unexpected;
    std::vector<std::string> m_statusTexts;
    int m_beeps = 0;
    bool m_busy = false;
};

}  // namespace store::testing
