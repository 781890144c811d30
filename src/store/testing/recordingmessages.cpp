#include "store/testing/recordingmessages.h"

namespace store::testing {
namespace {

bool Fits(Answer answer, Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return answer == Answer::Ok;
        case Buttons::OkCancel:
            return answer == Answer::Ok || answer == Answer::Cancel;
        case Buttons::YesNo:
            return answer == Answer::Yes || answer == Answer::No;
    }
    return false;
}

}  // namespace

Answer RecordingMessages::ask(const std::string& text, const std::string& title, Icon icon,
                              Buttons buttons) {
    RecordedBox box{text, title, icon, buttons, Answer::Ok};
    if (buttons != Buttons::Ok) {
        const bool queued = !m_answers.empty();
        const Answer next = queued ? m_answers.front() : Answer::Cancel;
        if (queued) m_answers.pop_front();
        if (queued && Fits(next, buttons)) {
            box.answer = next;
        } else {
            box.answer = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
            m_unexpected.push_back(box);
        }
    }
    m_boxes.push_back(box);
    m_events.push_back({RecordedEvent::Kind::Box, box});
    return box.answer;
}

void RecordingMessages::beep() {
    ++m_beeps;
    m_events.push_back({RecordedEvent::Kind::Beep, {}});
}

void RecordingMessages::setBusy(bool busy) { m_busy = busy; }

void RecordingMessages::status(const std::string& text) { m_statusTexts.push_back(text); }

std::vector<std::string> RecordingMessages::texts() const {
    std::vector<std::string> out;
    out.reserve(m_boxes.size());
    for (const RecordedBox& b : m_boxes) out.push_back(b.text);
    return out;
}

void RecordingMessages::clear() { *this = RecordingMessages(); }

}  // namespace store::testing
