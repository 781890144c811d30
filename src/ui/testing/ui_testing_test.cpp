// The driver's own checks: a message box that nobody expected, or that shows something else,
// fails the test that met it; printed documents are kept with their pages.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>

#include "ui/qtmessages.h"
#include "ui/testing/driver.h"

namespace ui::testing {
namespace {

using store::Answer;
using store::Buttons;
using store::Icon;

TEST(Driver, AnswersExpectedBoxesAndFailsOnOthers) {
    Driver driver;
    QtMessages messages;
    QMainWindow window;
    window.show();
    driver.setMainWindow(&window);

    driver.expectBox("Quit Program?", "", Icon::Question, Answer::No);
    EXPECT_EQ(messages.ask("Quit Program?", "", Icon::Question, Buttons::YesNo), Answer::No);
    driver.answerNextBox(Answer::Cancel);
    EXPECT_EQ(messages.ask("Anything", "T", Icon::Error, Buttons::OkCancel), Answer::Cancel);
    ASSERT_EQ(driver.boxes().size(), 2u);
    EXPECT_EQ(driver.boxes()[1].title, "T");
    EXPECT_EQ(driver.boxes()[1].icon, Icon::Error);

    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = messages.ask("Surprise", "", Icon::Warning, Buttons::YesNo),
                            "unexpected");
    EXPECT_EQ(answer, Answer::No);  // its escape button
    EXPECT_NONFATAL_FAILURE(
        {
            driver.expectBox("Saved", "Attention", Icon::Information, Answer::Ok);
            messages.ask("Saved", "Attention!", Icon::Information, Buttons::Ok);
        },
        "has the title \"Attention!\"");
    EXPECT_NONFATAL_FAILURE(driver.chooseMenu("&Nowhere > &Else"), "no menu entry");
    EXPECT_EQ(driver.pendingBoxes(), 0);
}

TEST(Printouts, KeepEveryDocumentWithItsPages) {
    Printouts printouts;
    {
        auto sink = printouts.factory()();
        ASSERT_TRUE(sink->open("Ledger Detail", store::kPageHeight, 2).ok());
        sink->printLine(store::ReportLine().bold("TITLE").plain(" one"));
        sink->printLine("two");
        sink->printLine("three");  // the page limit of 2 was reached: a new page
        sink->placeLine(10, 5, "placed");
        ASSERT_TRUE(sink->end().ok());
    }
    store::ReportSink* given = printouts.sink();
    ASSERT_TRUE(given->open("Cheque", store::kShortPageHeight).ok());
    given->placeLine(3, 40, "100.00");
    ASSERT_TRUE(given->end().ok());

    ASSERT_EQ(printouts.count(), 2);
    const store::CaptureSink& report = printouts.document(0);
    EXPECT_EQ(report.caption(), "Ledger Detail");
    ASSERT_EQ(report.pages().size(), 2u);
    EXPECT_EQ(report.lineAt(0, 0), "TITLE one");
    EXPECT_TRUE(report.pages()[0].lines[0].line.runs[0].bold);
    EXPECT_EQ(report.lineAt(1, 1), "three");
    EXPECT_EQ(report.lineAt(1, 10), "    placed");
    EXPECT_TRUE(report.ended());
    ASSERT_NE(printouts.last(), nullptr);
    EXPECT_EQ(printouts.last()->pageHeight(), store::kShortPageHeight);
    EXPECT_EQ(printouts.last()->lineAt(0, 3), std::string(39, ' ') + "100.00");
}

}  // namespace
}  // namespace ui::testing
