#include "ledger/journalentry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/adjustment.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/formats.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::JournalRecord;
using testing::AccountOf;
using testing::JournalAccounts;
using testing::JournalOf;

constexpr const char* kDate = "12-01-26";

class PendingEntryTest : public ::testing::Test {
  protected:
    void SetUp() override { store = &books.open(); }

    EntryResult enter(const char* account, double amount, const char* date = kDate) {
        return EnterLine(*store, entry, account, amount, date);
    }
    PostResult post(const char* date = kDate, bool mark = false) {
        return PostPendingEntry(*store, entry, PostForm{date, "GJ-1", "MONTH END ACCRUAL", mark});
    }

    store::testing::Books books;
    store::DataStore* store = nullptr;
    PendingEntry entry;
};

TEST_F(PendingEntryTest, ThePrefilledAmountBalancesTheEntryOnTheChosenAccount) {
    EntryResult r = enter("106", 100);
    ASSERT_TRUE(r.changed);
    EXPECT_EQ(r.amountText, "100.00");
    EXPECT_TRUE(r.clearNumber);
    EXPECT_EQ(r.focus, Focus::NumberBox);
    EXPECT_EQ(entry.listLines(), std::vector<std::string>{"106 " + store::FormatAmount(100, 10) +
                                                          std::string(15, ' ')});

    // A revenue account is offered the credit, an asset account the negative amount.
    EXPECT_EQ(LeaveLedgerNumberBox(*store, entry, "450").amountText, "100.00");
    EXPECT_EQ(LeaveLedgerNumberBox(*store, entry, "505").amountText, "-100.00");
    EXPECT_EQ(ChooseLedgerAccount(*store, entry, " 220 ACCOUNTS PAYABLE USD").amountText, "100.00");

    r = enter("450", 100);
    EXPECT_EQ(r.amountText, "");
    EXPECT_EQ(entry.listLines()[1],
              "450      " + store::FormatAmount(100, 10) + std::string(15, ' '));
    EXPECT_EQ(entry.slotLines[1].side, Side::Credit);
    EXPECT_DOUBLE_EQ(entry.difference(), 0);
    EXPECT_EQ(LeaveLedgerNumberBox(*store, entry, "106").amountText, "");

    const PostResult p = post();
    ASSERT_TRUE(p.posted);
    EXPECT_EQ(entry.lineCount(), 0);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 450).balance, 100);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 360).balance, 100);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(PendingEntryTest, NegativeAmountsGoOnTheOtherSide) {
    ASSERT_TRUE(enter("505", -40).changed);  // expense: a credit
    ASSERT_TRUE(enter("220", -40).changed);  // liability: a debit
    EXPECT_EQ(entry.slotLines[0].side, Side::Credit);
    EXPECT_EQ(entry.slotLines[1].side, Side::Debit);
    EXPECT_DOUBLE_EQ(entry.slotLines[0].amount, 40);
    ASSERT_TRUE(post().posted);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 505).balance, -40);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 220).balance, -40);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 360).balance, 40);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(PendingEntryTest, RefusedLinesAndTheirMessages) {
    struct Case {
        const char* account;
        double amount;
        const char* date;
        const char* message;  // nullptr: a beep only
        const char* title;
        Focus focus;
    };
    const Case cases[] = {
        {"106", 0, kDate, nullptr, nullptr, Focus::Stay},
        {"777", 5, kDate, "Unable To Locate Account!", "Attention!", Focus::NumberBox},
        {"", 5, kDate, "Unable To Locate Account!", "Attention!", Focus::NumberBox},
        {"106", 5, "        ", "Enter A Date!", "Attention!", Focus::DateBox},
        {"360", 5, kDate, "Restricted Account!", "Attention!", Focus::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        books.messages.clear();
        const EntryResult r = enter(c.account, c.amount, c.date);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(entry.lineCount(), 0);
        if (c.message) {
            EXPECT_EQ(books.messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(books.messages.boxes()[0].title, c.title);
        } else {
            EXPECT_EQ(books.messages.beeps(), 1);
        }
    }
    EXPECT_TRUE(std::all_of(entry.slotLines.begin(), entry.slotLines.end(),
                            [](const PendingLine& l) { return l.accountNo == 0; }));

    // 360 cannot be chosen in the number box either.
    books.messages.clear();
    EXPECT_EQ(LeaveLedgerNumberBox(*store, entry, "360").box.kind,
              AccountBoxResult::Kind::Restricted);
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Restricted Account!"});
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
}

TEST_F(PendingEntryTest, A102ndLineOnlyBeeps) {
    for (int i = 0; i < kPendingSlots; ++i) ASSERT_TRUE(enter("106", 1).changed) << i;
    books.messages.clear();
    const EntryResult r = enter("450", 101);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_EQ(entry.lineCount(), kPendingSlots);
    EXPECT_DOUBLE_EQ(entry.debits(), 101);
}

TEST_F(PendingEntryTest, DeleteAsksAndFreesTheSlotForTheNextLine) {
    enter("106", 10);
    enter("100", 20);
    enter("450", 30);
    books.messages.expect(store::Answer::No);
    EXPECT_FALSE(DeleteLine(*store, entry, 0).changed);
    books.messages.expect(store::Answer::Yes);
    const EntryResult r = DeleteLine(*store, entry, 0);
    ASSERT_TRUE(r.changed);
    EXPECT_EQ(r.amountText, "-10.00");
    ASSERT_EQ(books.messages.boxes().size(), 2u);
    EXPECT_EQ(books.messages.boxes()[1].text, "Delete Selected Entry?");
    EXPECT_EQ(books.messages.boxes()[1].title, "");
    EXPECT_EQ(books.messages.boxes()[1].buttons, store::Buttons::YesNo);
    EXPECT_EQ(entry.slotLines[0].accountNo, 0);
    EXPECT_FALSE(DeleteLine(*store, entry, -1).changed);

    // The next line takes slot 0 but stands last in the list.
    enter("102", 10);
    EXPECT_EQ(entry.slotLines[0].accountNo, 102);
    EXPECT_EQ(entry.listLines()[2].substr(0, 4), "102 ");
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST_F(PendingEntryTest, BalanceRuleOfFiveThousandths) {
    struct Case {
        double credit;
        bool posts;
    };
    for (const Case c :
         {Case{99.996, true}, Case{100.004, true}, Case{99.994, false}, Case{100.006, false}}) {
        SCOPED_TRACE(c.credit);
        books.messages.clear();
        entry.clear();
        enter("106", 100);
        enter("450", c.credit);
        const int before = store->file(store::FileId::Journal).count();
        const PostResult r = post();
        EXPECT_EQ(r.posted, c.posts);
        if (c.posts) {
            EXPECT_TRUE(books.messages.boxes().empty());
        } else {
            EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Entries Not Balanced!"});
            EXPECT_EQ(books.messages.boxes()[0].title, "Attention!");
            EXPECT_EQ(r.focus, Focus::NumberBox);
            EXPECT_EQ(store->file(store::FileId::Journal).count(), before);
            EXPECT_EQ(entry.lineCount(), 2);
        }
        EXPECT_LEDGER_BALANCED(*store);
    }
}

TEST_F(PendingEntryTest, PostedLinesCarryTheEntryAndTheNewJournalNumberOnTheFirstLine) {
    store->settings.journalNumber = 41;
    ASSERT_TRUE(store->saveSettings().ok());
    EXPECT_EQ(JournalNumberText(*store), "Jrn #   42");

    enter("106", 75);
    enter("231", -25);  // a debit to the sub account: two journal lines
    enter("450", 100);
    const PostResult r = post("20-01-26", true);
    ASSERT_TRUE(r.posted);
    EXPECT_EQ(r.journalNo, 42);
    EXPECT_EQ(store->settings.journalNumber, 42);  // the counter holds the last number used
    EXPECT_EQ(JournalNumberText(*store), "Jrn #   43");

    const std::vector<JournalRecord> journal = JournalOf(*store);
    ASSERT_EQ(journal.size(), 5u);  // placeholder, 106, 231, 250, 450
    EXPECT_EQ(JournalAccounts(*store), (std::vector<int>{106, 231, 250, 450}));
    for (std::size_t i = 1; i < journal.size(); ++i) {
        EXPECT_EQ(journal[i].journalNo, i == 1 ? 42 : 0) << i;
        EXPECT_EQ(journal[i].entryCode, "X");
        EXPECT_EQ(journal[i].entryDate, "20-01-26");
        EXPECT_EQ(journal[i].reference, "GJ-1");
        EXPECT_EQ(journal[i].description, "MONTH END ACCRUAL");
    }
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(PendingEntryTest, JournalNumbersAreNeverShared) {
    // General Ledger, adjustment, General Ledger: each takes the next number.
    enter("106", 5);
    enter("450", 5);
    const PostResult first = post();
    const AdjustmentResult adjustment =
        SaveAdjustment(*store, AdjustmentForm{kDate, "106", "1.50", "ROUNDING"});
    enter("106", 7);
    enter("450", 7);
    const PostResult second = post();
    EXPECT_EQ(first.journalNo, 1);
    EXPECT_EQ(adjustment.journalNo, 2);
    EXPECT_EQ(second.journalNo, 3);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(PendingEntryTest, TheFirstPostedLineCarriesTheNumberWhenSlotZeroIsFree) {
    enter("100", 3);
    enter("106", 5);
    enter("450", 5);
    books.messages.expect(store::Answer::Yes);
    ASSERT_TRUE(DeleteLine(*store, entry, 0).changed);
    ASSERT_TRUE(post().posted);
    const std::vector<JournalRecord> journal = JournalOf(*store);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[1].accountNo, 106);
    EXPECT_EQ(journal[1].journalNo, 1);
    EXPECT_EQ(journal[2].journalNo, 0);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(PendingEntryTest, DateDefaultsToTodayAndMarkDefaultsToI) {
    enter("106", 5);
    enter("450", 5);
    ASSERT_TRUE(post("  -  -  ").posted);
    const std::vector<JournalRecord> journal = JournalOf(*store);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[1].entryDate, "15-01-26");
    EXPECT_EQ(journal[1].entryCode, "I");
}

TEST_F(PendingEntryTest, CancelledArchiveQuestionOrFullJournalPostNothing) {
    enter("106", 5);
    enter("231", 5);
    store->settings.dataPath = "/books/2024";
    books.messages.expect(store::Answer::Cancel);
    EXPECT_FALSE(post().posted);
    EXPECT_EQ(books.messages.texts(),
              std::vector<std::string>{"Accessing Archive Directory. Continue?"});
    EXPECT_EQ(store->file(store::FileId::Journal).count(), 0);

    // Room for two more lines; the entry needs three (the sub account brings its totals line).
    store->settings.dataPath = "";
    books.messages.clear();
    std::filesystem::resize_file(books.file("acd.dta"),
                                 static_cast<std::uintmax_t>(store::kMaxRecords - 2) * 79);
    const PostResult r = post();
    EXPECT_FALSE(r.posted);
    EXPECT_FALSE(r.status.ok());
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_NE(books.messages.boxes()[0].text.find("acd.dta"), std::string::npos);
    EXPECT_EQ(store->settings.journalNumber, 0);  // no number used up
    EXPECT_EQ(entry.lineCount(), 2);
    EXPECT_DOUBLE_EQ(AccountOf(*store, 106).debitTotal, 0);
    EXPECT_EQ(store->file(store::FileId::Journal).count(), store::kMaxRecords - 2);
}

// The list's headings stand over their columns: "Dr" and "Cr" end where the amounts end.
TEST(PendingLineHeading, EachHeadingEndsOverItsColumn) {
    const std::string heading = kPendingLinesHeading;
    const auto endOf = [](const std::string& text) { return text.find_last_not_of(' ') + 1; };
    EXPECT_EQ(heading.find("Acct"), 0u);
    EXPECT_EQ(heading.find("Dr") + 2, endOf(PendingLineText({106, 1234567.5, Side::Debit})));
    EXPECT_EQ(heading.find("Cr") + 2, endOf(PendingLineText({450, 0.25, Side::Credit})));
}

}  // namespace
}  // namespace ledger
