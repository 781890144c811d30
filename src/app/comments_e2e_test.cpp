// The Invoice Comments screen through the real main window: opened with "Invoice" for the invoice
// in the "Invoice" box, its boxes filled from the stock comments (srv.dta) or typed, the invoice
// printed from it, and on closing the comment codes read back from the invoice record (inv.dta).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "invoicing/screens/commentsscreen.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/servicelistrecord.h"
#include "store/records/supplierrecord.h"
#include "ui/screen.h"

namespace app {
namespace {

using invoicing::screens::CommentsScreen;
using store::Answer;
using store::Icon;

std::string Stock(int position) { return "STOCK COMMENT " + std::to_string(position); }

// Books with 24 stock comments ("STOCK COMMENT 1" ...), the client 100 with an e-mail address,
// suppliers 104 and 105, invoice 1001 (box 4 stored with comment 7) and invoice 1002; the
// default consultant is MARY; invoices print on the 11-inch form.
class CommentsProgram : public app::testing::ProgramDriver {
  public:
    CommentsProgram() {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.classConversionMark = "A";
        s.fodRate = 1.4f;
        s.journalNumber = 40;
        s.invoiceNumber = 1000;
        s.nextTicketNumber = "1234567890";
        s.invoiceSize7 = "N";
        s.logoAddress = "MARY";
        writeSettings(s);
        store::ServiceListRecord list;
        for (int p = 1; p <= 24; ++p) list.comments[static_cast<std::size_t>(p - 1)] = Stock(p);
        write("srv.dta", list);
        store::SupplierRecord sup;
        sup.supplierNo = 104;
        sup.name = "ALBA TOURS";
        sup.supplierClass = "T";
        sup.foreignCurrency = "N";
        sup.commissionTax = "NO";
        append("pyb.dta", sup);
        store::ClientRecord c;
        c.clientNo = 100;
        c.name = "AMBLER TRISTAN";
        c.clientClass = "I";
        c.email = "tristan@example.org";
        append("rcv.dta", c);
        for (std::int32_t no : {1001, 1002}) {
            store::InvoiceRecord inv;
            inv.invoiceNo = no;
            inv.clientNo = 100;
            inv.invoiceName = "AMBLER TRISTAN";
            inv.invoiceDate = "10-01-26";
            inv.foreignCurrency = "N";
            inv.lines[0].supplierNo = 104;
            inv.lines[0].pax = 1;
            inv.lines[0].unitFare = 450;
            inv.lines[0].unitStdFare = 450;
            inv.invoiceTotal = 450;
            inv.balanceOwing = 450;
            if (no == 1001) inv.commentCodes = 70000;  // box 4: comment 7
            append("inv.dta", inv);
        }
    }

    template <class R>
    void append(const char* name, const R& r) {
        store::RecordFile f;
        ASSERT_TRUE(f.open(file(name), R::kLength).ok()) << name;
        ASSERT_TRUE(f.appendRecord(r).ok()) << name;
    }
    template <class R>
    void write(const char* name, const R& r) {
        store::RecordFile f;
        ASSERT_TRUE(f.open(file(name), R::kLength).ok()) << name;
        ASSERT_TRUE(f.writeRecord(1, r).ok()) << name;
    }

    store::InvoiceRecord invoice(std::int32_t no) {
        return recordWith<store::InvoiceRecord>("inv.dta", &store::InvoiceRecord::invoiceNo, no);
    }

    // The invoice typed into the main window's "Invoice" box, then "Invoice": the comments
    // screen, driven from here on.
    CommentsScreen* open(const char* invoiceNo) {
        drive(nullptr);
        activate(window());
        enter("Invoice", invoiceNo);
        press("Invoice");
        return shown();
    }
    // The comments screen `open` brought up, driven from here on.
    CommentsScreen* shownAfter(const std::function<void()>& open) {
        open();
        return shown();
    }
    CommentsScreen* shown() {
        CommentsScreen* screen = nullptr;
        for (CommentsScreen* s : window()->findChildren<CommentsScreen*>()) {
            if (s->isVisible()) screen = s;
        }
        if (!screen) {
            ADD_FAILURE() << "the comments screen is not open";
            return nullptr;
        }
        screen->setSinkFactory(printouts().factory());
        drive(screen);
        return screen;
    }
    // Copies the list's entry in `row` into a comment box with a click and leaves the box.
    void fromList(int row, const char* box) {
        chooseRow("Stock Comments", row);
        QTest::mouseClick(control(box), Qt::LeftButton);
        leave();
    }
    // Types into the comment list's box, replacing what it shows.
    void typeInList(const QString& typed) {
        type("Stock Comments", "");
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        typeMore(typed);
    }
    void close() {
        press("C&lose");
        settle();
    }
    QString box(int n) { return text(QStringLiteral("Comment %1").arg(n)); }
};

// The codes of the boxes filled from the list (box 1 from the third entry, box 2 from the fifth)
// or typed as a stock comment's text (box 3, comment 12) go into the invoice; reopened, the boxes
// show those comments again. A box that came back from a stored code and is emptied keeps it.
TEST(InvoiceComments, CodesStoredIntoTheInvoiceAndShownAgain) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.open("1002"), nullptr);
    EXPECT_EQ(run.text("Client Name"), "AMBLER TRISTAN");
    EXPECT_EQ(run.text("Email Address"), "tristan@example.org");
    EXPECT_EQ(run.text("Consultant"), "MARY");
    EXPECT_TRUE(run.control("Email")->isEnabled());
    EXPECT_EQ(run.control<QComboBox>("Stock Comments")->count(), 24);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(run.box(n), "") << n;

    run.fromList(2, "Comment 1");
    run.fromList(4, "Comment 2");
    EXPECT_EQ(run.box(1), QString::fromStdString(Stock(3)));
    run.enter("Comment 3", "stock comment 12");  // typed in capitals
    run.enter("Comment 5", "SEE YOU SOON");      // no stock comment: no code
    run.close();
    store::InvoiceRecord inv = run.invoice(1002);
    EXPECT_EQ(inv.commentNo, 3);
    EXPECT_EQ(inv.commentCodes, 512000000);  // 05 12 00 00 00
    EXPECT_EQ(run.invoice(1001).commentCodes, 70000);

    ASSERT_NE(run.open("1002"), nullptr);
    EXPECT_EQ(run.box(1), QString::fromStdString(Stock(3)));
    EXPECT_EQ(run.box(2), QString::fromStdString(Stock(5)));
    EXPECT_EQ(run.box(3), QString::fromStdString(Stock(12)));
    EXPECT_EQ(run.box(5), "");  // a typed comment does not come back
    run.close();

    // Invoice 1001: box 4 shows comment 7; emptied, its code stays.
    ASSERT_NE(run.open("1001"), nullptr);
    EXPECT_EQ(run.box(4), QString::fromStdString(Stock(7)));
    run.enter("Comment 4", "");
    run.close();
    EXPECT_EQ(run.invoice(1001).commentCodes, 70000);
    ASSERT_NE(run.open("1001"), nullptr);
    EXPECT_EQ(run.box(4), QString::fromStdString(Stock(7)));
    run.close();
}

// While the screen is open the main window moves on to invoice 1001: closing stores the codes
// into invoice 1002, for which the screen was opened. Box 2 holds comment 22, whose code does not
// fit the stored number: it is left out, box 3's code is kept, and nothing wraps.
TEST(InvoiceComments, StoredIntoTheInvoiceOpenedForEvenWhenTheWindowMovedOn) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.open("1002"), nullptr);
    run.fromList(21, "Comment 2");  // STOCK COMMENT 22
    run.fromList(4, "Comment 3");   // STOCK COMMENT 5

    run.drive(nullptr);
    run.activate(run.window());
    run.enter("Invoice", "1001");
    run.drive(run.window()->findChild<CommentsScreen*>());
    run.close();

    EXPECT_EQ(run.invoice(1002).commentCodes, 5000000);  // 00 05 00 00 00
    EXPECT_EQ(run.invoice(1001).commentCodes, 70000);    // untouched
    ASSERT_NE(run.open("1002"), nullptr);
    EXPECT_EQ(run.box(2), "");
    EXPECT_EQ(run.box(3), QString::fromStdString(Stock(5)));

    // "Invoice" for another invoice closes the open screen, which stores its codes first.
    run.fromList(0, "Comment 6");
    CommentsScreen* second = run.open("1001");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->invoiceNo(), 1001);
    run.settle();
    EXPECT_EQ(run.window()->findChildren<CommentsScreen*>().size(), 1);
    EXPECT_EQ(run.invoice(1002).commentCodes, 5000001);
    run.close();
}

// "Add" puts a comment at the end of srv.dta's list, "Del" takes one out; the codes of the open
// boxes follow their comments to their new positions.
TEST(InvoiceComments, AddAndDelKeepTheBoxesOnTheirComments) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.open("1002"), nullptr);
    run.fromList(4, "Comment 2");  // STOCK COMMENT 5
    const int beeps = run.beeps();
    run.typeInList("  ");
    run.press("Add");  // an empty text only beeps
    EXPECT_EQ(run.beeps(), beeps + 1);
    run.typeInList("final payment due 60 days before");
    run.press("Add");
    auto* list = run.control<QComboBox>("Stock Comments");
    ASSERT_EQ(list->count(), 25);
    EXPECT_EQ(list->itemText(24), "FINAL PAYMENT DUE 60 DAYS BEFORE");
    EXPECT_EQ(list->currentText(), "");

    run.chooseRow("Stock Comments", 2);  // STOCK COMMENT 3
    run.press("Del");
    EXPECT_EQ(list->count(), 24);
    run.close();

    const auto srv = run.records<store::ServiceListRecord>("srv.dta");
    ASSERT_EQ(srv.size(), 1u);
    EXPECT_EQ(store::Trim(srv[0].comments[2]), Stock(4));
    EXPECT_EQ(store::Trim(srv[0].comments[23]), "FINAL PAYMENT DUE 60 DAYS BEFORE");
    EXPECT_EQ(run.invoice(1002).commentCodes, 400000000);  // comment 5 now stands at 4
    ASSERT_NE(run.open("1002"), nullptr);
    EXPECT_EQ(run.box(2), QString::fromStdString(Stock(5)));
    run.close();
}

// "&Print" prints the invoice the screen was opened for with the boxes and the consultant as they
// stand; the screen stays open.
TEST(InvoiceComments, PrintedFromTheScreen) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.open("1002"), nullptr);
    run.fromList(0, "Comment 1");
    run.enter("Comment 2", "ENJOY LISBON");
    run.enter("Consultant", "PAT");
    run.press("&Print");
    ASSERT_EQ(run.printouts().count(), 1);
    const store::CaptureSink& doc = run.printouts().document(0);
    EXPECT_EQ(doc.pageHeight(), 60);
    EXPECT_EQ(doc.lineAt(0, 8).substr(0, 40), "   " + store::FixedWidth("AMBLER TRISTAN", 37));
    EXPECT_EQ(doc.lineAt(0, 14), "   CONSULTANT: PAT");
    EXPECT_EQ(doc.lineAt(0, 27).substr(0, 13), "   ALBA TOURS");
    // one line, no fee, tax, discount or payments: the balance at 37, comments from 41
    EXPECT_EQ(doc.lineAt(0, 41), "   " + Stock(1));
    EXPECT_EQ(doc.lineAt(0, 42), "   ENJOY LISBON");
    EXPECT_TRUE(run.window()->findChild<CommentsScreen*>()->isVisible());

    run.store().settings.invoiceSize7 = "Y";
    run.press("&Print");
    ASSERT_EQ(run.printouts().count(), 2);
    EXPECT_EQ(run.printouts().document(1).pageHeight(), 42);
    run.store().settings.invoiceSize7 = "";
    run.press("&Print");
    EXPECT_EQ(run.printouts().count(), 2);
    run.close();
}

// "E&xit" while the screen is open: its codes are stored before the files close.
TEST(InvoiceComments, StoredAtExit) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.open("1002"), nullptr);
    run.fromList(4, "Comment 2");
    run.drive(nullptr);
    run.expectBox(kQuitQuestion, "", Icon::Question, Answer::Yes);
    run.chooseMenu("E&xit");
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.invoice(1002).commentCodes, 500000000);
    EXPECT_EQ(run.boxes().size(), 1u);  // the question alone
}

// A store that fails when the screen closes says why and keeps the screen open with its boxes;
// closed again, the codes are stored.
TEST(InvoiceComments, AFailedStoreKeepsTheScreenOpen) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    CommentsScreen* screen = run.open("1002");
    ASSERT_NE(screen, nullptr);
    run.fromList(4, "Comment 2");
    store::FaultPlan plan;
    plan.failAt = 3;
    plan.failErrno = ENOSPC;
    run.store().setFaults(&plan);
    run.expectBox(
        "Could not save the log orvel.log: No space left on device. The comments were not stored.",
        "Attention", Icon::Warning);
    run.press("C&lose");
    EXPECT_EQ(run.pendingBoxes(), 0);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(run.invoice(1002).commentCodes, 0);
    run.store().setFaults(nullptr);
    EXPECT_EQ(run.box(2), QString::fromStdString(Stock(5)));
    run.close();
    EXPECT_EQ(run.invoice(1002).commentCodes, 500000000);
}

// Every control that takes the focus has a name of its own; Escape closes (and stores).
TEST(InvoiceComments, ControlsNamedOnceAndEscapeCloses) {
    CommentsProgram run;
    ASSERT_TRUE(run.start());
    CommentsScreen* screen = run.open("1002");
    ASSERT_NE(screen, nullptr);
    QSet<QString> names;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisible()) continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
        const QString name = w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->metaObject()->className();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    for (const char* name : {"Stock Comments", "Add", "Del", "Comment 1", "Comment 6", "Consultant",
                             "Client Name", "Email Address", "Print", "Close"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    }
    // Insert in a box copies the list's entry, as a click does.
    run.chooseRow("Stock Comments", 1);
    run.control("Comment 6")->setFocus();
    run.key(Qt::Key_Insert);
    run.key(Qt::Key_Escape);
    run.settle();
    EXPECT_FALSE(run.window()->findChild<CommentsScreen*>());
    EXPECT_EQ(run.invoice(1002).commentCodes, 2);
}

// A two-line invoice typed and saved on the main window (the air line sold below its published
// fare and paid in part by card, a cheque of 200, a balance owing), then "Invoice" and "&Print":
// the printed figures are the saved invoice's, TOTAL COST its total, BALANCE OWING its balance.
TEST(InvoiceComments, ATypedInvoicePrintedRightAfterItsSave) {
    CommentsProgram run;
    store::SupplierRecord air;
    air.supplierNo = 105;
    air.name = "AMERICAN AIRLINES";
    air.supplierClass = "A";
    air.foreignCurrency = "N";
    air.commissionTax = "NO";
    run.append("pyb.dta", air);
    ASSERT_TRUE(run.start());
    run.press("&New Invoice");
    run.enter("Client", "100");
    const auto line = [&](const char* supplier, const char* cost, const char* tax2,
                          const char* card, const char* fare, const char* stdFare,
                          const char* ref) {
        run.enter("Supplier", supplier);
        run.enter("Pax", "2");
        run.enter("Unit Base Cost", cost);
        run.enter("Unit Tax1", "20");
        run.enter("Unit Tax2", tax2);
        if (*card) run.enter("Unit CrCard", card);
        run.enter("Unit Commission", ".1");
        run.enter("Unit Base Fare", fare);
        run.enter("Unit Std Fare", stdFare);
        run.enter("Ticket/Ref", ref);
    };
    line("105", "400", "10", "300", "450", "500", "0141234567");
    run.enter("Credit Card No.", "4500123412341234");
    QTest::mouseClick(run.control("Next Detail"), Qt::LeftButton);
    line("104", "700", "15", "", "800", "800", "TOUR88");
    run.choose("Payment Method", "CHEQUE");
    run.enter("TOTAL CASH", "200");
    run.enter("Check No.", "555");
    run.expectBox("Save Current Invoice?", "Attention!", Icon::Question, Answer::Ok);
    run.press(" &Save ");
    ASSERT_EQ(run.pendingBoxes(), 0);
    const store::InvoiceRecord saved = run.invoice(1000);
    ASSERT_EQ(saved.invoiceNo, 1000);

    ASSERT_NE(run.shownAfter([&] { run.press("Invoice"); }), nullptr);
    run.press("&Print");
    ASSERT_EQ(run.printouts().count(), 1);
    const store::CaptureSink& doc = run.printouts().document(0);
    const auto amount = [&](int position) { return doc.lineAt(0, position).substr(64, 9); };
    EXPECT_EQ(doc.lineAt(0, 8).substr(57), "INVOICE:  1000");
    EXPECT_EQ(doc.lineAt(0, 27).substr(0, 42),
              "   " + store::FixedWidth("AMERICAN AIRLINES", 28) + " 0141234567");
    EXPECT_EQ(doc.lineAt(0, 27).substr(42), "   2   500.00    30.00  1060.00");
    EXPECT_EQ(doc.lineAt(0, 28).substr(42), "   2   800.00    35.00  1670.00");
    EXPECT_EQ(amount(30), "  2730.00");                                 // TOTAL
    EXPECT_EQ(doc.lineAt(0, 32), "   INCLUDES TAX OF  50.00");          // 2 x 10 + 2 x 15
    EXPECT_EQ(doc.lineAt(0, 33), "   DISCOUNT   100.00");               // 2 x (500 - 450)
    EXPECT_EQ(amount(34), store::FormatAmount(saved.invoiceTotal, 9));  // TOTAL COST
    EXPECT_EQ(amount(34), "  2630.00");
    EXPECT_EQ(amount(36), store::FormatAmount(saved.amountPaid, 9));  // LESS PAYMENTS
    EXPECT_EQ(doc.lineAt(0, 37), "   PAID BY CHEQUE:    200.00");
    EXPECT_EQ(doc.lineAt(0, 38), "   CREDIT CARD:     600.00 4500----1234 ");
    EXPECT_EQ(amount(40), store::FormatAmount(saved.balanceOwing, 9));  // BALANCE OWING
    EXPECT_EQ(amount(40), "  1830.00");
    run.close();
}

// Writes docs/screens/invoice-comments.png when ORVEL_SCREENSHOTS names a directory.
TEST(Screenshots, InvoiceComments) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    CommentsProgram run;
    store::ServiceListRecord list;
    const char* comments[] = {"THANK YOU FOR TRAVELLING WITH GLOBE TRAVEL",
                              "PASSPORTS MUST BE VALID SIX MONTHS AFTER RETURN",
                              "FINAL PAYMENT DUE 60 DAYS BEFORE DEPARTURE",
                              "TRAVEL INSURANCE DECLINED BY CLIENT",
                              "FARES ARE NON-REFUNDABLE",
                              "CHECK IN 3 HOURS BEFORE INTERNATIONAL FLIGHTS",
                              "SEAT REQUESTS ARE NOT GUARANTEED"};
    for (std::size_t i = 0; i < std::size(comments); ++i) list.comments[i] = comments[i];
    run.write("srv.dta", list);
    ASSERT_TRUE(run.start());
    CommentsScreen* screen = run.open("1002");
    ASSERT_NE(screen, nullptr);
    run.fromList(0, "Comment 1");
    run.fromList(1, "Comment 2");
    run.enter("Comment 3", "ENJOY YOUR TRIP TO LISBON");
    run.chooseRow("Stock Comments", 2);
    run.settle();
    EXPECT_TRUE(screen->grab().save(dir + "/invoice-comments.png"));
    run.close();
}

}  // namespace
}  // namespace app
