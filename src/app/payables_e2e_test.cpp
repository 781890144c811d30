// Paying suppliers end to end: Accounts Payable Transactions opened from "&Supplier" >
// "&Transactions" and the Payables Register from the "Chec&ks" button, each a short session on
// books written to disk before the program starts, with the payables lines (pyd.dta), the
// supplier totals (pyb.dta), the journal (acd.dta) and the counters (dfl.dta) read back from the
// files afterwards, and the ledger check after every session.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "ledger/testing/ledgercheck.h"
#include "payables/screens/payablesregisterscreen.h"
#include "payables/screens/payablestransactionsscreen.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/recordfile.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;
using Strings = std::vector<std::string>;

constexpr const char* kTransactionsMenu = "&Supplier > &Transactions";
constexpr const char* kChecksButton = "Chec&ks";

// The program on books set up on disk before it starts: the settings with their counters (FOD
// rate 1.25, cheques 500 USD and 700 FOD, journal 40, the 11-inch cheque), the suppliers below
// and any open payables lines a test adds. Today is 15-01-26, before the year end 31-12-26.
class PayablesProgram : public app::testing::ProgramDriver {
  public:
    PayablesProgram() {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.fodRate = 1.25f;
        s.usdChequeNumber = 500;
        s.fodChequeNumber = 700;
        s.journalNumber = 40;
        s.chequeSize11 = "Y";
        writeSettings(s);
        addSupplier(100, "VISA", "T");
        addSupplier(200, "HOTEL DU LAC", "H");
        addSupplier(201, "AIR CANADA", "A");
        addSupplier(202, "EUROTOURS", "T", /*foreign=*/true, "YES");
        addSupplier(300, "SUNSHINE TOURS", "T");
    }

    void addSupplier(std::int16_t no, const std::string& name, const std::string& supplierClass,
                     bool foreign = false, const std::string& commissionTax = "NO ") {
        store::SupplierRecord r;
        r.supplierNo = no;
        r.name = name;
        r.street = "1 MAIN STREET";
        r.city = "DALLAS, TX";
        r.supplierClass = supplierClass;
        r.foreignCurrency = foreign ? "Y" : "N";
        r.commissionTax = commissionTax;
        append("pyb.dta", store::SupplierRecord::kLength, r);
    }

    // An open line owed to a supplier, as the invoice posting leaves it; returns its record
    // number.
    int addOpenLine(std::int16_t supplierNo, double balance, const std::string& reference,
                    std::int32_t invoiceNo) {
        store::PayableRecord r;
        r.entryDate = "05-01-26";
        r.reference = reference;
        r.amount = balance;
        r.balance = balance;
        r.description = "PASSENGER " + reference;
        r.supplierNo = supplierNo;
        r.invoiceNo = invoiceNo;
        r.foreignCurrency = "N";
        r.status = "Y";
        r.agentMark = "N";
        return append("pyd.dta", store::PayableRecord::kLength, r);
    }

    // --- the files as they are on disk ---------------------------------------------------
    int payablesCount() const { return open("pyd.dta", store::PayableRecord::kLength).count(); }
    store::PayableRecord payable(int recordNo) const {
        return read<store::PayableRecord>("pyd.dta", recordNo);
    }
    store::SupplierRecord supplier(std::int16_t no) const {
        const store::RecordFile f = open("pyb.dta", store::SupplierRecord::kLength);
        for (int i = 1; i <= f.count(); ++i) {
            store::SupplierRecord r;
            EXPECT_TRUE(f.readRecord(i, &r).ok());
            if (r.supplierNo == no) return r;
        }
        ADD_FAILURE() << "supplier " << no << " is not in pyb.dta";
        return {};
    }
    // The journal lines, placeholder left out, as "account side amount #journalNo".
    Strings journal() const {
        const store::RecordFile f = open("acd.dta", store::JournalRecord::kLength);
        Strings out;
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

    // --- sessions --------------------------------------------------------------------------
    // Opens Accounts Payable Transactions from the menu, cheques printed on the printouts,
    // runs `session` on it and leaves with "E&xit".
    void transactions(const std::function<void()>& session) {
        onScreen<payables::screens::PayablesTransactionsScreen>(
            [this] { chooseMenu(kTransactionsMenu); }, session);
    }

    // The same for the Payables Register and its "Chec&ks" button.
    void payablesRegister(const std::function<void()>& session) {
        onScreen<payables::screens::PayablesRegisterScreen>([this] { press(kChecksButton); },
                                                            session);
    }

    // Opens a screen of type S by `open`, prints its cheques on the printouts, runs `session`
    // on it and leaves with "E&xit".
    template <class S>
    void onScreen(const std::function<void()>& open, const std::function<void()>& session) {
        bool opened = false;
        onNextDialog([&](QDialog* dialog) {
            auto* screen = qobject_cast<S*>(dialog);
            if (!screen) {
                ADD_FAILURE() << "the command opened " << dialog->windowTitle().toStdString();
                dialog->reject();
                return;
            }
            opened = true;
            screen->setChequeSink(printouts().sink());
            session();
            leaveScreen("E&xit");
        });
        open();
        EXPECT_TRUE(opened);
    }

    // Clicks the line at `row` of a list of the screen, as shown.
    void clickLine(const char* list, int row) {
        const QStringList lines = rows(QString::fromLatin1(list));
        if (row >= lines.size()) {
            ADD_FAILURE() << list << " has no line " << row;
            return;
        }
        choose(QString::fromLatin1(list), lines[row]);
    }

  private:
    store::RecordFile open(const char* name, std::size_t length) const {
        store::RecordFile f;
        EXPECT_TRUE(f.open(file(name), length).ok()) << name;
        return f;
    }
    template <class R>
    R read(const char* name, int recordNo) const {
        R r;
        EXPECT_TRUE(open(name, R::kLength).readRecord(recordNo, &r).ok())
            << name << " record " << recordNo;
        return r;
    }
    template <class R>
    int append(const char* name, std::size_t length, const R& r) {
        store::RecordFile f = open(name, length);
        int recordNo = 0;
        EXPECT_TRUE(f.appendRecord(r, &recordNo).ok()) << name;
        return recordNo;
    }
};

// Accounts Payable Transactions --------------------------------------------------------------

TEST(PayablesTransactions, HoldAndNoCheckForFiveHundredOnAHotel) {
    struct Case {
        const char* option;
        const char* status;
        double totalPaid;
        double supplierBalance;
        Strings journal;
        std::int16_t journalNumber;
    };
    const Case cases[] = {
        {"Hold Check", "Y", 0, 500.00, {"220 C 500.00 #41", "530 D 500.00 #0"}, 41},
        {"No Check",
         "N",
         500.00,
         0,
         {"220 C 500.00 #41", "530 D 500.00 #0", "100 C 500.00 #42", "220 D 500.00 #0"},
         42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        PayablesProgram run;
        const int before = run.payablesCount();
        ASSERT_TRUE(run.start());
        run.transactions([&] {
            run.type("Supplier", "200");
            run.leave();
            EXPECT_EQ(run.text("Account"), "530");
            EXPECT_EQ(run.text("Check#"), "500");
            run.tick(c.option);
            run.type("Total Am't", "500");
            run.type("Reference", "BILL 77");
            run.type("Description", "ROOMS JANUARY");
            run.press("&Post");
            EXPECT_EQ(run.text("Supplier"), "");  // emptied for the next one
        });
        EXPECT_TRUE(run.boxes().empty());
        EXPECT_EQ(run.printouts().count(), 0);

        ASSERT_EQ(run.payablesCount(), before + 1);
        const store::PayableRecord line = run.payable(before + 1);
        EXPECT_EQ(line.status, c.status);
        EXPECT_DOUBLE_EQ(line.amount, 500.00);
        EXPECT_DOUBLE_EQ(line.balance, 500.00);
        EXPECT_EQ(line.entryDate, "15-01-26");
        EXPECT_EQ(line.reference, "BILL 77");
        EXPECT_EQ(line.description, "ROOMS JANUARY");
        EXPECT_EQ(line.supplierNo, 200);
        EXPECT_EQ(line.chequeNo, 500);
        EXPECT_EQ(line.invoiceNo, 1);
        const store::SupplierRecord hotel = run.supplier(200);
        EXPECT_DOUBLE_EQ(hotel.totalPurchases, 500.00);
        EXPECT_DOUBLE_EQ(hotel.totalPaid, c.totalPaid);
        EXPECT_DOUBLE_EQ(hotel.balance, c.supplierBalance);
        EXPECT_EQ(run.journal(), c.journal);
        EXPECT_EQ(run.settingsOnDisk().journalNumber, c.journalNumber);
        EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 500);  // no cheque used
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

TEST(PayablesTransactions, AirlineWithoutATicketReferenceIsRefused) {
    PayablesProgram run;
    const int before = run.payablesCount();
    ASSERT_TRUE(run.start());
    run.transactions([&] {
        run.type("Supplier", "201");
        run.leave();
        EXPECT_EQ(run.text("Account"), "505");
        run.type("Total Am't", "75");
        run.expectBox("Enter A Ticket Reference Number", "Attention", Icon::Warning);
        run.press("&Post");
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.text("Total Am't"), "75");  // kept for the reference to be typed
    });
    EXPECT_EQ(run.payablesCount(), before);
    EXPECT_TRUE(run.journal().empty());
    EXPECT_DOUBLE_EQ(run.supplier(201).totalPurchases, 0);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 40);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(PayablesTransactions, PrintCheckClosesTheLineAndUsesTheCounter) {
    struct Case {
        const char* name;
        const char* amount;
        const char* chequeText;  // "" keeps the counter's number
        std::int16_t chequeNo;
        bool printed;
        std::int16_t counterAfter;
    };
    const Case cases[] = {
        // A cent is paid without a cheque: nothing printed, the counter unused.
        {"one cent", "0.01", "", 500, false, 500},
        // The counter past 32000 starts again at 100.
        {"cheque 32000", "75", "32000", 32000, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayablesProgram run;
        const int before = run.payablesCount();
        ASSERT_TRUE(run.start());
        run.transactions([&] {
            run.type("Supplier", "200");
            run.leave();
            run.tick("Print Check");
            if (*c.chequeText) {
                run.type("Check#", c.chequeText);
                run.leave();
            }
            run.type("Total Am't", c.amount);
            run.type("Reference", "BILL 78");
            if (c.printed) run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::No);
            run.press("&Post");
            EXPECT_EQ(run.pendingBoxes(), 0);
        });

        ASSERT_EQ(run.payablesCount(), before + 1);
        const store::PayableRecord line = run.payable(before + 1);
        EXPECT_EQ(line.status, "T");
        EXPECT_EQ(line.paidMark, "X");
        EXPECT_DOUBLE_EQ(line.balance, 0);
        EXPECT_EQ(line.chequeNo, c.chequeNo);
        EXPECT_DOUBLE_EQ(run.supplier(200).balance, 0);
        EXPECT_EQ(run.journal().size(), 4u);
        EXPECT_EQ(run.settingsOnDisk().journalNumber, 42);
        EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, c.counterAfter);
        ASSERT_EQ(run.printouts().count(), c.printed ? 1 : 0);
        if (c.printed) {
            const store::CaptureSink& cheque = run.printouts().document(0);
            const std::string number = std::string(65, ' ') + " 32000 ";
            EXPECT_EQ(cheque.lineAt(0, 1), number);   // the face
            EXPECT_EQ(cheque.lineAt(0, 21), number);  // the stub
            const std::string item = "      15-01-26 BILL 78         75.00 1 ";
            EXPECT_EQ(cheque.lineAt(0, 24).substr(0, item.size()), item);
        }
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

TEST(PayablesTransactions, ForeignSupplierWithCommissionTax) {
    PayablesProgram run;
    const int before = run.payablesCount();
    ASSERT_TRUE(run.start());
    run.transactions([&] {
        run.type("Supplier", "202");
        run.leave();
        EXPECT_EQ(run.text("Currency").trimmed(), "FOD");
        EXPECT_EQ(run.text("Account"), "540");
        EXPECT_EQ(run.text("Check#"), "700");  // the FOD counter
        run.type("Total Am't", "200");
        run.type("Reference", "TOUR 9");
        run.type("Comm Tax Debit", "14");
        run.press("&Post");
    });
    EXPECT_TRUE(run.boxes().empty());

    ASSERT_EQ(run.payablesCount(), before + 1);
    const store::PayableRecord line = run.payable(before + 1);
    EXPECT_EQ(line.status, "N");
    EXPECT_EQ(line.foreignCurrency, "Y");
    EXPECT_DOUBLE_EQ(line.amount, 200.00);
    EXPECT_DOUBLE_EQ(line.homeAmount, 250.00);
    EXPECT_FLOAT_EQ(line.taxAmount, 14.00f);
    EXPECT_EQ(line.chequeNo, 700);
    // Payables FOD and the exchange variance carry the home value; the expense is net of the
    // converted tax; the tax credit (266) is carried to its totals account (265).
    EXPECT_EQ(run.journal(),
              (Strings{"221 C 200.00 #41", "110 C 50.00 #0", "540 D 232.50 #0", "266 D 17.50 #0",
                       "265 D 17.50 #0", "101 C 200.00 #42", "221 D 200.00 #0"}));
    const store::SupplierRecord tours = run.supplier(202);
    EXPECT_DOUBLE_EQ(tours.totalPurchases, 200.00);
    EXPECT_DOUBLE_EQ(tours.totalPaid, 200.00);
    EXPECT_DOUBLE_EQ(tours.balance, 0);
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 42);
    EXPECT_EQ(run.settingsOnDisk().fodChequeNumber, 700);
    EXPECT_LEDGER_BALANCED(run.store());
}

// Payables Register ---------------------------------------------------------------------------

TEST(PayablesRegister, PrintedChequePaysOneLineInFullAndOneInPart) {
    PayablesProgram run;
    const int full = run.addOpenLine(300, 300.00, "R300", 1001);
    const int part = run.addOpenLine(300, 200.00, "R200", 1002);
    ASSERT_TRUE(run.start());
    run.payablesRegister([&] {
        run.type("Supplier", "300");
        run.leave();
        EXPECT_EQ(run.text("Check #"), "500");
        run.clickLine("Open Items", 0);
        run.clickLine("Open Items", 1);
        run.type("Part Payment", "50");
        run.clickLine("Selected Items", 1);
        EXPECT_EQ(run.text("Total").trimmed(), "350.00");
        EXPECT_EQ(run.text("Items"), "2");
        run.choose("Payment Method", "Print Check");
        run.expectBox("Post Selected Items?", "Attention!", Icon::Question, Answer::Ok);
        run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::No);
        run.press("&Accept");
        EXPECT_EQ(run.pendingBoxes(), 0);
        // The supplier is listed again with what is left of the part-paid line.
        EXPECT_EQ(run.find<QListWidget>("Open Items")->count(), 1);
    });

    EXPECT_EQ(run.payable(full).status, "N");
    EXPECT_DOUBLE_EQ(run.payable(full).balance, 0);
    EXPECT_EQ(run.payable(part).status, "Y");
    EXPECT_DOUBLE_EQ(run.payable(part).balance, 150.00);
    EXPECT_FLOAT_EQ(run.payable(part).partPayment, 0);
    ASSERT_EQ(run.payablesCount(), part + 1);
    const store::PayableRecord payment = run.payable(part + 1);
    EXPECT_EQ(payment.status, "T");
    EXPECT_DOUBLE_EQ(payment.balance, 350.00);
    EXPECT_EQ(payment.chequeNo, 500);
    EXPECT_EQ(payment.reference, "GROUPED");
    EXPECT_EQ(payment.supplierNo, 300);
    EXPECT_DOUBLE_EQ(run.supplier(300).totalPaid, 350.00);
    EXPECT_DOUBLE_EQ(run.supplier(300).balance, -350.00);
    EXPECT_EQ(run.journal(), (Strings{"100 C 350.00 #41", "220 D 350.00 #0"}));
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 501);

    ASSERT_EQ(run.printouts().count(), 1);
    const store::CaptureSink& cheque = run.printouts().document(0);
    for (int stub : {24, 45}) {  // both copies of the stub
        SCOPED_TRACE(stub);
        EXPECT_EQ(cheque.lineAt(0, stub), "      05-01-26 RES# R300" + std::string(11, ' ') +
                                              "300.00 1001  PASSENGER R300        ");
        EXPECT_EQ(cheque.lineAt(0, stub + 1), "      05-01-26 RES# R200" + std::string(12, ' ') +
                                                  "50.00 1002  PASSENGER R200        ");
    }
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(PayablesRegister, NoCheckRunThatNetsToZero) {
    PayablesProgram run;
    const int commission = run.addOpenLine(300, -40.00, "COMM", 1005);
    const int bill = run.addOpenLine(300, 40.00, "BILL", 1006);
    ASSERT_TRUE(run.start());
    run.payablesRegister([&] {
        run.type("Supplier", "300");
        run.leave();
        run.clickLine("Open Items", 0);
        run.clickLine("Open Items", 1);
        EXPECT_EQ(run.text("Payment Method"), "No Check");
        run.expectBox("Post Selected Items?", "Attention!", Icon::Question, Answer::Ok);
        run.press("&Accept");
    });
    EXPECT_EQ(run.pendingBoxes(), 0);

    for (int line : {commission, bill}) {
        EXPECT_EQ(run.payable(line).status, "N") << line;
        EXPECT_DOUBLE_EQ(run.payable(line).balance, 0) << line;
    }
    ASSERT_EQ(run.payablesCount(), bill + 1);
    const store::PayableRecord payment = run.payable(bill + 1);
    EXPECT_DOUBLE_EQ(payment.balance, 0);
    EXPECT_EQ(payment.status, "");
    EXPECT_EQ(payment.chequeNo, 0);
    EXPECT_DOUBLE_EQ(run.supplier(300).totalPaid, 0);
    EXPECT_DOUBLE_EQ(run.supplier(300).balance, 0);
    EXPECT_TRUE(run.journal().empty());
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 41);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 500);
    EXPECT_EQ(run.printouts().count(), 0);
    EXPECT_LEDGER_BALANCED(run.store());
}

TEST(PayablesRegister, VisaMovesThePaymentToTheCardCompany) {
    PayablesProgram run;
    const int line = run.addOpenLine(300, 250.00, "R250", 1007);
    ASSERT_TRUE(run.start());
    run.payablesRegister([&] {
        run.type("Supplier", "300");
        run.leave();
        run.clickLine("Open Items", 0);
        run.choose("Payment Method", "Visa");
        run.expectBox("Post Selected Items?", "Attention!", Icon::Question, Answer::Ok);
        run.press("&Accept");
        // The transfer is an open line of the card company, for its own run.
        run.type("Supplier", "100");
        run.leave();
        EXPECT_EQ(run.find<QListWidget>("Open Items")->count(), 1);
    });
    EXPECT_EQ(run.pendingBoxes(), 0);

    EXPECT_EQ(run.payable(line).status, "N");
    ASSERT_EQ(run.payablesCount(), line + 1);
    const store::PayableRecord transfer = run.payable(line + 1);
    EXPECT_EQ(transfer.supplierNo, 100);
    EXPECT_EQ(transfer.status, "Y");
    EXPECT_DOUBLE_EQ(transfer.balance, 250.00);
    EXPECT_EQ(transfer.description, "SUNSHINE TOURS");
    EXPECT_EQ(transfer.invoiceNo, 1007);
    EXPECT_DOUBLE_EQ(run.supplier(100).totalPurchases, 250.00);
    EXPECT_DOUBLE_EQ(run.supplier(100).balance, 250.00);
    EXPECT_DOUBLE_EQ(run.supplier(300).totalPaid, 250.00);
    EXPECT_TRUE(run.journal().empty());
    EXPECT_EQ(run.settingsOnDisk().journalNumber, 40);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, 500);
    EXPECT_LEDGER_BALANCED(run.store());
}

// A payable posted on Accounts Payable Transactions and a cheque run accepted on the Payables
// Register say in the main window's status line what they did, with the cheque they used.
TEST(PayablesPostings, SayWhatTheyDid) {
    struct Case {
        const char* what;
        void (*post)(PayablesProgram&);
        const char* status;
    };
    const Case cases[] = {
        {"payable with its cheque",
         [](PayablesProgram& run) {
             run.transactions([&] {
                 run.type("Supplier", "200");
                 run.leave();
                 run.tick("Print Check");
                 run.type("Total Am't", "75");
                 run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::No);
                 run.press("&Post");
             });
         },
         "Payable of 75.00 posted, check 500"},
        {"cheque run",
         [](PayablesProgram& run) {
             run.payablesRegister([&] {
                 run.type("Supplier", "300");
                 run.leave();
                 run.clickLine("Open Items", 0);
                 run.choose("Payment Method", "Print Check");
                 run.expectBox("Post Selected Items?", "Attention!", Icon::Question, Answer::Ok);
                 run.expectBox("Reprint?", "Attention!", Icon::Question, Answer::No);
                 run.press("&Accept");
             });
         },
         "Check run of 300.00 posted, check 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PayablesProgram run;
        run.addOpenLine(300, 300.00, "R300", 1001);
        ASSERT_TRUE(run.start());
        c.post(run);
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.window()->statusBar()->currentMessage(), QString::fromLatin1(c.status));
        EXPECT_LEDGER_BALANCED(run.store());
    }
}

// Both lists of the register have column headings, named after their lists.
TEST(PayablesRegister, ListsHaveColumnHeadings) {
    PayablesProgram run;
    ASSERT_TRUE(run.start());
    run.payablesRegister([&] {
        for (const char* name : {"Open Items", "Selected Items"}) {
            SCOPED_TRACE(name);
            auto* heading = run.find<QLabel>(QString::fromLatin1(name) + " Columns");
            ASSERT_NE(heading, nullptr);
            EXPECT_TRUE(heading->isVisible());
            EXPECT_EQ(heading->text().simplified(), "Date Balance Inv # Description Record");
            EXPECT_EQ(run.find<QListWidget>(name)->accessibleDescription(),
                      "Date Balance Inv # Description Record");
        }
    });
}

}  // namespace
}  // namespace app
