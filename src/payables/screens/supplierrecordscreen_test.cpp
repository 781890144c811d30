#include "payables/screens/supplierrecordscreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/recordtesting.h"
#include "ui/entrybox.h"
#include "ui/testing/driver.h"

namespace payables::screens {
namespace {

using store::testing::Books;
using store::testing::TextAt;
namespace off = store::supplier_offsets;

class SupplierScreenTest : public ::testing::Test {
  protected:
    SupplierRecordScreen& open(SupplierScreenMode mode, std::int16_t supplierNo = 0) {
        if (!books.store) books.open();  // starter suppliers 100 to 105
        screen = std::make_unique<SupplierRecordScreen>(*books.store, mode, supplierNo);
        screen->show();
        driver.drive(screen.get());
        return *screen;
    }

    store::Bytes record(int recordNo) {
        store::Bytes all;
        EXPECT_TRUE(store::ReadWholeFile(books.file("pyb.dta"), all).ok());
        const std::size_t from = static_cast<std::size_t>(recordNo - 1) * 286;
        if (all.size() < from + 286) return {};
        return store::Bytes(all.begin() + std::ptrdiff_t(from),
                            all.begin() + std::ptrdiff_t(from + 286));
    }

    void TearDown() override {
        screen.reset();
        EXPECT_TRUE(books.messages.unexpected().empty());
    }

    ui::testing::Driver driver;  // first: it makes the application
    Books books;
    std::unique_ptr<SupplierRecordScreen> screen;
};

TEST_F(SupplierScreenTest, NewSupplierTypedAndSaved) {
    SupplierRecordScreen& s = open(SupplierScreenMode::Add);
    EXPECT_EQ(s.windowTitle(), "Supplier Records");
    EXPECT_EQ(driver.text("Number"), "No.  106");
    EXPECT_FALSE(driver.control<QWidget>("Supplier")->isEnabled());
    EXPECT_FALSE(screen->findChild<QWidget*>("Override Panel")->isVisibleTo(&s));
    EXPECT_EQ(driver.text("Currency"), " USD ");
    EXPECT_EQ(driver.text("Comm Tax"), " NO ");
    EXPECT_EQ(driver.control<QComboBox>("Type")->currentIndex(), -1);

    driver.enter("Name", "sunwing tours");
    driver.enter("Email", "Desk@Sunwing.Example");
    driver.enter("Comm .##", "0.995");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(driver.text("Comm .##"), "");
    EXPECT_EQ(driver.focused(), "Comm .##");
    driver.enter("Comm .##", "0.99");
    EXPECT_EQ(books.messages.beeps(), 1);
    driver.press("Save");

    const store::Bytes b = record(7);
    EXPECT_TRUE(TextAt(b, off::kName, 32, "SUNWING TOURS"));
    EXPECT_TRUE(store::testing::Int16At(b, off::kSupplierNo, 106));
    EXPECT_TRUE(TextAt(b, off::kSupplierClass, 1, "M"));
    EXPECT_TRUE(TextAt(b, off::kForeignCurrency, 1, "N"));
    EXPECT_TRUE(TextAt(b, off::kCommissionTax, 3, "NO "));
    EXPECT_TRUE(store::testing::SingleAt(b, off::kCommissionRate, 0.99f));
    EXPECT_TRUE(TextAt(b, off::kEmail, 40, "Desk@Sunwing.Example"));
    store::SupplierRecord found;
    EXPECT_TRUE(store::FindSupplier(*books.store, 106, &found));
    EXPECT_EQ(store::SupplierPickList(*books.store, "SUNWI").size(), 1u);
    EXPECT_EQ(driver.text("Name"), "");
    EXPECT_EQ(driver.text("Number"), "No.  106  (saved)");
    EXPECT_TRUE(books.messages.boxes().empty());
}

TEST_F(SupplierScreenTest, PasteOfAShortTextFillsOnlyTheName) {
    open(SupplierScreenMode::Add);
    driver.enter("Street", "old street");
    QApplication::clipboard()->setText(QStringLiteral("a,b"));
    driver.press("Paste");
    EXPECT_EQ(driver.text("Name"), "A");
    EXPECT_EQ(driver.text("Street"), "OLD STREET");
    EXPECT_EQ(driver.text("City"), "");
    driver.press("Save");
    const store::Bytes b = record(7);
    EXPECT_TRUE(TextAt(b, off::kName, 32, "A"));
    EXPECT_TRUE(TextAt(b, off::kStreet, 25, "OLD STREET"));
    EXPECT_TRUE(TextAt(b, off::kCity, 25, ""));
}

TEST_F(SupplierScreenTest, CopyThenPasteReproducesTheAddress) {
    open(SupplierScreenMode::Edit, 104);
    EXPECT_EQ(driver.text("Name"), "ALBA TOURS");
    driver.enter("Street 2", "suite 9");
    driver.enter("Phone 2", "555-1213");
    driver.enter("Bus#:", "gst 123");
    driver.enter("Email", "Info@Alba.Example");
    driver.press("Copy");
    EXPECT_EQ(QApplication::clipboard()->text(),
              "ALBA TOURS,12345.,SUITE 9, DALLAS, TX,95560,555-1212,555-1213,GST 123,"
              "Info@Alba.Example,");

    // A city with a comma moves the later fields along on the way back; one without does not.
    driver.enter("City", "dallas tx");
    driver.press("Copy");
    for (const char* name : {"Name", "Street", "Street 2", "City", "Zip Code", "Phones", "Phone 2",
                             "Bus#:", "Email"}) {
        driver.control<ui::EntryBox>(name)->clear();
    }
    driver.press("Paste");
    EXPECT_EQ(driver.text("Name"), "ALBA TOURS");
    EXPECT_EQ(driver.text("Street 2"), "SUITE 9");
    EXPECT_EQ(driver.text("City"), "DALLAS TX");
    EXPECT_EQ(driver.text("Zip Code"), "95560");
    EXPECT_EQ(driver.text("Phones"), "555-1212");
    EXPECT_EQ(driver.text("Phone 2"), "555-1213");
    EXPECT_EQ(driver.text("Bus#:"), "GST 123");
    EXPECT_EQ(driver.text("Email"), "info@alba.example");
}

TEST_F(SupplierScreenTest, LookUpByNumberAndName) {
    SupplierRecordScreen& s = open(SupplierScreenMode::Edit);
    driver.enter("Supplier", "999");
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Supplier Not Found"});
    EXPECT_EQ(driver.text("Supplier"), "");
    EXPECT_EQ(driver.focused(), "Supplier");
    driver.enter("Supplier", "ame");
    const QStringList lines = driver.rows("Supplier List");
    ASSERT_EQ(lines.size(), 2);
    driver.chooseRow("Supplier List", 1);
    EXPECT_EQ(s.shownSupplierNo(), store::PickLineNumber(lines[1].toStdString()));
    EXPECT_TRUE(screen->findChild<QWidget*>("Override Panel")->isVisible());
}

TEST_F(SupplierScreenTest, Screenshot) {
    const QByteArray dir = qgetenv("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    books.open();
    store::SupplierRecord r;
    int recordNo = 0;
    ASSERT_TRUE(store::FindSupplier(*books.store, 105, &r, &recordNo));
    r.totalPurchases = 18250;
    r.totalPaid = 15730.4;
    r.balance = 2519.6;
    ASSERT_TRUE(books.store->file(store::FileId::Suppliers).writeRecord(recordNo, r).ok());
    SupplierRecordScreen& s = open(SupplierScreenMode::Edit, 105);
    driver.control<ui::EntryBox>("Email")->setText(QStringLiteral("agency.desk@aa.example"));
    driver.control<ui::EntryBox>("Bus#:")->setText(QStringLiteral("GST 40522"));
    s.resize(s.sizeHint());
    EXPECT_TRUE(s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("supplier-records.png")));
}

}  // namespace
}  // namespace payables::screens
