#include "receivables/screens/clientrecordscreen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/recordtesting.h"
#include "store/testing/smallbooks.h"
#include "ui/entrybox.h"
#include "ui/testing/driver.h"

namespace receivables::screens {
namespace {

using store::testing::Books;
using store::testing::DoubleAt;
using store::testing::Int16At;
using store::testing::TextAt;
namespace off = store::client_offsets;

class ClientScreenTest : public ::testing::Test {
  protected:
    ClientRecordScreen& open(ClientScreenMode mode, std::int16_t clientNo = 0) {
        if (!books.store) books.open();
        screen = std::make_unique<ClientRecordScreen>(*books.store, mode, clientNo);
        screen->show();
        driver.drive(screen.get());
        return *screen;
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

    // A client with its totals, as postings would leave it, numbered after the highest.
    void addClient(const char* name, double purchases, double balance) {
        if (!books.store) books.open();
        std::int16_t no = static_cast<std::int16_t>(
            store::HighestNumber(*books.store, store::IndexKind::Clients) + 1);
        if (no < 100) no = 100;
        store::testing::SmallBooks(*books.store).client(no, name, "I", [&](store::ClientRecord& r) {
            r.totalPurchases = purchases;
            r.balance = balance;
            r.totalPaid = purchases - balance;
        });
    }

    void TearDown() override {
        screen.reset();
        EXPECT_TRUE(books.messages.unexpected().empty());
    }

    ui::testing::Driver driver;  // first: it makes the application
    Books books;
    std::unique_ptr<ClientRecordScreen> screen;
};

TEST_F(ClientScreenTest, FirstClientTypedAndSavedIs100) {
    ClientRecordScreen& s = open(ClientScreenMode::Add);
    EXPECT_EQ(s.windowTitle(), "Client Record");
    EXPECT_EQ(driver.text("Number"), "No.  100");
    EXPECT_FALSE(driver.control<QWidget>("Client /Agent")->isEnabled());
    EXPECT_FALSE(driver.control<QPushButton>("Profile")->isEnabled());
    EXPECT_FALSE(screen->findChild<QWidget*>("Override Panel")->isVisibleTo(&s));
    EXPECT_FALSE(screen->findChild<QGroupBox*>("Sales Agent Panel")->isVisibleTo(&s));

    driver.enter("Name", "ambler tristan");
    driver.enter("Street", "1012 adelaide st.");
    driver.enter("City", "detroit, mi");
    driver.enter("CreditCard /Exp Date", "vis5510");
    driver.enter("Exp Date", "12/27");
    driver.enter("Email", "Tristan@Example.com");
    driver.press("Save");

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
    EXPECT_EQ(driver.text("Name"), "");
    EXPECT_EQ(driver.text("Email"), "");
    EXPECT_EQ(driver.text("Type"), "Individual");
    EXPECT_EQ(driver.text("Number"), "No.  100  (saved)");

    // A sales agent: the panel shows with the type, a rate above 1 is refused on leaving.
    driver.enter("Name", "ambrose agency");
    driver.chooseRow("Type", kSalesAgentType);
    EXPECT_TRUE(screen->findChild<QGroupBox*>("Sales Agent Panel")->isVisible());
    driver.enter("Sales Agent #", "7");
    driver.enter("Regular  .##", "1.5");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(driver.text("Regular  .##"), "");
    EXPECT_EQ(driver.focused(), "Regular  .##");
    driver.enter("Regular  .##", ".35");
    driver.press("Save");
    const store::Bytes agent = record(2);
    EXPECT_TRUE(Int16At(agent, off::kClientNo, 101));
    EXPECT_TRUE(TextAt(agent, off::kClientClass, 1, "S"));
    EXPECT_TRUE(Int16At(agent, off::kClientType, kSalesAgentType));
    EXPECT_TRUE(Int16At(agent, off::kAgentNo, 7));
    EXPECT_TRUE(store::testing::SingleAt(agent, off::kRegularRate, 0.35f));
    EXPECT_EQ(driver.text("Number"), "No.  101  (saved)");
    EXPECT_TRUE(books.messages.boxes().empty());
}

TEST_F(ClientScreenTest, BalanceOverrideOnTheClientShown) {
    addClient("OWING CLIENT", 100, 100);
    ClientRecordScreen& s = open(ClientScreenMode::Edit, 100);
    EXPECT_EQ(s.shownClientNo(), 100);
    EXPECT_TRUE(screen->findChild<QWidget*>("Override Panel")->isVisible());
    EXPECT_EQ(driver.text("Totals"), "Tot     100.00\nPd            \nBal     100.00");

    driver.enter("Name", "typed but not saved");
    driver.enter("Override Amount", "40.00");
    books.messages.expect(store::Answer::Yes);
    driver.press("B");
    const store::Bytes b = record(1);
    EXPECT_TRUE(DoubleAt(b, off::kTotalPurchases, 100));
    EXPECT_TRUE(DoubleAt(b, off::kBalance, 40));
    EXPECT_TRUE(DoubleAt(b, off::kTotalPaid, 60));
    EXPECT_TRUE(TextAt(b, off::kName, 32, "OWING CLIENT"));
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Edits Client Balance! Continue?"});
    EXPECT_EQ(driver.text("Override Amount"), "");
    EXPECT_EQ(driver.text("Totals"), "Tot     100.00\nPd       60.00\nBal      40.00");
}

TEST_F(ClientScreenTest, PickByNameAndRenameOneOfTwoSharingFiveLetters) {
    addClient("AMBLER TRISTAN", 0, 0);
    addClient("AMBLEWOOD TOURS", 0, 0.02);
    addClient("BAKER ANN", 0, 0);
    ClientRecordScreen& s = open(ClientScreenMode::Edit);
    QPushButton* profile = driver.control<QPushButton>("Profile");
    ASSERT_TRUE(profile->isEnabled());
    driver.press("Profile");
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Select a Client");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");

    driver.enter("Client /Agent", "10");  // one or two digits do nothing
    EXPECT_EQ(s.shownClientNo(), 0);
    driver.enter("Client /Agent", "555");
    EXPECT_EQ(books.messages.texts().back(), "Unable To Locate!");
    driver.enter("Client /Agent", "amble");
    ASSERT_EQ(driver.rows("Client /Agent List").size(), 2);
    driver.chooseRow("Client /Agent List", 1);
    EXPECT_EQ(s.shownClientNo(), 101);
    EXPECT_EQ(driver.text("Name"), "AMBLEWOOD TOURS");
    EXPECT_FALSE(profile->isEnabled());

    driver.enter("Name", "zephyr tours");
    driver.tick("Purge Record");  // balance 0.02: no mark
    driver.press("Save");
    EXPECT_FALSE(driver.control<QCheckBox>("Purge Record")->isChecked());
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
    driver.chooseRow("Type", kSalesAgentType);
    driver.control<ui::EntryBox>("Street")->setText(QStringLiteral("1012 ADELAIDE ST."));
    driver.control<ui::EntryBox>("City")->setText(QStringLiteral("DETROIT, MI"));
    driver.control<ui::EntryBox>("Zip Code")->setText(QStringLiteral("95600"));
    driver.control<ui::EntryBox>("Phone/Fax")->setText(QStringLiteral("555-1212"));
    driver.control<ui::EntryBox>("Email")->setText(QStringLiteral("desk@amblewood.example"));
    driver.control<ui::EntryBox>("Sales Agent #")->setText(QStringLiteral("12"));
    driver.control<ui::EntryBox>("Regular  .##")->setText(QStringLiteral(".35"));
    s.resize(s.sizeHint());
    EXPECT_TRUE(s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("client-record.png")));
}

}  // namespace
}  // namespace receivables::screens
