#include "store/reportsink.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(ReportSink, PageBreakAtTheLimit) {
    CaptureSink sink;
    ASSERT_TRUE(sink.open("Ledger Detail", kPageHeight, 3).ok());
    EXPECT_EQ(sink.caption(), "Ledger Detail");
    for (const char* t : {"a", "b", "c", "d", "e"}) sink.printLine(t);
    ASSERT_TRUE(sink.end().ok());
    EXPECT_TRUE(sink.ended());

    ASSERT_EQ(sink.pages().size(), 2u);
    // The next page opens with an empty line that is not counted: three lines fit below it.
    EXPECT_EQ(sink.text(), "a\nb\nc\f\nd\ne");
    EXPECT_EQ(sink.lineAt(1, 0), "");
    EXPECT_EQ(sink.lineAt(1, 2), "e");
    EXPECT_EQ(sink.lineCount(), 2);
}

TEST(ReportSink, NoEmptyPageAfterABreakThatNothingFollows) {
    CaptureSink sink;
    ASSERT_TRUE(sink.open("Balance Sheet", kPageHeight, 2).ok());
    sink.printLine("a");
    sink.printLine("b");  // the count reaches the limit here
    sink.newPage();       // and an asked-for break on top of it makes one break, not two
    sink.printLine("c");
    sink.printLine("d");
    ASSERT_TRUE(sink.end().ok());
    ASSERT_EQ(sink.pages().size(), 2u);
    EXPECT_EQ(sink.text(), "a\nb\f\nc\nd");
}

TEST(ReportSink, PlacedLinesAndRuns) {
    CaptureSink sink;
    ASSERT_TRUE(sink.open("Cheque", kShortPageHeight).ok());
    EXPECT_EQ(sink.pageHeight(), 42);
    sink.placeLine(5, 60, "1,234.50");
    sink.placeLine(5, 10, ReportLine().bold("PAY").plain(" TO"));
    sink.placeLine(2, 3, "DATE");
    sink.printLine("below the date");  // continues under the last placed line
    sink.newPage();
    sink.placeLine(1, 1, ReportLine().underline("NEXT"));
    ASSERT_TRUE(sink.end().ok());

    EXPECT_EQ(sink.lineAt(0, 5),
              std::string(9, ' ') + "PAY TO" + std::string(44, ' ') + "1,234.50");
    EXPECT_EQ(sink.lineAt(0, 3), "below the date");
    EXPECT_EQ(sink.lineAt(0, 4), "");
    EXPECT_EQ(sink.lineAt(7, 0), "");
    EXPECT_EQ(sink.lineCount(), 0);

    const PlacedLine& placed = sink.pages()[0].lines[1];
    EXPECT_EQ(placed.position, 5);
    EXPECT_EQ(placed.column, 10);
    ASSERT_EQ(placed.line.runs.size(), 2u);
    EXPECT_EQ(placed.line.runs[0], (TextRun{"PAY", true, false}));
    EXPECT_EQ(placed.line.runs[1], (TextRun{" TO", false, false}));
    EXPECT_TRUE(sink.pages()[1].lines[1].line.runs[0].underline);

    EXPECT_EQ(sink.text(), "\n\n  DATE\nbelow the date\n\n" + sink.lineAt(0, 5) + "\f\nNEXT");
}

TEST(ReportSink, AFailedOpenDropsTheReport) {
    CaptureSink sink;
    sink.failNextOpen(ReportStatus::Failed("Printer not available"));
    const ReportStatus s = sink.open("Income Statement");
    EXPECT_EQ(s.outcome(), ReportOutcome::Failed);
    EXPECT_EQ(s.message(), "Printer not available");
    EXPECT_FALSE(sink.isOpen());
    sink.printLine("dropped");
    EXPECT_EQ(sink.end().outcome(), ReportOutcome::Failed);
    EXPECT_TRUE(sink.pages().empty());

    sink.failNextOpen(ReportStatus::Cancelled());
    EXPECT_EQ(sink.open("Income Statement").outcome(), ReportOutcome::Cancelled);
    ASSERT_TRUE(sink.open("Income Statement").ok());  // the failure was for one open only
    sink.printLine("kept");
    EXPECT_TRUE(sink.end().ok());
    EXPECT_EQ(sink.text(), "kept");
}

// A back end that fails at its n-th line.
class FailingSink : public CaptureSink {
  public:
    explicit FailingSink(int failAt) : m_failAt(failAt) {}

  protected:
    ReportStatus doPlace(int position, int column, const ReportLine& line) override {
        if (++m_lines == m_failAt) return ReportStatus::Failed("printer error");
        return CaptureSink::doPlace(position, column, line);
    }

  private:
    int m_failAt;
    int m_lines = 0;
};

TEST(ReportSink, AFailureMidwayStopsTheRest) {
    FailingSink sink(2);
    ASSERT_TRUE(sink.open("General Journal").ok());
    sink.printLine("one");
    sink.printLine("two");
    EXPECT_FALSE(sink.ok());
    sink.printLine("three");
    const ReportStatus s = sink.end();
    EXPECT_EQ(s.message(), "printer error");
    EXPECT_FALSE(sink.ended());  // the back end was not asked to print a failed report
    EXPECT_EQ(sink.text(), "one");
}

// Detail lines carry the column set in force when they were printed; headings, the break's
// empty line and placed lines are no details, and a detail gets its own page break as
// printLine() would.
TEST(ReportSink, DetailLinesKeepTheirColumns) {
    CaptureSink sink;
    ASSERT_TRUE(sink.open("Aging", kPageHeight, 3).ok());
    const std::vector<ReportColumn> first = {{"Invoice", 1, 6, ColumnKind::Number},
                                             {"Amount", 8, 10, ColumnKind::Amount}};
    const std::vector<ReportColumn> second = {{"Date", 1, 8, ColumnKind::Date}};
    sink.printLine("HEADING");
    sink.setColumns(first);
    EXPECT_EQ(sink.columns(), first);
    sink.printDetail("1001   12.00");
    sink.printDetail("1002   13.00");
    sink.printDetail("1003   14.00");  // the limit of 3 was reached: a new page first
    sink.setColumns(second);
    sink.placeLine(5, 1, "TOTAL");
    sink.printDetail("05-01-26");
    ASSERT_TRUE(sink.end().ok());

    ASSERT_EQ(sink.columnSets().size(), 2u);
    EXPECT_EQ(sink.columnSets()[0], first);
    EXPECT_EQ(sink.columnSets()[1], second);
    ASSERT_EQ(sink.pages().size(), 2u);
    const auto marks = [&](std::size_t page) {
        std::vector<int> out;
        for (const PlacedLine& p : sink.pages()[page].lines) out.push_back(p.columnSet);
        return out;
    };
    EXPECT_EQ(marks(0), (std::vector<int>{-1, 0, 0}));
    EXPECT_EQ(marks(1), (std::vector<int>{-1, 0, -1, 1}));
    EXPECT_EQ(sink.lineAt(1, 1), "1003   14.00");
    EXPECT_EQ(sink.lineAt(1, 6), "05-01-26");

    // A report that says no columns still marks its details, under one column set.
    ASSERT_TRUE(sink.open("List").ok());
    EXPECT_TRUE(sink.columns().empty());
    sink.printDetail("ONE");
    ASSERT_TRUE(sink.end().ok());
    ASSERT_EQ(sink.columnSets().size(), 1u);
    EXPECT_TRUE(sink.columnSets()[0].empty());
    EXPECT_EQ(sink.pages()[0].lines[0].columnSet, 0);
}

}  // namespace
}  // namespace store
