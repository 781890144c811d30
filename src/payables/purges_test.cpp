#include "payables/purges.h"

#include <gtest/gtest.h>

#include "ledger/purges.h"
#include "store/dates.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace payables {
namespace {

TEST(PayablesPurge, KeepsLaterLinesOpenLinesAndHeldAgentShares) {
    struct Case {
        const char* date;
        const char* status;
        double balance;
        double commission;
        const char* agentMark;
        bool kept;
    };
    const Case cases[] = {
        {"01-04-25", "X", 0, 0, "N", true},       // after the purge date
        {"01-03-25", "X", 0, 0, "N", false},      // settled
        {"01-03-25", "Y", 50, 0, "N", true},      // still to pay
        {"01-03-25", "B", 0, 12, "N", true},      // commission open
        {"01-03-25", "M", 0.004, 0, "N", false},  // within 0.005
        {"01-03-25", "N", 50, 0, "N", false},     // status not open
        {"31-03-25", "X", 0, 0, "J", true},       // the agent's share held for a later run
    };
    store::testing::Books books;
    store::DataStore& store = books.open();
    const std::int32_t p = store::DateToDayNumber("31-03-25");
    int expectedKept = 0;
    for (const Case& c : cases) {
        store::PayableRecord line;
        line.entryDate = c.date;
        line.status = c.status;
        line.balance = c.balance;
        line.commission = c.commission;
        line.agentMark = c.agentMark;
        EXPECT_EQ(KeepPayableLine(line, p), c.kept) << c.date << " " << c.status;
        expectedKept += c.kept;
        ASSERT_TRUE(store.file(store::FileId::Payables).appendRecord(line).ok());
    }
    ASSERT_TRUE(ledger::CommitDetailPurge(
        store, [&](store::DataStore& s) { return StagePayablesPurge(s, p, nullptr); }));
    books.store.reset();
    store::DataStore& after = books.open();
    ASSERT_EQ(after.file(store::FileId::Payables).count(), expectedKept);
    store::PayableRecord last;
    ASSERT_TRUE(after.file(store::FileId::Payables).readRecord(expectedKept, &last).ok());
    EXPECT_EQ(last.agentMark, "J");
}

}  // namespace
}  // namespace payables
