#include "commissions/miscincome.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "commissions/testing/commissionbooks.h"
#include "ledger/testing/ledgercheck.h"
#include "store/commit.h"
#include "store/records/journalrecord.h"
#include "store/testing/booksfixture.h"

namespace commissions {
namespace {

using testing::kAgentClient;
using Strings = std::vector<std::string>;

class MiscIncomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        books.open();
        testing::PrepareCommissionBooks(store());
        ASSERT_TRUE(LoadMiscRegister(store(), reg).ok());
    }
    store::DataStore& store() { return *books.store; }

    MiscItemForm item(double amount, double tax, bool fod, bool noAgent) {
        MiscItemForm f;
        f.date = "12-01-26";
        f.invoiceText = "1001";
        f.fod = fod;
        f.noAgentCommission = noAgent;
        f.chequeText = "4411";
        f.passenger = "JONES/PAUL";
        f.supplier = "HOTEL DU LAC";
        f.amount = amount;
        f.tax = tax;
        f.agentClientNo = noAgent ? 0 : kAgentClient;
        return f;
    }
    store::PayableRecord record(int recordNo) {
        store::PayableRecord p;
        EXPECT_TRUE(store().file(store::FileId::Payables).readRecord(recordNo, &p).ok());
        return p;
    }
    static Strings journal(store::DataStore& store) {
        Strings out;
        store::RecordFile& f = store.file(store::FileId::Journal);
        for (int i = 1; i <= f.count(); ++i) {
            store::JournalRecord j;
            EXPECT_TRUE(f.readRecord(i, &j).ok());
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[64];
            std::snprintf(line, sizeof line, "%d %c %.2f #%d", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, j.journalNo);
            out.emplace_back(line);
        }
        return out;
    }

    store::testing::Books books;
    MiscRegister reg;
};

TEST_F(MiscIncomeTest, AddedItemJoinsTheRegister) {
    const MiscResult r = AddMiscItem(store(), reg, item(107, 7, false, false));
    ASSERT_TRUE(r.done);
    const store::PayableRecord p = record(r.recordNo);
    EXPECT_EQ(p.reference, "MSC INCOME");
    EXPECT_EQ(p.status, "M");
    EXPECT_EQ(p.agentMark, "J");
    EXPECT_EQ(p.paidMark, "X");
    EXPECT_EQ(p.supplierClass, "M");
    EXPECT_EQ(p.clientNo, kAgentClient);
    EXPECT_DOUBLE_EQ(p.commission, 100);
    EXPECT_DOUBLE_EQ(p.balance, 100);
    EXPECT_DOUBLE_EQ(p.agentCommission, 50);
    EXPECT_FLOAT_EQ(p.taxAmount, 7);
    EXPECT_EQ(p.invoiceNo, 1001);
    EXPECT_EQ(p.chequeNo, 4411);
    EXPECT_EQ(reg.entries(),
              Strings{"US 12-01-26   107.00   1001  HOTEL DU LAC      JONES/PAUL     " +
                      std::string(18, ' ') + std::to_string(r.recordNo)});

    // No agent: no share. An amount of 0 adds nothing.
    const MiscResult none = AddMiscItem(store(), reg, item(50, 0, false, true));
    EXPECT_EQ(record(none.recordNo).clientNo, 0);
    EXPECT_DOUBLE_EQ(record(none.recordNo).agentCommission, 0);
    EXPECT_FALSE(AddMiscItem(store(), reg, item(0, 0, false, false)).done);
    EXPECT_EQ(reg.items.size(), 2u);
}

TEST_F(MiscIncomeTest, RegisterIsSortedBySupplierAndDeleteTakesAnItemOut) {
    for (const char* supplier : {"ZENITH HOTELS", "  ACME TOURS", "MARINA"}) {
        MiscItemForm f = item(20, 0, false, true);
        f.supplier = supplier;
        ASSERT_TRUE(AddMiscItem(store(), reg, f).done);
    }
    MiscRegister again;
    ASSERT_TRUE(LoadMiscRegister(store(), again).ok());
    ASSERT_EQ(again.items.size(), 3u);
    EXPECT_EQ(store::Trim(again.items[0].record.supplierName), "ACME TOURS");
    EXPECT_EQ(store::Trim(again.items[2].record.supplierName), "ZENITH HOTELS");

    EXPECT_FALSE(DeleteMiscItem(store(), again, -1).done);
    EXPECT_EQ(books.messages.texts(), Strings{"No Record Selected!"});
    const int recordNo = again.items[1].recordNo;
    ASSERT_TRUE(DeleteMiscItem(store(), again, 1).done);
    const store::PayableRecord p = record(recordNo);
    EXPECT_EQ(p.status + p.agentMark + p.paidMark, "XXX");
    EXPECT_EQ(again.items.size(), 2u);
    EXPECT_TRUE(journal(store()).empty());
}

// The register is not held to a fixed number of items.
TEST_F(MiscIncomeTest, RegisterHoldsEveryOutstandingItem) {
    {
        store::Transaction tx(store());
        for (int i = 0; i < 802; ++i) {
            store::testing::SmallBooks(store()).payable([&](store::PayableRecord& p) {
                p = MiscItemOf(store(), item(10 + i, 0, false, true));
            });
        }
        ASSERT_TRUE(tx.commit().ok());
    }
    ASSERT_TRUE(LoadMiscRegister(store(), reg).ok());
    ASSERT_EQ(reg.items.size(), 802u);
    EXPECT_EQ(reg.items.back().recordNo, 802);  // one name key: file order
}

TEST_F(MiscIncomeTest, PostingTheSuppliersPayment) {
    struct Case {
        const char* name;
        bool fod;
        bool noAgent;
        double tax;
        Strings journal;
        const char* agentMark;
    };
    const Case cases[] = {
        {"USD with the agent's share",
         false,
         false,
         7,
         {"104 D 107.00 #41", "440 C 100.00 #0", "265 C 7.00 #0", "240 C 25.00 #0",
          "670 D 25.00 #0"},
         "J"},
        {"FOD with the agent's share",
         true,
         false,
         7,
         {"101 D 107.00 #41", "110 D 42.80 #0", "440 C 140.00 #0", "265 C 9.80 #0",
          "241 C 25.00 #0", "670 D 35.00 #0", "110 C 10.00 #0"},
         "J"},
        {"no tax, no agent commission",
         false,
         true,
         0,
         {"104 D 107.00 #41", "440 C 107.00 #0"},
         "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::testing::Books fresh;
        store::DataStore& books2 = fresh.open();
        testing::PrepareCommissionBooks(books2);
        // The agent of these cases is paid a quarter.
        store::ClientRecord agent;
        int agentRecordNo = 0;
        ASSERT_TRUE(store::FindClient(books2, kAgentClient, &agent, &agentRecordNo));
        agent.regularRate = 0.25f;
        ASSERT_TRUE(books2.file(store::FileId::Clients).writeRecord(agentRecordNo, agent).ok());

        MiscRegister r;
        const MiscItemForm f = item(107, c.tax, c.fod, c.noAgent);
        ASSERT_TRUE(AddMiscItem(books2, r, f).done);
        const int recordNo = r.items[0].recordNo;
        const MiscResult posted = PostMiscItem(books2, r, 0, f, RevenueAccountOf(""));
        ASSERT_TRUE(posted.done);
        EXPECT_EQ(posted.journalNo, 41);
        EXPECT_TRUE(r.items.empty());
        store::PayableRecord p;
        ASSERT_TRUE(books2.file(store::FileId::Payables).readRecord(recordNo, &p).ok());
        EXPECT_EQ(p.status, "N");
        EXPECT_EQ(p.agentMark, c.agentMark);
        EXPECT_EQ(books2.settings.journalNumber, 41);
        EXPECT_EQ(journal(books2), c.journal);
        EXPECT_LEDGER_BALANCED(books2);
    }
}

TEST_F(MiscIncomeTest, RevenueAccount360IsRefused) {
    EXPECT_EQ(ReadRevenueBox(store(), "360").kind, RevenueBox::Kind::Refused);
    EXPECT_EQ(books.messages.beeps(), 1);
    const RevenueBox found = ReadRevenueBox(store(), "440");
    EXPECT_EQ(found.kind, RevenueBox::Kind::Found);
    EXPECT_EQ(found.accountNo, 440);
    EXPECT_EQ(ReadRevenueBox(store(), "OTHER").kind, RevenueBox::Kind::List);
    EXPECT_EQ(RevenueAccountOf(""), 440);

    // Posting to 360 is refused whatever the box held.
    ASSERT_TRUE(AddMiscItem(store(), reg, item(107, 7, false, true)).done);
    EXPECT_FALSE(PostMiscItem(store(), reg, 0, item(107, 7, false, true), 360).done);
    EXPECT_FALSE(PostMiscItem(store(), reg, -1, item(107, 7, false, true), 440).done);
    EXPECT_TRUE(journal(store()).empty());
    EXPECT_EQ(reg.items.size(), 1u);
}

}  // namespace
}  // namespace commissions
