#include "store/testing/recordingmessages.h"

#include <gtest/gtest.h>

namespace store::testing {
namespace {

TEST(RecordingMessages, AnswersFromTheQueueAndRecordsInOrder) {
    RecordingMessages m;
    m.expect(Answer::Yes);
    m.expect(Answer::Cancel);
    Tell(m, "Invoice Saved", "", Icon::Information);  // takes no queued answer
    m.beep();
    EXPECT_EQ(m.ask("Quit Program?", "Exit", Icon::Question, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(m.ask("", " Check Printer! ", Icon::None, Buttons::OkCancel), Answer::Cancel);

    EXPECT_TRUE(m.unexpected().empty());
    EXPECT_EQ(m.pendingAnswers(), 0u);
    EXPECT_EQ(m.texts(), (std::vector<std::string>{"Invoice Saved", "Quit Program?", ""}));
    EXPECT_EQ(m.beeps(), 1);
    ASSERT_EQ(m.events().size(), 4u);
    EXPECT_EQ(m.events()[1].kind, RecordedEvent::Kind::Beep);
    EXPECT_EQ(m.events()[3].box.title, " Check Printer! ");
    EXPECT_EQ(m.boxes()[0].icon, Icon::Information);
    EXPECT_EQ(m.boxes()[0].buttons, Buttons::Ok);
}

TEST(RecordingMessages, UnexpectedQuestions) {
    RecordingMessages m;
    // Nothing queued: answered with the refusing button.
    EXPECT_EQ(m.ask("Delete?", "Attention", Icon::Warning, Buttons::YesNo), Answer::No);
    EXPECT_EQ(m.ask("Post?", "Attention", Icon::Warning, Buttons::OkCancel), Answer::Cancel);
    // A queued answer that is not one of the box's buttons is taken, and the box is unexpected.
    m.expect(Answer::Ok);
    EXPECT_EQ(m.ask("Purge?", "Attention", Icon::Question, Buttons::YesNo), Answer::No);
    EXPECT_EQ(m.pendingAnswers(), 0u);
    ASSERT_EQ(m.unexpected().size(), 3u);
    EXPECT_EQ(m.unexpected()[2].text, "Purge?");
    EXPECT_EQ(m.boxes().size(), 3u);
}

TEST(RecordingMessages, BusyPointerEndsWithItsScope) {
    RecordingMessages m;
    {
        BusyPointer busy(m);
        EXPECT_TRUE(m.busy());
    }
    EXPECT_FALSE(m.busy());
}

}  // namespace
}  // namespace store::testing
