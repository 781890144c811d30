// Receipts, the remittance advice and the invoice detail inquiry end to end, through the real
// main window: receipts typed into "Receivables Transactions - Cash Only" opened from "&Client "
// > "&Transactions", with the receipts (rcd.dta), the clients (rcv.dta), the invoices (inv.dta)
// and the journal (acd.dta) read back from the files and the ledger check after every posting;
// the advice printed from "&Remittance" and the inquiry shown by "&Detail", line by line. The
// books are written to disk before the program starts.

#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "ledger/testing/ledgercheck.h"
#include "payables/screens/remittancescreen.h"
#include "receivables/screens/receiptsscreen.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/recordingmessages.h"
#include "store/testing/smallbooks.h"
#include "ui/displaywindow.h"
#include "ui/screen.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;
using Strings = std::vector<std::string>;

constexpr const char* kReceiptsMenu = "&Client  > &Transactions";

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// A printed line made of texts that start at the columns given (column 1 is the margin).
std::string Columns(const std::vector<std::pair<std::size_t, std::string>>& parts) {
    std::string line;
    for (const auto& [column, text] : parts) {
        if (line.size() < column - 1) line.resize(column - 1, ' ');
        line = line.substr(0, column - 1) + text;
    }
    return line;
}

// What the user types for one receipt. Empty texts are left alone.
struct Typed {
    const char* client = "100";
    const char* account = "";
    bool fod = false;
    const char* bank = "";
    const char* method = "";
    const char* amount = "";
    const char* tax = "";
    const char* invoice = "";
    const char* cheque = "";
    const char* description = "";
};

// The program on books written before it starts. Today is 15-01-26, the year end 31-12-26, the
// FOD rate 1.25, the commission tax rate 0.07 and the journal counter 40.
//   clients   100 ADAMS/JOHN (I, owes 2000.00), 200 SUNRISE TRAVEL (S, sales agent, owes
//             500.00), 300 BAKER/ANN (I, owes 300.00)
//   suppliers 104 ALBA TOURS, 105 AIR CANADA
//   invoices  1001 of 100 for 500.00, 1002 of 200 for 500.00, 1003 of 300 for 300.00, 1004 of
//             100 with 250.004 owing, 1005 of 100 for 1200.00 with three detail lines (the
//             first without a supplier) and its payables lines and a card receipt
// all in the home currency.
class ReceiptsProgram : public app::testing::ProgramDriver {
  public:
    ReceiptsProgram() {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.businessNumber = "BN 12345";
        s.agencyPhone = "(555) 1234";
        s.agencyFax = "555 987-6543";
        s.agencyStreet = "9 HARBOUR ROAD";
        s.agencyCity = "BOSTON, MA";
        s.agencyZip = "02110";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.fodRate = 1.25f;
        s.commissionTaxRate = 0.07f;
        s.journalNumber = 40;
        writeSettings(s);

        store::testing::RecordingMessages quiet;
        store::DataStore books(workingDir(), quiet);
        EXPECT_TRUE(store::OpenDataFiles(books).ok());
        addClient(books, 100, "ADAMS/JOHN", "I", 2000);
        addClient(books, 200, "SUNRISE TRAVEL", "S", 500);
        addClient(books, 300, "BAKER/ANN", "I", 300);
        addSupplier(books, 104, "ALBA TOURS", "sales@albatours.example");
        addSupplier(books, 105, "AIR CANADA", "");
        addInvoice(books, plainInvoice(1001, 100, "ADAMS/JOHN", 500));
        addInvoice(books, plainInvoice(1002, 200, "SUNRISE TRAVEL", 500));
        addInvoice(books, plainInvoice(1003, 300, "BAKER/ANN", 300));
        store::InvoiceRecord owing = plainInvoice(1004, 100, "ADAMS/JOHN", 250.004);
        addInvoice(books, owing);
        addInvoice(books, tourInvoice());

        store::ReceiptRecord card;
        card.clientNo = 100;
        card.invoiceNo = 1005;
        card.description = "ADAMS/JOHN";
        card.receiptDate = "06-01-26";
        card.amount = 300;
        card.cardAmount = 300;
        card.foreignCurrency = "N";
        card.clientClass = "I";
        EXPECT_TRUE(books.file(store::FileId::Receipts).appendRecord(card).ok());

        // Of invoice 1005: paid by cheque 501, paid in part by cheque 502 (in FOD), still open;
        // and a paid line of another invoice.
        addPayable(books, 1005, 104, "ALBA TOURS", "T", 640, 0, 501, "N");
        addPayable(books, 1005, 105, "AIR CANADA", "Y", 270, 70, 502, "Y");
        addPayable(books, 1005, 104, "ALBA TOURS", "Y", 100, 100, 0, "N");
        addPayable(books, 1001, 104, "ALBA TOURS", "T", 400, 0, 503, "N");
        books.closeAll();
    }

    // --- the books before the start --------------------------------------------------------
    static void addClient(store::DataStore& books, std::int16_t no, const std::string& name,
                          const std::string& cls, double owes) {
        store::testing::SmallBooks(books).client(no, name, cls, [&](store::ClientRecord& r) {
            r.clientType = cls == "S" ? 2 : 0;
            r.totalPurchases = cls == "S" ? 0 : owes;
            r.balance = owes;
        });
    }
    static void addSupplier(store::DataStore& books, std::int16_t no, const std::string& name,
                            const std::string& email) {
        store::testing::SmallBooks(books).supplier(no, name, "T", [&](store::SupplierRecord& r) {
            r.street = "1 MAIN STREET";
            r.city = "DALLAS, TX";
            r.zipCode = "75201";
            r.foreignCurrency = "N";
            r.commissionTax = "NO ";
            r.email = email;
        });
    }
    static store::InvoiceRecord plainInvoice(std::int32_t no, std::int16_t clientNo,
                                             const std::string& name, double total) {
        store::InvoiceRecord r;
        r.invoiceNo = no;
        r.clientNo = clientNo;
        r.invoiceDate = "05-01-26";
        r.invoiceName = name;
        r.foreignCurrency = "N";
        r.invoiceTotal = total;
        r.balanceOwing = total;
        r.paidMark = " ";
        return r;
    }
    static store::InvoiceRecord tourInvoice() {
        store::InvoiceRecord r = plainInvoice(1005, 100, "ADAMS/JOHN", 1200);
        r.travelTo = "LISBON";
        r.departDate = "20-02-26";
        r.accountingDate = "07-01-26";
        r.editLetter = "A";
        r.lines[0] = {0, 1, 50, 5, 60, 60, 0, 0, "NOSUPP", "N", 0, "", ""};
        r.lines[1] = {104, 2, 400, 40, 450, 500, 30, 10, "ABC1234567", "Y", 100, "", ""};
        r.lines[2] = {105, 1, 300, 30, 330, 330, 25, 0, "AC778", "N", 0, "", ""};
        r.passengers[1] = "ADAMS/JOHN";
        r.passengers[2] = "ADAMS/MARY ELIZABETH JANE";
        return r;
    }
    static void addInvoice(store::DataStore& books, const store::InvoiceRecord& r) {
        store::testing::SmallBooks(books).invoice(r, r.invoiceName.substr(0, 5));
    }
    static void addPayable(store::DataStore& books, std::int32_t invoiceNo, std::int16_t supplierNo,
                           const std::string& supplierName, const std::string& status,
                           double amount, double balance, std::int16_t chequeNo,
                           const std::string& foreign) {
        store::PayableRecord r;
        r.entryDate = "05-01-26";
        r.reference = "REF";
        r.supplierNo = supplierNo;
        r.supplierName = supplierName;
        r.invoiceNo = invoiceNo;
        r.status = status;
        r.amount = amount;
        r.balance = balance;
        r.chequeNo = chequeNo;
        r.foreignCurrency = foreign;
        EXPECT_TRUE(books.file(store::FileId::Payables).appendRecord(r).ok());
    }

    // --- sessions --------------------------------------------------------------------------
    // Opens the receipts screen from the menu, runs `session` on it and leaves with "E&xit".
    void receipts(const std::function<void()>& session) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            if (!qobject_cast<receivables::screens::ReceiptsScreen*>(dialog)) {
                ADD_FAILURE() << "the menu opened " << dialog->windowTitle().toStdString();
                dialog->reject();
                return;
            }
            opened = true;
            session();
            leaveScreen("E&xit");
        });
        chooseMenu(kReceiptsMenu);
        EXPECT_TRUE(opened);
    }

    // Types one receipt into the open receipts screen and presses "Pos&t".
    // The lists are chosen first: leaving the account box with an account found moves the focus
    // on to "Total Am't", past them.
    void typeReceipt(const Typed& t) {
        if (t.fod) choose("Currency", " FOD");
        if (*t.bank) choose("Bank", t.bank);
        if (*t.method) choose("Method", t.method);
        typeBox("Client /Agent", t.client);
        typeBox("Account", t.account);
        typeBox("Total Am't", t.amount);
        typeBox("Comm Tax", t.tax);
        typeBox("Invoice #", t.invoice);
        typeBox("Check #", t.cheque);
        typeBox("Description", t.description);
        press("Pos&t");
    }

    void typeBox(const char* name, const char* text) {
        if (!*text) return;
        type(name, text);
        leave();
    }

    // Clicks the line at `row` of a list of the screen being driven, as a user clicks it.
    void clickLine(const char* list, int row) {
        auto* view = find<QAbstractItemView>(QString::fromLatin1(list));
        if (!view || row >= view->model()->rowCount()) {
            ADD_FAILURE() << list << " has no line " << row;
            return;
        }
        activate(view->window());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(view->model()->index(row, 0)).center());
    }

    // --- the files as they are on disk ---------------------------------------------------
    std::vector<store::ReceiptRecord> receiptsOnFile() const {
        return records<store::ReceiptRecord>("rcd.dta");
    }
    store::ClientRecord client(std::int16_t no) const {
        return recordWith("rcv.dta", &store::ClientRecord::clientNo, no);
    }
    store::InvoiceRecord invoice(std::int32_t no) const {
        return recordWith("inv.dta", &store::InvoiceRecord::invoiceNo, no);
    }
    std::vector<store::JournalRecord> journalRecords() const {
        std::vector<store::JournalRecord> out;
        for (const auto& j : records<store::JournalRecord>("acd.dta")) {
            if (j.accountNo != 0) out.push_back(j);
        }
        return out;
    }
    // The journal lines, placeholder left out, as "account side amount code", followed by
    // "#" and the journal number on the lines that carry one.
    Strings journal() const {
        Strings out;
        for (const store::JournalRecord& j : journalRecords()) {
            const bool debit = j.debitAmount != 0;
            char line[64];
            std::snprintf(line, sizeof line, "%d %c %.2f %s", j.accountNo, debit ? 'D' : 'C',
                          debit ? j.debitAmount : j.creditAmount, store::Trim(j.entryCode).c_str());
            std::string text = line;
            if (j.journalNo != 0) text += " #" + std::to_string(j.journalNo);
            out.push_back(text);
        }
        return out;
    }
    store::Bytes bytes(const char* name) const {
        store::Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(file(name), b).ok()) << name;
        return b;
    }
};

// Receipts against an invoice ----------------------------------------------------------------

// One receipt typed against an invoice of the client, and what it leaves in the four files:
// the record filed, the client's totals, the invoice's payment and mark, one balanced entry.
TEST(Receipts, ReceiptAgainstAnInvoice) {
    struct Case {
        const char* what;
        Typed typed;
        struct {
            const char* currency;
            double amount;
            float tax;
            double homeAmount;
            const char* clientClass;
        } filed;  // rcd.dta
        struct {
            std::int16_t no;
            double purchases, paid, balance;
        } client;  // rcv.dta
        struct {
            std::int32_t no;
            double paid, owing;
            const char* paidMark;
        } invoice;        // inv.dta
        Strings journal;  // acd.dta
    };
    const Case cases[] = {
        {"cheque with commission tax",
         {.amount = "110", .tax = "10", .invoice = "1001", .cheque = "555"},
         {"N", 110, 10, 0, "I"},
         {100, 2000, 110, 1890},
         {1001, 110, 390, ""},
         {"104 D 110.00 Q #41", "120 C 100.00 Q", "265 C 10.00 Q"}},
        {"the same for a sales agent",
         {.client = "200", .amount = "110", .tax = "10", .invoice = "1002", .cheque = "555"},
         {"N", 110, 10, 0, "S"},
         {200, 110, 110, 500},
         {1002, 110, 390, ""},
         {"104 D 110.00 Q #41", "120 C 100.00 Q", "265 C 10.00 Q"}},
        {"a payment leaving 0.004",
         {.amount = "250", .invoice = "1004", .cheque = "555"},
         {"N", 250, 0, 0, "I"},
         {100, 2000, 250, 1750},
         {1004, 250, 0, "X"},
         {"104 D 250.00 Q #41", "120 C 250.00 Q"}},
        {"a negative receipt",
         {.amount = "-50", .invoice = "1001", .cheque = "555"},
         {"N", -50, 0, 0, "I"},
         {100, 2000, -50, 2050},
         {1001, -50, 550, ""},
         {"104 C 50.00 Q #41", "120 D 50.00 Q"}},
        {"FOD with commission tax on a USD invoice",
         {.fod = true, .amount = "110", .tax = "10", .invoice = "1001", .cheque = "555"},
         {"Y", 110, 10, 137.50, "I"},
         {100, 2000, 137.50, 1862.50},
         {1001, 137.50, 362.50, ""},
         {"101 D 110.00 Q #41", "120 C 125.00 Q", "110 D 27.50 Q", "265 C 12.50 Q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptsProgram run;
        ASSERT_TRUE(run.start());
        Typed typed = c.typed;
        typed.description = "PAYMENT";
        run.receipts([&] {
            run.typeReceipt(typed);
            EXPECT_EQ(run.text("Total Am't"), "");  // emptied for the next receipt
            EXPECT_EQ(run.text("Invoice #"), "");
            EXPECT_EQ(run.text("Client /Agent"), c.typed.client);
        });
        EXPECT_TRUE(run.boxes().empty());

        const std::vector<store::ReceiptRecord> filed = run.receiptsOnFile();
        ASSERT_EQ(filed.size(), 2u);  // after the card receipt of invoice 1005
        const store::ReceiptRecord& r = filed[1];
        EXPECT_EQ(r.clientNo, c.client.no);
        EXPECT_EQ(r.invoiceNo, c.invoice.no);
        EXPECT_EQ(r.foreignCurrency, c.filed.currency);
        EXPECT_DOUBLE_EQ(r.amount, c.filed.amount);
        EXPECT_FLOAT_EQ(r.cashAmount, static_cast<float>(c.filed.amount));
        EXPECT_FLOAT_EQ(r.taxAmount, c.filed.tax);
        EXPECT_FLOAT_EQ(r.cardAmount, 0);
        EXPECT_DOUBLE_EQ(r.homeAmount, c.filed.homeAmount);
        EXPECT_EQ(r.chequeNo, 555);
        EXPECT_EQ(r.receiptDate, "15-01-26");
        EXPECT_EQ(store::Trim(r.description), "PAYMENT");
        EXPECT_EQ(r.clientClass, c.filed.clientClass);

        const store::ClientRecord client = run.client(c.client.no);
        EXPECT_DOUBLE_EQ(client.totalPurchases, c.client.purchases);
        EXPECT_DOUBLE_EQ(client.totalPaid, c.client.paid);
        EXPECT_DOUBLE_EQ(client.balance, c.client.balance);

        const store::InvoiceRecord inv = run.invoice(c.invoice.no);
        EXPECT_NEAR(inv.amountPaid, c.invoice.paid, 1e-9);
        EXPECT_FLOAT_EQ(inv.cashReceived, static_cast<float>(c.invoice.paid));
        EXPECT_EQ(inv.balanceOwing, c.invoice.owing);
        EXPECT_EQ(inv.paidMark, c.invoice.paidMark);
        EXPECT_DOUBLE_EQ(run.invoice(1003).balanceOwing, 300);  // another client's, untouched

        EXPECT_EQ(run.journal(), c.journal);
        const std::vector<store::JournalRecord> lines = run.journalRecords();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(store::Trim(lines[0].reference), std::to_string(c.invoice.no));
        EXPECT_EQ(lines[0].chequeNo, 555);
        EXPECT_EQ(lines[0].entryDate, "15-01-26");
        EXPECT_EQ(store::Trim(lines[0].description), "PAYMENT");
        EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// "Invoice #" left empty and "Enter Invoice Number?" answered No: a cash receipt into the trust
// bank credited to the account chosen, filed under invoice 1; no invoice changes, and the screen
// goes back to account 120 for the next receipt.
TEST(Receipts, ReceiptToAnAccountWithoutAnInvoice) {
    ReceiptsProgram run;
    ASSERT_TRUE(run.start());
    const store::Bytes invoicesBefore = run.bytes("inv.dta");
    run.receipts([&] {
        EXPECT_EQ(run.text("Account"), "120");
        run.expectBox("Enter Invoice Number?", "Attention", Icon::Question, Answer::No);
        run.typeReceipt({.account = "440",
                         .bank = "TRUST",
                         .method = "CASH",
                         .amount = "75",
                         .description = "DEPOSIT"});
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.text("Account"), "120");
        EXPECT_EQ(run.text("Description"), "");
        EXPECT_EQ(run.text("Client /Agent"), "100");
    });
    EXPECT_EQ(run.boxes().size(), 1u);

    const std::vector<store::ReceiptRecord> filed = run.receiptsOnFile();
    ASSERT_EQ(filed.size(), 2u);
    EXPECT_EQ(filed[1].invoiceNo, 1);
    EXPECT_DOUBLE_EQ(filed[1].amount, 75);
    EXPECT_EQ(filed[1].foreignCurrency, "N");
    EXPECT_EQ(store::Trim(filed[1].description), "DEPOSIT");
    const store::ClientRecord client = run.client(100);
    EXPECT_DOUBLE_EQ(client.totalPaid, 75);
    EXPECT_DOUBLE_EQ(client.balance, 1925);
    EXPECT_EQ(run.bytes("inv.dta"), invoicesBefore);
    EXPECT_EQ(run.journal(), (Strings{"100 D 75.00 C #41", "440 C 75.00 C"}));
    EXPECT_EQ(store::Trim(run.journalRecords().at(0).reference), "1");
    EXPECT_LEDGER_BALANCED(run.store());
}

// An invoice of another client is refused, and not a byte of the books changes.
TEST(Receipts, InvoiceOfAnotherClientIsRefusedWithNothingWritten) {
    ReceiptsProgram run;
    ASSERT_TRUE(run.start());
    const char* files[] = {"rcd.dta", "rcv.dta", "inv.dta", "acd.dta", "acc.dta", "dfl.dta"};
    std::vector<store::Bytes> before;
    for (const char* f : files) before.push_back(run.bytes(f));

    run.receipts([&] {
        run.expectBox("Invoice Not Found!", "Attention!", Icon::None);
        run.typeReceipt({.amount = "110", .tax = "10", .invoice = "1003", .cheque = "555"});
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.text("Total Am't"), "110");  // kept for a correction
        EXPECT_EQ(run.text("Invoice #"), "1003");
    });
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_EQ(run.bytes(files[i]), before[i]) << files[i];
    }
    EXPECT_LEDGER_BALANCED(run.store());
}

// The balance owing of the invoice typed is shown beside it; a receipt above it asks first.
// No posts nothing and leaves every file as it was, byte for byte, with the receipt kept for a
// correction; Yes posts it, and the invoice is left overpaid.
TEST(Receipts, OverpaymentAsksBeforePosting) {
    const char* files[] = {"rcd.dta", "rcv.dta", "inv.dta", "acd.dta", "acc.dta", "dfl.dta"};
    const char* question =
        "The receipt of 600.00 is more than the 500.00 owing on invoice 1001.\nPost it anyway?";
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        const bool yes = answer == Answer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        ReceiptsProgram run;
        ASSERT_TRUE(run.start());
        std::vector<store::Bytes> before;
        for (const char* f : files) before.push_back(run.bytes(f));

        run.receipts([&] {
            run.typeBox("Client /Agent", "100");
            run.typeBox("Total Am't", "600");
            run.typeBox("Invoice #", "1004");
            EXPECT_EQ(run.text("Balance Owing"), "250.00 USD");
            run.typeBox("Invoice #", "1001");
            EXPECT_EQ(run.text("Balance Owing"), "500.00 USD");
            run.typeBox("Invoice #", "1003");  // another client's: nothing owing shown
            EXPECT_EQ(run.text("Balance Owing"), "");

            run.expectBox(question, "Attention", Icon::Question, answer);
            run.typeReceipt({.amount = "600", .invoice = "1001", .cheque = "555"});
            EXPECT_EQ(run.pendingBoxes(), 0);
            if (yes) {
                EXPECT_EQ(run.text("Total Am't"), "");
            } else {
                EXPECT_EQ(run.text("Total Am't"), "600");
                run.activate();
                EXPECT_EQ(run.focused(), "Total Am't");
                EXPECT_EQ(run.text("Balance Owing"), "500.00 USD");
            }
        });
        // Leaving with the refused receipt still typed asks about it.
        QStringList asked{question};
        if (!yes) asked.append(ui::kDiscardScreenQuestion);
        EXPECT_EQ(run.boxTexts(), asked);
        if (yes) {
            EXPECT_EQ(run.receiptsOnFile().size(), 2u);
            EXPECT_DOUBLE_EQ(run.invoice(1001).balanceOwing, -100);
            EXPECT_DOUBLE_EQ(run.client(100).balance, 1400);
            EXPECT_EQ(run.journal(), (Strings{"104 D 600.00 Q #41", "120 C 600.00 Q"}));
        } else {
            for (std::size_t i = 0; i < std::size(files); ++i) {
                EXPECT_EQ(run.bytes(files[i]), before[i]) << files[i];
            }
        }
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// A posted receipt says in the main window's status line what it did.
TEST(Receipts, PostingSaysWhatItDid) {
    ReceiptsProgram run;
    ASSERT_TRUE(run.start());
    run.receipts([&] {
        run.typeReceipt({.amount = "150", .invoice = "1001", .cheque = "555"});
        EXPECT_EQ(run.window()->statusBar()->currentMessage(),
                  "Receipt of 150.00 posted, journal 41");
    });
    EXPECT_EQ(run.window()->statusBar()->currentMessage(), "Receipt of 150.00 posted, journal 41");
}

// The remittance advice and the detail inquiry ----------------------------------------------

// "&Remittance" on invoice 1005: the line without a supplier is not offered, "&Print" without
// a line picked is refused, and the advice of both supplier lines is printed position by
// position, addressed to the supplier picked first.
TEST(Remittance, AdvicePrintedFromTheMainWindow) {
    ReceiptsProgram run;
    ASSERT_TRUE(run.start());
    run.type("Invoice", "1005");
    run.leave();

    bool opened = false;
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<payables::screens::RemittanceScreen*>(dialog);
        if (!screen) {
            ADD_FAILURE() << "the button opened " << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        opened = true;
        screen->setSinkFactory(run.printouts().factory());
        EXPECT_EQ(run.text("Invoice Number"), "1005");
        auto* list = run.find<QListWidget>("Suppliers");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(),
                  " 104  " + QString::fromLatin1(store::FixedWidth("ALBA TOURS", 32).c_str()));
        EXPECT_EQ(list->item(1)->text().left(16), " 105  AIR CANADA");

        run.expectBox("Select Supplier Details", "Attention", Icon::Warning);
        run.press("&Print");
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.printouts().count(), 0);

        run.clickLine("Suppliers", 0);
        run.clickLine("Suppliers", 1);
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_TRUE(list->item(1)->isSelected());
        EXPECT_EQ(run.text("Email"), "sales@albatours.example");
        EXPECT_TRUE(run.control("Email Remittance")->isEnabled());
        run.type("Consultant", "MARY AT THE DESK");
        run.press("&Print");
        run.press("E&xit");
    });
    run.press("&Remittance");
    ASSERT_TRUE(opened);
    ASSERT_EQ(run.printouts().count(), 1);
    const store::CaptureSink& advice = run.printouts().document(0);
    EXPECT_TRUE(advice.ended());
    EXPECT_EQ(advice.pageHeight(), 60);
    ASSERT_EQ(advice.pages().size(), 1u);

    const Strings expected = {
        /* 6 */ Columns({{48, "GLOBE TRAVEL"}}),
        Columns({{48, "Bus. No. BN 12345"}}),
        Columns({{4, "REMITTANCE ADVICE"}}),
        Columns({{48, "Tel      "}}),  // a phone number opening with "(" prints as blank
        Columns({{4, "ALBA TOURS"}, {48, "Fax      555 987-6543"}}),
        /* 11 */ Columns({{4, "1 MAIN STREET"}}),
        Columns({{48, "9 HARBOUR ROAD"}}),
        Columns({{4, "DALLAS, TX"}, {48, "BOSTON, MA"}}),
        Columns({{4, "75201"}}),  // the agency's "02110" sorts before "1"
        "",
        /* 16 */ Columns({{4, "Consultant: MARY AT THE DESK"}}),
        Columns({{4, "Client:     ADAMS/JOHN"}, {44, "Destination: LISBON"}}),
        "",
        Columns(
            {{4, "Invoice No. 1005A"}, {24, "Date: 07-01-26"}, {44, "Departure Date: 20-02-26"}}),
        "",
        /* 21 */
        Columns({{4, "Reference/Details"}, {37, "  Base/Tax      Comm       Tax   Net Due"}}),
        "",
        Columns({{4, "ABC1234567  ADAMS/JOHN          *"},
                 {37, "    800.00     80.00      5.60     85.60"}}),
        Columns({{37, "     80.00"}}),
        Columns({{4, "AC778       ADAMS/MARY ELIZABETH "},
                 {37, "    300.00     30.00" + Spaces(10) + "     30.00"}}),
        /* 26 */ Columns({{16, " JANE"}, {37, "     25.00"}}),
        Columns({{39, "--------  --------  --------  --------"}}),
        Columns({{37, "   1100.00    110.00      5.60    115.60"}}),
        "",
        Columns({{4, "*Paid directly by client to you"}}),
        /* 31 */ Columns({{4, " This is an invoice for commission due to ourselves"}}),
        "",
        "",
        Columns({{4, "Tax on commissions claimable by you"}, {57, "      5.60"}}),
        "",
        /* 36 */ Columns({{4, "Amount due from you..."}, {67, "    115.60"}}),
    };
    for (int position = 0; position < 60; ++position) {
        SCOPED_TRACE("line position " + std::to_string(position));
        const std::size_t i = static_cast<std::size_t>(position - 6);
        const std::string want = position >= 6 && i < expected.size() ? expected[i] : "";
        EXPECT_EQ(store::TrimRight(advice.lineAt(0, position)), store::TrimRight(want));
    }
    // The bold parts: what stands in bold at a position, run after run.
    const auto bold = [&advice](int position) {
        std::string out;
        for (const store::PlacedLine& p : advice.pages()[0].lines) {
            if (p.position != position) continue;
            for (const store::TextRun& run : p.line.runs) {
                if (run.bold && !run.text.empty()) out += "[" + run.text + "]";
            }
        }
        return out;
    };
    EXPECT_EQ(bold(8), "[REMITTANCE ADVICE]");
    EXPECT_EQ(bold(10), "[Fax      ]");
    EXPECT_EQ(bold(19), "[Invoice No.][Date: ][Departure Date: ]");
    EXPECT_EQ(bold(23), "");
    EXPECT_EQ(bold(36), "[Amount due from you...][    115.60]");
    // The blanked phone number is blank on the advice only.
    EXPECT_EQ(store::Trim(run.settingsOnDisk().agencyPhone), "(555) 1234");
}

// "&Detail" on invoice 1005 after a receipt typed on it from the receipts screen, which takes
// the invoice number from the main window: the invoice with its balance after the receipt, both
// receipts, the supplier lines paid in whole and in part (the open one and the other invoice's
// left out) and the totals per currency.
TEST(Detail, InquiryAfterAReceiptOnTheInvoice) {
    ReceiptsProgram run;
    ASSERT_TRUE(run.start());
    run.type("Invoice", "1005");
    run.leave();

    run.receipts([&] {
        EXPECT_EQ(run.text("Invoice #"), "1005");
        run.typeReceipt({.amount = "200", .cheque = "777", .description = "BALANCE"});
    });
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_DOUBLE_EQ(run.invoice(1005).balanceOwing, 1000);
    EXPECT_EQ(run.journal(), (Strings{"104 D 200.00 Q #41", "120 C 200.00 Q"}));
    EXPECT_LEDGER_BALANCED(run.store());

    const int beeps = run.beeps();
    run.press("&Detail");
    EXPECT_EQ(run.beeps(), beeps);
    auto* display = run.window()->findChild<ui::DisplayWindow*>();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->isVisible());
    EXPECT_EQ(display->windowTitle(), " USD Invoice Receipts/Payments  ");

    const Strings expected = {
        Spaces(17) + "CASH RC'D    CR CARD    PAYMENT    INVOICE     BALANCE  CHECK#",
        "  1005 05-01-26 " + store::FixedWidth("ADAMS/JOHN", 32) + "    1200.00    1000.00",
        " USD 06-01-26  " + Spaces(11) + "     300.00",
        " USD 15-01-26       200.00",
        " USD 05-01-26 " + store::FixedWidth("ALBA TOURS", 23) + "     640.00" + Spaces(28) +
            "   501",
        " FOD 05-01-26 " + store::FixedWidth("AIR CANADA", 23) + "     200.00" + Spaces(28) +
            "   502",
        " ",
        " TOTAL USD" + Spaces(5) + "     200.00     300.00     640.00    1200.00    1000.00",
        " TOTAL FOD" + Spaces(5) + Spaces(22) + "     200.00",
    };
    ASSERT_EQ(display->lineCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < display->lineCount(); ++row) {
        SCOPED_TRACE("line " + std::to_string(row));
        EXPECT_EQ(store::TrimRight(display->lineText(row).toStdString()),
                  store::TrimRight(expected[static_cast<std::size_t>(row)]));
    }
    run.key(Qt::Key_Escape);
    run.settle();
    EXPECT_EQ(run.screen(), run.window());
}

// Commands without an invoice ---------------------------------------------------------------

TEST(ReceiptCommands, ReceiptsWantAClientOnFile) {
    app::testing::ProgramDriver run;
    store::SettingsRecord s;
    s.agencyName = "GLOBE TRAVEL";
    s.yearEndDate = store::DateToDayNumber("31-12-25");
    s.firstStartMark = 365;
    run.writeSettings(s);
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.window()->menuItem(QString::fromLatin1(kReceiptsMenu))->isEnabled());
    run.expectBox("No Records on File!", "Attention", Icon::Warning);
    run.chooseMenu(kReceiptsMenu);
    EXPECT_EQ(run.pendingBoxes(), 0);
}

TEST(ReceiptCommands, RemittanceAndDetailWantAnInvoice) {
    ReceiptsProgram run;
    ASSERT_TRUE(run.start());
    run.expectBox("Select an Invoice!", "Attention", Icon::Warning);
    run.press("&Remittance");
    EXPECT_EQ(run.pendingBoxes(), 0);

    const int beeps = run.beeps();
    run.press("&Detail");
    EXPECT_EQ(run.beeps(), beeps + 1);
    EXPECT_EQ(run.boxes().size(), 1u);
}

}  // namespace
}  // namespace app
