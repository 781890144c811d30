#include "ledger/purges.h"

#include <gtest/gtest.h>

#include "ledger/testing/yearendbooks.h"
#include "store/commit.h"
#include "store/lookup.h"
#include "store/records/profilerecord.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::Answer;
using store::FileId;

store::DataStore& Reopen(store::testing::Books& books) {
    books.store.reset();
    return books.open();
}

TEST(MarkedPurge, RemovesMarkedRecordsKeepsThoseWithABalanceAndOrphanedProfilesGo) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::SmallBooks(store)
        .client(700, "ADAMS", "I", [](store::ClientRecord& c) { c.purgeMark = "X"; })
        .client(701, "BROWN", "I",
                [](store::ClientRecord& c) {
                    c.purgeMark = "X";
                    c.balance = 0.02;
                })
        .client(702, "CARTER")
        .supplier(800, "SKY AIR", "A", [](store::SupplierRecord& s) { s.purgeMark = "X"; })
        .supplier(801, "SEA LINE", "C");
    testing::ChangeAccount(store, 470, [](store::AccountRecord& a) { a.purgeMark = "X"; });
    testing::ChangeAccount(store, 545, [](store::AccountRecord& a) {
        a.purgeMark = "X";
        a.balance = a.debitTotal = 25;
    });
    for (int no : {700, 702}) {
        store::ProfileRecord p;
        p.profileNo = static_cast<std::int16_t>(no);
        ASSERT_TRUE(store.file(FileId::Profiles).appendRecord(p).ok());
    }
    store::EmployeeRecord e;
    e.employeeNo = 150;
    e.purgeMark = "X";
    ASSERT_TRUE(store.file(FileId::Employees).appendRecord(e).ok());
    const int employees = store.file(FileId::Employees).count();
    const int clients = store.file(FileId::Clients).count();

    books.messages.expect(Answer::Ok);
    const MarkedPurgeResult r = PurgeMarkedRecords(store);
    ASSERT_TRUE(r.done) << r.message;
    EXPECT_EQ(r.kept, (std::vector<std::string>{"Account 545 MISCELLANEOUS COS, balance 25.00",
                                                "Client 701 BROWN, balance 0.02"}));
    ASSERT_EQ(books.messages.texts().size(), 2u);
    EXPECT_EQ(books.messages.texts()[1],
              "Not Purged: Balance Not Zero\nAccount 545 MISCELLANEOUS COS, balance 25.00\n"
              "Client 701 BROWN, balance 0.02");

    // The indexes in memory and on file follow the new record numbers.
    // The books as the purge left them, then opened again (reopened only once the first pass
    // is done: reopening ends the first store).
    for (int pass = 0; pass < 2; ++pass) {
        store::DataStore* s = pass == 0 ? &store : &Reopen(books);
        store::ClientRecord c;
        EXPECT_FALSE(store::FindClient(*s, 700, &c));
        ASSERT_TRUE(store::FindClient(*s, 701, &c));
        ASSERT_TRUE(store::FindClient(*s, 702, &c));
        EXPECT_EQ(c.name.substr(0, 6), "CARTER");
        EXPECT_EQ(s->file(FileId::Clients).count(), clients - 1);
        store::SupplierRecord sup;
        EXPECT_FALSE(store::FindSupplier(*s, 800, &sup));
        ASSERT_TRUE(store::FindSupplier(*s, 801, &sup));
        store::AccountRecord a;
        EXPECT_FALSE(store::FindAccount(*s, 470, &a));
        EXPECT_TRUE(store::FindAccount(*s, 545, &a));
        store::ProfileRecord p;
        EXPECT_FALSE(store::FindProfile(*s, 700, &p));
        EXPECT_TRUE(store::FindProfile(*s, 702, &p));
        EXPECT_EQ(s->file(FileId::Employees).count(), employees - 1);
        if (s == &store) continue;
        break;
    }
    EXPECT_TRUE(store::FileExists(books.file("rcv.bak")));
}

TEST(DetailPurge, TheDateIsAskedForAndRefusedAfterTheYearEnd) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store.settings.yearEndDate = store::DateToDayNumber("31-12-25");

    books.messages.expect(Answer::Ok);
    EXPECT_FALSE(DetailPurgeDate(store, "01-01-26").has_value());
    EXPECT_EQ(books.messages.texts().back(), "Date Exceeds Year-End");
    EXPECT_EQ(books.messages.boxes().front().text,
              "This Will Purge Selected Journal File(s)\n"
              "Backup Files and Print Reports Before Proceeding");

    books.messages.expect(Answer::Cancel);
    EXPECT_FALSE(DetailPurgeDate(store, "31-03-25").has_value());
    books.messages.expect(Answer::Ok);
    EXPECT_EQ(DetailPurgeDate(store, "31-12-25"), store::DateToDayNumber("31-12-25"));
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST(DetailPurge, JournalKeepsLinesAfterTheDateAndUnremittedTax) {
    struct Case {
        const char* date;
        int account;
        int taxStatus;
        bool kept;
    };
    const Case cases[] = {
        {"01-02-25", 265, 0, true},     // unremitted tax before the date
        {"01-02-25", 265, 100, false},  // remitted
        {"31-03-25", 265, 0, true},     // unremitted, on the date
        {"31-03-25", 505, 0, false},    // on the date
        {"01-04-25", 505, 0, true},     // after it
        {"01-04-25", 265, 100, true},
    };
    store::testing::Books books;
    store::DataStore& store = books.open();
    for (const Case& c : cases) {
        store::JournalRecord j;
        j.entryDate = c.date;
        j.accountNo = static_cast<std::int16_t>(c.account);
        j.taxStatus = static_cast<std::int16_t>(c.taxStatus);
        EXPECT_EQ(KeepJournalLine(j, store::DateToDayNumber("31-03-25")), c.kept)
            << c.date << " " << c.account << " " << c.taxStatus;
        ASSERT_TRUE(store.file(FileId::Journal).appendRecord(j).ok());
    }
    ASSERT_TRUE(CommitDetailPurge(store, [](store::DataStore& s) {
        return StageJournalPurge(s, store::DateToDayNumber("31-03-25"), nullptr);
    }));
    store::DataStore& after = Reopen(books);
    std::vector<std::string> kept;
    for (int no = 1; no <= after.file(FileId::Journal).count(); ++no) {
        store::JournalRecord j;
        ASSERT_TRUE(after.file(FileId::Journal).readRecord(no, &j).ok());
        kept.push_back(j.entryDate + " " + std::to_string(j.accountNo));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"01-02-25 265", "31-03-25 265", "01-04-25 505",
                                              "01-04-25 265"}));
    EXPECT_EQ(after.file(FileId::Journal).count(), 4);
    store::Bytes bak;
    ASSERT_TRUE(store::ReadWholeFile(books.file("acd.bak"), bak).ok());
    EXPECT_EQ(bak.size(), 6 * store::JournalRecord::kLength);
}

}  // namespace
}  // namespace ledger
