#include "ledger/posting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/chart.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/dates.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::AccountRecord;
using store::JournalRecord;
using testing::AccountOf;
using testing::JournalAccounts;
using testing::JournalOf;
using testing::Line;

constexpr std::int16_t kBalancing = 106;  // BANK-GENERAL DEPOSIT, takes the other side

// Adds a user account through the General Ledger's add operation.
void AddUserAccount(store::DataStore& store, int no, const char* name, int totals = 0) {
    AccountForm form;
    form.numberText = std::to_string(no);
    form.name = name;
    form.subAccount = totals != 0;
    form.totalsText = std::to_string(totals);
    ASSERT_TRUE(AddAccount(store, form).written) << no;
}

struct Effect {
    std::int16_t accountNo;
    double debitTotal;
    double creditTotal;
    double balance;
};

struct RollUpCase {
    const char* name;
    std::int16_t accountNo;
    Side side;
    double amount;
    std::vector<Effect> effects;  // every account the posting reaches, 360 included
    std::vector<int> journal;     // journal lines of the posting, in order
};

TEST(PostLedgerEntry, RollsUpIntoTotalsAccountAndCurrentEarnings) {
    const std::vector<RollUpCase> cases = {
        {"revenue credit", 450, Side::Credit, 100, {{450, 0, 100, 100}, {360, 0, 100, 100}}, {450}},
        {"liability sub account debit",
         231,
         Side::Debit,
         50,
         {{231, 50, 0, -50}, {250, 50, 0, -50}, {360, 0, 0, 0}},
         {231, 250}},
        {"expense debit", 505, Side::Debit, 70, {{505, 70, 0, 70}, {360, 70, 0, -70}}, {505}},
        {"asset credit", 100, Side::Credit, 30, {{100, 0, 30, -30}, {360, 0, 0, 0}}, {100}},
        {"revenue sub account credit",
         455,
         Side::Credit,
         40,
         {{455, 0, 40, 40}, {450, 0, 40, 40}, {360, 0, 40, 40}},
         {455, 450}},
        {"sub account whose totals account is missing",
         456,
         Side::Credit,
         40,
         {{456, 0, 40, 40}, {360, 0, 0, 0}},
         {456}},
        {"blank type of account 999",
         999,
         Side::Debit,
         5,
         {{999, 5, 0, -5}, {360, 0, 0, 0}},
         {999}},
    };
    for (const RollUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        store::testing::Books books;
        store::DataStore& store = books.open();
        AddUserAccount(store, 455, "TOUR EXTRAS", 450);
        AddUserAccount(store, 456, "ORPHAN SUB", 457);
        AddUserAccount(store, 999, "SUSPENSE");

        const std::vector<PostingLine> entry = {Line(c.accountNo, c.amount, c.side),
                                                Line(kBalancing, c.amount, Opposite(c.side))};
        ASSERT_TRUE(PostEntry(store, entry).ok());

        for (const Effect& e : c.effects) {
            const AccountRecord a = AccountOf(store, e.accountNo);
            EXPECT_DOUBLE_EQ(a.debitTotal, e.debitTotal) << e.accountNo;
            EXPECT_DOUBLE_EQ(a.creditTotal, e.creditTotal) << e.accountNo;
            EXPECT_DOUBLE_EQ(a.balance, e.balance) << e.accountNo;
        }
        std::vector<int> expected = c.journal;
        expected.push_back(kBalancing);
        EXPECT_EQ(JournalAccounts(store), expected);
        EXPECT_TRUE(books.messages.boxes().empty());
        if (c.accountNo == 456) {
            // The orphan's amount reaches no standard account: the check reports the gap.
            EXPECT_FALSE(CheckLedger(store).ok());
        } else {
            EXPECT_LEDGER_BALANCED(store);
        }
    }
}

TEST(PostLedgerEntry, SubAccountLinesCarryTheSameFieldsAndTheirOwnAccount) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    PostingLine line = Line(231, 50, Side::Debit);
    line.journalNo = 12;
    line.chequeNo = 4410;
    std::vector<PostingLine> entry = {line, Line(kBalancing, 50, Side::Credit)};
    ASSERT_TRUE(PostEntry(store, entry).ok());

    const std::vector<JournalRecord> journal = JournalOf(store);
    ASSERT_EQ(journal.size(), 4u);
    for (int i : {1, 2}) {
        EXPECT_EQ(journal[i].entryDate, "10-01-26");
        EXPECT_EQ(journal[i].reference, "REF1");
        EXPECT_EQ(journal[i].description, "TEST POSTING");
        EXPECT_EQ(journal[i].entryCode, "I");
        EXPECT_EQ(journal[i].journalNo, 12);
        EXPECT_EQ(journal[i].chequeNo, 4410);
        EXPECT_DOUBLE_EQ(journal[i].debitAmount, 50);
        EXPECT_DOUBLE_EQ(journal[i].creditAmount, 0);
        EXPECT_EQ(journal[i].accountType, "L");
    }
    EXPECT_EQ(journal[1].accountKind, "S");
    EXPECT_EQ(journal[2].accountNo, 250);
    EXPECT_EQ(journal[2].accountKind, "R");
    // The next line of the entry gets none of the first line's numbers.
    EXPECT_EQ(journal[3].journalNo, 0);
    EXPECT_EQ(journal[3].chequeNo, 0);
    EXPECT_DOUBLE_EQ(journal[3].creditAmount, 50);
    EXPECT_LEDGER_BALANCED(store);
}

TEST(PostLedgerEntry, TheFirstPostingWritesThePlaceholderFirst) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    ASSERT_EQ(store.file(store::FileId::Journal).count(), 0);

    PostingLine first = Line(450, 80, Side::Credit, "");  // blank date: today
    first.taxStatus = 100;
    first.chequeNo = 9;
    const std::vector<PostingLine> entry = {first, Line(kBalancing, 80, Side::Debit, "")};
    ASSERT_TRUE(PostEntry(store, entry).ok());

    const std::vector<JournalRecord> journal = JournalOf(store);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].accountNo, 0);
    EXPECT_EQ(journal[0].entryDate, "15-01-26");
    EXPECT_DOUBLE_EQ(journal[0].creditAmount, 0);
    EXPECT_EQ(journal[0].taxStatus, 0);
    EXPECT_EQ(journal[1].accountNo, 450);
    EXPECT_EQ(journal[1].entryDate, "15-01-26");
    EXPECT_EQ(journal[1].taxStatus, 100);
    EXPECT_EQ(journal[2].taxStatus, 0);
    EXPECT_EQ(journal[2].chequeNo, 0);
    EXPECT_EQ(store.count(store::FileId::Journal), 3);

    // Later postings add no second placeholder.
    ASSERT_TRUE(PostEntry(store, entry).ok());
    EXPECT_EQ(JournalOf(store).size(), 5u);
    EXPECT_LEDGER_BALANCED(store);
}

// Reads the double at `offset` of the account's record as it stands on disk.
double OnDisk(const store::DataStore& store, std::int16_t accountNo, std::size_t offset) {
    int recordNo = 0;
    AccountRecord r;
    EXPECT_TRUE(store::FindAccount(store, accountNo, &r, &recordNo));
    store::Bytes bytes;
    EXPECT_TRUE(store.file(store::FileId::Accounts).read(recordNo, bytes).ok());
    return store::GetDouble(bytes, offset);
}

TEST(PostLedgerEntry, EachMonthLandsAtItsOwnOffset) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    std::vector<PostingLine> entry;
    for (int m = 1; m <= 12; ++m) {
        const std::string date = "03-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-26";
        entry.push_back(Line(505, m, Side::Debit, date));  // expense: debit-natural, month +m
        entry.push_back(Line(100, m, Side::Debit, date));
        entry.push_back(Line(450, 2 * m, Side::Credit, date));  // revenue: credit-natural
    }
    ASSERT_TRUE(PostEntry(store, entry).ok());
    for (int m = 1; m <= 12; ++m) {
        const std::size_t offset = store::account_offsets::kCurrentMonths[m - 1];
        EXPECT_DOUBLE_EQ(OnDisk(store, 505, offset), m) << "month " << m;
        EXPECT_DOUBLE_EQ(OnDisk(store, 450, offset), 2 * m) << "month " << m;
        // 360 is credit-natural: the revenue raises it, the expense lowers it.
        EXPECT_DOUBLE_EQ(OnDisk(store, 360, offset), m) << "month " << m;
    }
    EXPECT_LEDGER_BALANCED(store);
}

struct PeriodCase {
    const char* yearEnd;  // "" = not set
    const char* date;
    Side side;
    int currentMonth;    // 1..12 changed in currentMonths, 0 none
    int nextYearMonth;   // 1..12 changed in nextYearMonths, 0 none
    bool nextYearTotal;  // nextYearTotal changed
};

TEST(AddToPeriod, RoutesByYearEndAndMonth) {
    const PeriodCase cases[] = {
        {"31-12-25", "05-01-26", Side::Debit, 0, 1, true},    // after the year end
        {"", "05-01-26", Side::Debit, 1, 0, false},           // no year end: current year
        {"31-12-25", "31-12-25", Side::Debit, 12, 0, false},  // on the year-end date itself
        {"31-12-25", "15-11-25", Side::Credit, 11, 0, false},
        {"", "05-13-26", Side::Debit, 0, 0, false},           // month 13: no month entry
        {"31-12-25", "05-13-26", Side::Debit, 0, 0, true},    // next year, month 13
        {"31-12-26", "05-00-26", Side::Credit, 0, 0, false},  // month 00
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(std::string(c.yearEnd) + " / " + c.date);
        store::testing::Books books;
        store::DataStore& store = books.open();
        store.settings.yearEndDate = store::DateToDayNumber(c.yearEnd);
        const std::vector<PostingLine> entry = {Line(505, 25, c.side, c.date),
                                                Line(kBalancing, 25, Opposite(c.side), c.date)};
        ASSERT_TRUE(PostEntry(store, entry).ok());

        const AccountRecord a = AccountOf(store, 505);
        const double x = c.side == Side::Debit ? 25 : -25;
        EXPECT_DOUBLE_EQ(a.balance, x);
        EXPECT_DOUBLE_EQ(c.side == Side::Debit ? a.debitTotal : a.creditTotal, 25);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_DOUBLE_EQ(a.currentMonths[m - 1], m == c.currentMonth ? x : 0) << m;
            EXPECT_DOUBLE_EQ(a.nextYearMonths[m - 1], m == c.nextYearMonth ? x : 0) << m;
        }
        EXPECT_DOUBLE_EQ(a.nextYearTotal, c.nextYearTotal ? x : 0);
        // 360 follows the expense into the same period, with the opposite sign.
        const AccountRecord earnings = AccountOf(store, 360);
        EXPECT_DOUBLE_EQ(earnings.nextYearTotal, c.nextYearTotal ? -x : 0);
        EXPECT_LEDGER_BALANCED(store);
    }
}

TEST(PostLedgerEntry, ZeroAmountAndMissingAccountWriteNoLine) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    ASSERT_TRUE(PostLedgerEntry(store, Line(450, 0, Side::Credit)).ok());
    // The placeholder is still written into the empty journal; no line follows it.
    EXPECT_EQ(JournalOf(store).size(), 1u);
    EXPECT_DOUBLE_EQ(AccountOf(store, 450).creditTotal, 0);

    const std::vector<PostingLine> entry = {
        Line(777, 10, Side::Debit), Line(kBalancing, 10, Side::Debit), Line(450, 10, Side::Credit)};
    ASSERT_TRUE(PostEntry(store, entry).ok());
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Account 777 Not Found!"});
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(books.messages.boxes()[0].icon, store::Icon::Warning);
    EXPECT_EQ(JournalAccounts(store), (std::vector<int>{kBalancing, 450}));
    EXPECT_LEDGER_BALANCED(store);
}

TEST(PostLedgerEntry, DirectPostingToCurrentEarningsWritesNoLine) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    ASSERT_TRUE(PostLedgerEntry(store, Line(360, 20, Side::Debit)).ok());
    const AccountRecord earnings = AccountOf(store, 360);
    EXPECT_DOUBLE_EQ(earnings.debitTotal, 20);
    EXPECT_DOUBLE_EQ(earnings.balance, -20);
    EXPECT_TRUE(JournalAccounts(store).empty());
    // 360 no longer equals revenue less expenses, and the check says so.
    const store::Status check = CheckLedger(store);
    EXPECT_FALSE(check.ok());
    EXPECT_NE(check.message().find("Account 360 holds -20.00"), std::string::npos)
        << check.message();
}

TEST(PostEntry, AJournalWithoutRoomRefusesTheWholeEntry) {
    struct Case {
        int recordsBefore;
        std::vector<PostingLine> entry;
        bool posted;
        int appended;  // journal records written when posted
    };
    const std::vector<Case> cases = {
        // Two lines for room for one: nothing at all is written.
        {store::kMaxRecords - 1,
         {Line(450, 10, Side::Credit), Line(kBalancing, 10, Side::Debit)},
         false,
         0},
        // A sub account needs two lines by itself.
        {store::kMaxRecords - 2,
         {Line(231, 10, Side::Debit), Line(kBalancing, 10, Side::Credit)},
         false,
         0},
        // The last free records are used exactly; 360 needs none.
        {store::kMaxRecords - 3,
         {Line(231, 10, Side::Debit), Line(kBalancing, 10, Side::Credit)},
         true,
         3},
        {store::kMaxRecords - 1,
         {Line(360, 10, Side::Debit), Line(kBalancing, 10, Side::Credit)},
         true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordsBefore);
        store::testing::Books books;
        store::DataStore& store = books.open();
        std::filesystem::resize_file(books.file("acd.dta"),
                                     static_cast<std::uintmax_t>(c.recordsBefore) * 79);
        const store::Status s = PostEntry(store, c.entry);
        EXPECT_EQ(s.ok(), c.posted) << s.message();
        const int after = store.file(store::FileId::Journal).count();
        if (c.posted) {
            EXPECT_EQ(after, c.recordsBefore + c.appended);
            EXPECT_EQ(after, store::kMaxRecords);  // the file is full to the last record
        } else {
            EXPECT_NE(s.message().find("acd.dta"), std::string::npos) << s.message();
            EXPECT_EQ(after, c.recordsBefore);
            EXPECT_DOUBLE_EQ(
                AccountOf(store, kBalancing).debitTotal + AccountOf(store, kBalancing).creditTotal,
                0);
        }
    }
}

TEST(PostLedgerEntry, ASingleLineIsRefusedBeforeAnythingIsWrittenWithoutRoom) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    std::filesystem::resize_file(books.file("acd.dta"),
                                 static_cast<std::uintmax_t>(store::kMaxRecords - 1) * 79);
    EXPECT_FALSE(PostLedgerEntry(store, Line(231, 10, Side::Debit)).ok());
    EXPECT_DOUBLE_EQ(AccountOf(store, 231).debitTotal, 0);
    EXPECT_DOUBLE_EQ(AccountOf(store, 250).debitTotal, 0);
    EXPECT_EQ(store.file(store::FileId::Journal).count(), store::kMaxRecords - 1);
}

TEST(PostEntry, WithoutAccount360OnlyRevenueAndExpenseEntriesAreRefused) {
    struct Case {
        const char* name;
        std::vector<PostingLine> entry;
        bool posted;
    };
    const std::vector<Case> cases = {
        {"revenue", {Line(450, 10, Side::Credit), Line(kBalancing, 10, Side::Debit)}, false},
        {"expense second", {Line(kBalancing, 10, Side::Credit), Line(505, 10, Side::Debit)}, false},
        {"balance sheet with a sub account",
         {Line(231, 10, Side::Debit), Line(kBalancing, 10, Side::Credit)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::testing::Books books;
        {
            // Books damaged by the loss of account 360's record.
            store::DataStore& store = books.open();
            store::Bytes kept, record;
            const store::RecordFile& accounts = store.file(store::FileId::Accounts);
            for (int no = 1; no <= accounts.count(); ++no) {
                AccountRecord a;
                ASSERT_TRUE(accounts.readRecord(no, &a).ok());
                if (a.accountNo == kCurrentEarnings) continue;
                ASSERT_TRUE(accounts.read(no, record).ok());
                kept.insert(kept.end(), record.begin(), record.end());
            }
            store::ShutDownDataStore(store);
            ASSERT_TRUE(store::RewriteFile(books.file("acc.dta"), kept).ok());
        }
        store::DataStore& store = books.open();
        const store::Status s = PostEntry(store, c.entry);
        EXPECT_EQ(s.ok(), c.posted) << s.message();
        if (!c.posted) {
            EXPECT_EQ(s.message(), kNoEarningsAccountMessage);
            EXPECT_EQ(store.file(store::FileId::Journal).count(), 0);
            EXPECT_DOUBLE_EQ(
                AccountOf(store, kBalancing).debitTotal + AccountOf(store, kBalancing).creditTotal,
                0);
        }
        EXPECT_TRUE(CheckLedger(store).ok()) << CheckLedger(store).message();
    }
}

TEST(Entry, SignedAmountsSmallAmountsAndTheJournalNumber) {
    Entry entry{"02-01-26", "Q", "SMITH JOHN", "1044", 1044, 7, {}};
    EXPECT_FALSE(entry.add(100, 0.003, Side::Debit));
    EXPECT_FALSE(entry.add(100, -0.002, Side::Debit));
    EXPECT_TRUE(entry.add(100, 0.004, Side::Debit));
    EXPECT_TRUE(entry.add(120, -25.5, Side::Debit));
    ASSERT_EQ(entry.lines.size(), 2u);
    EXPECT_EQ(entry.lines[0].side, Side::Debit);
    EXPECT_DOUBLE_EQ(entry.lines[0].amount, 0.004);
    EXPECT_EQ(entry.lines[0].journalNo, 7);  // the first line added carries the number
    EXPECT_EQ(entry.lines[1].side, Side::Credit);
    EXPECT_DOUBLE_EQ(entry.lines[1].amount, 25.5);
    EXPECT_EQ(entry.lines[1].journalNo, 0);
    for (const PostingLine& l : entry.lines) {
        EXPECT_EQ(l.chequeNo, 1044);
        EXPECT_EQ(l.entryCode, "Q");
        EXPECT_EQ(l.reference, "1044");
        EXPECT_EQ(l.taxStatus, 0);
    }
}

struct ArchiveCase {
    const char* dataPath;
    std::int16_t station;
    ArchivePrompt prompt;
    const char* question;  // nullptr: no question asked
    store::Answer answer;
    bool goesOn;
};

TEST(ConfirmArchivePosting, AsksOnlyForAnArchiveAndGoesOnOnlyOnOk) {
    const ArchiveCase cases[] = {
        {"", 0, ArchivePrompt::ArchiveDirectory, nullptr, store::Answer::Ok, true},
        {"  ", 0, ArchivePrompt::ArchiveDirectory, nullptr, store::Answer::Ok, true},
        {"/books/2024", 1, ArchivePrompt::ArchiveDirectory, nullptr, store::Answer::Ok, true},
        {"/books/2024", 0, ArchivePrompt::ArchiveDirectory,
         "Accessing Archive Directory. Continue?", store::Answer::Ok, true},
        {"/books/2024", 0, ArchivePrompt::ArchiveDirectory,
         "Accessing Archive Directory. Continue?", store::Answer::Cancel, false},
        {"/books/2024", 0, ArchivePrompt::DataPath, "Accessing /books/2024 Continue?",
         store::Answer::Ok, true},
    };
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.dataPath);
        store::testing::Books books;
        store::DataStore& store = books.open();
        store.settings.dataPath = c.dataPath;
        store.settings.stationNumber = c.station;
        if (c.question) books.messages.expect(c.answer);
        EXPECT_EQ(ConfirmArchivePosting(store, c.prompt), c.goesOn);
        if (!c.question) {
            EXPECT_TRUE(books.messages.boxes().empty());
            continue;
        }
        ASSERT_EQ(books.messages.boxes().size(), 1u);
        const store::testing::RecordedBox& box = books.messages.boxes()[0];
        EXPECT_EQ(box.text, c.question);
        EXPECT_EQ(box.title, "Attention");
        EXPECT_EQ(box.icon, store::Icon::Error);
        EXPECT_EQ(box.buttons, store::Buttons::OkCancel);
        EXPECT_TRUE(books.messages.unexpected().empty());
    }
}

}  // namespace
}  // namespace ledger
