// The program end to end: started on a temporary working directory offscreen, driven through
// its real windows as a user would, with the books checked on disk afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <map>

#include "app/instancelock.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/testing/programdriver.h"
#include "store/commit.h"
#include "store/datastore.h"
#include "store/records/journalrecord.h"
#include "store/records/supplierrecord.h"
#include "store/screens/accesscodescreen.h"
#include "store/screens/settingsscreen.h"
#include "store/settingsform.h"
#include "store/testing/recordingmessages.h"
#include "store/testing/tempdir.h"
#include "ui/entrybox.h"
#include "ui/help.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using app::testing::ProgramDriver;
using store::Answer;
using store::Icon;

// Books that have been set up: an agency name and a year-end date.
store::SettingsRecord SetUpBooks() {
    store::SettingsRecord s;
    s.agencyName = "GLOBE TRAVEL";
    s.yearEndDate = store::DateToDayNumber("31-12-25");
    s.firstStartMark = 365;
    return s;
}

void OpenSettings(ProgramDriver& run) {
    run.chooseMenu("Se&tup > &Default Settings");
    ASSERT_NE(run.screen(), nullptr);
    ASSERT_EQ(run.screen()->windowTitle(), store::screens::kSettingsCaption);
}

TEST(Program, EmptyWorkingDirectoryThenExit) {
    ProgramDriver run;
    run.expectBox(kEnterDefaultsMessage, "Attention", Icon::Warning);
    ASSERT_TRUE(run.start());
    MainWindow* window = run.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(fs::file_size(run.file("dfl.dta")), store::SettingsRecord::kLength);
    for (const store::FileSpec& entry : store::kDataFiles) {
        EXPECT_TRUE(fs::exists(run.file(entry.name))) << entry.name;
    }
    EXPECT_EQ(run.store().count(store::FileId::Suppliers), 6);
    EXPECT_EQ(run.store().count(store::FileId::Clients), 0);
    EXPECT_TRUE(fs::exists(run.file(kLockFileName)));

    run.expectBox(kQuitQuestion, "", Icon::Question, Answer::No);
    run.chooseMenu("E&xit");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(run.store().filesOpen());

    QFile scratch(QString::fromStdString(run.file("pyx")));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();
    run.expectBox(kQuitQuestion, "", Icon::Question, Answer::Yes);
    run.chooseMenu("E&xit");
    EXPECT_TRUE(run.finished());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(run.store().filesOpen());
    EXPECT_FALSE(fs::exists(run.file("pyx")));
    EXPECT_FALSE(fs::exists(run.file(kLockFileName)));
}

TEST(Program, FirstStartTitlesTheWindowWithTheAgency) {
    ProgramDriver run;
    store::SettingsRecord s;
    s.agencyName = "  GLOBE TRAVEL";
    s.firstStartMark = 33;
    run.writeSettings(s);
    ASSERT_TRUE(run.start());  // the first start sets a year end: no question for defaults
    EXPECT_EQ(run.window()->windowTitle(), "GLOBE TRAVEL");
    const store::SettingsRecord saved = run.settingsOnDisk();
    EXPECT_EQ(saved.firstStartMark, 365);
    EXPECT_EQ(store::DayNumberToDate(saved.yearEndDate), "31-12-26");
    EXPECT_EQ(run.store().count(store::FileId::Clients), 2);
    EXPECT_EQ(run.store().count(store::FileId::Employees), 1);

    // The window's close button asks as "E&xit" does, and shuts down the same way.
    run.expectBox(kQuitQuestion, "", Icon::Question, Answer::Yes);
    run.window()->close();
    EXPECT_TRUE(run.finished());
    EXPECT_FALSE(run.store().filesOpen());
}

TEST(Program, WrongPathOpensTheWindowAndRefusesCommandsUntilThePathIsMended) {
    ProgramDriver run;
    store::SettingsRecord s = SetUpBooks();
    s.dataPath = "missing";
    run.writeSettings(s);
    run.expectBox(store::kWrongPathMessage, "Attention", Icon::Error);
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.window(), nullptr);
    EXPECT_TRUE(run.window()->isVisible());
    EXPECT_FALSE(fs::exists(run.file("missing")));

    // Every command on the record files goes through the same guard, later ones too.
    int ran = 0;
    ASSERT_TRUE(run.window()->setCommand("&Client > &Add Client", [&] { ++ran; }));
    for (const char* path : {"&Maintenance > &Reset Indexes", "&Client > &Add Client"}) {
        run.expectBox(store::kWrongPathMessage, "Attention", Icon::Error);
        run.chooseMenu(path);
    }
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(run.pendingBoxes(), 0);

    // Default Settings works without the books and mends the path.
    fs::create_directory(run.file("books"));
    OpenSettings(run);
    EXPECT_EQ(run.text("Change File Path"), "missing");
    run.type("Change File Path", "books");
    run.press("Sa&ve");
    EXPECT_TRUE(run.store().filesOpen());
    EXPECT_EQ(run.window()->clearCount(), 1);
    run.chooseMenu("&Client > &Add Client");
    EXPECT_EQ(ran, 1);
    run.chooseMenu("&Maintenance > &Reset Indexes");
    EXPECT_TRUE(fs::exists(run.file("books/pyi.dta")));
}

TEST(Program, AccessCodeInSmallLettersOpensTheWindow) {
    ProgramDriver run;
    store::SettingsRecord s = SetUpBooks();
    s.accessCode = "SECRET1";
    run.writeSettings(s);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.window(), nullptr);  // hidden until the code is right
    ASSERT_NE(run.program().accessScreen(), nullptr);
    EXPECT_EQ(run.screen()->windowTitle(), store::screens::kAccessCodeCaption);

    run.type("Access Code", "secret");
    EXPECT_EQ(run.program().accessScreen()->codeBox()->displayText(), "******");
    run.expectBox(store::screens::kWrongAccessCode, "Attention", Icon::Warning);
    run.press("&Continue");
    EXPECT_EQ(run.window(), nullptr);

    run.type("Access Code", "secret1");
    run.press("&Continue");
    ASSERT_NE(run.window(), nullptr);
    EXPECT_TRUE(run.window()->isVisible());
    EXPECT_EQ(run.window()->windowTitle(), "GLOBE TRAVEL");
}

// An access code that sorts before "1" would be erased at the next start and leave the books
// open: Default Settings refuses it with a message, keeps the screen open on the box and writes
// nothing. A code beginning with a letter or a digit from 1 on is saved and guards the next start.
TEST(Program, AccessCodeThatTheNextStartWouldEraseIsRefused) {
    struct Case {
        const char* code;
        bool saved;
    };
    const Case cases[] = {{"0SECRET", false}, {"-AB", false},   {"!AB", false},
                          {"1AB", true},      {"SECRET", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ProgramDriver run;
        run.writeSettings(SetUpBooks());
        ASSERT_TRUE(run.start());
        OpenSettings(run);
        run.type("Access Code", c.code);
        const store::SettingsRecord before = run.settingsOnDisk();
        if (!c.saved) {
            run.expectBox(store::kAccessCodeRefused, "Attention!", Icon::Warning);
        }
        run.press("Sa&ve");
        EXPECT_EQ(run.pendingBoxes(), 0);
        if (!c.saved) {
            EXPECT_EQ(run.settingsOnDisk().raw, before.raw);
            ASSERT_NE(run.screen(), run.window());  // still open, on the box
            QApplication::processEvents();
            EXPECT_EQ(run.focused(), "Access Code");
            run.leaveScreen("");
            continue;
        }
        EXPECT_EQ(run.screen(), run.window());
        const store::SettingsRecord saved = run.settingsOnDisk();
        EXPECT_EQ(store::Trim(saved.accessCode), c.code);

        // The next start keeps the code and asks for it.
        ProgramDriver next;
        next.writeSettings(saved);
        ASSERT_TRUE(next.start());
        EXPECT_EQ(next.program().accessScreen() != nullptr, *c.code != 0);
        EXPECT_EQ(store::Trim(next.settingsOnDisk().accessCode), c.code);
    }
}

TEST(Program, LeavingTheAccessCodeScreenEndsTheProgram) {
    ProgramDriver run;
    store::SettingsRecord s = SetUpBooks();
    s.accessCode = "SECRET1";
    run.writeSettings(s);
    ASSERT_TRUE(run.start());
    run.press("E&xit");
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.window(), nullptr);
    EXPECT_FALSE(run.store().filesOpen());
}

TEST(Program, YearEndChangeCancelledKeepsTheOldDate) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    OpenSettings(run);
    run.type("Year-Ending Date", "31dec26");
    run.expectBox(store::kYearEndChangeQuestion, "Attention", Icon::Error, Answer::Cancel);
    run.leave();
    EXPECT_EQ(run.text("Year-Ending Date"), "31-12-25");
    run.press("Sa&ve");
    EXPECT_EQ(store::DayNumberToDate(run.settingsOnDisk().yearEndDate), "31-12-25");

    OpenSettings(run);
    run.type("Year-Ending Date", "31dec26");
    run.expectBox(store::kYearEndChangeQuestion, "Attention", Icon::Error, Answer::Ok);
    run.leave();
    EXPECT_EQ(run.text("Year-Ending Date"), "31-12-26");
    run.press("Sa&ve");
    EXPECT_EQ(store::DayNumberToDate(run.settingsOnDisk().yearEndDate), "31-12-26");
}

TEST(Program, InvoiceNumberFiveIsSavedAsOneThousand) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    OpenSettings(run);
    run.type("Invoice No.", "5");
    run.type("Agency Name", "globe and sun");
    run.tick("Display Help Tips");
    run.tick("Invoice Size 8 1/2 \" x 7\"");
    run.press("Sa&ve");
    EXPECT_EQ(run.screen(), run.window());  // the screen closed
    EXPECT_EQ(run.settingsOnDisk().invoiceNumber, 1000);
    EXPECT_EQ(run.settingsOnDisk().agencyName, "GLOBE AND SUN");
    EXPECT_EQ(run.window()->windowTitle(), "GLOBE AND SUN");
    EXPECT_EQ(run.settingsOnDisk().helpTips, "Y");
    EXPECT_EQ(run.settingsOnDisk().invoiceSize7, "Y");
}

TEST(Program, DataPathChangeReloadsTheBooksAndClearsTheInvoiceScreen) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    // One supplier more in the books of the working directory than new books start with.
    store::SupplierRecord extra;
    extra.supplierNo = 200;
    extra.name = "EXTRA";
    ASSERT_TRUE(run.store().file(store::FileId::Suppliers).appendRecord(extra).ok());
    EXPECT_EQ(run.store().recount(store::FileId::Suppliers), 7);

    fs::create_directory(run.file("Books2"));
    OpenSettings(run);
    run.type("Change File Path", "Books2");
    run.press("Sa&ve");
    EXPECT_EQ(run.settingsOnDisk().dataPath, "Books2/");
    EXPECT_EQ(run.store().dataDir(), "Books2/");
    EXPECT_TRUE(run.store().filesOpen());
    EXPECT_TRUE(fs::exists(run.file("Books2/pyb.dta")));
    EXPECT_EQ(run.store().count(store::FileId::Suppliers), 6);
    EXPECT_EQ(run.window()->clearCount(), 1);
}

TEST(Program, SecondCopyIsRefusedBeforeAnyFileIsOpened) {
    ProgramDriver run;
    QLockFile first(QString::fromStdString(run.file(kLockFileName)));
    ASSERT_TRUE(first.tryLock(0));
    run.expectBox(kAlreadyActivated, "Attention", Icon::Warning);
    EXPECT_FALSE(run.start());
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.window(), nullptr);
    EXPECT_FALSE(fs::exists(run.file("dfl.dta")));
}

TEST(Program, ACommandInterruptedAfterItsLogIsCompletedAtTheNextStartAndTheUserTold) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    {
        // A journal line and the counter, committed with the emptying of the log failing: the
        // log stays complete, as a crash just before the emptying leaves it, and the records
        // are then lost from the files.
        store::testing::RecordingMessages messages;
        store::DataStore books(run.workingDir(), messages);
        ASSERT_TRUE(store::LoadDataStore(books).ok());
        store::Bytes journalBefore;
        ASSERT_TRUE(store::ReadWholeFile(books.dataPathOf("acd.dta"), journalBefore).ok());
        store::FaultPlan plan;
        plan.failAt = 1000;
        books.setFaults(&plan);
        const auto post = [&] {
            store::Transaction tx(books);
            store::JournalRecord line;
            line.journalNo = 41;
            line.accountNo = 106;
            line.entryDate = "12-01-26";
            line.debitAmount = 5;
            ASSERT_TRUE(books.file(store::FileId::Journal).appendRecord(line).ok());
            books.settings.journalNumber = 41;
            ASSERT_TRUE(books.saveSettings().ok());
            ASSERT_TRUE(tx.commit().ok());
        };
        post();
        const int steps = plan.steps;
        store::ShutDownDataStore(books);
        fs::resize_file(books.dataPathOf("acd.dta"), journalBefore.size());
        ASSERT_TRUE(store::LoadDataStore(books).ok());
        plan = store::FaultPlan{};
        plan.failAt = steps;
        books.setFaults(&plan);
        post();
        store::ShutDownDataStore(books);
        fs::resize_file(books.dataPathOf("acd.dta"), journalBefore.size());
    }
    run.expectBox(
        "The last command was interrupted after it had been saved to the log. It has now been "
        "completed: all of it is on file.",
        "Opening the Books", Icon::Information);
    ASSERT_TRUE(run.start());
    ASSERT_NE(run.window(), nullptr);
    EXPECT_EQ(run.store().count(store::FileId::Journal), 1);
    EXPECT_EQ(run.store().settings.journalNumber, 41);
}

TEST(Program, ASecondCopyOnTheSameBooksFromAnotherFolderIsRefusedAndChangesNothing) {
    store::testing::TempDir books;
    store::SettingsRecord settings = SetUpBooks();
    settings.dataPath = books.path();
    // The other copy holds the books from its own working directory.
    store::testing::TempDir otherFolder;
    store::testing::RecordingMessages otherMessages;
    {
        store::RecordFile f;
        ASSERT_TRUE(f.open(otherFolder.file("dfl.dta"), store::SettingsRecord::kLength).ok());
        ASSERT_TRUE(f.writeRecord(1, settings).ok());
    }
    store::DataStore other(otherFolder.path(), otherMessages);
    ASSERT_TRUE(store::LoadDataStore(other).ok());

    const auto bytesOf = [](const std::string& dir) {
        std::map<std::string, store::Bytes> files;
        for (const auto& e : fs::directory_iterator(dir)) {
            EXPECT_TRUE(
                store::ReadWholeFile(e.path().string(), files[e.path().filename().string()]).ok());
        }
        return files;
    };
    ProgramDriver second;
    second.writeSettings(settings);
    const auto booksBefore = bytesOf(books.path());
    const auto settingsBefore = bytesOf(second.workingDir());
    second.expectBox(QStringLiteral("These books are open in Orvel for Travel on %1, process %2. "
                                    "Close the program there first; nothing was changed.")
                         .arg(QSysInfo::machineHostName())
                         .arg(QCoreApplication::applicationPid()),
                     "Attention", Icon::Error);
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(second.finished());
    EXPECT_EQ(second.window(), nullptr);
    EXPECT_EQ(bytesOf(books.path()), booksBefore);
    auto settingsAfter = bytesOf(second.workingDir());
    settingsAfter.erase(kLockFileName);
    EXPECT_EQ(settingsAfter, settingsBefore);
}

TEST(Program, StaleLockOfACrashedCopyIsTakenOver) {
    ProgramDriver run;
    const QString lockPath = QString::fromStdString(run.file(kLockFileName));
    QByteArray stale;
    {
        // A lock as a copy writes it, then owned by a process that is no longer this program.
        QLockFile probe(lockPath);
        ASSERT_TRUE(probe.tryLock(0));
        QFile f(lockPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        ASSERT_GE(lines.size(), 3);
        lines[1] = "crashed-copy";
        stale = lines.join('\n');
    }
    QFile f(lockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(stale);
    f.close();
    run.writeSettings(SetUpBooks());
    EXPECT_TRUE(run.start());
    ASSERT_NE(run.window(), nullptr);
}

TEST(MainWindow, MenuTreeButtonsAndClock) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    MainWindow* w = run.window();

    QStringList bar;
    for (QAction* a : w->menuBar()->actions()) {
        if (a->isVisible()) bar.append(a->objectName() == "Clock" ? "Clock" : a->text());
    }
    EXPECT_EQ(bar, (QStringList{"&Client ", "&Supplier", "&Accounting", "Se&tup", "&Payroll",
                                "&Maintenance", "Sa&ve", "&Help", "Set Printer", "Print Test Pa&ge",
                                "E&xit", "Clock"}));
    const QStringList paths = w->commandPaths();
    EXPECT_EQ(paths.size(), 56 + 11);
    for (const char* path :
         {"&Client  > &Display/Print > Invoice &Aging", "&Supplier > Sales Ta&x Payment",
          "&Accounting > &Reconciliation > &Bank Reconciliation",
          "&Maintenance > Purge &Detail Files > Pa&yroll Detail", "Sa&ve > &Restore Data",
          "Se&tup > &About Orvel for Travel", "Se&tup > &Mail Account", "Itinerar&y", " &Save "}) {
        EXPECT_TRUE(paths.contains(QString::fromLatin1(path))) << path;
    }
    // The invoice screen fills the window. Screens still to come are shown disabled; what
    // exists is enabled.
    ASSERT_NE(w->invoiceArea(), nullptr);
    EXPECT_EQ(w->invoiceArea()->objectName(), "ivc");
    EXPECT_TRUE(w->invoiceArea()->isVisible());
    for (const char* path :
         {"&Client > &Add Client", "&Client > &Edit Client", "&Supplier > &Add Supplier",
          "&Supplier > &Edit Supplier", " &Save ", "&New Invoice", "Print Test Pa&ge",
          "&Client > &Miscellaneous Income", "&Client > &Commissions", "&Voucher", "Itinerar&y"}) {
        EXPECT_TRUE(w->commandButton(path) ? w->commandButton(path)->isEnabled()
                                           : w->menuItem(path)->isEnabled())
            << path;
    }
    EXPECT_TRUE(w->menuItem("Setup > Default Settings")->isEnabled());
    EXPECT_TRUE(w->menuItem("&Accounting > &Transactions")->isEnabled());
    EXPECT_EQ(w->menuItem("Save"), nullptr);  // "Sa&ve" is a menu; " &Save " a button
    EXPECT_NE(w->commandButton("Save"), nullptr);

    struct Time {
        QTime time;
        const char* caption;
    };
    for (const Time& t : {Time{QTime(9, 5), "9:05 AM"}, Time{QTime(21, 5), "9:05 PM"},
                          Time{QTime(0, 30), "12:30 AM"}, Time{QTime(12, 0), "12:00 PM"}}) {
        w->setTimeSource([t] { return t.time; });
        EXPECT_EQ(w->clockCaption(), t.caption);
    }
    QAction* clock = w->findChild<QAction*>("Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->text(), "12:00 PM");
}

TEST(MainWindow, AcceleratorsOpenMenusAndPressButtons) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    MainWindow* w = run.window();
    run.activate();

    QTest::keyClick(w, Qt::Key_T, Qt::AltModifier);
    auto* setup = w->findChild<QMenu*>("Setup");
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible());
    QTest::keyClick(setup, Qt::Key_D);
    ASSERT_NE(run.screen(), nullptr);
    EXPECT_EQ(run.screen()->windowTitle(), store::screens::kSettingsCaption);
    run.key(Qt::Key_Escape);
    EXPECT_EQ(run.screen(), w);

    // Alt+S: " &Save " once it is enabled, the "&Supplier" menu otherwise.
    int saves = 0;
    ASSERT_TRUE(w->setCommand(" &Save ", [&] { ++saves; }));
    run.activate();
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saves, 1);
    auto* supplier = w->findChild<QMenu*>("Supplier");
    ASSERT_NE(supplier, nullptr);
    EXPECT_FALSE(supplier->isVisible());
    w->setCommandEnabled(" &Save ", false);
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(supplier->isVisible());
    supplier->hide();
}

// Where a button takes the letter of a menu, the menu bar is still reached from the keyboard:
// Alt pressed and released alone highlights the bar, where the letter opens the menu; F10 opens
// the first menu, and the arrow keys move along the bar.
TEST(MainWindow, AltAloneAndF10ReachTheMenuBar) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    MainWindow* w = run.window();
    ASSERT_TRUE(w->setCommand(" &Save ", [] {}));
    auto* client = w->findChild<QMenu*>("Client");
    auto* supplier = w->findChild<QMenu*>("Supplier");
    ASSERT_NE(client, nullptr);
    ASSERT_NE(supplier, nullptr);
    run.activate();
    run.control("Invoice")->setFocus();
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);

    QTest::keyPress(box, Qt::Key_Alt);
    QTest::keyRelease(box, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(w->menuBar()->hasFocus());
    ASSERT_NE(w->menuBar()->activeAction(), nullptr);
    EXPECT_EQ(w->menuBar()->activeAction()->text(), "&Client ");
    QTest::keyClick(w->menuBar(), Qt::Key_S);  // the menu, not " &Save "
    EXPECT_TRUE(supplier->isVisible());
    QTest::keyClick(supplier, Qt::Key_Escape);
    QTest::keyClick(w->menuBar(), Qt::Key_Escape);
    run.settle();
    EXPECT_FALSE(supplier->isVisible());
    run.activate();  // the offscreen platform forgets the active window behind a menu
    EXPECT_EQ(QApplication::focusWidget(), box);

    QTest::keyClick(box, Qt::Key_F10);
    EXPECT_TRUE(client->isVisible());
    QTest::keyClick(client, Qt::Key_Right);
    EXPECT_FALSE(client->isVisible());
    EXPECT_TRUE(supplier->isVisible());
    QTest::keyClick(supplier, Qt::Key_Escape);
    run.settle();
    EXPECT_FALSE(supplier->isVisible());
    EXPECT_EQ(run.screen(), w);

    // The window's help page lists these keys and the letters shared, and its index finds them.
    QFile page(ui::HelpTopicPath(ui::kHelpMainWindow));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char* key : {"F10", "Alt</b> alone", "F1<", "Escape", "Alt+S", "Alt+A"}) {
        EXPECT_TRUE(html.contains(QLatin1String(key))) << key;
    }
    const QStringList keywords = ui::HelpKeywords(html);
    for (const char* word : {"F10", "Alt", "keyboard"}) {
        EXPECT_TRUE(keywords.contains(QLatin1String(word))) << word;
    }
}

TEST(MainWindow, HelpAndReturningToTheWindow) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    MainWindow* w = run.window();
    int returns = 0;
    QObject::connect(w, &MainWindow::reactivated, [&] { ++returns; });

    run.chooseMenu("&Help");
    EXPECT_EQ(ui::ShownHelpTopic(), ui::kHelpContents);
    ui::CloseHelp();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(200, 200),
                                 w->mapToGlobal(QPoint(200, 200)));
    QCoreApplication::sendEvent(w, &rightClick);
    EXPECT_EQ(ui::ShownHelpTopic(), ui::kHelpMainWindow);
    ui::CloseHelp();

    OpenSettings(run);
    returns = 0;
    run.key(Qt::Key_Escape);
    run.activate();
    EXPECT_EQ(returns, 1);
}

TEST(MainWindow, AccountingItemsOpenTheLedgerScreens) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    struct Item {
        const char* path;
        const char* caption;
    };
    for (const Item& item : {Item{"&Accounting > &Add Account", "General Ledger"},
                             Item{"&Accounting > &Reconciliation > &Account Balancing",
                                  "Account Balance Adjustment"}}) {
        QString shown;
        run.onNextDialog([&](QDialog* screen) {
            shown = screen->windowTitle();
            screen->reject();
        });
        run.chooseMenu(item.path);
        EXPECT_EQ(shown, item.caption) << item.path;
    }
}

TEST(MainWindow, ClientAndSupplierItemsOpenWithTheInvoiceScreensRecord) {
    ProgramDriver run;
    store::SettingsRecord s = SetUpBooks();
    s.firstStartMark = 33;  // the first start brings clients 100 and 101
    run.writeSettings(s);
    ASSERT_TRUE(run.start());
    run.type("Client", "101");
    run.leave();
    run.type("Supplier", "105");
    run.leave();
    struct Item {
        const char* path;
        const char* title;
        const char* name;  // the "Name" box as the screen opens
    };
    for (const Item& item :
         {Item{"&Client  > &Add Client", "Client Record", ""},
          Item{"&Client  > &Edit Client", "Client Record", "ANSELL MIRIAM"},
          Item{"&Supplier > &Add Supplier", "Supplier Records", ""},
          Item{"&Supplier > &Edit Supplier", "Supplier Records", "AMERICAN AIRLINES"}}) {
        QString title;
        QString name;
        run.onNextDialog([&](QDialog* screen) {
            title = screen->windowTitle();
            name = run.text("Name");
            screen->reject();
        });
        run.chooseMenu(item.path);
        EXPECT_EQ(title, item.title) << item.path;
        EXPECT_EQ(name, item.name) << item.path;
    }
}

TEST(MainWindow, PrintTestPagePrintsTheSampleChequeThroughThePrinter) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    const QString pdf = QString::fromStdString(run.file("test-page.pdf"));
    QString shown;
    run.onNextDialog([&](QDialog* dialog) {
        shown = dialog->metaObject()->className();
        // Printed to a file, as the user chooses "Print to File (PDF)" and names the file.
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* file = dialog->findChild<QLineEdit*>("filename");
        if (!printers || !file) {
            ADD_FAILURE() << "no printer choice or file name in the print dialog";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
        file->setText(pdf);
        dialog->accept();
    });
    // The print preview comes before anything is printed.
    run.onNextDialog([&](QDialog* dialog) {
        shown += " " + dialog->objectName();
        run.press("&Print");
    });
    const store::SettingsRecord before = run.settingsOnDisk();
    run.chooseMenu("Print Test Pa&ge");
    // The cheque sets its own font: no font dialog.
    EXPECT_EQ(shown, "QPrintDialog Print Preview");
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(run.settingsOnDisk().usdChequeNumber, before.usdChequeNumber);
    EXPECT_TRUE(run.boxes().empty());
}

TEST(MainWindow, DeskUtilitiesAndAbout) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    const auto shown = [&run] {
        int n = 0;
        for (QDialog* d : run.window()->findChildren<QDialog*>()) n += d->isVisible() ? 1 : 0;
        return n;
    };
    run.press("Calculator");
    run.press("Calendar");
    EXPECT_EQ(shown(), 2);

    run.answerNextBox(Answer::Ok);
    run.chooseMenu("Se&tup > &About Orvel for Travel");
    ASSERT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.boxes()[0].title, "About Orvel for Travel");
}

// Writes docs/screens/main-window.png and settings.png when ORVEL_SCREENSHOTS names a directory.
TEST(Screenshots, MainWindowAndDefaultSettings) {
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (dir.isEmpty()) GTEST_SKIP() << "set ORVEL_SCREENSHOTS to a directory to write them";
    ProgramDriver run;
    store::SettingsRecord s = SetUpBooks();
    s.agencyStreet = "1200 LAKESHORE DRIVE";
    s.agencyCity = "CHICAGO";
    s.stateCode = "IL";
    s.agencyZip = "60611";
    s.agencyPhone = "312-555-0147";
    s.agencyFax = "312-555-0148";
    s.businessNumber = "36-4412907";
    s.iataNumber = "14523786";
    s.invoiceNumber = 1042;
    s.journalNumber = 318;
    run.writeSettings(s);
    ASSERT_TRUE(run.start());
    MainWindow* w = run.window();
    w->setTimeSource([] { return QTime(10, 45); });
    w->resize(w->invoiceArea()->sizeHint() + QSize(160, w->menuBar()->sizeHint().height() + 48));
    run.settle();
    EXPECT_TRUE(w->grab().save(dir + "/main-window.png"));
    OpenSettings(run);
    run.find<QLineEdit>("Agency Name")->deselect();
    run.settle();
    EXPECT_TRUE(run.screen()->grab().save(dir + "/settings.png"));
    if (!qEnvironmentVariableIsEmpty("ORVEL_SCREENSHOTS_ALL")) {
        auto* tabs = run.find<QTabWidget>("Settings Tabs");
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            run.screen()->grab().save(dir + QString("/settings-%1.png").arg(i));
        }
    }
}

}  // namespace
}  // namespace app
