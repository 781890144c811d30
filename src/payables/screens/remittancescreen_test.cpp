#include "payables/screens/remittancescreen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "payables/screens/remittancescreens.h"
#include "store/coding.h"
#include "store/lookup.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"
#include "ui/entrybox.h"
#include "ui/testing/driver.h"

namespace payables::screens {
namespace {

class RemittanceScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = &books.open();
        store->settings.commissionTaxRate = 0.07f;
        store::testing::SmallBooks(*store)
            .supplier(200, "AIR NORTH", "",
                      [](store::SupplierRecord& s) { s.email = "  desk@airnorth.example "; })
            .invoice(1234, "SMITH", [](store::InvoiceRecord& inv) {
                inv.invoiceName = "SMITH/JOHN";
                inv.lines[1] = {200, 2, 400, 40, 450, 500, 30, 10, "ABC1234567", "Y", 100, "", ""};
                inv.passengers[1] = "SMITH/JOHN";
            });
    }

    RemittanceScreen& open(std::int32_t invoiceNo = 1234) {
        screen = std::make_unique<RemittanceScreen>(*store, invoiceNo);
        screen->setSinkFactory([this] {
            auto sink = std::make_unique<store::CaptureSink>();
            captured = sink.get();
            return sink;
        });
        screen->show();
        driver.drive(screen.get());
        return *screen;
    }

    ui::testing::Driver driver;  // first: it makes the application
    store::testing::Books books;
    store::DataStore* store = nullptr;
    std::unique_ptr<RemittanceScreen> screen;
    store::CaptureSink* captured = nullptr;
};

TEST_F(RemittanceScreenTest, PicksASupplierLineAndPrintsTheAdvice) {
    open();
    EXPECT_EQ(driver.text("Invoice Number"), "1234");
    EXPECT_FALSE(driver.control<QPushButton>("Email Remittance")->isEnabled());
    QListWidget* list = driver.control<QListWidget>("Suppliers");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text().toStdString(), " 200  " + store::FixedWidth("AIR NORTH", 32));

    driver.press("Print");
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Select Supplier Details"});
    EXPECT_EQ(captured, nullptr);

    driver.chooseRow("Suppliers", 0);
    EXPECT_EQ(screen->addresseeNo(), 200);
    EXPECT_EQ(driver.text("Email"), "desk@airnorth.example");

    // The print call owns its sink: keep the page's lines as the advice ends.
    std::vector<std::string> lines;
    struct Keeper : store::CaptureSink {
        std::vector<std::string>* out;
        store::ReportStatus doEnd() override {
            for (int pos = 0; pos < 60; ++pos) out->push_back(store::TrimRight(lineAt(0, pos)));
            return store::CaptureSink::doEnd();
        }
    };
    screen->setSinkFactory([&] {
        auto sink = std::make_unique<Keeper>();
        sink->out = &lines;
        return std::unique_ptr<store::ReportSink>(std::move(sink));
    });
    driver.press("Print");
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[10].substr(3, 9), "AIR NORTH");
    EXPECT_EQ(lines[23].substr(3, 33), "ABC1234567  SMITH/JOHN          *");
    EXPECT_EQ(lines[23].substr(36), "    800.00     80.00      5.60     85.60");
    EXPECT_FALSE(books.messages.busy());
}

TEST_F(RemittanceScreenTest, InvoiceNotOnFileBeepsAndLeavesTheListEmpty) {
    open(4321);
    EXPECT_EQ(books.messages.beeps(), 1);
    EXPECT_EQ(driver.control<QListWidget>("Suppliers")->count(), 0);
}

TEST_F(RemittanceScreenTest, Screenshot) {
    const QByteArray dir = qgetenv("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write it";
    RemittanceScreen& s = open();
    driver.control<QListWidget>("Suppliers")->item(0)->setSelected(true);
    driver.control<ui::EntryBox>("Consultant")->setText(QStringLiteral("MARY AT THE FRONT DESK"));
    s.resize(s.sizeHint());
    EXPECT_TRUE(
        s.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("supplier-remittance.png")));
}

TEST(OpenSupplierRemittance, NoInvoiceNumberIsRefused) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    OpenSupplierRemittance(store, nullptr, 0);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Select an Invoice!");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(books.messages.boxes()[0].icon, store::Icon::Warning);
}

}  // namespace
}  // namespace payables::screens
