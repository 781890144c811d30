// E-mail through the real main window, against a local SMTP server (python3-aiosmtpd) that the
// tests start: the invoice from the Invoice Comments screen, the supplier remittance, the
// client mailing by client type, and the mailing-list files of the Client menu. Every message is
// read back as the server received it and parsed by Python's email package.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <string>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "invoicing/screens/commentsscreen.h"
#include "mail/screens/clientmailingscreen.h"
#include "mail/screens/mailscreens.h"
#include "mail/screens/testing/smtpserver.h"
#include "payables/screens/remittancescreen.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/supplierrecord.h"
#include "travel/screens/itineraryscreen.h"
#include "travel/screens/voucherscreen.h"
#include "ui/mailsender.h"
#include "ui/usersettings.h"

namespace app {
namespace {

using store::Answer;
using store::Icon;

constexpr int kWaitMs = 15000;

store::InvoiceLine Line(std::int16_t supplierNo, float fare, const char* reference) {
    store::InvoiceLine l;
    l.supplierNo = supplierNo;
    l.pax = 1;
    l.unitFare = fare;
    l.unitStdFare = fare;
    l.unitCommission = fare / 10;
    l.reference = reference;
    return l;
}

// The agency SUN & SEA on the server `smtp`; the client 100 "O'HARA <VIP> & CO"; clients of
// type Tour Package (5) and Airline Only (4), one of them without an address; the suppliers
// 104 to 106 and invoice 1001 of three lines with their own ticket numbers.
class MailProgram : public app::testing::ProgramDriver {
  public:
    explicit MailProgram(const QString& smtp) {
        store::SettingsRecord s;
        s.agencyName = "SUN & SEA";
        s.emailAddress = "agency@sunsea.example";
        s.smtpServer = smtp.toStdString();
        s.agencyPhone = "312-555-0147";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        s.classConversionMark = "A";
        s.journalNumber = 40;
        s.invoiceNumber = 1001;
        s.invoiceSize7 = "N";
        s.commissionTaxRate = 0.07f;
        writeSettings(s);
        const struct {
            std::int16_t no;
            const char* name;
            const char* email;
        } suppliers[] = {{104, "ALBA TOURS", "sales@alba.example"},
                         {105, "AIR CANADA", "refunds@aircanada.example"},
                         {106, "SAFE INSURANCE", ""}};
        for (const auto& sp : suppliers) {
            store::SupplierRecord sup;
            sup.supplierNo = sp.no;
            sup.name = sp.name;
            sup.email = sp.email;
            sup.supplierClass = "T";
            sup.foreignCurrency = "N";
            sup.commissionTax = "NO";
            append("pyb.dta", sup);
        }
        const struct {
            std::int16_t no;
            const char* name;
            int type;
            const char* email;
        } clients[] = {
            {100, "O'HARA <VIP> & CO", 0, "ohara@client.example"},
            {101, "ZED TOURS", 5, "zed@tour.example"},
            {102, "BETA TOURS", 5, ""},
            {103, "SKY ONLY", 4, "sky@air.example"},
            {104, "ALPHA TOURS", 5, "alpha@tour.example"},
        };
        for (const auto& cl : clients) {
            store::ClientRecord c;
            c.clientNo = cl.no;
            c.name = cl.name;
            c.clientClass = "I";
            c.clientType = static_cast<std::int16_t>(cl.type);
            c.email = cl.email;
            c.street = "1 MAIN ST";
            append("rcv.dta", c);
        }
        store::InvoiceRecord inv;
        inv.invoiceNo = 1001;
        inv.clientNo = 100;
        inv.invoiceName = "O'HARA <VIP> & CO";
        inv.invoiceDate = "10-01-26";
        inv.dueDate = "10-01-26";
        inv.foreignCurrency = "N";
        inv.passengers[0] = "OHARA/JOHN";
        inv.lines[0] = Line(105, 500, "0141234567");
        inv.lines[1] = Line(104, 800, "TOUR88");
        inv.lines[2] = Line(106, 60, "POL-77");
        inv.invoiceTotal = 1360;
        inv.balanceOwing = 1360;
        append("inv.dta", inv);
    }

    template <class R>
    void append(const char* name, const R& r) {
        store::RecordFile f;
        ASSERT_TRUE(f.open(file(name), R::kLength).ok()) << name;
        ASSERT_TRUE(f.appendRecord(r).ok()) << name;
    }

    QByteArray read(const char* name) const {
        QFile f(QString::fromStdString(file(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "Invoice" for 1001: the comments screen, driven from here on.
    invoicing::screens::CommentsScreen* comments() {
        drive(nullptr);
        activate(window());
        enter("Invoice", "1001");
        press("Invoice");
        for (auto* s : window()->findChildren<invoicing::screens::CommentsScreen*>()) {
            if (s->isVisible()) {
                drive(s);
                return s;
            }
        }
        ADD_FAILURE() << "the comments screen is not open";
        return nullptr;
    }
};

// Presses the button and waits until the link has sent `messages` messages.
bool SendAndWait(MailProgram& run, ui::MailLink* link, const QString& button, int messages = 1) {
    QSignalSpy finished(link, &ui::MailLink::finished);
    run.press(button);
    while (finished.size() < messages) {
        if (!finished.wait(kWaitMs)) return false;
    }
    return true;
}

QString HtmlOf(const QJsonObject& m) {
    return m["parts"].toArray()[0].toObject()["text"].toString();
}

TEST(MailE2e, InvoiceSentFromTheCommentsScreenArrivesAsItsPage) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    MailProgram run(server.address());
    ASSERT_TRUE(run.start());
    auto* screen = run.comments();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(run.text("Email Address"), "ohara@client.example");
    run.type("Comment 1", "PASSPORTS <6 MONTHS> & VISAS");
    ASSERT_TRUE(SendAndWait(run, screen->mailLink(), "&Email"));
    EXPECT_EQ(run.text("Mail Status"), "Mail sent");
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("invoice-comments-email.png")));
    }

    ASSERT_EQ(server.messageCount(), 1);
    const QJsonObject m = server.message(1);
    EXPECT_EQ(m["subject"].toString(), "Invoice Number: 1001");
    EXPECT_EQ(m["fromName"].toString(), "SUN & SEA");
    EXPECT_EQ(m["rcptTos"].toArray()[0].toString(), "ohara@client.example");
    EXPECT_TRUE(m["dateHasZone"].toBool());
    const QString html = HtmlOf(m);
    EXPECT_TRUE(html.startsWith("<html><head><title>Invoice</title></head>"));
    EXPECT_TRUE(html.contains("INVOICE: 1001</font></b><p>"));
    EXPECT_TRUE(html.contains("<b>O&#39;HARA &lt;VIP&gt; &amp; CO&nbsp;"));
    for (const char* ref : {">0141234567<", ">TOUR88<", ">POL-77<"}) {
        EXPECT_TRUE(html.contains(QString::fromLatin1(ref))) << ref;
    }
    EXPECT_TRUE(html.contains("<br>PASSPORTS &lt;6 MONTHS&gt; &amp; VISAS"));
    run.press("C&lose");
}

TEST(MailE2e, ChecksBeforeSendingStopWithTheirMessage) {
    {
        MailProgram run("");
        ASSERT_TRUE(run.start());
        ASSERT_NE(run.comments(), nullptr);
        run.expectBox("No SMTP Address in Default Settings", "", Icon::None);
        run.press("&Email");
        EXPECT_EQ(run.pendingBoxes(), 0);
        EXPECT_EQ(run.text("Mail Status"), "");
        run.press("C&lose");
    }
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    MailProgram run(server.address());
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.comments(), nullptr);
    run.type("Email Address", "0");
    run.expectBox("Enter Client Email Address", "", Icon::None);
    run.press("&Email");
    run.type("Client Name", " ");
    run.expectBox("No Client Name Entered", "", Icon::None);
    run.press("&Email");
    EXPECT_EQ(run.pendingBoxes(), 0);
    EXPECT_EQ(server.messageCount(), 0);
    run.press("C&lose");
}

TEST(MailE2e, ScreenStaysOpenWhileASendRuns) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    MailProgram run(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    ui::UserSettings()->setValue(QString::fromLatin1(mail::screens::kTimeoutSetting), 0.3);
    ASSERT_TRUE(run.start());
    auto* screen = run.comments();
    ASSERT_NE(screen, nullptr);
    QSignalSpy finished(screen->mailLink(), &ui::MailLink::finished);
    run.press("&Email");
    EXPECT_TRUE(screen->mailLink()->busy());
    const int beeps = run.beeps();
    run.press("C&lose");
    EXPECT_TRUE(screen->isVisible());
    run.press("&Email");
    EXPECT_EQ(run.beeps(), beeps + 2);
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(run.text("Mail Status"), "SMTP Timed Out");
    run.press("C&lose");
    EXPECT_FALSE(screen->isVisible());
}

TEST(MailE2e, RemittanceSentToTheSupplier) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    MailProgram run(server.address());
    ASSERT_TRUE(run.start());
    run.enter("Invoice", "1001");
    bool opened = false;
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<payables::screens::RemittanceScreen*>(dialog);
        ASSERT_NE(screen, nullptr);
        opened = true;
        run.expectBox("Select Supplier Details", "Attention", Icon::Warning);
        run.press("&Email");
        run.chooseRow("Suppliers", 1);
        EXPECT_EQ(run.text("Email"), "sales@alba.example");
        run.type("Consultant", "PLEASE PAY BY <FRIDAY>");
        EXPECT_TRUE(SendAndWait(run, screen->mailLink(), "&Email"));
        EXPECT_EQ(run.text("Mail Status"), "Mail sent");
        const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("supplier-remittance-email.png")));
        }
        run.press("E&xit");
    });
    run.press("&Remittance");
    EXPECT_TRUE(opened);
    ASSERT_EQ(server.messageCount(), 1);
    const QJsonObject m = server.message(1);
    EXPECT_EQ(m["subject"].toString(), "Supplier Remittance: 1001");
    EXPECT_EQ(m["rcptTos"].toArray()[0].toString(), "sales@alba.example");
    const QString html = HtmlOf(m);
    EXPECT_TRUE(html.contains(">TOUR88<"));
    EXPECT_FALSE(html.contains(">0141234567<"));
    EXPECT_TRUE(html.contains("PLEASE PAY BY &lt;FRIDAY&gt;"));
}

TEST(MailE2e, ItineraryAndVoucherSent) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    MailProgram run(server.address());
    ASSERT_TRUE(run.start());
    run.enter("Client", "100");
    run.enter("Invoice", "1001");
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<travel::screens::ItineraryScreen*>(dialog);
        ASSERT_NE(screen, nullptr);
        // A new itinerary goes out once it is saved.
        run.expectBox("Save Before Printing", "Attention", Icon::Warning);
        run.press("&Email");
        EXPECT_EQ(server.messageCount(), 0);
        run.enter("Consultant", "MARY <DESK>");
        run.press("Sa&ve");
        EXPECT_TRUE(SendAndWait(run, screen->mailLink(), "&Email"));
        EXPECT_EQ(run.text("Mail Status"), "Mail sent");
        const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("itinerary-email.png")));
        }
        run.leaveScreen("E&xit");
    });
    run.press("Itinerar&y");
    ASSERT_EQ(server.messageCount(), 1);
    QJsonObject m = server.message(1);
    EXPECT_EQ(m["subject"].toString(), "Itinerary: 1001");
    EXPECT_EQ(m["rcptTos"].toArray(), QJsonArray{"ohara@client.example"});
    QString html = HtmlOf(m);
    EXPECT_TRUE(html.contains("ITINERARY: 1001</font></b><p>"));
    EXPECT_TRUE(html.contains("<b>FOR: O&#39;HARA &lt;VIP&gt; &amp; CO"));
    EXPECT_TRUE(html.contains("MARY &lt;DESK&gt;<br>"));
    for (const char* absent :
         {"FLIGHT DETAILS", "CRUISE DETAILS", "TOUR COMPANY", "HOTEL BOOKING", "CAR RENTAL"}) {
        EXPECT_FALSE(html.contains(QString::fromLatin1(absent))) << absent;
    }

    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<travel::screens::VoucherScreen*>(dialog);
        ASSERT_NE(screen, nullptr);
        run.enter("Supplier", "104");
        run.enter("Price", "125.50");
        run.enter("Total", "251");
        run.enter("Pax", "2");
        run.enter("Client", "OHARA/JOHN");
        run.press("&Save");
        ASSERT_TRUE(screen->isSaved());
        run.type("Email Addr.", "desk@alba.example");
        EXPECT_TRUE(SendAndWait(run, screen->mailLink(), "&Email"));
        EXPECT_EQ(run.text("Mail Status"), "Mail sent");
        run.leaveScreen("E&xit");
    });
    run.press("&Voucher");
    ASSERT_EQ(server.messageCount(), 2);
    m = server.message(2);
    EXPECT_EQ(m["subject"].toString(), "Voucher:1");
    EXPECT_EQ(m["rcptTos"].toArray(), QJsonArray{"desk@alba.example"});
    html = HtmlOf(m);
    EXPECT_TRUE(html.contains("SUN &amp; SEA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;SERVICE VOUCHER"));
    EXPECT_TRUE(html.contains(">OHARA/JOHN<"));
    EXPECT_TRUE(html.contains(">125.50<"));
}

TEST(MailE2e, ClientMailingByTypeOneMessageEach) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    MailProgram run(server.address());
    ASSERT_TRUE(run.start());
    const struct {
        const char* type;
        QStringList to;
    } cases[] = {
        {"Tour Package", {"zed@tour.example", "alpha@tour.example"}},
        {"Airline Only", {"sky@air.example"}},
    };
    int seen = 0;
    for (const auto& c : cases) {
        run.onNextDialog([&](QDialog* dialog) {
            auto* screen = qobject_cast<mail::screens::ClientMailingScreen*>(dialog);
            ASSERT_NE(screen, nullptr);
            run.choose("Client Type", c.type);
            EXPECT_FALSE(run.find("Email Address")->isVisible());
            run.type("Subject", "Spring offers");
            // Enter in the message box starts a new line.
            run.type("Message", "Dear client,");
            run.key(Qt::Key_Return);
            run.typeMore(".5 nights at half price");
            run.key(Qt::Key_Return);
            run.typeMore("SUN & SEA");
            EXPECT_TRUE(SendAndWait(run, screen->mailLink(), "&Email", c.to.size()));
            if (c.to.size() > 1) {
                EXPECT_EQ(run.text("Mail Status"),
                          QStringLiteral("Mail sent to %1 of %1 clients").arg(c.to.size()));
                const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
                if (!dir.isEmpty()) {
                    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("client-mailing.png")));
                }
            }
            run.leaveScreen("E&xit");
        });
        run.chooseMenu("&Client  > &Send Email to Client");
        for (const QString& to : c.to) {
            const QJsonObject m = server.message(++seen);
            EXPECT_EQ(m["rcptTos"].toArray(), QJsonArray{to}) << c.type;
            EXPECT_EQ(m["subject"].toString(), "Spring offers");
            const QJsonObject part = m["parts"].toArray()[0].toObject();
            EXPECT_EQ(part["type"].toString(), "text/plain");
            EXPECT_TRUE(part["text"].toString().contains(
                QRegularExpression("Dear client,\r?\n\\.5 nights at half price\r?\nSUN & SEA")))
                << part["text"].toString().toStdString();
        }
    }
    EXPECT_EQ(server.messageCount(), 3);

    // "Individual": the one client typed, by number; without an address the sender refuses.
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<mail::screens::ClientMailingScreen*>(dialog);
        ASSERT_NE(screen, nullptr);
        run.enter("Client", "100");
        EXPECT_EQ(run.text("Email Address"), "ohara@client.example");
        run.type("Subject", "Your trip");
        run.type("Message", "See you soon");
        EXPECT_TRUE(SendAndWait(run, screen->mailLink(), "&Email"));
        EXPECT_EQ(run.text("Mail Status"), "Mail sent");
        run.type("Email Address", "");
        EXPECT_TRUE(SendAndWait(run, screen->mailLink(), "&Email"));
        EXPECT_EQ(run.text("Mail Status"), "Missing Email Address");
        run.leaveScreen("E&xit");
    });
    run.chooseMenu("&Client  > &Send Email to Client");
    EXPECT_EQ(server.messageCount(), 4);
    EXPECT_EQ(server.message(4)["rcptTos"].toArray(), QJsonArray{"ohara@client.example"});
}

TEST(MailE2e, AddressListAndClientTot) {
    MailProgram run("");
    ASSERT_TRUE(run.start());
    run.onNextDialog([&](QDialog*) {
        run.chooseRow("Client Class", 6);  // Tour Package
        run.expectBox("File Tour.txt Created", "Attention", Icon::Warning);
        run.press("Continue");
        EXPECT_EQ(run.text("Total Clients"), "3");
        const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(run.screen()->grab().save(QDir(dir).filePath("address-mailing-list.png")));
        }
        run.leaveScreen("E&xit");
    });
    run.chooseMenu("&Client  > Create Client Data&base File");
    EXPECT_EQ(run.read("Tour.txt"),
              "\"ALPHA TOURS\",\"1 MAIN ST\",,,\r\n\"BETA TOURS\",\"1 MAIN ST\",,,\r\n"
              "\"ZED TOURS\",\"1 MAIN ST\",,,\r\n");

    run.expectBox("Produce Client File?", "Attention", Icon::Question, Answer::Yes);
    run.expectBox("File Completed", "Attention", Icon::Warning);
    run.chooseMenu("&Client  > &Display/Print > &Email File");
    const QByteArray tot = run.read("CLIENT.TOT");
    EXPECT_TRUE(
        tot.contains("\"O'HARA <VIP> & CO\",ohara@client.example\r\n"
                     "\"ZED TOURS\",zed@tour.example\r\n\"BETA TOURS\",\"\"\r\n"))
        << tot.toStdString();
}

}  // namespace
}  // namespace app
