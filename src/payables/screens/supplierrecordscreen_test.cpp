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
#include <QTest>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/recordtesting.h"
#include "ui/entrybox.h"

namespace payables::screens {
namespace {

using store::testing::Books;
using store::testing::TextAt;
namespace off = store::supplier_offsets;

class SupplierScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "payables_screens_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    SupplierRecordScreen& open(SupplierScreenMode mode, std::int16_t supplierNo = 0) {
        if (!books.store) books.open();  // starter suppliers 100 to 105
        screen = std::make_unique<SupplierRecordScreen>(*books.store, mode, supplierNo);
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
    QString text(const char* name) { return box(name)->text(); }

    // Types into a box key by key, so its filter runs, and leaves it with Tab.
    void type(const char* name, const char* typed) {
        ui::EntryBox* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(typed));
        QTest::keyClick(b, Qt::Key_Tab);
    }
    void press(const char* caption) {
        QTest::mouseClick(find<QPushButton>(caption), Qt::LeftButton);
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

    Books books;
    std::unique_ptr<SupplierRecordScreen> screen;
};

TEST_F(SupplierScreenTest, NewSupplierTypedAndSaved) {
    SupplierRecordScreen& s = open(SupplierScreenMode::Add);
    EXPECT_EQ(s.windowTitle(), "Supplier Records");
    EXPECT_EQ(find<QLabel>("Number")->text(), "No.  106");
    EXPECT_FALSE(find<QWidget>("Supplier")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Override Panel")->isVisibleTo(&s));
    EXPECT_EQ(find<QComboBox>("Currency")->currentText(), " USD ");
    EXPECT_EQ(find<QComboBox>("Comm Tax")->currentText(), " NO ");
    EXPECT_EQ(find<QComboBox>("Type")->currentIndex(), -1);

    type("Name", "sunwing tours");
    type("Email", "Desk@Sunwing.Example");
    type("Comm .##", "0.995");
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(text("Comm .##"), "");
    EXPECT_TRUE(box("Comm .##")->hasFocus());
    type("Comm .##", "0.99");
    EXPECT_EQ(books.messages.beeps(), 1);
    press("Save");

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
    EXPECT_EQ(text("Name"), "");
    EXPECT_EQ(find<QLabel>("Number")->text(), "No.  106");
    EXPECT_TRUE(books.messages.boxes().empty());
}

TEST_F(SupplierScreenTest, PasteOfAShortTextFillsOnlyTheName) {
    open(SupplierScreenMode::Add);
    type("Street", "old street");
    QApplication::clipboard()->setText(QStringLiteral("a,b"));
    press("Paste");
    EXPECT_EQ(text("Name"), "A");
    EXPECT_EQ(text("Street"), "OLD STREET");
    EXPECT_EQ(text("City"), "");
    press("Save");
    const store::Bytes b = record(7);
    EXPECT_TRUE(TextAt(b, off::kName, 32, "A"));
    EXPECT_TRUE(TextAt(b, off::kStreet, 25, "OLD STREET"));
    EXPECT_TRUE(TextAt(b, off::kCity, 25, ""));
}

TEST_F(SupplierScreenTest, CopyThenPasteReproducesTheAddress) {
    open(SupplierScreenMode::Edit, 104);
    EXPECT_EQ(text("Name"), "ALBA TOURS");
    type("Street 2", "suite 9");
    type("Phone 2", "555-1213");
    type("Bus#:", "gst 123");
    type("Email", "Info@Alba.Example");
    press("Copy");
    EXPECT_EQ(QApplication::clipboard()->text(),
              "ALBA TOURS,12345.,SUITE 9, DALLAS, TX,95560,555-1212,555-1213,GST 123,"
              "Info@Alba.Example,");

    // A city with a comma moves the later fields along on the way back; one without does not.
    type("City", "dallas tx");
    press("Copy");
    for (const char* name : {"Name", "Street", "Street 2", "City", "Zip Code", "Phones", "Phone 2",
                             "Bus#:", "Email"}) {
        box(name)->clear();
    }
    press("Paste");
    EXPECT_EQ(text("Name"), "ALBA TOURS");
    EXPECT_EQ(text("Street 2"), "SUITE 9");
    EXPECT_EQ(text("City"), "DALLAS TX");
    EXPECT_EQ(text("Zip Code"), "95560");
    EXPECT_EQ(text("Phones"), "555-1212");
    EXPECT_EQ(text("Phone 2"), "555-1213");
    EXPECT_EQ(text("Bus#:"), "GST 123");
    EXPECT_EQ(text("Email"), "info@alba.example");
}

TEST_F(SupplierScreenTest, LookUpByNumberAndName) {
    SupplierRecordScreen& s = open(SupplierScreenMode::Edit);
    type("Supplier", "999");
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Supplier Not Found"});
    EXPECT_EQ(text("Supplier"), "");
    EXPECT_TRUE(box("Supplier")->hasFocus());
    type("Supplier", "ame");
    QListWidget* list = find<QListWidget>("Supplier List");
    ASSERT_EQ(list->count(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(s.shownSupplierNo(), store::PickLineNumber(list->item(1)->text().toStdString()));
    EXPECT_TRUE(find<QWidget>("Override Panel")->isVisible());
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
    box("Email")->setText(QStringLiteral("agency.desk@aa.example"));
    box("Bus#:")->setText(QStringLiteral("GST 40522"));
    s.resize(s.sizeHint());
    EXPECT_TRUE(s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("supplier-records.png")));
}

}  // namespace
}  // namespace payables::screens
