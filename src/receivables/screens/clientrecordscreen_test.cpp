#include "receivables/screens/clientrecordscreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/recordtesting.h"
#include "ui/entrybox.h"

namespace receivables::screens {
namespace {

using store::testing::Books;
using store::testing::DoubleAt;
using store::testing::Int16At;
using store::testing::TextAt;
namespace off = store::client_offsets;

class ClientScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "receivables_screens_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    ClientRecordScreen& open(ClientScreenMode mode, std::int16_t clientNo = 0) {
        if (!books.store) books.open();
        screen = std::make_unique<ClientRecordScreen>(*books.store, mode, clientNo);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return *screen;
    }

    template <class W>
    W* find(const char* name) {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ui::EntryBox* box(const char* name) { return find<ui::EntryBox>(name); }

    // Types into a box key by key, so its filter runs, and leaves it with Tab.
    void type(const char* name, const char* text) {
        ui::EntryBox* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(text));
        QTest::keyClick(b, Qt::Key_Tab);
    }
    void press(const char* caption) {
        QTest::mouseClick(find<QPushButton>(caption), Qt::LeftButton);
    }

    store::Bytes record(int recordNo) {
        store::Bytes all;
        EXPECT_TRUE(store::ReadWholeFile(books.file("rcv.dta"), all).ok());
        const std::size_t from = static_cast<std::size_t>(recordNo - 1) * 299;
        if (all.size() < from + 299) return {};
        return store::Bytes(all.begin() + std::ptrdiff_t(from),
                            all.begin() + std::ptrdiff_t(from + 299));
    }
    store::Bytes file(const char* name) {
        store::Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(books.file(name), b).ok());
        return b;
    }

    // A client written straight to the file with its totals, as postings would leave it.
    void addClient(const char* name, double purchases, double balance) {
        if (!books.store) books.open();
        store::ClientRecord r;
        r.clientNo = static_cast<std::int16_t>(
            store::HighestNumber(*books.store, store::IndexKind::Clients) + 1);
        if (r.clientNo < 100) r.clientNo = 100;
        r.name = name;
        r.clientClass = "I";
        r.totalPurchases = purchases;
        r.balance = balance;
        r.totalPaid = purchases - balance;
        ASSERT_TRUE(
            store::AddIndexedRecord(*books.store, store::IndexKind::Clients, r, r.clientNo, r.name)
                .ok());
    }

    void TearDown() override {
        screen.reset();
        EXPECT_TRUE(books.messages.unexpected().empty());
    }

    Books books;
    std::unique_ptr<ClientRecordScreen> screen;
};

TEST_F(ClientScreenTest, FirstClientTypedAndSavedIs100) {
    ClientRecordScreen& s = open(ClientScreenMode::Add);
    EXPECT_EQ(s.windowTitle(), "Client Record");
    EXPECT_EQ(find<QLabel>("Number")->text(), "No.  100");
    EXPECT_FALSE(find<QWidget>("Client /Agent")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("Profile")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Override Panel")->isVisibleTo(&s));
    EXPECT_FALSE(find<QGroupBox>("Sales Agent Panel")->isVisibleTo(&s));

    type("Name", "ambler tristan");
    type("Street", "1012 adelaide st.");
    type("City", "detroit, mi");
    type("CreditCard /Exp Date", "vis5510");
    type("Exp Date", "12/27");
    type("Email", "Tristan@Example.com");
    press("Save");

    const store::Bytes b = record(1);
    EXPECT_TRUE(TextAt(b, off::kName, 32, "AMBLER TRISTAN"));
    EXPECT_TRUE(TextAt(b, off::kStreet, 25, "1012 ADELAIDE ST."));
    EXPECT_TRUE(TextAt(b, off::kCity, 25, "DETROIT, MI"));
    EXPECT_TRUE(TextAt(b, off::kCardNumber, 20, "VIS5510"));
    EXPECT_TRUE(TextAt(b, off::kCardExpiry, 5, "12/27"));
    EXPECT_TRUE(TextAt(b, off::kEmail, 40, "Tristan@Example.com"));
    EXPECT_TRUE(Int16At(b, off::kClientNo, 100));
    EXPECT_TRUE(TextAt(b, off::kClientClass, 1, "I"));
    EXPECT_EQ(file("rci.dta"), (store::Bytes{1, 0, 100, 0}));
    EXPECT_EQ(file("rcs.dta"), (store::Bytes{1, 0, 'A', 'M', 'B', 'L', 'E'}));

    // The screen is cleared for the next client and shows the number given.
    EXPECT_EQ(box("Name")->text(), "");
    EXPECT_EQ(box("Email")->text(), "");
    EXPECT_EQ(find<QComboBox>("Type")->currentText(), "Individual");
    EXPECT_EQ(find<QLabel>("Number")->text(), "No.  100");

    // A sales agent: the panel shows with the type, a rate above 1 is refused on leaving.
    type("Name", "ambrose agency");
    find<QComboBox>("Type")->setCurrentIndex(kSalesAgentType);
    EXPECT_TRUE(find<QGroupBox>("Sales Agent Panel")->isVisible());
    type("Sales Agent #", "7");
    type("Regular  .##", "1.5");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(box("Regular  .##")->text(), "");
    EXPECT_TRUE(box("Regular  .##")->hasFocus());
    type("Regular  .##", ".35");
    press("Save");
    const store::Bytes agent = record(2);
    EXPECT_TRUE(Int16At(agent, off::kClientNo, 101));
    EXPECT_TRUE(TextAt(agent, off::kClientClass, 1, "S"));
    EXPECT_TRUE(Int16At(agent, off::kClientType, kSalesAgentType));
    EXPECT_TRUE(Int16At(agent, off::kAgentNo, 7));
    EXPECT_TRUE(store::testing::SingleAt(agent, off::kRegularRate, 0.35f));
    EXPECT_EQ(find<QLabel>("Number")->text(), "No.  101");
    EXPECT_TRUE(books.messages.boxes().empty());
}

TEST_F(ClientScreenTest, BalanceOverrideOnTheClientShown) {
    addClient("OWING CLIENT", 100, 100);
    ClientRecordScreen& s = open(ClientScreenMode::Edit, 100);
    EXPECT_EQ(s.shownClientNo(), 100);
    EXPECT_TRUE(find<QWidget>("Override Panel")->isVisible());
    EXPECT_EQ(find<QLabel>("Totals")->text(), "Tot     100.00\nPd            \nBal     100.00");

    type("Name", "typed but not saved");
    type("Override Amount", "40.00");
    books.messages.expect(store::Answer::Yes);
    press("B");
    const store::Bytes b = record(1);
    EXPECT_TRUE(DoubleAt(b, off::kTotalPurchases, 100));
    EXPECT_TRUE(DoubleAt(b, off::kBalance, 40));
    EXPECT_TRUE(DoubleAt(b, off::kTotalPaid, 60));
    EXPECT_TRUE(TextAt(b, off::kName, 32, "OWING CLIENT"));
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Edits Client Balance! Continue?"});
    EXPECT_EQ(box("Override Amount")->text(), "");
    EXPECT_EQ(find<QLabel>("Totals")->text(), "Tot     100.00\nPd       60.00\nBal      40.00");
}

TEST_F(ClientScreenTest, PickByNameAndRenameOneOfTwoSharingFiveLetters) {
    addClient("AMBLER TRISTAN", 0, 0);
    addClient("AMBLEWOOD TOURS", 0, 0.02);
    addClient("BAKER ANN", 0, 0);
    ClientRecordScreen& s = open(ClientScreenMode::Edit);
    QPushButton* profile = find<QPushButton>("Profile");
    ASSERT_TRUE(profile->isEnabled());
    press("Profile");
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Select a Client");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");

    type("Client /Agent", "10");  // one or two digits do nothing
    EXPECT_EQ(s.shownClientNo(), 0);
    type("Client /Agent", "555");
    EXPECT_EQ(books.messages.texts().back(), "Unable To Locate!");
    type("Client /Agent", "amble");
    QListWidget* list = find<QListWidget>("Client /Agent List");
    ASSERT_EQ(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(s.shownClientNo(), 101);
    EXPECT_EQ(box("Name")->text(), "AMBLEWOOD TOURS");
    EXPECT_FALSE(profile->isEnabled());

    type("Name", "zephyr tours");
    find<QCheckBox>("Purge Record")->setChecked(true);  // balance 0.02: no mark
    press("Save");
    EXPECT_FALSE(find<QCheckBox>("Purge Record")->isChecked());
    const store::Bytes b = record(2);
    EXPECT_TRUE(TextAt(b, off::kName, 32, "ZEPHYR TOURS"));
    EXPECT_TRUE(TextAt(b, off::kPurgeMark, 1, " "));
    EXPECT_TRUE(TextAt(record(1), off::kName, 32, "AMBLER TRISTAN"));
    EXPECT_EQ(file("rcs.dta"), (store::Bytes{1,   0,   'A', 'M', 'B', 'L', 'E', 3,   0,   'B', 'A',
                                             'K', 'E', 'R', 2,   0,   'Z', 'E', 'P', 'H', 'Y'}));
    EXPECT_EQ(file("rci.dta"), (store::Bytes{1, 0, 100, 0, 2, 0, 101, 0, 3, 0, 102, 0}));
}

TEST_F(ClientScreenTest, Screenshot) {
    const QByteArray dir = qgetenv("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    addClient("AMBLEWOOD TOURS", 1250, 310.5);
    ClientRecordScreen& s = open(ClientScreenMode::Edit, 100);
    find<QComboBox>("Type")->setCurrentIndex(kSalesAgentType);
    box("Street")->setText(QStringLiteral("1012 ADELAIDE ST."));
    box("City")->setText(QStringLiteral("DETROIT, MI"));
    box("Zip Code")->setText(QStringLiteral("95600"));
    box("Phone/Fax")->setText(QStringLiteral("555-1212"));
    box("Email")->setText(QStringLiteral("desk@amblewood.example"));
    box("Sales Agent #")->setText(QStringLiteral("12"));
    box("Regular  .##")->setText(QStringLiteral(".35"));
    s.resize(s.sizeHint());
    EXPECT_TRUE(s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("client-record.png")));
}

}  // namespace
}  // namespace receivables::screens
