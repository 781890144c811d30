// Settling the books end to end through the real main window: the weekly ARC settlement from
// the "&ARC" button, on books written to disk before the program starts, with the tickets
// (pyd.dta), the airlines' totals (pyb.dta), the journal (acd.dta), the accounts (acc.dta) and
// the counters (dfl.dta) read back from the files, and the ledger check after every final run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/testing/programdriver.h"
#include "ledger/chart.h"
#include "ledger/posting.h"
#include "ledger/screens/bankreconciliationscreen.h"
#include "ledger/testing/ledgercheck.h"
#include "payables/screens/arcscreen.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/smallbooks.h"
#include "ui/smallbalancesscreen.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;
using Strings = std::vector<std::string>;

// Opens the screen of type S by `open`, prints on the printouts, runs `session` and leaves it.
template <class S>
void OnScreen(app::testing::ProgramDriver& run, const std::function<void()>& open,
              const std::function<void(S&)>& session) {
    bool opened = false;
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<S*>(dialog);
        if (!screen) {
            ADD_FAILURE() << "the command opened " << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        opened = true;
        screen->setReportSink(run.printouts().sink());
        session(*screen);
        run.leaveScreen("E&xit");
    });
    open();
    EXPECT_TRUE(opened);
}

// Books with the airline AIR CANADA (201), the week from `weekStart` proposed, today 15-01-26
// and the year end 31-12-26 unless a test moves it.
class SettlementProgram : public app::testing::ProgramDriver {
  public:
    explicit SettlementProgram(const std::string& weekStart = "05-01-26",
                               const std::string& yearEnd = "31-12-26") {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber(yearEnd);
        s.firstStartMark = 365;
        s.fodRate = 1.25f;
        s.journalNumber = 40;
        s.arcNextDate = std::to_string(store::DateToDayNumber(weekStart));
        writeSettings(s);
        store::SupplierRecord air;
        air.supplierNo = 201;
        air.name = "AIR CANADA";
        air.supplierClass = "A";
        air.foreignCurrency = "N";
        air.totalPurchases = 403.70;
        air.balance = 403.70;
        append("pyb.dta", air);
    }

    int addTicket(const std::string& ticket, double base, double taxes, double commission,
                  float commissionTax, bool card, const std::string& date = "06-01-26",
                  const std::string& conj = "") {
        store::PayableRecord r;
        r.entryDate = date;
        r.reference = ticket;
        r.baseCost = base;
        r.tax1 = taxes;
        r.commission = commission;
        r.taxAmount = commissionTax;
        r.cardPaid = card ? "C" : " ";
        r.balance = card ? -(commission + commissionTax)
                         : base + taxes - commission - static_cast<double>(commissionTax);
        r.amount = r.balance;
        r.supplierNo = 201;
        r.supplierName = "AIR CANADA";
        r.supplierClass = "A";
        r.conjunctionMark = conj;
        r.invoiceNo = 1001;
        r.foreignCurrency = "N";
        r.status = "B";
        r.agentMark = "N";
        return append("pyd.dta", r);
    }

    Strings journal() {
        Strings out;
        for (const store::JournalRecord& j : records<store::JournalRecord>("acd.dta")) {
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[64];
            std::snprintf(line, sizeof line, "%d %c %.2f #%d", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, j.journalNo);
            out.emplace_back(line);
        }
        return out;
    }
    double accountBalance(std::int16_t no) {
        return recordWith("acc.dta", &store::AccountRecord::accountNo, no).balance;
    }

    // Opens the ARC Detail screen from the "&ARC" button, runs `session` and leaves it.
    void arc(const std::function<void(payables::screens::ArcScreen&)>& session) {
        OnScreen<payables::screens::ArcScreen>(
            *this, [this] { press("&ARC"); }, session);
    }

    // Opens the Bank Reconciliation from its menu item.
    void bank(const std::function<void(ledger::screens::BankReconciliationScreen&)>& session) {
        OnScreen<ledger::screens::BankReconciliationScreen>(
            *this, [this] { chooseMenu("&Accounting > &Reconciliation > &Bank Reconciliation"); },
            session);
    }

    // Posts `amount` to the general holding account 104 against `other`, as a receipt or a
    // cheque of an earlier session did.
    void postToHolding(double amount, ledger::Side side, std::int16_t other, const char* code,
                       const std::string& date = "06-01-26") {
        ledger::Entry e;
        e.date = date;
        e.entryCode = code;
        e.description = "RECEIPT";
        e.reference = "R1";
        e.add(104, amount, side);
        e.add(other, amount, ledger::Opposite(side));
        ASSERT_TRUE(ledger::PostEntry(store(), e).ok());
    }

    // Clicks every line of a list whose text holds `part`.
    void clickLinesWith(const char* list, const std::string& part) {
        auto* view = find<QListWidget>(QString::fromLatin1(list));
        ASSERT_NE(view, nullptr);
        QStringList texts;
        for (int i = 0; i < view->count(); ++i) texts << view->item(i)->text();
        for (const QString& t : texts)
            if (t.contains(QString::fromLatin1(part))) choose(QString::fromLatin1(list), t);
    }

    // Clicks the top-list entry of a ticket.
    void pickTicket(const std::string& ticket) {
        auto* view = find<QListWidget>(QStringLiteral("Tickets of the Period"));
        for (int i = 0; view && i < view->count(); ++i) {
            if (view->item(i)->text().startsWith(QString::fromLatin1("    " + ticket))) {
                choose(QStringLiteral("Tickets of the Period"), view->item(i)->text());
                return;
            }
        }
        ADD_FAILURE() << "ticket " << ticket << " is not listed";
    }

    // "&Finish" in the mode given, the report displayed.
    void finish(const char* mode) {
        choose(QStringLiteral("Mode"), QString::fromLatin1(mode));
        expectBox(QStringLiteral("Print Listing?"), QStringLiteral("Attention"), Icon::Question,
                  Answer::No);
        press(QStringLiteral("&Finish"));
    }

  private:
    template <class R>
    int append(const char* name, const R& r) {
        store::RecordFile f;
        EXPECT_TRUE(f.open(file(name), R::kLength).ok()) << name;
        int recordNo = 0;
        EXPECT_TRUE(f.appendRecord(r, &recordNo).ok()) << name;
        return recordNo;
    }
};

TEST(ArcSettlement, CashAndCardWithABankTotalAndItsVariance) {
    SettlementProgram run;
    const int cash = run.addTicket("0011223344", 480.00, 20.00, 45.00, 3.15f, false);
    const int card = run.addTicket("0011223345", 480.00, 20.00, 45.00, 3.15f, true);
    ASSERT_TRUE(run.start());
    run.arc([&](payables::screens::ArcScreen&) {
        EXPECT_EQ(run.text("Start Date"), "05-01-26");
        EXPECT_EQ(run.text("End Date"), "11-01-26");
        run.press("D&isplay");
        EXPECT_EQ(run.text("List Total"), "403.70");
        run.pickTicket("0011223344");
        EXPECT_EQ(run.text("List Total"), "451.85");
        run.pickTicket("0011223345");
        EXPECT_EQ(run.text("List Total"), "403.70");
        run.type("Bank Total", "400.00");
        run.leave();
        EXPECT_EQ(run.text("Variance"), "3.70");
        run.finish("Final");
        EXPECT_EQ(run.pendingBoxes(), 0);
        // The next week is proposed.
        EXPECT_EQ(run.text("Start Date"), "12-01-26");
        EXPECT_EQ(run.text("End Date"), "18-01-26");
    });
    for (int no : {cash, card}) {
        const store::PayableRecord t = run.records<store::PayableRecord>("pyd.dta")[no - 1];
        EXPECT_EQ(t.status, "C");
        EXPECT_EQ(t.paidMark, "X");
        EXPECT_EQ(t.agentMark, "Y");
    }
    const store::SupplierRecord air =
        run.recordWith("pyb.dta", &store::SupplierRecord::supplierNo, std::int16_t{201});
    EXPECT_NEAR(air.totalPaid, 403.70, 1e-6);
    EXPECT_NEAR(air.balance, 0, 1e-6);
    EXPECT_EQ(run.journal(), (Strings{"100 C 400.00 #41", "220 D 403.70 #0", "680 C 3.70 #0"}));
    EXPECT_NEAR(run.accountBalance(680), -3.70, 1e-6);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(run.settingsOnDisk().arcNextDate, std::to_string(store::DateToDayNumber("12-01-26")));
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(ArcSettlement, FinalRunsThatChangeNothingAndTheWeekAfterTheMonthEnd) {
    // After the year end the final run is refused; a test run writes nothing either.
    {
        SettlementProgram run("05-01-26", "31-12-25");
        run.addTicket("0011223344", 480.00, 20.00, 45.00, 3.15f, false);
        ASSERT_TRUE(run.start());
        run.arc([&](payables::screens::ArcScreen&) {
            run.press("D&isplay");
            run.press("&All");
            run.finish("Test");
            run.press("&Redo");
            run.press("&All");
            run.choose(QStringLiteral("Mode"), QStringLiteral("Final"));
            run.expectBox(QStringLiteral("Print Listing?"), QStringLiteral("Attention"),
                          Icon::Question, Answer::No);
            run.expectBox(QStringLiteral(" Purge Year-End Before Clearing"),
                          QStringLiteral("Attention"), Icon::Error);
            run.press(QStringLiteral("&Continue"));
            EXPECT_EQ(run.text("Start Date"), "05-01-26");
        });
        EXPECT_EQ(run.records<store::PayableRecord>("pyd.dta")[0].status, "B");
        EXPECT_TRUE(run.journal().empty());
        EXPECT_EQ(run.settingsOnDisk().journalNumber, 40);
        EXPECT_EQ(run.settingsOnDisk().arcNextDate,
                  std::to_string(store::DateToDayNumber("05-01-26")));
        EXPECT_LEDGER_BALANCED(run.store());
    }
    // A card-only week across the month end, with a conjunction ticket.
    {
        SettlementProgram run("26-03-26");
        run.addTicket("0011223399", 480.00, 20.00, 45.00, 3.15f, true, "31-03-26", "CONJ");
        ASSERT_TRUE(run.start());
        run.arc([&](payables::screens::ArcScreen& screen) {
            EXPECT_EQ(run.text("End Date"), "01-04-26");
            run.press("D&isplay");
            run.press("&All");
            run.finish("Final");
            EXPECT_EQ(screen.lastResult().tickets, 2);
            EXPECT_EQ(run.text("Start Date"), "02-04-26");
            EXPECT_EQ(run.text("End Date"), "08-04-26");
        });
        EXPECT_EQ(run.journal(), (Strings{"100 D 48.15 #41", "220 C 48.15 #0"}));
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

TEST(ArcSettlement, TheStatementsFourKindsOfLinesAndPickMatched) {
    SettlementProgram run;
    const int matched = run.addTicket("0011223344", 480.00, 20.00, 45.00, 3.15f, false);
    const int differs = run.addTicket("0011223345", 480.00, 20.00, 45.00, 3.15f, true);
    const int booksOnly = run.addTicket("0011223346", 100.00, 0, 10.00, 0, false);
    ASSERT_TRUE(run.start());
    run.arc([&](payables::screens::ArcScreen& screen) {
        run.press("D&isplay");
        screen.importStatementText(
            "Ticket,Issued,Gross,Commission,Tax on commission,Payment\n"
            "11223344,06-01-26,500.00,45.00,3.15,CASH\n"
            "0011223345,06-01-26,500.00,40.00,2.80,CARD\n"
            "0099999999,07-01-26,250.00,20.00,1.40,CASH\n");
        auto* list = run.find<QListWidget>(QStringLiteral("Statement Comparison"));
        ASSERT_NE(list, nullptr);
        QStringList kinds;
        for (int i = 0; i < list->count(); ++i) kinds << list->item(i)->text().left(10).trimmed();
        EXPECT_EQ(kinds, (QStringList{"MATCHED", "DIFFERS", "BOOKS ONLY", "STATEMENT"}));
        run.press("Pick &Matched");
        EXPECT_EQ(run.text("List Total"), "451.85");
        ASSERT_EQ(screen.settlement().bottom.size(), 1u);
        EXPECT_EQ(screen.settlement().bottom[0].recordNo, matched);
        run.finish("Final");
    });
    const auto lines = run.records<store::PayableRecord>("pyd.dta");
    EXPECT_EQ(lines[matched - 1].status, "C");
    EXPECT_EQ(lines[differs - 1].status, "B");
    EXPECT_EQ(lines[booksOnly - 1].status, "B");
    EXPECT_EQ(run.journal(), (Strings{"100 C 451.85 #41", "220 D 451.85 #0"}));
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(BankReconciliation, TransferOfTheStatementsLinesAndACreditOnlyPick) {
    SettlementProgram run;
    ASSERT_TRUE(run.start());
    run.postToHolding(100.00, ledger::Side::Debit, 120, "C");
    run.postToHolding(50.00, ledger::Side::Debit, 120, "C");
    run.postToHolding(30.00, ledger::Side::Credit, 220, "Q");
    run.postToHolding(20.00, ledger::Side::Debit, 120, "C", "20-01-26");  // after the statement
    const std::size_t before = run.records<store::JournalRecord>("acd.dta").size();

    run.bank([&](ledger::screens::BankReconciliationScreen& screen) {
        run.choose(QStringLiteral("Bank"), QStringLiteral("General Account"));
        run.type(QStringLiteral("Date Ending"), QStringLiteral("10-01-26"));
        run.leave();
        run.press(QStringLiteral("Dis&play "));
        EXPECT_EQ(screen.reconciliation().open.size(), 3u);
        EXPECT_EQ(run.text(QStringLiteral("Holding")), "120.00");  // 140.00 less the later 20.00
        run.clickLinesWith("Open Items", "RECEIPT");
        EXPECT_EQ(run.text(QStringLiteral("Selected")), "120.00");
        // A line clicked again beeps and changes nothing.
        const int beeps = run.beeps();
        run.clickLinesWith("Open Items", "30.00");
        EXPECT_EQ(run.beeps(), beeps + 1);
        EXPECT_EQ(run.text(QStringLiteral("Selected")), "120.00");
        run.choose(QStringLiteral("Print"), QStringLiteral("Final: No Print"));
        run.expectBox(QStringLiteral("Post Selected Items?"), QStringLiteral("Attention!"),
                      Icon::Question, Answer::Ok);
        run.press(QStringLiteral("&Accept"));
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_TRUE(screen.lastResult().posted);
    });
    const auto journal = run.records<store::JournalRecord>("acd.dta");
    ASSERT_EQ(journal.size(), before + 2);
    int marked = 0;
    for (std::size_t i = 0; i < before; ++i)
        if (journal[i].accountNo == 104 && journal[i].entryCode == "X") ++marked;
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(run.journal().back(), "104 C 120.00 #0");
    EXPECT_EQ(run.journal()[run.journal().size() - 2], "106 D 120.00 #41");
    EXPECT_EQ(journal[before].entryCode, "X");
    EXPECT_EQ(journal[before].chequeNo, 0);
    EXPECT_NEAR(run.accountBalance(106), 120.00, 1e-9);
    EXPECT_NEAR(run.accountBalance(104), 20.00, 1e-9);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_LEDGER_BALANCED(run.store());

    // The next statement: only the later receipt is open; a credit-only pick after a new cheque
    // moves money back from the deposit account.
    run.postToHolding(30.00, ledger::Side::Credit, 220, "Q", "21-01-26");
    run.bank([&](ledger::screens::BankReconciliationScreen&) {
        run.choose(QStringLiteral("Bank"), QStringLiteral("General Account"));
        run.type(QStringLiteral("Date Ending"), QStringLiteral("31-01-26"));
        run.leave();
        run.press(QStringLiteral("Dis&play "));
        run.clickLinesWith("Open Items", "CH ");
        EXPECT_EQ(run.text(QStringLiteral("Selected")), "-30.00");
        run.choose(QStringLiteral("Print"), QStringLiteral("Final Print"));
        run.expectBox(QStringLiteral("Post Selected Items?"), QStringLiteral("Attention!"),
                      Icon::Question, Answer::Ok);
        run.press(QStringLiteral("&Accept"));
    });
    EXPECT_EQ(run.journal().back(), "104 D 30.00 #0");
    EXPECT_EQ(run.journal()[run.journal().size() - 2], "106 C 30.00 #42");
    EXPECT_EQ(run.printouts().count(), 1);
    EXPECT_LEDGER_BALANCED(run.store());
}

// Opens the Clear Small Balances screen from `menu`, runs `session`; the screen closes itself
// after a clearing, else it is left with "E&xit".
void SmallBalances(SettlementProgram& run, const char* menu, const std::function<bool()>& session) {
    bool opened = false;
    run.onNextDialog([&](QDialog* dialog) {
        if (!qobject_cast<ui::SmallBalancesScreen*>(dialog)) {
            ADD_FAILURE() << "the menu opened " << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        opened = true;
        if (!session()) run.leaveScreen("E&xit");
    });
    run.chooseMenu(QString::fromLatin1(menu));
    EXPECT_TRUE(opened);
}

TEST(ClearBalances, PayablesAtTheirBoundsWithTheFodLine) {
    SettlementProgram run;
    ASSERT_TRUE(run.start());
    store::DataStore& books = run.store();
    books.settings.fodRate = 1.40f;
    ASSERT_TRUE(books.saveSettings().ok());
    store::testing::SmallBooks(books)
        .supplier(300, "SUNSHINE TOURS", "T",
                  [](store::SupplierRecord& r) {
                      r.foreignCurrency = "N";
                      r.totalPurchases = 0.75;
                      r.balance = 0.75;
                  })
        .supplier(303, "EURO COACHES", "B", [](store::SupplierRecord& r) {
            r.foreignCurrency = "Y";
            r.totalPurchases = 0.50;
            r.balance = 0.50;
        });
    for (const auto& [supplierNo, balance, foreign] : {std::tuple{std::int16_t{300}, 0.75, "N"},
                                                       {std::int16_t{303}, 0.50, "Y"},
                                                       {std::int16_t{300}, 1.25, "N"}}) {
        store::testing::SmallBooks(books).payable([&](store::PayableRecord& r) {
            r.entryDate = "05-01-26";
            r.reference = "R1";
            r.amount = balance;
            r.balance = balance;
            r.supplierNo = supplierNo;
            r.invoiceNo = 1001;
            r.foreignCurrency = foreign;
            r.status = "Y";
        });
    }

    SmallBalances(run, "&Supplier > &Clear Balances", [&] {
        run.type(QStringLiteral("Maximum Balance"), QStringLiteral("75"));
        run.leave();
        EXPECT_EQ(run.text("Maximum Balance"), "50");
        run.type(QStringLiteral("Maximum Balance"), QStringLiteral("1"));
        run.type(QStringLiteral("Minimum Balance"), QStringLiteral("3"));
        run.leave();
        EXPECT_EQ(run.text("Minimum Balance"), "1");
        run.type(QStringLiteral("Minimum Balance"), QStringLiteral("0"));
        run.press(QStringLiteral("&Display"));
        EXPECT_EQ(run.text("USD Total").trimmed(), "Clear:  USA     .75");
        EXPECT_EQ(run.text("FOD Total").trimmed(), "CAN     .50");
        run.expectBox(QStringLiteral("Ok To Process?"), QString(), Icon::Question, Answer::Yes);
        run.press(QStringLiteral("&Clear "));
        return true;
    });
    const auto lines = run.records<store::PayableRecord>("pyd.dta");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].status, "N");
    EXPECT_EQ(lines[1].status, "N");
    EXPECT_EQ(lines[1].paidMark, "X");
    EXPECT_EQ(lines[2].status, "Y");
    EXPECT_NEAR(
        run.recordWith("pyb.dta", &store::SupplierRecord::supplierNo, std::int16_t{300}).balance, 0,
        1e-9);
    EXPECT_EQ(run.journal(),
              (Strings{"221 D 0.50 #41", "220 D 0.75 #41", "545 C 1.45 #0", "110 D 0.20 #0"}));
    EXPECT_NEAR(run.accountBalance(545), -1.45, 1e-6);
    EXPECT_NEAR(run.accountBalance(221), -0.50, 1e-6);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(ClearBalances, ReceivablesNeedAccount430) {
    SettlementProgram run;
    ASSERT_TRUE(run.start());
    store::DataStore& books = run.store();
    store::testing::SmallBooks(books)
        .client(100, "AMBLER TRISTAN", "I",
                [](store::ClientRecord& c) {
                    c.totalPurchases = 100;
                    c.balance = -0.40;
                })
        .invoice(1001, "AMBLER TRIP", [](store::InvoiceRecord& inv) {
            inv.clientNo = 100;
            inv.foreignCurrency = "N";
            inv.invoiceTotal = 100;
            inv.balanceOwing = -0.40;
        });
    const auto clearAll = [&] {
        run.type(QStringLiteral("Maximum Balance"), QStringLiteral("0"));
        run.type(QStringLiteral("Minimum Balance"), QStringLiteral("-1"));
        run.press(QStringLiteral("&Display"));
        EXPECT_EQ(run.text("USD Total").trimmed(), "Clear:  USA     -.40");
        run.expectBox(QStringLiteral("Ok To Process?"), QString(), Icon::Question, Answer::Yes);
    };
    SmallBalances(run, "&Client > &Clear Balances", [&] {
        clearAll();
        run.expectBox(QStringLiteral("Account 430 Not Found!"), QStringLiteral("Attention"),
                      Icon::Warning);
        run.press(QStringLiteral("&Clear "));
        return false;
    });
    EXPECT_DOUBLE_EQ(run.records<store::InvoiceRecord>("inv.dta")[0].balanceOwing, -0.40);
    EXPECT_TRUE(run.journal().empty());
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 40);

    ledger::AccountForm f;
    f.numberText = "430";
    f.name = "SMALL BALANCES WRITTEN OFF";
    ASSERT_TRUE(ledger::AddAccount(books, f).written);
    SmallBalances(run, "&Client > &Clear Balances", [&] {
        clearAll();
        run.press(QStringLiteral("&Clear "));
        return true;
    });
    const store::InvoiceRecord inv = run.records<store::InvoiceRecord>("inv.dta")[0];
    EXPECT_EQ(inv.paidMark, "X");
    EXPECT_DOUBLE_EQ(inv.balanceOwing, 0);
    EXPECT_NEAR(
        run.recordWith("rcv.dta", &store::ClientRecord::clientNo, std::int16_t{100}).balance, 0,
        1e-9);
    EXPECT_EQ(run.journal(), (Strings{"120 D 0.40 #41", "430 C 0.40 #0"}));
    EXPECT_NEAR(run.accountBalance(430), 0.40, 1e-9);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_LEDGER_BALANCED(run.store());
}

// The screens as the user sees them, saved when ORVEL_SCREENSHOTS names a folder.
TEST(SettlementScreens, Screenshots) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "ORVEL_SCREENSHOTS not set";
    SettlementProgram run;
    run.addTicket("0011223344", 480.00, 20.00, 45.00, 3.15f, false);
    run.addTicket("0011223345", 480.00, 20.00, 45.00, 3.15f, true);
    run.addTicket("0011223399", 900.00, 0, 81.00, 5.67f, false, "07-01-26", "CONJ");
    ASSERT_TRUE(run.start());
    run.arc([&](payables::screens::ArcScreen& screen) {
        run.press("D&isplay");
        run.pickTicket("0011223344");
        run.pickTicket("0011223345");
        screen.importStatementText(
            "0011223344,06-01-26,500.00,45.00,3.15,CASH\n0011223345,06-01-26,500.00,40.00,2.80,"
            "CARD\n0099999999,07-01-26,250.00,20.00,1.40,CASH\n");
        run.type("Bank Total", "400.00");
        run.leave();
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("arc-detail.png")));
    });
    run.postToHolding(100.00, ledger::Side::Debit, 120, "C");
    run.postToHolding(50.00, ledger::Side::Debit, 120, "C");
    run.postToHolding(30.00, ledger::Side::Credit, 220, "Q");
    run.bank([&](ledger::screens::BankReconciliationScreen& screen) {
        run.choose(QStringLiteral("Bank"), QStringLiteral("General Account"));
        run.type(QStringLiteral("Date Ending"), QStringLiteral("10-01-26"));
        run.leave();
        run.press(QStringLiteral("Dis&play "));
        run.clickLinesWith("Open Items", "RECEIPT");
        EXPECT_TRUE(screen.grab().save(QDir(dir).filePath("bank-reconciliation.png")));
    });
    store::testing::SmallBooks(run.store()).payable([](store::PayableRecord& r) {
        r.entryDate = "05-01-26";
        r.balance = 0.75;
        r.supplierNo = 201;
        r.foreignCurrency = "N";
        r.status = "Y";
    });
    SmallBalances(run, "&Supplier > &Clear Balances", [&] {
        run.type(QStringLiteral("Maximum Balance"), QStringLiteral("1"));
        run.type(QStringLiteral("Minimum Balance"), QStringLiteral("0"));
        run.press(QStringLiteral("&Display"));
        EXPECT_TRUE(QApplication::activeModalWidget()->grab().save(
            QDir(dir).filePath("clear-small-balances.png")));
        return false;
    });
}

}  // namespace
}  // namespace app
