#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "store/screens/accesscodescreen.h"
#include "store/screens/settingsscreen.h"
#include "store/testing/booksfixture.h"
#include "ui/entrybox.h"
#include "ui/testing/driver.h"

namespace store::screens {
namespace {

using ui::testing::Driver;

// A screen on books of their own, opened over nothing as the main window opens it.
template <class S>
struct Opened {
    explicit Opened(SettingsRecord settings = {}) {
        books.writeSettings(settings);
        books.open();
    }
    S* show(S* screen) {
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->open();
        driver.activate(screen);
        return screen;
    }
    Driver driver;  // first: it makes the application
    testing::Books books;
};

QLabel* LabelOf(QWidget* screen, QWidget* box) {
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->buddy() == box) return label;
    }
    return nullptr;
}

TEST(SettingsScreen, EveryBoxHasItsLabelWidthFilterAndTip) {
    Opened<SettingsScreen> s;
    SettingsScreen* screen = s.show(new SettingsScreen(*s.books.store, nullptr));
    EXPECT_EQ(screen->windowTitle(), "Program Default Settings");
    ASSERT_EQ(screen->tabs()->count(), 3);
    EXPECT_EQ(screen->tabs()->tabText(0), "Agency Data");
    EXPECT_EQ(screen->tabs()->tabText(1), " Program Settings");
    EXPECT_EQ(screen->tabs()->tabText(2), " Printer Settings");
    EXPECT_EQ(screen->tabs()->currentIndex(), 0);

    const QString company = " Enter company data";
    struct Box {
        int tab;            // -1: below the tabs
        const char* label;  // the label's caption; nullptr for the second box of a row
        const char* name;
        int width;
        int mode;
        QString tip;
    };
    const Box boxes[] = {
        {0, "&Agency Name", "Agency Name", 34, 0, ""},
        {0, "Street", "Street", 25, 0, company},
        {0, "City/State [nn]", "City/State [nn]", 15, 0, company},
        {0, nullptr, "State", 2, 0, company},
        {0, "Zip Code", "Zip Code", 11, 0, company},
        {0, "Phone/Fax", "Phone/Fax", 12, 0, company},
        {0, nullptr, "Fax", 15, -1, ""},
        {0, "Business. No.", "Business. No.", 14, 0,
         " Enter number for tax and payroll remuneration"},
        {0, "&Iata", "Iata", 8, 0, " Included on ARC report."},
        {1, "&Year-Ending Date", "Year-Ending Date", 8, 0,
         " Always use end-of-month date! DO NOT CHANGE MID-YEAR!"},
        {1, "Access Code", "Access Code", 8, 0,
         " Enter up to 8 letters/digits. Does not display prompt if blank"},
        {1, "Journal Number", "Journal Number", 7, -1,
         " Starting journal number: Increments to 31,000 then repeats"},
        {1, "FD Exchange [ #.##]", "FD Exchange [ #.##]", 10, 2,
         " Enter as decimal percentage of base (eg. 1.40 = 140% of base)"},
        {1, "Commission Tax [.##]", "Commission Tax [.##]", 10, 2,
         " Commission sales tax decimal percentage"},
        {1, "In&voice No.", "Invoice No.", 10, 1,
         " Starting invoice number. Increments to 99,999 then repeats"},
        {1, "Smtp ", "Smtp", 40, 4, " Enter mail server (smtp) address"},
        {1, "Email", "Email", 40, 4, " Enter agency email address"},
        {1, "Default Consultant", "Default Consultant", 50, -1,
         " Storage address (URL) of logo for email attachment. "},
        {2, "Top Margin Setting for 7 Inch Cheque", "Top Margin Setting for 7 Inch Cheque", 3, 1,
         " Number of printed blank lines for top margin of check"},
        {2, "Font for 7\" Print Size", "Font for 7\" Print Size", 20, 4, ""},
        {2, "Font for11\" Print Size", "Font for11\" Print Size", 20, -1, ""},
        {-1, "Change File Path", "Change File Path", 45, 4,
         " Accesses data files(if saved)in another directory. Use for viewing only!"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        auto* box = s.driver.find<ui::EntryBox>(QString::fromLatin1(b.name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maxLength(), b.width);
        EXPECT_EQ(box->filterMode(), b.mode);
        EXPECT_EQ(screen->tipOf(box), b.tip);
        if (b.label) {
            QLabel* label = LabelOf(screen, box);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromLatin1(b.label));
        }
        if (b.tab >= 0) {
            EXPECT_TRUE(screen->tabs()->widget(b.tab)->isAncestorOf(box));
        }
    }

    struct Choice {
        const char* caption;
        QString tip;
    };
    const Choice choices[] = {
        {"S&et Invoice To Supplier Currency",
         " Invoice currency is automatically set to the supplier currency"},
        {"Display Help Tips ", " Displays help tips when mouse pointer on a control or input box"},
        {"Invoice Size 8 1/2 \" x 7\"", " Prints standard 8 1/2 x 7 checks"},
        {"Invoice Size 8 1/2\" x 11", " Prints standard 8 1/2 x 7 checks"},
        {"Cheque Size - 8 1/2\" x 7\"", " Prints standard 8 1/2 x 7 checks"},
        {"Cheque Size - 8 1/2\" x 11\"", " Prints full page laser/inkjet checks"},
        {"Print Agency Name, Address, on 11\" Invoice",
         " Prints agency data on invoice and itinerary. Not required if pre-printed forms are "
         "used"},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.caption);
        auto* button = s.driver.find<QAbstractButton>(ui::CleanCaption(c.caption));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        // A control without a tip of its own shows its page's.
        QString tip = screen->tipOf(button);
        if (tip.isEmpty()) tip = screen->tipOf(screen->tabs()->widget(2));
        EXPECT_EQ(tip, c.tip);
    }

    auto* station = s.driver.find<QComboBox>("Station");
    ASSERT_NE(station, nullptr);
    EXPECT_FALSE(station->isVisible());
    ASSERT_EQ(station->count(), 1);
    EXPECT_EQ(station->itemText(0), "Server");
    auto* save = s.driver.find<QAbstractButton>("Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Sa&ve");
}

TEST(SettingsScreen, OpensOnAnEmptyRecordWithTheDefaults) {
    Opened<SettingsScreen> s;
    s.show(new SettingsScreen(*s.books.store, nullptr));
    Driver& d = s.driver;
    EXPECT_EQ(d.text("Agency Name"), "ORVEL FOR TRAVEL");
    EXPECT_EQ(d.text("Invoice No."), "1000");
    EXPECT_EQ(d.text("Journal Number"), "1");
    EXPECT_EQ(d.text("Year-Ending Date"), "");
    EXPECT_EQ(d.text("Font for 7\" Print Size"), "Courier New");
    EXPECT_EQ(d.text("Font for11\" Print Size"), "Courier New");
    EXPECT_TRUE(d.find<QRadioButton>("Invoice Size 8 1/2\" x 11")->isChecked());
    EXPECT_TRUE(d.find<QRadioButton>("Cheque Size - 8 1/2\" x 7\"")->isChecked());
    EXPECT_FALSE(d.find<QCheckBox>("Display Help Tips")->isChecked());
}

TEST(SettingsScreen, NumberBoxesTakeOnlyWhatTheirFieldHolds) {
    SettingsRecord settings;
    settings.yearEndDate = DateToDayNumber("31-12-25");
    Opened<SettingsScreen> s(settings);
    s.show(new SettingsScreen(*s.books.store, nullptr));
    Driver& d = s.driver;
    testing::RecordingMessages& messages = s.books.messages;

    d.type("Invoice No.", "12AB");  // letters refused with a beep
    EXPECT_EQ(d.text("Invoice No."), "12");
    EXPECT_EQ(messages.beeps(), 2);
    d.type("Invoice No.", "2147483648");
    d.leave();
    EXPECT_EQ(d.focused(), "Invoice No.");  // kept in the box
    EXPECT_EQ(messages.beeps(), 3);
    d.type("Invoice No.", "2147483647");
    d.leave();
    EXPECT_NE(d.focused(), "Invoice No.");

    for (const char* refused : {"0", "30001"}) {
        d.type("Journal Number", refused);
        d.leave();
        EXPECT_EQ(d.focused(), "Journal Number") << refused;
    }
    d.type("Journal Number", "30000");
    d.leave();
    EXPECT_NE(d.focused(), "Journal Number");

    d.type("Access Code", "ab1");
    EXPECT_EQ(d.find<ui::EntryBox>("Access Code")->displayText(), "***");  // never shown
    EXPECT_EQ(d.text("Access Code"), "AB1");
    d.type("Street", "12 high street and a long way on");
    EXPECT_EQ(d.text("Street"), "12 HIGH STREET AND A LONG");  // capitals, 25 at most
    d.type("Change File Path", "Books/Mixed");
    EXPECT_EQ(d.text("Change File Path"), "Books/Mixed");  // paths keep their case
    EXPECT_TRUE(messages.unexpected().empty());
}

TEST(AccessCodeScreen, ShowsStarsAndTakesTheCodeInSmallLetters) {
    SettingsRecord settings;
    settings.accessCode = "SECRET1";
    Opened<AccessCodeScreen> s(settings);
    AccessCodeScreen* screen = s.show(new AccessCodeScreen(*s.books.store));
    bool accepted = false;
    QObject::connect(screen, &QDialog::accepted, [&] { accepted = true; });
    Driver& d = s.driver;
    EXPECT_EQ(screen->windowTitle(), "Enter Access Code");

    d.type("Access Code", "wrong");
    EXPECT_EQ(screen->codeBox()->displayText(), "*****");
    EXPECT_EQ(screen->codeBox()->text(), "WRONG");
    d.press("&Continue");
    ASSERT_EQ(s.books.messages.texts(), std::vector<std::string>{kWrongAccessCode});
    EXPECT_EQ(s.books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(s.books.messages.boxes()[0].icon, Icon::Warning);
    EXPECT_EQ(screen->codeBox()->text(), "");
    EXPECT_EQ(d.focused(), "Access Code");
    EXPECT_FALSE(accepted);

    d.type("Access Code", "secret1");
    d.press("&Continue");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(s.books.messages.boxes().size(), 1u);
}

}  // namespace
}  // namespace store::screens
