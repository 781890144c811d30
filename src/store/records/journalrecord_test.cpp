#include "store/records/journalrecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::Int32At;
using testing::TextAt;

TEST(JournalRecord, FieldsLandAtTheirOffsets) {
    JournalRecord r;
    r.entryDate = "31-12-25";
    r.accountNo = 265;
    r.reference = "ADJUST ACC";
    r.chequeNo = 70123;
    r.description = "COMMISSION TAX PAID OVER TO THE.";
    r.debitAmount = 125.5;
    r.creditAmount = -0.25;
    r.accountType = "L";
    r.accountKind = "S";
    r.entryCode = "Q";
    r.taxStatus = 100;
    r.journalNo = -30000;
    Bytes b;
    EncodeJournalRecord(r, b);
    ASSERT_EQ(b.size(), JournalRecord::kLength);

    const struct {
        std::size_t off, width;
        const char* text;
    } texts[] = {
        {0, 8, "31-12-25"}, {10, 10, "ADJUST ACC"}, {24, 32, "COMMISSION TAX PAID OVER TO THE."},
        {72, 1, "L"},       {73, 1, "S"},           {74, 1, "Q"}};
    for (const auto& t : texts) EXPECT_TRUE(TextAt(b, t.off, t.width, t.text));
    EXPECT_TRUE(Int16At(b, 8, 265));
    EXPECT_TRUE(Int32At(b, 20, 70123));
    EXPECT_TRUE(DoubleAt(b, 56, 125.5));
    EXPECT_TRUE(DoubleAt(b, 64, -0.25));
    EXPECT_TRUE(Int16At(b, 75, 100));
    EXPECT_TRUE(Int16At(b, 77, -30000));
}

TEST(JournalRecord, RoundTripAndDamagedInput) {
    EXPECT_TRUE(testing::RoundTripsExactly<JournalRecord>(testing::PatternBytes(79)));
    EXPECT_TRUE(testing::RoundTripsExactly<JournalRecord>(Bytes(79, 0)));
    testing::ExpectDamagedInputHandled<JournalRecord>(journal_offsets::kCreditAmount, true);
}

}  // namespace
}  // namespace store
