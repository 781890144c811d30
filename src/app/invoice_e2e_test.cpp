// Invoices end to end: typed key by key into the invoice screen of the real main window, saved
// with " &Save ", and the books read back from their files afterwards: the invoice (inv.dta and
// its index files ini.dta and ins.dta), the payables lines (pyd.dta), the supplier and client
// totals (pyb.dta, rcv.dta), the receipts (rcd.dta), the journal and the accounts (acd.dta,
// acc.dta) and the counters (dfl.dta), with the ledger check after every save.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "invoicing/screens/invoicescreen.h"
#include "ledger/testing/ledgercheck.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/keyindex.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/supplierrecord.h"
#include "ui/screen.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;
using Strings = std::vector<std::string>;

constexpr const char* kSaveQuestion = "Save Current Invoice?";

// What the user types for one new invoice of one detail line. Empty texts are left alone.
struct Typed {
    const char* client = "100";
    const char* agent = "";
    const char* supplier = "104";
    const char* pax = "2";
    const char* baseCost = "400";
    const char* tax1 = "20";
    const char* commission = ".1";
    const char* baseFare = "450";
    const char* commTax = "";
    const char* reference = "";
    bool conjunction = false;
    const char* payment = "CHEQUE";
    const char* cash = "";
    const char* chequeNo = "";
};

// The program on books written before it starts: today 15-01-26, year end 31-12-26, FOD rate
// 1.40, journal counter 40, invoice counter 1000; the suppliers (300 paid in FOD) and clients
// below.
class InvoiceProgram : public app::testing::ProgramDriver {
  public:
    explicit InvoiceProgram(float commissionTaxRate = 0) {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.classConversionMark = "A";
        s.fodRate = 1.4f;
        s.commissionTaxRate = commissionTaxRate;
        s.journalNumber = 40;
        s.invoiceNumber = 1000;
        s.nextTicketNumber = "1234567890";
        writeSettings(s);
        addSupplier(104, "ALBA TOURS", "T");
        addSupplier(105, "AMERICAN AIRLINES", "A");
        addSupplier(106, "BRAVO TOURS", "T");
        addSupplier(300, "EURO TOURS", "T", /*foreign=*/true);
        addSupplier(301, "IBERIA TOURS", "T", /*foreign=*/true);
        addClient(100, "AMBLER TRISTAN", "I");
        addClient(400, "AGENT ANNE", "S", 7, 0.5f);
        addClient(500, "", "I");
        addClient(501, "ACME CORP", "C");
    }

    void addSupplier(std::int16_t no, const std::string& name, const std::string& cls,
                     bool foreign = false) {
        store::SupplierRecord r;
        r.supplierNo = no;
        r.name = name;
        r.supplierClass = cls;
        r.foreignCurrency = foreign ? "Y" : "N";
        r.commissionTax = "NO";
        append("pyb.dta", r);
    }

    void addClient(std::int16_t no, const std::string& name, const std::string& cls,
                   std::int16_t agentNo = 0, float regularRate = 0) {
        store::ClientRecord r;
        r.clientNo = no;
        r.name = name;
        r.street = "1 MAIN ST";
        r.city = " DETROIT, MI";
        r.zipCode = "48201";
        r.phone = "555-0000";
        r.clientClass = cls;
        r.clientType = cls == "C" ? 1 : cls == "S" ? 2 : 0;
        r.agentNo = agentNo;
        r.regularRate = regularRate;
        append("rcv.dta", r);
    }

    // An invoice already on file (before the program starts).
    void addInvoice(std::int32_t no, const std::string& name) {
        store::InvoiceRecord r;
        r.invoiceNo = no;
        r.clientNo = 100;
        r.invoiceName = name;
        r.foreignCurrency = "N";
        append("inv.dta", r);
    }

    // --- sessions --------------------------------------------------------------------------
    // "&New Invoice", the client, one detail line and the payment, then " &Save " answered OK.
    void typeNewInvoice(const Typed& t) {
        press("&New Invoice");
        typeBox("Client", t.client);
        typeBox("Agent", t.agent);
        typeLine(t);
        if (*t.payment) choose("Payment Method", t.payment);
        typeBox("TOTAL CASH", t.cash);
        typeBox("Check No.", t.chequeNo);
        save();
    }

    void typeLine(const Typed& t) {
        typeBox("Supplier", t.supplier);
        typeBox("Pax", t.pax);
        typeBox("Unit Base Cost", t.baseCost);
        typeBox("Unit Tax1", t.tax1);
        typeBox("Unit Commission", t.commission);
        typeBox("Unit Base Fare", t.baseFare);
        typeBox("Comm Tax [Y/N]", t.commTax);
        typeBox("Ticket/Ref", t.reference);
        if (t.conjunction) tick("Conjunction Ticket");
    }

    void typeBox(const char* name, const char* text) {
        if (!*text) return;
        type(name, text);
        leave();
    }

    // The passenger screen over the invoice screen (not modal): types into its boxes, replacing
    // what they hold, and presses "&Continue".
    void passengerScreen(const std::vector<std::pair<const char*, const char*>>& boxes) {
        QWidget* screen = passengers();
        if (!screen) return;
        for (const auto& [name, text] : boxes) {
            auto* box = find<QLineEdit>(QString::fromLatin1(name), screen);
            if (!box) {
                ADD_FAILURE() << "no box " << name << " on the passenger screen";
                continue;
            }
            activate(screen);
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        auto* cont = find<QPushButton>("Continue", screen);
        ASSERT_NE(cont, nullptr);
        QTest::mouseClick(cont, Qt::LeftButton);
        EXPECT_FALSE(screen->isVisible());
        activate(mainWindow());
    }
    QString passengerBox(const char* name) {
        QWidget* screen = passengers();
        auto* box = screen ? find<QLineEdit>(QString::fromLatin1(name), screen) : nullptr;
        return box ? box->text() : QString();
    }
    QWidget* passengers() {
        auto* screen = window()->findChild<QDialog*>("pas");
        if (!screen || !screen->isVisible()) {
            ADD_FAILURE() << "the passenger screen is not open";
            return nullptr;
        }
        return screen;
    }

    void save() {
        expectBox(kSaveQuestion, "Attention!", Icon::Question, Answer::Ok);
        press(" &Save ");
        EXPECT_EQ(pendingBoxes(), 0);
    }

    // --- the files as they are on disk ---------------------------------------------------
    std::vector<store::InvoiceRecord> invoices() const {
        return records<store::InvoiceRecord>("inv.dta");
    }
    std::vector<store::PayableRecord> payables() const {
        return records<store::PayableRecord>("pyd.dta");
    }
    std::vector<store::ReceiptRecord> receipts() const {
        return records<store::ReceiptRecord>("rcd.dta");
    }
    store::SupplierRecord supplier(std::int16_t no) const {
        return recordWith("pyb.dta", &store::SupplierRecord::supplierNo, no);
    }
    store::ClientRecord client(std::int16_t no) const {
        return recordWith("rcv.dta", &store::ClientRecord::clientNo, no);
    }
    double accountBalance(std::int16_t no) const {
        for (const auto& r : records<store::AccountRecord>("acc.dta")) {
            if (r.accountNo == no) return r.balance;
        }
        ADD_FAILURE() << "account " << no << " is not in acc.dta";
        return 0;
    }
    // The journal lines from line `from` on (placeholder left out), as "account side amount",
    // followed by the entry code and "#" and the cheque number when there are any.
    Strings journal(std::size_t from = 0) const {
        Strings out;
        for (const store::JournalRecord& j : records<store::JournalRecord>("acd.dta")) {
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char line[48];
            std::snprintf(line, sizeof line, "%d %c %.2f", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount);
            std::string text = line;
            if (!store::Trim(j.entryCode).empty()) text += " " + store::Trim(j.entryCode);
            if (j.chequeNo != 0) text += " #" + std::to_string(j.chequeNo);
            out.push_back(text);
        }
        out.erase(out.begin(), out.begin() + static_cast<long>(std::min(from, out.size())));
        return out;
    }
    // The invoice index files: the record number filed under `invoiceNo` in ini.dta, and the
    // name key filed for that record in ins.dta ("" when none).
    int indexedRecord(std::int32_t invoiceNo) const {
        const int n = static_cast<int>(invoices().size());
        store::Bytes bytes;
        EXPECT_TRUE(store::ReadWholeFile(file("ini.dta"), bytes).ok());
        for (const store::NumberEntry& e : store::DecodeNumberIndex(bytes, n, {true})) {
            if (e.key == invoiceNo) return e.recordNo;
        }
        return 0;
    }
    std::string indexedName(int recordNo) const {
        const int n = static_cast<int>(invoices().size());
        store::Bytes bytes;
        EXPECT_TRUE(store::ReadWholeFile(file("ins.dta"), bytes).ok());
        for (const store::NameEntry& e : store::DecodeNameIndex(bytes, n)) {
            if (e.recordNo == recordNo) return store::NameKeyText(e.key);
        }
        return "";
    }

  private:
    template <class R>
    void append(const char* name, const R& r) {
        store::RecordFile f;
        ASSERT_TRUE(f.open(file(name), R::kLength).ok()) << name;
        ASSERT_TRUE(f.appendRecord(r).ok()) << name;
    }
};

// One invoice of one line, typed from "&New Invoice" to " &Save " on fresh books. The sessions
// differ only in what is typed; each leaves one invoice 1000, one payables line and the two
// journal entries, with the supplier, client and accounts moved by the same amounts.
TEST(InvoiceEntry, NewInvoiceOfOneLine) {
    struct Case {
        const char* what;
        float commissionTaxRate;
        Typed typed;
        const char* name;   // the billed name
        double lineAmount;  // the payables line's amount and balance
        double paid;        // at once: the receipt and the invoice's amountPaid
        const char* paymentMark;
        Strings journal;  // "account side amount [entry code] [#cheque]"
    };
    const Typed example;
    Typed commTax = example;
    commTax.commTax = "Y";
    Typed cheque = example;
    cheque.cash = "300";
    cheque.chequeNo = "555";
    Typed cash = cheque;
    cash.payment = "CASH";
    cash.chequeNo = "";  // "Check No." is shown for "CHEQUE" only
    Typed debit = cash;
    debit.payment = "DEBIT-CRED.";
    Typed agent = example;
    agent.agent = "7";
    Typed noName = example;
    noName.client = "500";
    const Case cases[] = {
        {"the one-line example",
         0,
         example,
         "AMBLER TRISTAN",
         760,
         0,
         "",
         {"220 C 760.00", "540 D 760.00", "120 D 940.00", "460 C 840.00", "470 C 100.00"}},
        {"commission tax 0.07",
         0.07f,
         commTax,
         "AMBLER TRISTAN",
         754.40,
         0,
         "",
         {"220 C 754.40", "540 D 754.40", "120 D 940.00", "460 C 834.40", "265 C 12.60",
          "470 C 93.00"}},
        {"cash by cheque",
         0,
         cheque,
         "AMBLER TRISTAN",
         760,
         300,
         "Y",
         {"220 C 760.00", "540 D 760.00", "120 D 640.00", "100 D 300.00 Q #555",
          "460 C 840.00 Q #555", "470 C 100.00 Q #555"}},
        {"cash",
         0,
         cash,
         "AMBLER TRISTAN",
         760,
         300,
         "N",
         {"220 C 760.00", "540 D 760.00", "120 D 640.00", "100 D 300.00 C", "460 C 840.00 C",
          "470 C 100.00 C"}},
        {"debit card",
         0,
         debit,
         "AMBLER TRISTAN",
         760,
         300,
         "D",
         {"220 C 760.00", "540 D 760.00", "120 D 640.00", "107 D 300.00 D", "460 C 840.00 D",
          "470 C 100.00 D"}},
        {"an agent's share",
         0,
         agent,
         "AMBLER TRISTAN",
         760,
         0,
         "",
         {"220 C 760.00", "540 D 760.00", "240 C 40.00", "670 D 40.00", "120 D 940.00",
          "460 C 840.00", "470 C 100.00", "240 C 50.00", "670 D 50.00"}},
        {"no name",
         0,
         noName,
         "NO NAME ENTERED",
         760,
         0,
         "",
         {"220 C 760.00", "540 D 760.00", "120 D 940.00", "460 C 840.00", "470 C 100.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceProgram run(c.commissionTaxRate);
        ASSERT_TRUE(run.start());
        run.typeNewInvoice(c.typed);

        const auto invoices = run.invoices();
        ASSERT_EQ(invoices.size(), 1u);
        const store::InvoiceRecord& inv = invoices[0];
        const std::int16_t clientNo = static_cast<std::int16_t>(std::stoi(c.typed.client));
        EXPECT_EQ(inv.invoiceNo, 1000);
        EXPECT_EQ(inv.clientNo, clientNo);
        EXPECT_EQ(store::Trim(inv.invoiceName), c.name);
        EXPECT_EQ(inv.saveKind, "N");
        EXPECT_EQ(inv.accountingDate, "15-01-26");
        EXPECT_DOUBLE_EQ(inv.invoiceTotal, 940);
        EXPECT_DOUBLE_EQ(inv.amountPaid, c.paid);
        EXPECT_DOUBLE_EQ(inv.balanceOwing, 940 - c.paid);
        EXPECT_EQ(inv.paymentMethod, c.paymentMark);
        EXPECT_EQ(run.indexedRecord(1000), 1);
        EXPECT_EQ(run.indexedName(1), std::string(c.name).substr(0, 5));

        const auto lines = run.payables();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].invoiceNo, 1000);
        EXPECT_EQ(lines[0].supplierNo, 104);
        EXPECT_EQ(lines[0].status, "Y");
        EXPECT_DOUBLE_EQ(lines[0].baseCost, 800);
        EXPECT_NEAR(lines[0].commission, 80, 1e-4);
        EXPECT_NEAR(lines[0].amount, c.lineAmount, 1e-4);
        EXPECT_NEAR(lines[0].balance, c.lineAmount, 1e-4);
        EXPECT_EQ(store::Trim(lines[0].description), std::string(c.name).substr(0, 22));
        EXPECT_NEAR(run.supplier(104).balance, c.lineAmount, 1e-4);

        EXPECT_NEAR(run.client(clientNo).balance, 940 - c.paid, 1e-6);
        const auto receipts = run.receipts();
        ASSERT_EQ(receipts.size(), c.paid != 0 ? 1u : 0u);
        if (c.paid != 0) {
            EXPECT_EQ(receipts[0].invoiceNo, 1000);
            EXPECT_DOUBLE_EQ(receipts[0].amount, c.paid);
            EXPECT_FLOAT_EQ(receipts[0].cashAmount, static_cast<float>(c.paid));
            EXPECT_EQ(receipts[0].receiptDate, "15-01-26");
        }

        EXPECT_EQ(run.journal(), c.journal);
        EXPECT_NEAR(run.accountBalance(120), 940 - c.paid, 1e-6);
        EXPECT_NEAR(run.accountBalance(220), c.lineAmount, 1e-4);
        const store::SettingsRecord settings = run.settingsOnDisk();
        EXPECT_EQ(settings.invoiceNumber, 1000);
        EXPECT_EQ(settings.journalNumber, 42);  // one entry for the line, one for the invoice
        EXPECT_FALSE(store::FileExists(run.file("pyx")));
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// Editing an invoice posts only what changed: nothing when nothing did, even for a commission
// stored as an amount below 1 (a rate of 0.1 on a unit cost of 4).
TEST(InvoiceEntry, UnchangedEditPostsNothing) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    Typed small;
    small.baseCost = "4";
    small.tax1 = "";
    small.baseFare = "5";
    small.payment = "CASH";
    small.cash = "3";
    run.typeNewInvoice(small);
    EXPECT_LEDGER_BALANCED(run.store());
    ASSERT_EQ(run.invoices().size(), 1u);
    ASSERT_FLOAT_EQ(run.invoices()[0].lines[0].unitCommission, 0.4f);
    const std::size_t journal = run.journal().size();
    const double clientBalance = run.client(100).balance;

    run.press("Cle&ar");
    run.typeBox("Invoice", "1000");
    run.press("&Edit Invoice");
    EXPECT_EQ(run.text("Invoice Letter"), "A");
    EXPECT_EQ(run.text("Unit Base Cost"), "4.00");
    run.save();

    const store::InvoiceRecord inv = run.invoices().at(0);
    EXPECT_EQ(inv.editLetter, "A");
    EXPECT_EQ(inv.saveKind, "E");
    EXPECT_FLOAT_EQ(inv.lines[0].unitCommission, 0.4f);
    EXPECT_FLOAT_EQ(inv.cashReceived, 3);
    EXPECT_EQ(run.invoices().size(), 1u);
    EXPECT_EQ(run.payables().size(), 1u);
    EXPECT_EQ(run.receipts().size(), 1u);
    EXPECT_EQ(run.journal().size(), journal);
    EXPECT_DOUBLE_EQ(run.client(100).balance, clientBalance);
    EXPECT_LEDGER_BALANCED(run.store());
}

// A FOD invoice of one line of a FOD supplier at the rate 1.40, 100 paid in cash: the line is
// owed in FOD with its home value beside it, the client owes the rest in FOD and the exchange
// differences go to 110; both entries balance.
TEST(InvoiceEntry, FodInvoiceWithAFodSupplierAt140) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    run.press("&New Invoice");
    run.typeBox("Client", "100");
    run.choose("Currency", "FOD  1.4");
    Typed fod;
    fod.supplier = "300";
    run.typeLine(fod);
    run.choose("Payment Method", "CASH");
    run.typeBox("TOTAL CASH", "100");
    run.save();

    const store::InvoiceRecord inv = run.invoices().at(0);
    EXPECT_EQ(inv.foreignCurrency, "Y");
    EXPECT_DOUBLE_EQ(inv.invoiceTotal, 940);
    EXPECT_DOUBLE_EQ(inv.amountPaid, 100);
    EXPECT_DOUBLE_EQ(inv.balanceOwing, 840);
    const auto lines = run.payables();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].foreignCurrency, "Y");
    EXPECT_NEAR(lines[0].amount, 760, 1e-4);
    EXPECT_NEAR(lines[0].balance, 760, 1e-4);
    EXPECT_NEAR(lines[0].homeAmount, 1064, 1e-3);
    EXPECT_NEAR(run.supplier(300).balance, 760, 1e-4);
    EXPECT_NEAR(run.client(100).balance, 1176, 1e-3);
    const auto receipts = run.receipts();
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].foreignCurrency, "Y");
    EXPECT_DOUBLE_EQ(receipts[0].amount, 100);
    EXPECT_NEAR(receipts[0].homeAmount, 140, 1e-3);
    // The exchange posting of the line sets the entry code "Q"; the cash payment sets "C".
    EXPECT_EQ(run.journal(),
              (Strings{"221 C 760.00", "540 D 1064.00", "110 C 304.00 Q", "121 D 840.00 Q",
                       "101 D 100.00 C", "110 D 376.00 C", "460 C 1176.00 C", "470 C 140.00 C"}));
    EXPECT_NEAR(run.accountBalance(121), 840, 1e-6);
    EXPECT_NEAR(run.accountBalance(221), 760, 1e-4);
    EXPECT_NEAR(run.accountBalance(101), 100, 1e-6);
    EXPECT_LEDGER_BALANCED(run.store());
}

// The journal counter goes back to 1 above 30000: the invoice's two entries take the numbers
// after the counter on their first lines, 0 on the others, and the counter keeps the last one.
TEST(InvoiceEntry, JournalCounterWrapsPast30000) {
    struct Case {
        std::int16_t counter;
        std::int16_t lineEntry;
        std::int16_t invoiceEntry;
    };
    for (const Case& c : {Case{30000, 1, 2}, Case{29999, 30000, 1}}) {
        SCOPED_TRACE(c.counter);
        InvoiceProgram run;
        store::SettingsRecord s = run.settingsOnDisk();
        s.journalNumber = c.counter;
        run.writeSettings(s);
        ASSERT_TRUE(run.start());
        run.typeNewInvoice(Typed{});
        std::vector<int> numbers;
        for (const auto& j : run.records<store::JournalRecord>("acd.dta")) {
            if (j.accountNo != 0) numbers.push_back(j.journalNo);
        }
        EXPECT_EQ(numbers, (std::vector<int>{c.lineEntry, 0, c.invoiceEntry, 0, 0}));
        EXPECT_EQ(run.settingsOnDisk().journalNumber, c.invoiceEntry);
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// An edit raising the commission from 0.1 to 0.2 after the agent's commission on the invoice
// was settled (mark "N", as the settlement leaves it): the difference is posted, with the
// agent's share of it, and kept in the invoice's adjustment field for the next settlement; the
// mark becomes "Z".
TEST(InvoiceEntry, EditAfterTheAgentWasPaid) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    Typed agent;
    agent.agent = "7";
    run.typeNewInvoice(agent);
    ASSERT_EQ(run.invoices().at(0).agentCommissionMark, "Y");
    {
        store::InvoiceRecord inv;
        int recordNo = 0;
        ASSERT_TRUE(store::FindInvoice(run.store(), 1000, &inv, &recordNo));
        inv.agentCommissionMark = "N";
        ASSERT_TRUE(run.store().file(store::FileId::Invoices).writeRecord(recordNo, inv).ok());
    }
    const std::size_t journal = run.journal().size();

    run.press("Cle&ar");
    run.typeBox("Invoice", "1000");
    run.press("&Edit Invoice");
    EXPECT_EQ(run.text("Agent"), "7");
    run.typeBox("Unit Commission", ".2");
    run.save();

    const store::InvoiceRecord inv = run.invoices().at(0);
    EXPECT_EQ(inv.agentCommissionMark, "Z");
    EXPECT_FLOAT_EQ(inv.otherCommissionAdjust, 80);
    EXPECT_FLOAT_EQ(inv.insuranceCommissionAdjust, 0);
    EXPECT_DOUBLE_EQ(inv.invoiceTotal, 940);
    EXPECT_FLOAT_EQ(inv.lines[0].unitCommission, 80);
    const auto lines = run.payables();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1].commission, 80, 1e-4);
    EXPECT_NEAR(lines[1].amount, -80, 1e-4);
    EXPECT_NEAR(lines[1].agentCommission, 40, 1e-4);
    EXPECT_NEAR(run.supplier(104).balance, 680, 1e-4);
    EXPECT_EQ(run.journal(journal),
              (Strings{"220 D 80.00", "540 C 80.00", "240 C 40.00", "670 D 40.00"}));
    EXPECT_NEAR(run.client(100).balance, 940, 1e-6);
    EXPECT_LEDGER_BALANCED(run.store());
}

// An edit that moves a line to another supplier takes the stored line back in full from the
// old supplier and posts the whole line to the new one: the old supplier owes nothing of it,
// and the new one ends as if the line had been typed for it on a new invoice. The invoice's own
// entry and the client's balance change only by what the amounts changed.
TEST(InvoiceEntry, EditMovingALineToAnotherSupplier) {
    struct Case {
        const char* what;
        const char* currency;  // "" for USD
        const char* from;
        const char* to;
        const char* newCost;  // "" keeps 400
    };
    const Case cases[] = {
        {"supplier alone", "", "104", "106", ""},
        {"supplier and cost", "", "104", "106", "300"},
        {"FOD invoice, FOD suppliers", "FOD  1.4", "300", "301", ""},
        {"FOD invoice, FOD suppliers and cost", "FOD  1.4", "300", "301", "300"},
        {"USD invoice, FOD supplier to USD supplier", "", "300", "104", "300"},
    };
    auto typeInvoice = [](InvoiceProgram& run, const Case& c, const char* supplier,
                          const char* cost) {
        run.press("&New Invoice");
        run.typeBox("Client", "100");
        if (*c.currency) run.choose("Currency", c.currency);
        Typed t;
        t.supplier = supplier;
        t.baseCost = cost;
        t.commission = "40";  // an amount, which an edit of the cost keeps
        run.typeLine(t);
        run.save();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* cost = *c.newCost ? c.newCost : "400";
        const std::int16_t from = static_cast<std::int16_t>(std::stoi(c.from));
        const std::int16_t to = static_cast<std::int16_t>(std::stoi(c.to));

        // What the line posts to the new supplier when typed for it from the start.
        store::PayableRecord wanted;
        store::SupplierRecord wantedTotals;
        double wantedClient = 0;
        {
            InvoiceProgram fresh;
            ASSERT_TRUE(fresh.start());
            typeInvoice(fresh, c, c.to, cost);
            ASSERT_EQ(fresh.payables().size(), 1u);
            wanted = fresh.payables()[0];
            wantedTotals = fresh.supplier(to);
            wantedClient = fresh.client(100).balance;
        }

        InvoiceProgram run;
        ASSERT_TRUE(run.start());
        typeInvoice(run, c, c.from, "400");
        ASSERT_EQ(run.payables().size(), 1u);
        const store::PayableRecord stored = run.payables()[0];
        const std::size_t journal = run.journal().size();

        run.press("Cle&ar");
        run.typeBox("Invoice", "1000");
        run.press("&Edit Invoice");
        run.typeBox("Supplier", c.to);
        run.typeBox("Unit Base Cost", c.newCost);
        run.save();

        const auto lines = run.payables();
        ASSERT_EQ(lines.size(), 3u);
        // The old supplier: its line taken back to the cent, its totals back to nothing.
        EXPECT_EQ(lines[1].supplierNo, from);
        EXPECT_EQ(lines[1].foreignCurrency, stored.foreignCurrency);
        EXPECT_NEAR(lines[1].amount, -stored.amount, 1e-3);
        EXPECT_NEAR(lines[1].balance, -stored.balance, 1e-3);
        EXPECT_NEAR(lines[1].commission, -stored.commission, 1e-3);
        EXPECT_NEAR(lines[1].homeAmount, -stored.homeAmount, 1e-3);
        EXPECT_NEAR(run.supplier(from).totalPurchases, 0, 1e-3);
        EXPECT_NEAR(run.supplier(from).balance, 0, 1e-3);
        // The new supplier: the whole line, as a new invoice posts it.
        EXPECT_EQ(lines[2].supplierNo, to);
        EXPECT_EQ(lines[2].foreignCurrency, wanted.foreignCurrency);
        EXPECT_NEAR(lines[2].amount, wanted.amount, 1e-3);
        EXPECT_NEAR(lines[2].balance, wanted.balance, 1e-3);
        EXPECT_NEAR(lines[2].commission, wanted.commission, 1e-3);
        EXPECT_NEAR(lines[2].homeAmount, wanted.homeAmount, 1e-3);
        EXPECT_NEAR(run.supplier(to).totalPurchases, wantedTotals.totalPurchases, 1e-3);
        EXPECT_NEAR(run.supplier(to).balance, wantedTotals.balance, 1e-3);
        EXPECT_NEAR(run.client(100).balance, wantedClient, 1e-3);
        // Both payables accounts hold only what the new supplier is owed.
        const bool fodTo = wanted.foreignCurrency == "Y";
        EXPECT_NEAR(run.accountBalance(fodTo ? 221 : 220), wanted.balance, 1e-3);
        EXPECT_NEAR(run.accountBalance(fodTo ? 220 : 221), 0, 1e-3);
        EXPECT_GT(run.journal().size(), journal);
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// An edit lowering "TOTAL CASH" from 100 to 40 opens the refund cheque for the 60 paid back;
// "No Check" and "&Ok" file the hand-written cheque as a payables line.
TEST(InvoiceEntry, EditLoweringTheCashOpensTheRefundCheque) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    Typed paid;
    paid.payment = "CASH";
    paid.cash = "100";
    run.typeNewInvoice(paid);
    EXPECT_LEDGER_BALANCED(run.store());
    const std::size_t journal = run.journal().size();

    run.press("Cle&ar");
    run.typeBox("Invoice", "1000");
    run.press("&Edit Invoice");
    run.typeBox("TOTAL CASH", "40");
    run.save();
    // The refund cheque opens over the window once the invoice is saved.
    ASSERT_NE(run.screen(), run.window());
    EXPECT_EQ(run.screen()->windowTitle(), "Refund Cheque");
    EXPECT_EQ(run.text("Amount").trimmed(), "60.00");
    EXPECT_EQ(run.text("Payee"), "AMBLER TRISTAN");
    EXPECT_EQ(run.text("Cheque Method"), "No Check");
    run.press("&Ok");
    run.settle();
    EXPECT_EQ(run.screen(), run.window());

    const store::InvoiceRecord inv = run.invoices().at(0);
    EXPECT_EQ(inv.paymentMethod, "N");  // still paid in cash
    EXPECT_FLOAT_EQ(inv.cashReceived, 40);
    EXPECT_DOUBLE_EQ(inv.amountPaid, 40);
    EXPECT_DOUBLE_EQ(inv.balanceOwing, 900);
    const auto receipts = run.receipts();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_DOUBLE_EQ(receipts[1].amount, -60);
    EXPECT_NEAR(run.client(100).balance, 900, 1e-6);
    // The cash difference only: 120 D 60 and the bank 100 credited 60.
    EXPECT_EQ(run.journal(journal), (Strings{"120 D 60.00", "100 C 60.00 C"}));
    const auto lines = run.payables();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(store::Trim(lines[1].reference), "REFUND");
    EXPECT_EQ(lines[1].status, "T");
    EXPECT_DOUBLE_EQ(lines[1].balance, 60);
    EXPECT_EQ(lines[1].invoiceNo, 1000);
    EXPECT_LEDGER_BALANCED(run.store());
}

// "&New Invoice" proposes the first number from the counter on that is not on file, and the
// counter goes back to 1000 after 9999.
TEST(InvoiceEntry, InvoiceNumberProposedAndWrapped) {
    struct Case {
        std::int32_t counter;
        const char* proposed;
        std::int32_t saved;
        std::int32_t counterAfter;
    };
    for (const Case& c :
         {Case{1000, "Inv#  1005", 1005, 1005}, Case{9999, "Inv#  9999", 9999, 1000}}) {
        SCOPED_TRACE(c.counter);
        InvoiceProgram run;
        for (std::int32_t no = 1000; no <= 1004; ++no) run.addInvoice(no, "EARLIER CLIENT");
        store::SettingsRecord s = run.settingsOnDisk();
        s.invoiceNumber = c.counter;
        run.writeSettings(s);
        ASSERT_TRUE(run.start());
        run.press("&New Invoice");
        EXPECT_EQ(run.text("Invoice Number"), c.proposed);
        run.typeBox("Client", "100");
        run.typeLine(Typed{});
        run.save();
        const auto invoices = run.invoices();
        ASSERT_EQ(invoices.size(), 6u);
        EXPECT_EQ(invoices[5].invoiceNo, c.saved);
        EXPECT_EQ(run.indexedRecord(c.saved), 6);
        EXPECT_EQ(run.indexedRecord(1004), 5);
        EXPECT_EQ(run.settingsOnDisk().invoiceNumber, c.counterAfter);
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// An airline line is left for ARC (status "B") on cost account 505. Its ticket comes from the
// counter; the ticket typed over it with the conjunction box ticked moves the counter two on,
// and the next airline line proposes that number.
TEST(InvoiceEntry, AirlineTicketAndTheCounterAfterAConjunctionTicket) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    run.press("&New Invoice");
    run.typeBox("Client", "100");
    run.typeBox("Supplier", "105");
    EXPECT_EQ(run.text("Ticket/Ref"), "1234567890");
    EXPECT_EQ(run.text("Pax"), "1");
    Typed airline;
    airline.supplier = "";
    airline.reference = "9876543210";
    airline.conjunction = true;
    run.typeLine(airline);
    run.save();

    const auto lines = run.payables();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].status, "B");
    EXPECT_EQ(store::Trim(lines[0].reference), "9876543210");
    EXPECT_EQ(store::Trim(lines[0].conjunctionMark), "CONJ");
    EXPECT_EQ(run.invoices().at(0).lines[0].conjMark, "CONJ");
    EXPECT_EQ(run.journal().at(1), "505 D 760.00");
    EXPECT_EQ(store::Trim(run.settingsOnDisk().nextTicketNumber), "9876543212");
    EXPECT_LEDGER_BALANCED(run.store());

    run.press("&New Invoice");
    run.typeBox("Client", "100");
    run.typeBox("Supplier", "105");
    EXPECT_EQ(run.text("Ticket/Ref"), "9876543212");
}

// A corporate client's invoice is billed to the party typed into the passenger screen, its
// empty boxes taken from the client record; "Edit &Invoice (Client Name)" changes it on an edit.
TEST(InvoiceEntry, CorporateClientsBilledPartyFromThePassengerScreen) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    run.press("&New Invoice");
    run.typeBox("Client", "501");
    run.passengerScreen({{"Name", "SMITH/JOHN"}, {"City", "CHICAGO"}, {"Phone", "555-9999"}});
    EXPECT_EQ(run.focused(), "Invoice Date");
    run.typeLine(Typed{});
    run.save();

    store::InvoiceRecord inv = run.invoices().at(0);
    EXPECT_EQ(store::Trim(inv.invoiceName), "SMITH/JOHN");
    EXPECT_EQ(store::Trim(inv.billStreet), "1 MAIN ST");
    EXPECT_EQ(store::Trim(inv.billCity), "CHICAGO");
    EXPECT_EQ(store::Trim(inv.billPhone), "555-9999");
    EXPECT_EQ(inv.clientClass, "C");
    EXPECT_EQ(store::Trim(run.payables().at(0).description), "SMITH/JOHN");
    EXPECT_EQ(run.indexedName(1), "SMITH");
    EXPECT_LEDGER_BALANCED(run.store());

    run.press("Cle&ar");
    run.typeBox("Invoice", "1000");
    run.press("&Edit Invoice");
    run.chooseMenu("&Client  > Edit &Invoice (Client Name)");
    EXPECT_EQ(run.passengerBox("Name"), "SMITH/JOHN");
    run.passengerScreen({{"Name", "JONES/MARY"}, {"Street", "2 ELM ST"}});
    run.save();
    inv = run.invoices().at(0);
    EXPECT_EQ(store::Trim(inv.invoiceName), "JONES/MARY");
    EXPECT_EQ(store::Trim(inv.billStreet), "2 ELM ST");
    EXPECT_EQ(store::Trim(inv.billCity), "CHICAGO");
    EXPECT_EQ(run.indexedName(1), "JONES");
    EXPECT_EQ(run.payables().size(), 1u);  // the edit changed no amount
    EXPECT_LEDGER_BALANCED(run.store());
}

// The commands that want an invoice or a client, pressed in each state of the screen: their
// refusals, and the screen they open once they have what they want. "&Detail" shows the
// inquiry of a saved invoice, "Itinerar&y" the itinerary of the invoice in the box.
TEST(InvoiceEntry, CommandsThatWantAnInvoiceOrAClient) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    struct Press {
        const char* button;
        const char* message;  // warning, title "Attention"; "" for none
        int beeps;
    };
    const auto pressAll = [&run](const char* state, const std::vector<Press>& presses) {
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(state) + ": " + p.button);
            const int beeps = run.beeps();
            const std::size_t boxes = run.boxes().size();
            if (*p.message) run.expectBox(p.message, "Attention", Icon::Warning);
            run.press(p.button);
            EXPECT_EQ(run.pendingBoxes(), 0);
            EXPECT_EQ(run.boxes().size(), boxes + (*p.message ? 1 : 0));
            EXPECT_EQ(run.beeps(), beeps + p.beeps);
        }
    };
    pressAll("idle", {{"Itinerar&y", "Select An Invoice!", 0},
                      {"Invoice", "Select An Invoice!", 0},
                      {"Profile", "Select a Client", 0},
                      {"&Detail", "", 1}});

    run.press("&New Invoice");
    pressAll("new", {{"Itinerar&y", "Save Invoice First!", 0},
                     {"Invoice", "Save Before Printing!", 0},
                     {"Profile", "Select a Client", 0}});
    run.typeBox("Client", "100");
    EXPECT_TRUE(run.find<QPushButton>("Client Profile")->isEnabled());
    Typed paid;
    paid.cash = "300";
    paid.chequeNo = "555";
    run.typeLine(paid);
    run.typeBox("TOTAL CASH", paid.cash);
    run.typeBox("Check No.", paid.chequeNo);
    run.save();
    EXPECT_LEDGER_BALANCED(run.store());
    const auto itineraryOpens = [&run](const char* invoiceNo) {
        bool opened = false;
        run.onNextDialog([&](QDialog* dialog) {
            opened = dialog->objectName() == "Itinerary";
            EXPECT_TRUE(opened) << dialog->objectName().toStdString();
            dialog->reject();
        });
        run.press("Itinerar&y");
        EXPECT_TRUE(opened) << invoiceNo;
        run.settle();
    };
    itineraryOpens("1000");
    pressAll("saved", {{"Invoice", "", 0}});
    run.press("&Detail");
    ASSERT_NE(run.screen(), run.window());
    EXPECT_EQ(run.screen()->windowTitle().trimmed(), "USD Invoice Receipts/Payments");
    run.key(Qt::Key_Escape);
    run.settle();
    ASSERT_EQ(run.screen(), run.window());

    run.press("Cle&ar");
    EXPECT_TRUE(run.find<QPushButton>("Client Profile")->isEnabled());
    run.typeBox("Invoice", "1000");
    run.press("&Edit Invoice");
    pressAll("edit", {{"Invoice", "Save Before Printing!", 0}});
    itineraryOpens("1000");
}

// Typed work on the invoice screen -----------------------------------------------------------

// Each command that would throw away what was typed asks first: No leaves the screen (or the
// program) as it was, Yes goes on as the command always did.
TEST(TypedWork, DiscardingCommandsAskFirst) {
    using invoicing::screens::kDiscardInvoiceQuestion;
    struct Case {
        const char* what;
        bool newInvoice;       // the typing happens on a new invoice (else on the idle screen)
        bool savedInvoice;     // invoice 1000 is saved first and its number is in "Invoice"
        const char* question;  // title "Attention" for the invoice screen's own question
        std::function<void(InvoiceProgram&)> command;
        std::function<void(InvoiceProgram&)> afterYes;
    };
    const auto press = [](const char* caption) {
        return [caption](InvoiceProgram& run) { run.press(caption); };
    };
    const Case cases[] = {
        {"Clear", true, false, kDiscardInvoiceQuestion, press("Cle&ar"),
         [](InvoiceProgram& run) { EXPECT_EQ(run.text("Invoice Letter"), ""); }},
        {"New Invoice", false, false, kDiscardInvoiceQuestion, press("&New Invoice"),
         [](InvoiceProgram& run) { EXPECT_EQ(run.text("Invoice Letter"), "N"); }},
        {"Edit Invoice", false, true, kDiscardInvoiceQuestion, press("&Edit Invoice"),
         [](InvoiceProgram& run) { EXPECT_NE(run.text("Invoice Letter"), ""); }},
        {"Exit", true, false, kQuitUnsavedQuestion,
         [](InvoiceProgram& run) { run.chooseMenu("E&xit"); },
         [](InvoiceProgram& run) { EXPECT_TRUE(run.finished()); }},
        {"the window's close button", true, false, kQuitUnsavedQuestion,
         [](InvoiceProgram& run) { run.window()->close(); },
         [](InvoiceProgram& run) { EXPECT_TRUE(run.finished()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceProgram run;
        ASSERT_TRUE(run.start());
        if (c.savedInvoice) {
            run.typeNewInvoice(Typed{});
            run.press("Cle&ar");  // nothing typed since the save: no question
            run.typeBox("Invoice", "1000");
        }
        if (c.newInvoice) run.press("&New Invoice");
        run.type("Passengers", "SMITH/ANN");
        const QString title = c.question == kQuitUnsavedQuestion ? "" : "Attention";

        run.expectBox(c.question, title, Icon::Question, Answer::No);
        c.command(run);
        EXPECT_EQ(run.pendingBoxes(), 0);
        ASSERT_FALSE(run.finished());
        EXPECT_EQ(run.text("Passengers"), "SMITH/ANN");
        EXPECT_EQ(run.text("Invoice Letter"), c.newInvoice ? "N" : "");

        run.expectBox(c.question, title, Icon::Question, Answer::Yes);
        c.command(run);
        EXPECT_EQ(run.pendingBoxes(), 0);
        c.afterYes(run);
        if (!run.finished()) {
            EXPECT_NE(run.text("Passengers"), "SMITH/ANN");
        }
    }
}

// A screen over the main window that holds typed work asks before it closes; once posted, or
// with nothing typed, it closes at once.
TEST(TypedWork, ClosingAScreenWithTypedWorkAsks) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        bool asked = false;
        run.onNextDialog([&](QDialog* screen) {
            run.type("Name", "NEW SUPPLIER");
            run.expectBox(ui::kDiscardScreenQuestion, "Attention", Icon::Question, answer);
            run.key(Qt::Key_Escape);
            asked = run.pendingBoxes() == 0;
            EXPECT_EQ(screen->isVisible(), answer == Answer::No);
            if (screen->isVisible()) {
                EXPECT_EQ(run.text("Name"), "NEW SUPPLIER");
                run.expectBox(ui::kDiscardScreenQuestion, "Attention", Icon::Question, Answer::Yes);
                run.press("E&xit");
            }
        });
        run.chooseMenu("&Supplier > &Add Supplier");
        EXPECT_TRUE(asked);
    }
    EXPECT_EQ(run.pendingBoxes(), 0);
}

// The wheel over a combo box without the focus leaves its choice alone and scrolls the form.
TEST(TypedWork, WheelOverAnUnfocusedComboBoxScrollsTheForm) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    run.window()->resize(900, 400);  // small enough for the form to scroll
    run.settle();
    auto* scroll = run.window()->findChild<QScrollArea*>("Invoice Scroll");
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    auto* currency = run.control<QComboBox>("Currency");
    ASSERT_EQ(currency->currentIndex(), 0);
    run.type("Agent", "");
    const auto wheel = [&](int steps) {
        const QPointF at = QPointF(currency->rect().center());
        QWheelEvent e(at, currency->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(currency, &e);
    };
    const int before = bar->value();
    wheel(1);
    EXPECT_EQ(currency->currentIndex(), 0) << "the currency changed under the wheel";
    EXPECT_GT(bar->value(), before) << "the form did not scroll";
    EXPECT_EQ(run.focused(), "Agent");

    currency->setFocus();  // with the focus the wheel chooses, as a user expects
    wheel(1);
    EXPECT_EQ(currency->currentIndex(), 1);
}

// An invalid date empties its box, which takes the next date typed at once, and says why.
TEST(TypedWork, InvalidDateEmptiesTheBoxWithANote) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    run.press("&New Invoice");
    run.type("Due Date", "32jan");
    run.leave();
    EXPECT_EQ(run.text("Due Date"), "");
    EXPECT_EQ(run.window()->statusBar()->currentMessage(),
              "Invalid date: 32JAN. Type the date again.");
    run.control("Due Date")->setFocus();
    run.typeMore("5feb");
    run.leave();
    EXPECT_EQ(run.text("Due Date"), "05-02-26");
}

// A save says in the status line what it did.
// A save whose write fails (here the log's sync, as on a full disk) says which file and why,
// shows no success, leaves every file of the books as it was, and keeps the invoice on the
// screen, so the same save goes through once the disk has room.
TEST(InvoiceEntry, AFailedWriteSavesNothingSaysWhyAndKeepsTheInvoice) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    const auto books = [&] {
        std::map<std::string, store::Bytes> files;
        for (const auto& e : std::filesystem::directory_iterator(run.workingDir())) {
            const std::string name = e.path().filename().string();
            if (name == store::kLockName || name == store::kLogName || name == "pyx" ||
                name == "orvel.lock")
                continue;
            EXPECT_TRUE(store::ReadWholeFile(e.path().string(), files[name]).ok()) << name;
        }
        return files;
    };
    const auto before = books();
    store::FaultPlan plan;
    plan.failAt = 3;  // the log opened, written, then its sync fails
    plan.failErrno = ENOSPC;
    run.store().setFaults(&plan);
    const Typed t;
    run.press("&New Invoice");
    run.typeBox("Client", t.client);
    run.typeLine(t);
    run.expectBox(kSaveQuestion, "Attention!", Icon::Question, Answer::Ok);
    run.expectBox(
        "Could not save the log orvel.log: No space left on device. The invoice was not saved.",
        "Attention", Icon::Warning);
    run.press(" &Save ");
    EXPECT_EQ(run.pendingBoxes(), 0);
    EXPECT_EQ(books(), before);
    EXPECT_NE(run.window()->statusBar()->currentMessage(), "Invoice 1000 saved and posted");

    run.store().setFaults(nullptr);
    run.save();
    EXPECT_EQ(run.window()->statusBar()->currentMessage(), "Invoice 1000 saved and posted");
    ASSERT_EQ(run.invoices().size(), 1u);
    EXPECT_EQ(run.invoices()[0].invoiceNo, 1000);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(TypedWork, SaveSaysWhatItDid) {
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    run.typeNewInvoice(Typed{});
    EXPECT_EQ(run.window()->statusBar()->currentMessage(), "Invoice 1000 saved and posted");
    EXPECT_FALSE(run.window()->findChild<invoicing::screens::InvoiceScreen*>()->hasUnsavedWork());
}

// Writes docs/screens/invoice-1366x768.png when ORVEL_SCREENSHOTS names a directory: the whole
// invoice form on a 1366x768 display, with no scrolling.
TEST(Screenshots, InvoiceFormAt1366x768) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    InvoiceProgram run;
    ASSERT_TRUE(run.start());
    // The window on a 768-pixel display less a desktop panel and the title bar.
    run.window()->resize(1366, 768 - 32 - 30);
    run.settle();
    auto* scroll = run.window()->findChild<QScrollArea*>("Invoice Scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the form scrolls at 1366x768";
    EXPECT_TRUE(run.window()->grab().save(dir + "/invoice-1366x768.png"));
}

}  // namespace
}  // namespace app
