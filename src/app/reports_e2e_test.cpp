// The reports end to end: each chosen from the main window's menus, its selection screen filled
// in as a user would, and the report read back line by line from the display window or from the
// printed pages (line positions, bold runs, totals). The books are written to disk before the
// program starts: the system accounts with a sub account, journal lines, invoices, receipts and
// payables lines.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/reportcommands.h"
#include "app/testing/programdriver.h"
#include "payables/screens/breakdownscreen.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/recordfile.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"
#include "store/screens/reportselection.h"
#include "store/testing/smallbooks.h"
#include "ui/displaywindow.h"

namespace app {
namespace {

using store::FixedWidth;
using store::Icon;
using Strings = std::vector<std::string>;

std::string Sp(std::size_t n) { return std::string(n, ' '); }

template <class R>
void WriteRecords(const std::string& path, const std::vector<R>& records) {
    store::RecordFile f;
    ASSERT_TRUE(f.open(path, R::kLength).ok());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(f.writeRecord(static_cast<int>(i + 1), records[i]).ok());
    }
}

store::JournalRecord Line(const char* date, int account, double debit, double credit,
                          const char* kind = "R", std::int16_t journalNo = 0) {
    store::JournalRecord j;
    j.entryDate = date;
    j.accountNo = static_cast<std::int16_t>(account);
    j.reference = "1005";
    j.description = "HOTEL LISBON";
    j.debitAmount = debit;
    j.creditAmount = credit;
    j.accountType = store::AccountTypeForNumber(account);
    j.accountKind = kind;
    j.journalNo = journalNo;
    return j;
}

// Today 15-09-26, year end 30-06-26 (fiscal period 1 is July). A hotel cost of 40.00 posted in
// August to sub account 531 of 530 (held by both, as posting leaves them), against payables;
// tour revenue of 10.00 in July and 5.00 in August.
class ReportsProgram : public app::testing::ProgramDriver {
  public:
    ReportsProgram() : ProgramDriver({15, 9, 2026}) {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("30-06-26");
        s.firstStartMark = 365;
        s.journalNumber = 50;
        writeSettings(s);

        std::vector<store::AccountRecord> accounts = store::SystemAccounts();
        auto set = [&](int no, int month, double v) {
            for (auto& a : accounts) {
                if (a.accountNo == no) a.currentMonths[static_cast<std::size_t>(month)] += v;
            }
        };
        set(530, 7, 40);
        set(220, 7, 40);
        set(460, 6, 10);
        set(460, 7, 5);
        set(120, 6, 15);
        store::AccountRecord sub;
        sub.accountNo = 531;
        sub.totalsAccountNo = 530;
        sub.accountType = "E";
        sub.accountKind = "S";
        sub.name = "HOTEL COS - EUROPE";
        sub.currentMonths[7] = 40;
        accounts.push_back(sub);
        WriteRecords(file("acc.dta"), accounts);
        WriteRecords(file("acd.dta"), std::vector<store::JournalRecord>{
                                          Line("05-08-26", 531, 40, 0, "S", 45),
                                          Line("05-08-26", 530, 40, 0, "R", 45),
                                          Line("05-08-26", 220, 0, 40),
                                          Line("20-07-26", 120, 10, 0, "R", 46),
                                          Line("20-07-26", 460, 0, 10),
                                      });
    }

    void startWithCapture() {
        ASSERT_TRUE(start());
        window()->findChild<ReportOutput*>()->setPrinterFactory(printouts().factory());
    }

    // Chooses the menu and drives the selection screen it opens.
    store::screens::ReportSelectionScreen* select(const char* menu) {
        chooseMenu(menu);
        auto* screen = window()->findChild<store::screens::ReportSelectionScreen*>();
        EXPECT_NE(screen, nullptr) << menu;
        if (screen) drive(screen);
        return screen;
    }
    void typeBox(const char* name, const char* text) {
        type(name, text);
        leave();
    }
    // The display window's lines, trailing blanks dropped.
    Strings shown() {
        auto* display = window()->findChild<ui::DisplayWindow*>();
        EXPECT_NE(display, nullptr);
        Strings out;
        if (!display) return out;
        EXPECT_TRUE(display->isVisible());
        for (int row = 0; row < display->lineCount(); ++row) {
            out.push_back(store::TrimRight(display->lineText(row).toStdString()));
        }
        return out;
    }
    void closeDisplay() {
        key(Qt::Key_Escape);
        settle();
    }
    // The printed text of a line position of the last document, trailing blanks dropped.
    std::string printed(int position, std::size_t page = 0) {
        const store::CaptureSink* doc = printouts().last();
        return doc ? store::TrimRight(doc->lineAt(page, position)) : "";
    }
    bool boldAt(int position, std::size_t page = 0) {
        const store::CaptureSink* doc = printouts().last();
        if (!doc || page >= doc->pages().size()) return false;
        for (const auto& placed : doc->pages()[page].lines) {
            if (placed.position == position && !placed.line.runs.empty()) {
                return placed.line.runs.front().bold;
            }
        }
        return false;
    }
};

constexpr const char* kJournal = "&Accounting > &Display/Print > General &Journal";
constexpr const char* kLedger = "&Accounting > &Display/Print > General &Ledger";
constexpr const char* kIncome = "&Accounting > &Display/Print > &Income Statement";
constexpr const char* kBalance = "&Accounting > &Display/Print > &Balance Sheet";
constexpr const char* kListing = "&Accounting > &Display/Print > &Account Listing";

// The General Journal in the display window: the sub account's line is left out, the totals
// account's line stands for it; the boxes the report does not use are disabled or hidden.
TEST(AccountingReports, GeneralJournalDisplayed) {
    ReportsProgram run;
    run.startWithCapture();
    auto* screen = run.select(kJournal);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Select");
    EXPECT_FALSE(run.find("Starting Acc't")->isEnabled());
    EXPECT_TRUE(run.find("Month")->isHidden());
    EXPECT_TRUE(run.find<QRadioButton>("Display")->isChecked());
    run.typeBox("Start Date", "01-07-26");
    run.typeBox("End Date", "31-08-26");
    run.press("&Continue");
    run.settle();
    const Strings expected = {
        "FOR THE PERIOD : FROM 01-07-26 TO 31-08-26",
        Sp(53) + " DEBIT      CREDIT",
        "",
        "   45 05-08-26 HOTEL LISBON           1005  530       40.00" + Sp(12) + "       0",
        Sp(5) + " 05-08-26 HOTEL LISBON           1005  220" + Sp(13) + "      40.00     40.00",
        "",
        "   46 20-07-26 HOTEL LISBON           1005  120       10.00" + Sp(12) + "       0",
        Sp(5) + " 20-07-26 HOTEL LISBON           1005  460" + Sp(13) + "      10.00     10.00",
        Sp(48) + "      50.00       50.00",
    };
    EXPECT_EQ(run.shown(), expected);
    EXPECT_EQ(run.window()->findChild<ui::DisplayWindow*>()->windowTitle(), "General Journal");
    run.closeDisplay();
    EXPECT_EQ(run.window()->findChild<store::screens::ReportSelectionScreen*>(), nullptr);
    EXPECT_EQ(run.printouts().count(), 0);
}

// The Income Statement printed for AUG: fiscal July and August, the sub account counted once
// (in its totals account only), bold totals at their line positions.
TEST(AccountingReports, IncomeStatementPrinted) {
    ReportsProgram run;
    run.startWithCapture();
    ASSERT_NE(run.select(kIncome), nullptr);
    EXPECT_FALSE(run.find("Start Date")->isEnabled());
    EXPECT_EQ(run.text("Month"), "SEP");  // opens on the current month
    run.choose("Month", "AUG");
    run.tick("Print");
    run.press("&Continue");
    run.settle();
    ASSERT_EQ(run.printouts().count(), 1);
    const store::CaptureSink& doc = *run.printouts().last();
    EXPECT_TRUE(doc.ended());
    EXPECT_EQ(doc.caption(), "Income Statement");
    const std::string money = Sp(24);  // MONTH and PREV YR of a row without them
    const Strings expected = {
        "",
        "",
        "",
        "     INCOME STATEMENT FOR AUG      GLOBE TRAVEL   15-09-26",
        "                                               MONTH      PREV YR          YTD      "
        "PREV YR       FUTURE",
        "     REVENUE",
        Sp(9) + FixedWidth("TOUR REVENUES", 25) + "  460         5.00" + Sp(13) + "        15.00",
        "     TOTAL REVENUE                              5.00" + Sp(13) + "        15.00",
        "",
        "     SUPPLIER PURCHASES",
        Sp(9) + FixedWidth("HOTEL COS", 25) + "  530        40.00" + Sp(13) + "        40.00",
        "     TOTAL SUPPLIER PURCHASES                  40.00" + Sp(13) + "        40.00",
        "",
        "     COMMISSION                               -35.00" + Sp(13) + "       -25.00" + Sp(13) +
            Sp(13) + "   BAL:      -25.00",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_EQ(run.printed(static_cast<int>(i)), expected[i]);
    }
    EXPECT_TRUE(run.boldAt(3));
    EXPECT_TRUE(run.boldAt(7));
    EXPECT_FALSE(run.boldAt(6));
    EXPECT_EQ(doc.text().find("HOTEL COS - EUROPE"), std::string::npos);
}

// The Balance Sheet displayed for AUG and the General Ledger of one account printed.
TEST(AccountingReports, BalanceSheetAndLedger) {
    ReportsProgram run;
    run.startWithCapture();
    ASSERT_NE(run.select(kBalance), nullptr);
    run.choose("Month", "AUG");
    run.press("&Continue");
    run.settle();
    const Strings shown = run.shown();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], "BALANCE SHEET FOR AUG" + Sp(21) + "15-09-26");
    EXPECT_EQ(shown[3], Sp(5) + FixedWidth("ACCOUNTS RECEIVABLE USD", 25) + "  120         15.00");
    run.closeDisplay();

    ASSERT_NE(run.select(kLedger), nullptr);
    run.typeBox("Start Date", "01-07-26");
    run.typeBox("End Date", "31-08-26");
    run.typeBox("Starting Acc't", "530");
    run.tick("Print");
    run.press("&Continue");
    run.settle();
    ASSERT_EQ(run.printouts().count(), 1);
    EXPECT_EQ(run.printed(3), "   PRINT DATE 15-09-26");
    EXPECT_EQ(run.printed(4),
              "   ACCOUNT  530  " + FixedWidth("HOTEL COS", 25) + "FROM 01-07-26 TO 31-08-26");
    EXPECT_EQ(run.printed(6),
              "   05-08-26  1005" + Sp(10) + "      40.00" + Sp(14) + "HOTEL LISBON");
    EXPECT_EQ(run.printed(8), "   TOTAL FOR PERIOD              40.00" + Sp(11) + "      40.00");
    EXPECT_TRUE(run.boldAt(8));
    EXPECT_EQ(run.printouts().last()->pages().size(), 1u);
}

TEST(AccountingReports, ListOfAccountsAfterTheQuestion) {
    ReportsProgram run;
    run.startWithCapture();
    run.expectBox("Print List of Accounts?", "", Icon::Question, store::Answer::No);
    run.chooseMenu(kListing);
    EXPECT_EQ(run.printouts().count(), 0);
    run.expectBox("Print List of Accounts?", "", Icon::Question, store::Answer::Yes);
    run.chooseMenu(kListing);
    ASSERT_EQ(run.printouts().count(), 1);
    const std::string text = run.printouts().last()->text();
    // The sub account is listed with the others, each name filled with stops to 32 characters.
    EXPECT_NE(text.find("  HOTEL COS - EUROPE " + std::string(13, '.') + "  531  "),
              std::string::npos)
        << text;
}

// --- Client reports --------------------------------------------------------------------------

constexpr const char* kAging = "&Client  > &Display/Print > Invoice &Aging";
constexpr const char* kListings = "&Client  > &Display/Print > &Invoice Listings";
constexpr const char* kReceipts = "&Client  > &Display/Print > Client &Receipts";
constexpr const char* kCorporate = "&Client  > &Display/Print > Corporate &Summary";

// Two invoices of client 100 (agent 7) and one of client 101 in USD, a receipt on the first after
// 31-08-26 and the supplier lines of the first.
void ClientBooks(store::DataStore& store) {
    store::testing::SmallBooks(store)
        .client(100, "ADAMS/JOHN", "I", [](store::ClientRecord& c) { c.agentNo = 7; })
        .client(101, "BAKER/SUE", "I", [](store::ClientRecord& c) { c.agentNo = 7; })
        .invoice(1005, "ADAMS",
                 [](store::InvoiceRecord& i) {
                     i.clientNo = 100;
                     i.agentNo = 7;
                     i.invoiceName = "ADAMS/JOHN";
                     i.invoiceDate = "01-08-26";
                     i.dueDate = "20-08-26";
                     i.invoiceTotal = 1200;
                     i.balanceOwing = 900;
                     i.foreignCurrency = "N";
                 })
        .invoice(1006, "ADAMS",
                 [](store::InvoiceRecord& i) {
                     i.clientNo = 100;
                     i.agentNo = 7;
                     i.invoiceName = "ADAMS/JOHN";
                     i.invoiceDate = "10-07-26";
                     i.dueDate = "25-07-26";
                     i.invoiceTotal = 400;
                     i.balanceOwing = 400;
                     i.foreignCurrency = "N";
                 })
        .invoice(1007, "BAKER",
                 [](store::InvoiceRecord& i) {
                     i.clientNo = 101;
                     i.agentNo = 7;
                     i.invoiceName = "BAKER/SUE";
                     i.invoiceDate = "12-08-26";
                     i.invoiceTotal = 50;
                     i.balanceOwing = 0.005;
                     i.foreignCurrency = "N";
                 })
        .receipt([](store::ReceiptRecord& r) {
            r.clientNo = 100;
            r.invoiceNo = 1005;
            r.receiptDate = "01-09-26";
            r.amount = 300;
            r.cashAmount = 300;
            r.description = "CHEQUE 12";
            r.foreignCurrency = "N";
        })
        .payable([](store::PayableRecord& p) {
            p.invoiceNo = 1005;
            p.supplierNo = 104;
            p.supplierName = "ALBA TOURS";
            p.entryDate = "01-08-26";
            p.amount = 640;
            p.balance = 0;
            p.status = "N";
            p.chequeNo = 501;
            p.foreignCurrency = "N";
        });
}

// The aging printed as of 31-08-26: the receipt of 01-09-26 is put back into invoice 1005,
// which is 11 units past due (CURRENT); 1006 is 38 past due across the month end (OVER 30);
// 1007's balance of 0.005 is left out.
TEST(ClientReports, AgingPrinted) {
    ReportsProgram run;
    run.startWithCapture();
    ClientBooks(run.store());
    ASSERT_NE(run.select(kAging), nullptr);
    EXPECT_FALSE(run.find("Start Date")->isEnabled());
    EXPECT_FALSE(run.find("Order")->isVisible());
    EXPECT_FALSE(run.find("Client/Agent")->isVisible());
    run.typeBox("End Date", "31-08-26");
    run.tick("Print");
    run.press("&Continue");
    run.settle();
    ASSERT_EQ(run.printouts().count(), 1);
    EXPECT_EQ(run.printed(3),
              "        GLOBE TRAVEL INVOICE AGING  USD   FOR DATE 31-08-26      "
              "PRINT DATE: 15-09-26");
    EXPECT_TRUE(run.boldAt(3));
    EXPECT_EQ(run.printed(4),
              "        INV   CLIENT                                 BALANCE      "
              "CURRENT       OVER 30        OVER 60        OVER 90");
    EXPECT_EQ(run.printed(5), Sp(7) + " 1005  " + FixedWidth("ADAMS/JOHN", 32) + Sp(5) +
                                  "  1200.00  " + "    1200.00");
    EXPECT_EQ(run.printed(6), Sp(7) + " 1006  " + FixedWidth("ADAMS/JOHN", 32) + Sp(5) +
                                  "   400.00  " + Sp(11) + "   " + "     400.00");
    EXPECT_EQ(run.printed(7),
              "        TOTALS" + Sp(35) + "    1600.00  " + "    1200.00   " + "     400.00");
    EXPECT_TRUE(run.boldAt(7));
    EXPECT_EQ(run.printed(8), "");
}

// The listing "By Client" with no client beeps and stays; a client found by the letters of
// its name is chosen from the list and its invoices of the period are displayed.
TEST(ClientReports, ListingByClientChosenByName) {
    ReportsProgram run;
    run.startWithCapture();
    ClientBooks(run.store());
    ASSERT_NE(run.select(kListings), nullptr);
    EXPECT_FALSE(run.find("Client/Agent")->isVisible());
    run.choose("Selection", "By Client");
    EXPECT_TRUE(run.find("Client/Agent")->isVisible());
    EXPECT_FALSE(run.find("Agent")->isVisible());
    run.typeBox("Start Date", "01-07-26");
    run.typeBox("End Date", "31-08-26");
    run.choose("Order", "Numerical");
    const int beeps = run.beeps();
    run.press("&Continue");
    EXPECT_EQ(run.beeps(), beeps + 1);
    EXPECT_EQ(run.focused(), "Client/Agent");

    run.typeBox("Client/Agent", "ADA");
    run.chooseRow("Client/Agent List", 0);
    EXPECT_EQ(run.text("Client/Agent"), "100");
    run.press("&Continue");
    run.settle();
    const Strings expected = {
        "FROM 01-07-26 TO 31-08-26",
        " INV#     DATE      TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX CLIENT",
        " 1005 01-08-26    1200.00     900.00" + Sp(11) + "     640.00" + Sp(18) + " ADAMS/JOHN",
        " 1006 10-07-26     400.00     400.00" + Sp(40) + " ADAMS/JOHN",
        Sp(14) + "    1600.00    1300.00" + Sp(11) + "     640.00",
    };
    EXPECT_EQ(run.shown(), expected);
    EXPECT_EQ(run.window()->findChild<ui::DisplayWindow*>()->windowTitle(),
              " USD Invoice Listing BY CLIENT 100 - Inv Date");
    run.closeDisplay();
}

TEST(ClientReports, CorporateSummaryWantsAClient) {
    ReportsProgram run;
    run.startWithCapture();
    ClientBooks(run.store());
    ASSERT_NE(run.select(kCorporate), nullptr);
    EXPECT_TRUE(run.find("Corporate")->isVisible());
    const int beeps = run.beeps();
    run.press("&Continue");
    EXPECT_EQ(run.beeps(), beeps + 1);
    EXPECT_NE(run.window()->findChild<store::screens::ReportSelectionScreen*>(), nullptr);
    run.key(Qt::Key_Escape);  // the boxes hold no work: the screen closes without a question
    run.settle();
    EXPECT_EQ(run.window()->findChild<store::screens::ReportSelectionScreen*>(), nullptr);
}

// "&Detail" while the client receipts' selection screen is open with "&Print" chosen prints the
// invoice detail inquiry and closes the screen.
TEST(ClientReports, DetailPrintedFromTheSelectionScreen) {
    ReportsProgram run;
    run.startWithCapture();
    ClientBooks(run.store());
    run.type("Invoice", "1005");
    run.leave();
    auto* screen = run.select(kReceipts);
    ASSERT_NE(screen, nullptr);
    run.tick("Print");
    run.window()->commandButton("&Detail")->click();
    run.settle();
    EXPECT_EQ(run.window()->findChild<store::screens::ReportSelectionScreen*>(), nullptr);
    ASSERT_EQ(run.printouts().count(), 1);
    EXPECT_EQ(run.printouts().last()->pageHeight(), 60);
    EXPECT_EQ(run.printed(3), "    GLOBE TRAVEL USD INVOICE RECEIPTS/PAYMENTS");
    EXPECT_EQ(run.window()->findChild<ui::DisplayWindow*>(), nullptr);
}

// --- Supplier reports ------------------------------------------------------------------------

constexpr const char* kPayments = "&Supplier > &Display/Print > Supplier &Payments";
constexpr const char* kSupplierRecords = "&Supplier > &Display/Print > &Supplier Records";
constexpr const char* kBreakdown = "&Supplier > &Display/Print > &Commission Breakdown";

void SupplierBooks(store::DataStore& store) {
    store::testing::SmallBooks(store)
        .supplier(904, "ALBA TOURS", "T",
                  [](store::SupplierRecord& s) {
                      s.foreignCurrency = "N";
                      s.totalPurchases = 720;
                      s.balance = 80;
                      s.commissionRate = 0.1f;
                  })
        .supplier(905, "GRAND HOTEL", "H",
                  [](store::SupplierRecord& s) { s.foreignCurrency = "N"; })
        .invoice(1010, "ADAMS",
                 [](store::InvoiceRecord& i) {
                     i.invoiceDate = "02-09-26";
                     i.foreignCurrency = "N";
                     i.lines[0].supplierNo = 905;
                     i.lines[0].pax = 2;
                     i.lines[0].unitCost = 150;
                     i.lines[0].unitCommission = 15;
                 })
        .payable([](store::PayableRecord& p) {
            p.supplierNo = 904;
            p.supplierName = "ALBA TOURS";
            p.entryDate = "03-09-26";
            p.invoiceNo = 1010;
            p.amount = 640;
            p.balance = 0;
            p.commission = 64;
            p.chequeNo = 501;
            p.status = "N";
            p.foreignCurrency = "N";
        })
        .payable([](store::PayableRecord& p) {
            p.supplierNo = 904;
            p.supplierName = "ALBA TOURS";
            p.entryDate = "04-08-26";  // before the period
            p.amount = 80;
            p.status = "N";
            p.foreignCurrency = "N";
        });
}

// Supplier Payments for one supplier, found by its number: the lines paid in the period.
TEST(SupplierReports, PaymentsOfOneSupplier) {
    ReportsProgram run;
    run.startWithCapture();
    SupplierBooks(run.store());
    ASSERT_NE(run.select(kPayments), nullptr);
    EXPECT_FALSE(run.find("Supplier")->isVisible());
    run.choose("Suppliers", "One Supplier");
    run.choose("Status", "Paid Up");
    run.typeBox("Start Date", "01-09-26");
    run.typeBox("End Date", "30-09-26");
    run.typeBox("Supplier", "904");
    EXPECT_EQ(run.text("Supplier"), "904");
    auto* list = run.find<QListView>("Supplier List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString().toStdString(),
              "904 US " + FixedWidth("ALBA TOURS", 25));
    run.press("&Continue");
    run.settle();
    const Strings expected = {
        " DATE      INV#        AMT    CR CARD    BALANCE     COMM  CHK    SUPP",
        " 03-09-26  1010     640.00" + Sp(22) + "    64.00   501   904 ALBA TOURS",
        Sp(17) + "   640.00",
        Sp(15) + "     640.00" + Sp(11) + "  " + Sp(9) + "    64.00",
    };
    EXPECT_EQ(run.shown(), expected);
    EXPECT_EQ(run.window()->findChild<ui::DisplayWindow*>()->windowTitle(),
              " USD ALBA TOURS PAYMENTS FROM 01-09-26 TO 30-09-26");
    run.closeDisplay();

    ASSERT_NE(run.select(kSupplierRecords), nullptr);
    run.choose("Listing", "Balances");
    run.tick("Print");
    run.press("&Continue");
    run.settle();
    ASSERT_EQ(run.printouts().count(), 1);
    EXPECT_EQ(run.printed(3), "    GLOBE TRAVEL TOTAL YTD USD PURCHASES     15-09-26");
    const std::string text = run.printouts().last()->text();
    EXPECT_NE(text.find("     904 " + FixedWidth("ALBA TOURS", 32) +
                        "      720.00       80.00   T"
                        "      .10"),
              std::string::npos)
        << text;
}

// The breakdown screen from the menu: the hotel line of two passengers at 150.00 each.
TEST(SupplierReports, CommissionBreakdownScreen) {
    ReportsProgram run;
    run.startWithCapture();
    SupplierBooks(run.store());
    bool opened = false;
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<payables::screens::BreakdownScreen*>(dialog);
        if (!screen) {
            ADD_FAILURE() << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        opened = true;
        EXPECT_EQ(run.text("End Date"), "15-09-26");
        EXPECT_EQ(run.text("Start Date"), "");
        run.typeBox("Start Date", "01-09-26");
        run.press("&Continue");
        ASSERT_EQ(screen->list()->count(), 10);
        EXPECT_EQ(screen->list()->item(3)->text().toStdString(),
                  " HOTEL               300.00      30.00   10.00   150.00");
        run.press("E&xit");
    });
    run.chooseMenu(kBreakdown);
    EXPECT_TRUE(opened);
}

// Writes docs/screens/report-selection.png (an agent's invoice listing),
// report-selection-ledger.png (the General Ledger's boxes) and report-display.png (the Income
// Statement in the display window) when ORVEL_SCREENSHOTS names a directory.
TEST(ReportScreens, Screenshots) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write them";
    ReportsProgram run;
    run.startWithCapture();
    ClientBooks(run.store());
    auto* screen = run.select(kListings);
    ASSERT_NE(screen, nullptr);
    run.choose("Selection", "By Agent ");
    run.typeBox("Start Date", "01-07-26");
    run.typeBox("End Date", "31-08-26");
    run.typeBox("Client/Agent", "ADA");
    run.chooseRow("Client/Agent List", 0);
    run.settle();
    EXPECT_TRUE(screen->grab().save(dir + "/report-selection.png"));
    run.key(Qt::Key_Escape);
    run.settle();

    screen = run.select(kLedger);
    ASSERT_NE(screen, nullptr);
    run.typeBox("Start Date", "01-07-26");
    run.typeBox("End Date", "31-08-26");
    run.typeBox("Starting Acc't", "100");
    run.typeBox("Ending Acc't", "999");
    run.settle();
    EXPECT_TRUE(screen->grab().save(dir + "/report-selection-ledger.png"));
    run.key(Qt::Key_Escape);
    run.settle();

    ASSERT_NE(run.select(kIncome), nullptr);
    run.choose("Month", "AUG");
    run.press("&Continue");
    run.settle();
    auto* display = run.window()->findChild<ui::DisplayWindow*>();
    ASSERT_NE(display, nullptr);
    display->resize(900, 560);
    run.settle();
    EXPECT_TRUE(display->grab().save(dir + "/report-display.png"));
    run.closeDisplay();
}

}  // namespace
}  // namespace app
