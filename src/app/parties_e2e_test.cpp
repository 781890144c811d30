// Clients and suppliers end to end: the Client Record and Supplier Records screens opened from
// the "&Client " and "&Supplier" menus, each a short session on books written before the program
// starts, with the record files and their index files (rci.dta/rcs.dta, pyi.dta/pys.dta) read
// back from disk, byte for byte where the layout matters.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QListWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <string>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "payables/payables.h"
#include "receivables/receivables.h"
#include "store/coding.h"
#include "store/recordfile.h"
#include "store/records/clientrecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/recordtesting.h"

namespace app {
namespace {

using store::Answer;
using store::Bytes;
using store::Icon;
using store::testing::DoubleAt;
using store::testing::Int16At;
using store::testing::TextAt;
namespace client = store::client_offsets;
namespace supplier = store::supplier_offsets;

constexpr const char* kAddClient = "&Client  > &Add Client";
constexpr const char* kEditClient = "&Client  > &Edit Client";
constexpr const char* kAddSupplier = "&Supplier > &Add Supplier";

// The program on set-up books (not a first start: no starter clients; the starter suppliers
// 100 to 105 are added at start when the supplier file is empty) with the clients a test
// writes before starting it.
class PartiesProgram : public app::testing::ProgramDriver {
  public:
    PartiesProgram() {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        writeSettings(s);
    }

    // A client as postings leave it, written to rcv.dta before the program starts (the index
    // files are built from the records at start).
    void addClient(std::int16_t no, const std::string& name, double purchases = 0,
                   double balance = 0) {
        store::ClientRecord r;
        r.clientNo = no;
        r.name = name;
        r.clientClass = "I";
        r.totalPurchases = purchases;
        r.balance = balance;
        r.totalPaid = purchases - balance;
        store::RecordFile f;
        ASSERT_TRUE(f.open(file("rcv.dta"), store::ClientRecord::kLength).ok());
        ASSERT_TRUE(f.appendRecord(r).ok());
    }

    // A whole file, or one record of a record file, as it is on disk.
    Bytes bytes(const char* name) const {
        Bytes b;
        EXPECT_TRUE(store::ReadWholeFile(file(name), b).ok()) << name;
        return b;
    }
    Bytes record(const char* name, std::size_t length, int recordNo) const {
        const Bytes all = bytes(name);
        const std::size_t from = static_cast<std::size_t>(recordNo - 1) * length;
        if (all.size() < from + length) {
            ADD_FAILURE() << name << " has no record " << recordNo;
            return Bytes(length);
        }
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(from),
                     all.begin() + static_cast<std::ptrdiff_t>(from + length));
    }
    Bytes client(int recordNo) const {
        return record("rcv.dta", store::ClientRecord::kLength, recordNo);
    }

    // Opens a record screen from the menu, runs `session` on it and leaves with "E&xit".
    void session(const char* menu, const char* title, const std::function<void()>& run) {
        bool opened = false;
        onNextDialog([&](QDialog* screen) {
            if (screen->windowTitle() != QString::fromLatin1(title)) {
                ADD_FAILURE() << menu << " opened " << screen->windowTitle().toStdString();
                screen->reject();
                return;
            }
            opened = true;
            run();
            leaveScreen("E&xit");
        });
        chooseMenu(menu);
        EXPECT_TRUE(opened) << menu;
    }
    void clients(const char* menu, const std::function<void()>& run) {
        session(menu, "Client Record", run);
    }

    // Clicks a check box on its box, as a user does, without the driver's tick() insisting that
    // the box changes: a refused purge mark is taken off again at once.
    void clickCheckBox(const char* name) {
        auto* box = find<QCheckBox>(QString::fromLatin1(name));
        if (!box) {
            ADD_FAILURE() << "no check box " << name;
            return;
        }
        activate(box->window());
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
    }

    // Shows a client of the edit screen: its number, or letters of its name, typed into the
    // look-up box, which is then left.
    void showClient(const char* number) {
        type("Client /Agent", number);
        leave();
    }
};

// Number index entries: the record number and the client or supplier number, 16 bits each.
Bytes NumberEntries(std::initializer_list<std::pair<int, int>> entries) {
    Bytes b;
    for (const auto& [recordNo, number] : entries) {
        for (int v : {recordNo, number}) {
            b.push_back(static_cast<std::uint8_t>(v & 0xff));
            b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
        }
    }
    return b;
}
// Name index entries: the record number (16 bits) and the five-letter key.
Bytes NameEntries(std::initializer_list<std::pair<int, const char*>> entries) {
    Bytes b;
    for (const auto& [recordNo, key] : entries) {
        b.push_back(static_cast<std::uint8_t>(recordNo & 0xff));
        b.push_back(static_cast<std::uint8_t>((recordNo >> 8) & 0xff));
        const std::string k = store::FixedWidth(key, 5);
        b.insert(b.end(), k.begin(), k.end());
    }
    return b;
}

TEST(ClientRecords, FirstClientOnAnEmptyFileIs100) {
    PartiesProgram run;
    ASSERT_TRUE(run.start());
    run.clients(kAddClient, [&] {
        EXPECT_EQ(run.text("Number"), "No.  100");
        run.type("Name", "ambler tristan");
        run.type("Street", "1012 adelaide st.");
        run.type("City", "detroit, mi");
        run.type("Email", "Tristan@Example.com");
        run.press("Sa&ve");
        EXPECT_EQ(run.text("Name"), "");  // emptied for the next client
    });
    EXPECT_TRUE(run.boxes().empty());

    const Bytes all = run.bytes("rcv.dta");
    ASSERT_EQ(all.size(), store::ClientRecord::kLength);
    EXPECT_TRUE(Int16At(all, client::kClientNo, 100));
    EXPECT_TRUE(TextAt(all, client::kName, 32, "AMBLER TRISTAN"));
    EXPECT_TRUE(TextAt(all, client::kStreet, 25, "1012 ADELAIDE ST."));
    EXPECT_TRUE(TextAt(all, client::kCity, 25, "DETROIT, MI"));
    EXPECT_TRUE(TextAt(all, client::kEmail, 40, "Tristan@Example.com"));
    EXPECT_TRUE(TextAt(all, client::kSpareText, 20, ""));
    EXPECT_TRUE(TextAt(all, client::kClientClass, 1, "I"));
    EXPECT_TRUE(TextAt(all, client::kPurgeMark, 1, ""));
    EXPECT_TRUE(DoubleAt(all, client::kBalance, 0));
    EXPECT_EQ(run.bytes("rci.dta"), NumberEntries({{1, 100}}));
    EXPECT_EQ(run.bytes("rcs.dta"), NameEntries({{1, "AMBLE"}}));
}

TEST(ClientRecords, NumberAbove9999WrapsToTheLowestFreeNumber) {
    PartiesProgram run;
    run.addClient(100, "ADAMS JOHN");
    run.addClient(102, "BAKER ANN");
    run.addClient(9999, "CLARK TOM");
    ASSERT_TRUE(run.start());
    run.clients(kAddClient, [&] {
        EXPECT_EQ(run.text("Number"), "No.  101");
        run.type("Name", "dunn eve");
        run.press("Sa&ve");
        EXPECT_EQ(run.text("Number"), "No.  101  (saved)");  // the number it was saved under
    });
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_TRUE(Int16At(run.client(4), client::kClientNo, 101));
    EXPECT_TRUE(TextAt(run.client(4), client::kName, 32, "DUNN EVE"));
    EXPECT_EQ(run.bytes("rci.dta"), NumberEntries({{1, 100}, {4, 101}, {2, 102}, {3, 9999}}));
    EXPECT_EQ(run.bytes("rcs.dta"),
              NameEntries({{1, "ADAMS"}, {2, "BAKER"}, {3, "CLARK"}, {4, "DUNN "}}));
}

TEST(ClientRecords, PurgeMarkOnlyWhileTheBalanceIsUnderTwoCents) {
    struct Case {
        const char* number;
        double balance;
        const char* mark;  // as saved
    };
    const Case cases[] = {
        {"100", 0, "X"}, {"101", 0.01, "X"}, {"102", 0.02, ""}, {"103", -0.02, ""}};
    PartiesProgram run;
    for (const Case& c : cases) {
        const std::string number = c.number;
        run.addClient(static_cast<std::int16_t>(std::stoi(number)), "CLIENT " + number, c.balance,
                      c.balance);
    }
    ASSERT_TRUE(run.start());
    run.clients(kEditClient, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            run.showClient(c.number);
            run.clickCheckBox("Purge Record");
            ASSERT_TRUE(run.find<QCheckBox>("Purge Record")->isChecked());
            run.press("Sa&ve");
            // A mark refused is unticked on the screen too.
            EXPECT_EQ(run.find<QCheckBox>("Purge Record")->isChecked(), *c.mark != '\0');
        }
    });
    EXPECT_TRUE(run.boxes().empty());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].number);
        EXPECT_TRUE(TextAt(run.client(i + 1), client::kPurgeMark, 1, cases[i].mark));
        EXPECT_TRUE(DoubleAt(run.client(i + 1), client::kBalance, cases[i].balance));
    }
}

TEST(ClientRecords, TypeSetsTheClassLetter) {
    struct Case {
        const char* type;
        const char* clientClass;
        std::int16_t index;
    };
    const Case cases[] = {
        {"Individual", "I", 0},     {"Corporate", "C", 1},    {"Sales Agent", "S", 2},
        {"Holiday Cruise", "I", 3}, {"Airline Only", "I", 4}, {"Tour Package", "I", 5},
        {"Misc. Income", "I", 6},
    };
    PartiesProgram run;
    ASSERT_TRUE(run.start());
    run.clients(kAddClient, [&] {
        for (const Case& c : cases) {
            run.type("Name", QString::fromLatin1("client ") + QString::fromLatin1(c.type));
            run.choose("Type", c.type);
            run.press("Sa&ve");
            EXPECT_EQ(run.text("Type"), "Individual") << c.type;  // back for the next one
        }
    });
    EXPECT_TRUE(run.boxes().empty());
    for (int i = 0; i < 7; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        const Bytes r = run.client(i + 1);
        EXPECT_TRUE(Int16At(r, client::kClientNo, static_cast<std::int16_t>(100 + i)));
        EXPECT_TRUE(TextAt(r, client::kClientClass, 1, c.clientClass));
        EXPECT_TRUE(Int16At(r, client::kClientType, c.index));
    }
}

TEST(ClientRecords, BalanceAndPurchasesOverrides) {
    PartiesProgram run;
    run.addClient(100, "OWING CLIENT", 100.00, 100.00);
    ASSERT_TRUE(run.start());
    run.clients(kEditClient, [&] {
        run.showClient("100");
        run.type("Override Amount", "40.00");
        run.expectBox("Edits Client Balance! Continue?", "Attention", Icon::Question, Answer::Yes);
        run.press("B");
        EXPECT_EQ(run.text("Totals"), "Tot     100.00\nPd       60.00\nBal      40.00");
        EXPECT_EQ(run.text("Override Amount"), "");
    });
    EXPECT_EQ(run.pendingBoxes(), 0);
    Bytes r = run.client(1);
    EXPECT_TRUE(DoubleAt(r, client::kTotalPurchases, 100));
    EXPECT_TRUE(DoubleAt(r, client::kBalance, 40));
    EXPECT_TRUE(DoubleAt(r, client::kTotalPaid, 60));

    // "T" changes the purchases alone.
    run.clients(kEditClient, [&] {
        run.showClient("100");
        run.type("Override Amount", "150");
        run.expectBox("Edits Client Purchases! Continue?", "Attention", Icon::Question,
                      Answer::Yes);
        run.press("T");
    });
    EXPECT_EQ(run.pendingBoxes(), 0);
    r = run.client(1);
    EXPECT_TRUE(DoubleAt(r, client::kTotalPurchases, 150));
    EXPECT_TRUE(DoubleAt(r, client::kBalance, 40));
    EXPECT_TRUE(DoubleAt(r, client::kTotalPaid, 60));
}

TEST(ClientRecords, RenamingOneOfTwoClientsSharingFiveLetters) {
    PartiesProgram run;
    run.addClient(100, "AMBLER TRISTAN");
    run.addClient(101, "AMBLEWOOD TOURS");
    run.addClient(102, "BAKER ANN");
    ASSERT_TRUE(run.start());
    const Bytes numbers = run.bytes("rci.dta");
    ASSERT_EQ(numbers, NumberEntries({{1, 100}, {2, 101}, {3, 102}}));
    const Bytes first = run.client(1);
    run.clients(kEditClient, [&] {
        run.showClient("amble");
        const QStringList lines = run.rows("Client /Agent List");
        ASSERT_EQ(lines.size(), 2);
        run.choose("Client /Agent List", lines[1]);
        EXPECT_EQ(run.text("Name"), "AMBLEWOOD TOURS");
        run.type("Name", "zephyr tours");
        run.press("Sa&ve");
        EXPECT_EQ(run.text("Name"), "ZEPHYR TOURS");  // the client stays shown
    });
    EXPECT_TRUE(run.boxes().empty());
    EXPECT_TRUE(TextAt(run.client(2), client::kName, 32, "ZEPHYR TOURS"));
    EXPECT_TRUE(Int16At(run.client(2), client::kClientNo, 101));
    EXPECT_EQ(run.client(1), first);
    EXPECT_EQ(run.bytes("rci.dta"), numbers);
    EXPECT_EQ(run.bytes("rcs.dta"), NameEntries({{1, "AMBLE"}, {3, "BAKER"}, {2, "ZEPHY"}}));
}

TEST(SupplierRecords, PasteOfAShortTextFillsOnlyTheName) {
    PartiesProgram run;
    ASSERT_TRUE(run.start());
    run.session(kAddSupplier, "Supplier Records", [&] {
        EXPECT_EQ(run.text("Number"), "No.  106");  // after the starter suppliers 100 to 105
        run.type("Street", "old street");
        QApplication::clipboard()->setText(QStringLiteral("a,b"));
        run.press("Paste");
        EXPECT_EQ(run.text("Name"), "A");  // "b" after the last comma is dropped
        EXPECT_EQ(run.text("Street"), "OLD STREET");
        EXPECT_EQ(run.text("City"), "");
        run.press("&Save");
    });
    EXPECT_TRUE(run.boxes().empty());
    const Bytes r = run.record("pyb.dta", store::SupplierRecord::kLength, 7);
    EXPECT_TRUE(Int16At(r, supplier::kSupplierNo, 106));
    EXPECT_TRUE(TextAt(r, supplier::kName, 32, "A"));
    EXPECT_TRUE(TextAt(r, supplier::kStreet, 25, "OLD STREET"));
    EXPECT_TRUE(TextAt(r, supplier::kCity, 25, ""));
    EXPECT_TRUE(TextAt(r, supplier::kSupplierClass, 1, "M"));
    const Bytes numbers = run.bytes("pyi.dta");
    ASSERT_EQ(numbers.size(), 7u * 4);
    EXPECT_EQ(Bytes(numbers.end() - 4, numbers.end()), NumberEntries({{7, 106}}));
    const Bytes names = run.bytes("pys.dta");
    ASSERT_EQ(names.size(), 7u * 7);
    EXPECT_EQ(Bytes(names.begin(), names.begin() + 7), NameEntries({{7, "A"}}));
}

// A click on Save while a rate box holds a value out of its range: the box's own check steps
// aside, the save is refused with a message saying what the box takes, the focus goes back to
// the box with the value still in it, and nothing is written. The rate typed over it then saves.
TEST(PartyRecords, SaveWithARateOutOfRangeIsRefused) {
    struct Case {
        const char* menu;
        const char* title;
        const char* shown;  // the record typed into the look-up box, "" to add one
        const char* save;
        const char* box;
        const char* typed;
        const char* message;
        const char* file;
    };
    const Case cases[] = {
        {kAddClient, "Client Record", "", "Sa&ve", "Regular  .##", "1.5",
         receivables::kRegularRateRefused, "rcv.dta"},
        {kEditClient, "Client Record", "100", "Sa&ve", "Insurance .##", "2",
         receivables::kInsuranceRateRefused, "rcv.dta"},
        {kAddSupplier, "Supplier Records", "", "&Save", "Comm .##", "0.995",
         payables::kCommissionRateRefused, "pyb.dta"},
        {"&Supplier > &Edit Supplier", "Supplier Records", "104", "&Save", "Comm .##", "1.5",
         payables::kCommissionRateRefused, "pyb.dta"},
    };
    PartiesProgram run;
    run.addClient(100, "ADAMS JOHN");
    ASSERT_TRUE(run.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const bool client = std::string(c.file) == "rcv.dta";
        const std::size_t shown = run.boxes().size();
        run.session(c.menu, c.title, [&] {
            if (*c.shown) {
                run.type(client ? "Client /Agent" : "Supplier", c.shown);
                run.leave();
            }
            run.type("Name", "rate test");
            if (client) run.choose("Type", "Sales Agent");
            run.type(c.box, c.typed);
            const Bytes before = run.bytes(c.file);
            run.expectBox(c.message, "Attention!", Icon::Warning, Answer::Ok);
            run.press(c.save);
            EXPECT_EQ(run.pendingBoxes(), 0);
            EXPECT_EQ(run.bytes(c.file), before);
            QApplication::processEvents();  // the screen is active again once the box is gone
            EXPECT_EQ(run.focused(), c.box);
            EXPECT_EQ(run.text(c.box), c.typed);

            run.type(c.box, ".25");
            run.press(c.save);
            EXPECT_NE(run.bytes(c.file), before);
        });
        EXPECT_EQ(run.boxes().size(), shown + 1);  // the refusal alone
    }
    const Bytes edited = run.client(1);
    EXPECT_TRUE(store::testing::SingleAt(edited, client::kInsuranceRate, 0.25f));
    const Bytes added = run.client(2);
    EXPECT_TRUE(store::testing::SingleAt(added, client::kRegularRate, 0.25f));
}

// Each save says in the main window's status line what it did: an added record its number, a
// record saved again its own.
TEST(PartyRecords, SavesSayWhatTheyDid) {
    struct Case {
        const char* menu;
        const char* title;
        const char* lookup;  // the look-up box
        const char* shown;   // the record typed into it, "" to add one
        const char* save;
        const char* status;
    };
    const Case cases[] = {
        {kAddClient, "Client Record", "Client /Agent", "", "Sa&ve", "Client 101 added"},
        {kEditClient, "Client Record", "Client /Agent", "100", "Sa&ve", "Client 100 saved"},
        {kAddSupplier, "Supplier Records", "Supplier", "", "&Save", "Supplier 106 added"},
        {"&Supplier > &Edit Supplier", "Supplier Records", "Supplier", "104", "&Save",
         "Supplier 104 saved"},
    };
    PartiesProgram run;
    run.addClient(100, "ADAMS JOHN");
    ASSERT_TRUE(run.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        run.session(c.menu, c.title, [&] {
            if (*c.shown) {
                run.type(c.lookup, c.shown);
                run.leave();
            }
            run.type("Name", "new name");
            run.press(c.save);
            EXPECT_EQ(run.window()->statusBar()->currentMessage(), QString::fromLatin1(c.status));
        });
        EXPECT_TRUE(run.boxes().empty());
    }
}

}  // namespace
}  // namespace app
