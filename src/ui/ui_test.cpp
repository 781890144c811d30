// Tests of the widget layer on Qt's offscreen platform: keys are typed as real key events, so
// the keystroke filters run as they do for a user.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "store/testing/booksfixture.h"
#include "store/testing/recordingmessages.h"
#include "store/testing/tempdir.h"
#include "ui/datebox.h"
#include "ui/deskutilities.h"
#include "ui/displaywindow.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/help.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"
#include "ui/qtmessages.h"
#include "ui/screen.h"
#include "ui/usersettings.h"

namespace ui {
namespace {

// gtest_main owns main(): the application is made on first use and lives to the end.
void EnsureApplication() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ui_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    static QTemporaryDir userSettings;
    KeepUserSettingsIn(userSettings.path());
}

class UiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // A window holding the boxes under test, its beeps recorded.
    UiTest() : window(std::make_unique<QWidget>()) {
        new QVBoxLayout(window.get());
        AttachMessages(window.get(), &messages);
    }

    template <class Box>
    Box* add(Box* box) {
        window->layout()->addWidget(box);
        return box;
    }

    static void SendFocusOut(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(w, &out);
    }

    store::testing::RecordingMessages messages;
    std::unique_ptr<QWidget> window;
};

// ---- EntryBox ---------------------------------------------------------------------------

struct FilterCase {
    int mode;
    const char* typed;
    const char* shown;
    int beeps;
};

TEST_F(UiTest, EntryBoxFiltersTypedKeys) {
    const FilterCase cases[] = {
        {0, "abc 12-x", "ABC 12-X", 0},
        {3, "xy", "XY", 0},
        {1, "12a3.", "123", 2},
        {2, "-12.5x", "-12.5", 1},
        {4, "Mail@Host.com", "Mail@Host.com", 0},
        {-1, "abc", "abc", 0},
    };
    for (const FilterCase& c : cases) {
        messages.clear();
        auto* box = add(new EntryBox(c.mode, 40));
        QSignalSpy beeped(box, &EntryBox::beeped);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << "mode " << c.mode;
        EXPECT_EQ(messages.beeps(), c.beeps) << "mode " << c.mode;
        EXPECT_EQ(beeped.count(), c.beeps) << "mode " << c.mode;
    }
}

TEST_F(UiTest, EntryBoxTurnsLatin1ToCapitalsAndRefusesWhatTheBooksCannotHold) {
    auto* box = add(new EntryBox(0, 10));
    QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(box, &eAcute);
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)));
    QApplication::sendEvent(box, &euro);
    EXPECT_EQ(box->text(), QString(QChar(0xC9)));
    EXPECT_EQ(box->latin1Text(), "\xC9");
    EXPECT_EQ(messages.beeps(), 1);
}

struct OvertypeCase {
    int mode;
    const char* before;
    int cursor;
    const char* typed;
    const char* after;
};

TEST_F(UiTest, NumericBoxesTypeOverTheCharacterAtTheCursor) {
    const OvertypeCase cases[] = {
        {1, "150", 1, "2", "120"},  {2, "150", 1, "2", "120"}, {2, "1.50", 0, "-", "-.50"},
        {1, "15", 2, "0", "150"},  // at the end there is nothing to type over
        {0, "150", 1, "2", "1250"},
    };
    for (const OvertypeCase& c : cases) {
        auto* box = add(new EntryBox(c.mode, 10));
        box->setText(QString::fromLatin1(c.before));
        box->setCursorPosition(c.cursor);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after)) << c.before << " mode " << c.mode;
    }
}

TEST_F(UiTest, EntryBoxStopsAtItsFieldWidth) {
    auto* name = add(new EntryBox(0, 5));
    QTest::keyClicks(name, QStringLiteral("abcdefg"));
    EXPECT_EQ(name->text(), QStringLiteral("ABCDE"));

    auto* count = add(new EntryBox(1, 3));
    count->setText(QStringLiteral("150"));
    count->setCursorPosition(0);
    QTest::keyClicks(count, QStringLiteral("9999"));
    EXPECT_EQ(count->text(), QStringLiteral("999"));

    QTest::keyClick(count, Qt::Key_Backspace);
    EXPECT_EQ(count->text(), QStringLiteral("99"));
}

TEST_F(UiTest, EnterIsSwallowedWhereTheFilterSays) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* capitals = new EntryBox(0, 10);
    auto* number = new EntryBox(1, 10);
    auto* mail = new EntryBox(4, 10);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(capitals), static_cast<QWidget*>(number),
                       static_cast<QWidget*>(mail), static_cast<QWidget*>(ok)}) {
        layout->addWidget(w);
    }
    QSignalSpy pressed(ok, &QPushButton::clicked);
    dialog.show();

    QTest::keyClick(number, Qt::Key_Return);
    QTest::keyClick(mail, Qt::Key_Enter);
    EXPECT_EQ(pressed.count(), 0);
    QTest::keyClick(capitals, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(UiTest, LeavingABoxEmitsLeftButAnotherWindowTakingTheFocusDoesNot) {
    auto* first = add(new EntryBox(0, 10));
    auto* second = add(new EntryBox(0, 10));
    window->show();
    QApplication::setActiveWindow(window.get());
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    QSignalSpy left(first, &EntryBox::left);

    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(left.count(), 1);

    SendFocusOut(first, Qt::ActiveWindowFocusReason);
    SendFocusOut(first, Qt::PopupFocusReason);
    EXPECT_EQ(left.count(), 1);
}

TEST_F(UiTest, ValueReadsTheLeadingNumberOfTheText) {
    auto* box = add(new EntryBox(5, 12));
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("  12.5X"), 12.5}, {QStringLiteral("-.25"), -0.25},
        {QStringLiteral("1.2.3"), 1.2},    {QStringLiteral("X1"), 0},
        {QStringLiteral("-"), 0},          {QString(), 0},
        {QStringLiteral("0.3"), 0.3},
    };
    for (const auto& [text, value] : cases) {
        box->setText(text);
        EXPECT_EQ(box->value(), value) << text.toStdString();
    }
}

TEST_F(UiTest, SetValueShowsTheDecimalsAndLeavesZeroBlank) {
    auto* box = add(new EntryBox(2, 12));
    box->setValue(1234.5, 2);
    EXPECT_EQ(box->text(), QStringLiteral("1234.50"));
    EXPECT_DOUBLE_EQ(box->value(), 1234.5);
    box->setValue(0, 2);
    EXPECT_EQ(box->text(), QString());
    box->setValue(0, 0, false);
    EXPECT_EQ(box->text(), QStringLiteral("0"));
}

// ---- DateBox ----------------------------------------------------------------------------

struct DateCase {
    const char* typed;
    const char* shown;
    bool beep;
};

TEST_F(UiTest, DateBoxCompletesItsEntryOnLeavingAndEmptiesAnInvalidOne) {
    store::Clock clock;
    clock.setToday({20, 3, 2026});
    const DateCase cases[] = {
        {"d", "20-03-26", false},      {"5", "05-03-26", false}, {"15jan", "15-01-26", false},
        {"5jan27", "05-01-27", false}, {"1501", "", true},       {"15-13-26", "", true},
        {"32-01-26", "", true},        {"", "", false},
    };
    for (const DateCase& c : cases) {
        messages.clear();
        auto* box = add(new DateBox(clock));
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QString seenByLeft = QStringLiteral("<not emitted>");
        QObject::connect(box, &EntryBox::left, box, [&] { seenByLeft = box->text(); });
        SendFocusOut(box);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(seenByLeft, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(messages.beeps(), c.beep ? 1 : 0) << c.typed;
    }
}

// ---- LookupBox --------------------------------------------------------------------------

TEST_F(UiTest, LookupBoxEmitsTheNumberOfTheChosenLine) {
    auto* lookup = add(new LookupBox(32, 4));
    SetAccessibleName(lookup, QStringLiteral("&Client"));
    EXPECT_EQ(lookup->entry()->objectName(), QStringLiteral("Client"));
    EXPECT_EQ(lookup->entry()->accessibleName(), QStringLiteral("Client"));
    EXPECT_EQ(lookup->pickList()->accessibleName(), QStringLiteral("Client List"));

    lookup->setPickLines({" 100 ADAMS TRAVEL", " 205 BAKER \xC9MILE", "1042 CARTER"});
    ASSERT_EQ(lookup->pickCount(), 3);
    EXPECT_EQ(lookup->pickLine(1), " 205 BAKER \xC9MILE");
    window->show();
    QSignalSpy picked(lookup, &LookupBox::picked);

    QListView* list = lookup->pickList();
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toInt(), 205);
    EXPECT_EQ(picked[0][1].toString(), QString::fromLatin1(" 205 BAKER \xC9MILE"));

    // The arrow keys move through the list; Enter chooses.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(picked.count(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked[1][0].toInt(), 1042);

    EXPECT_TRUE(lookup->pickNumber(100));
    EXPECT_EQ(picked.last()[0].toInt(), 100);
    EXPECT_FALSE(lookup->pickNumber(7));
    EXPECT_FALSE(lookup->pickRow(3));

    lookup->setPickLines(std::vector<std::string>{});
    EXPECT_EQ(lookup->pickCount(), 0);

    // A long list made on demand: the view makes the rows it shows, not the 100,000 it holds.
    int made = 0;
    lookup->setPickLines(store::PickLines(100000, [&made](std::size_t row) {
        ++made;
        return std::to_string(row + 1) + " LINE";
    }));
    QApplication::processEvents();
    list->viewport()->repaint();
    EXPECT_EQ(lookup->pickCount(), 100000);
    EXPECT_EQ(lookup->pickLine(99999), "100000 LINE");
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 200);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(picked.last()[0].toInt(), 2);
}

// ---- Names, Screen ----------------------------------------------------------------------

TEST(CleanCaption, DropsAmpersandsAndOuterSpaces) {
    EXPECT_EQ(CleanCaption(QStringLiteral(" &Save ")), QStringLiteral("Save"));
    EXPECT_EQ(CleanCaption(QStringLiteral("Unit C&ommission")), QStringLiteral("Unit Commission"));
    EXPECT_EQ(CleanCaption(QStringLiteral("Save && Print")), QStringLiteral("Save & Print"));
    EXPECT_EQ(CleanCaption(QStringLiteral("Total Service ")), QStringLiteral("Total Service"));
}

TEST_F(UiTest, ShownLinesReplaceTheListsLinesAndKeepTheirLatin1Letters) {
    QListWidget list;
    ShowLines(&list, {"OLD 1", "OLD 2", "OLD 3"});
    ShowLines(&list, {"CAF\xc9  100.00", ""});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("CAF\u00c9  100.00"));
    EXPECT_EQ(list.item(1)->text(), QString());
    ShowLines(&list, {});
    EXPECT_EQ(list.count(), 0);
}

TEST_F(UiTest, LabelledBoxesAreNamedAfterTheirCaptionAndAreTheLabelsBuddies) {
    QWidget form;
    auto* formLayout = new QFormLayout(&form);
    auto* acct = new EntryBox(0, 8);
    QLabel* label = AddLabelled(formLayout, QStringLiteral("&Acct. Date"), acct);
    EXPECT_EQ(label->text(), QStringLiteral("&Acct. Date"));
    EXPECT_EQ(label->buddy(), acct);
    EXPECT_EQ(acct->objectName(), QStringLiteral("Acct. Date"));
    EXPECT_EQ(acct->accessibleName(), QStringLiteral("Acct. Date"));

    QWidget gridHolder;
    auto* grid = new QGridLayout(&gridHolder);
    auto* first = new EntryBox(0, 20);
    auto* second = new LookupBox;
    AddLabelled(grid, QStringLiteral("Travel From"), first);
    QLabel* supplier = AddLabelled(grid, QStringLiteral("Supplier"), second);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(first), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    grid->getItemPosition(grid->indexOf(second), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(supplier->buddy(), second->entry());
    EXPECT_EQ(second->entry()->accessibleName(), QStringLiteral("Supplier"));

    QPushButton* save = MakeButton(QStringLiteral(" &Save "));
    EXPECT_EQ(save->accessibleName(), QStringLiteral("Save"));
    delete save;
}

class ScreenTest : public UiTest {
  protected:
    ScreenTest() : screen([this] { return tipsOn; }) {
        auto* layout = new QVBoxLayout;
        group = new QGroupBox(QStringLiteral("Agency Data"));
        auto* inner = new QVBoxLayout(group);
        street = new EntryBox(0, 25);
        fax = new EntryBox(-1, 15);
        inner->addWidget(street);
        inner->addWidget(fax);
        layout->addWidget(group);
        screen.setBodyLayout(layout);
        screen.setTip(street, QStringLiteral(" Enter company data"));
        screen.setTip(group, QStringLiteral(" Agency details"));
        screen.setTipDelay(0);
    }

    static void Send(QWidget* w, QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &enter);
        } else {
            QEvent leave(type);
            QApplication::sendEvent(w, &leave);
        }
    }

    bool tipsOn = true;
    Screen screen;
    QGroupBox* group;
    EntryBox* street;
    EntryBox* fax;
};

TEST_F(ScreenTest, TipIsShownAfterItsDelayAndClearedOnTheBareScreen) {
    Send(group, QEvent::Enter);
    Send(street, QEvent::Enter);
    EXPECT_TRUE(screen.tipPending());
    EXPECT_EQ(screen.shownTip(), QString());
    QTest::qWait(0);
    EXPECT_EQ(screen.shownTip(), QStringLiteral(" Enter company data"));

    // Back onto the group's bare area: the group's own tip.
    Send(street, QEvent::Leave);
    QTest::qWait(0);
    EXPECT_EQ(screen.shownTip(), QStringLiteral(" Agency details"));

    // Off the group onto the bare screen: cleared, nothing pending.
    Send(group, QEvent::Leave);
    EXPECT_FALSE(screen.tipPending());
    EXPECT_EQ(screen.shownTip(), QString());
}

TEST_F(ScreenTest, NoTipWhileTipsAreOff) {
    tipsOn = false;
    Send(street, QEvent::Enter);
    EXPECT_FALSE(screen.tipPending());
    QTest::qWait(0);
    EXPECT_EQ(screen.shownTip(), QString());
}

TEST_F(ScreenTest, TheDefaultDelayIsOneSecond) {
    Screen plain;
    auto* box = new EntryBox(0, 5);
    auto* layout = new QVBoxLayout;
    layout->addWidget(box);
    plain.setBodyLayout(layout);
    plain.setTip(box, QStringLiteral(" tip"));
    Send(box, QEvent::Enter);
    EXPECT_FALSE(plain.tipPending());  // no tips function: tips off
    Screen orphan(nullptr);
    EXPECT_EQ(orphan.parentWidget(), nullptr);

    Screen on([] { return true; });
    auto* other = new EntryBox(0, 5);
    auto* otherLayout = new QVBoxLayout;
    otherLayout->addWidget(other);
    on.setBodyLayout(otherLayout);
    on.setTip(other, QStringLiteral(" tip"));
    Send(other, QEvent::Enter);
    EXPECT_TRUE(on.tipPending());
    QTest::qWait(0);
    EXPECT_EQ(on.shownTip(), QString());
}

TEST_F(UiTest, ScreenTipsFollowTheSettingsAndItsBoxesBeepThroughTheStore) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    Screen screen(store);
    auto* box = new EntryBox(1, 5);
    auto* layout = new QVBoxLayout;
    layout->addWidget(box);
    screen.setBodyLayout(layout);
    screen.setTip(box, QStringLiteral(" # of passengers"));
    screen.setTipDelay(0);

    store.settings.helpTips = "N";
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(box, &enter);
    EXPECT_FALSE(screen.tipPending());

    store.settings.helpTips = "Y";
    QApplication::sendEvent(box, &enter);
    QTest::qWait(0);
    EXPECT_EQ(screen.shownTip(), QStringLiteral(" # of passengers"));

    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(books.messages.beeps(), 1);
}

TEST_F(ScreenTest, OpensCentredAndEscapeClosesIt) {
    screen.show();
    const QRect area = screen.screen()->availableGeometry();
    EXPECT_LE(std::abs(screen.frameGeometry().center().x() - area.center().x()), 2);
    EXPECT_LE(std::abs(screen.frameGeometry().center().y() - area.center().y()), 2);

    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
}

TEST_F(ScreenTest, RightClickOpensTheScreensTopicAndF1TheContents) {
    screen.setHelpTopic(kHelpDefaultSettings);
    screen.show();
    QApplication::setActiveWindow(&screen);
    QSignalSpy shown(&screen, &Screen::helpShown);

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2),
                                 screen.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&screen, &rightClick);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toInt(), kHelpDefaultSettings);
    EXPECT_EQ(ShownHelpTopic(), kHelpDefaultSettings);

    QTest::keyClick(street, Qt::Key_F1);
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown[1][0].toInt(), kHelpContents);
    EXPECT_EQ(ShownHelpTopic(), kHelpContents);
    CloseHelp();
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(UiTest, HelpShowsItsTopicsAndTheContentsForAnUnknownOne) {
    for (int topic : {kHelpContents, kHelpDefaultSettings, kHelpMainWindow, kHelpEditInvoice,
                      kHelpAccessCode}) {
        EXPECT_TRUE(HasHelpTopic(topic)) << topic;
        ShowHelpTopic(topic, window.get());
        EXPECT_EQ(ShownHelpTopic(), topic);
    }
    ShowHelpTopic(999, window.get());
    EXPECT_EQ(ShownHelpTopic(), kHelpContents);
    // One viewer, moved to whichever window asks.
    QWidget other;
    ShowHelpTopic(kHelpMainWindow, &other);
    EXPECT_EQ(HelpWindow()->parentWidget(), &other);
    CloseHelp();
}

// The topics the screens open on a right click (client, receipts and direct payables 20, main
// window 30, settings 40, invoice editing 50, client reports 80, suppliers 90, payables register
// 100, ARC 115, small balances 125, supplier reports 140, ledger accounts 200 and journal 210,
// bank reconciliation 220, balance adjustment 230, accounting reports 250, access code 300,
// remittance 310) each have a page, and every link between pages leads to a page that exists.
TEST(HelpPages, EveryScreenTopicHasAPageAndEveryLinkLeadsToOne) {
    const int topics[] = {kHelpContents,
                          20,
                          kHelpMainWindow,
                          kHelpDefaultSettings,
                          kHelpEditInvoice,
                          80,
                          90,
                          100,
                          115,
                          125,
                          140,
                          200,
                          210,
                          220,
                          230,
                          250,
                          kHelpAccessCode,
                          310};
    static const QRegularExpression link(QStringLiteral("href=\"topic(\\d+)\\.html\""));
    for (int topic : topics) {
        ASSERT_TRUE(HasHelpTopic(topic)) << topic;
        QFile page(HelpTopicPath(topic));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << topic;
        const QString html = QString::fromUtf8(page.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const int target = it.next().captured(1).toInt();
            EXPECT_TRUE(HasHelpTopic(target)) << "topic " << topic << " links to " << target;
        }
    }
    // The contents page links to every other page.
    QFile contents(HelpTopicPath(kHelpContents));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(contents.readAll());
    for (int topic : topics) {
        if (topic == kHelpContents) continue;
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"topic%1.html\"").arg(topic))) << topic;
    }
}

// The pages as the files hold them, read here with plain patterns: the title, the second-level
// headings and the text without tags, in lower case.
struct RawPage {
    int topic;
    QString title;
    QStringList headings;
    QString text;
};

std::vector<RawPage> RawHelpPages() {
    static const QRegularExpression file(QStringLiteral("^topic(\\d+)\\.html$"));
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heading(QStringLiteral("<h2[^>]*>(.*?)</h2>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression style(QStringLiteral("<style>.*?</style>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    auto plain = [](QString html) { return html.replace(tag, QStringLiteral(" ")).simplified(); };
    std::vector<RawPage> pages;
    for (const QString& name : QDir(QStringLiteral(":/help")).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = file.match(name);
        if (!m.hasMatch()) continue;
        QFile f(QStringLiteral(":/help/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QString html = QString::fromUtf8(f.readAll());
        RawPage page{m.captured(1).toInt(), plain(title.match(html).captured(1)), {}, {}};
        for (auto it = heading.globalMatch(html); it.hasNext();)
            page.headings << plain(it.next().captured(1));
        page.text = plain(html.remove(style)).toLower();
        pages.push_back(page);
    }
    std::sort(pages.begin(), pages.end(),
              [](const RawPage& x, const RawPage& y) { return x.topic < y.topic; });
    return pages;
}

// The help window's side panel, opened on the overview page.
class HelpPanelTest : public UiTest {
  protected:
    HelpPanelTest() {
        ShowHelpTopic(kHelpContents, window.get());
        viewer = HelpWindow();
        QApplication::setActiveWindow(viewer);
        contents = viewer->findChild<QTreeWidget*>(QStringLiteral("Contents Entries"));
        index = viewer->findChild<QListWidget*>(QStringLiteral("Index Entries"));
        search = viewer->findChild<QLineEdit*>(QStringLiteral("Words to Find"));
        results = viewer->findChild<QListWidget*>(QStringLiteral("Search Results"));
        text = viewer->findChild<QTextBrowser*>(QStringLiteral("Help Text"));
    }
    ~HelpPanelTest() override { CloseHelp(); }

    // Makes an entry current and presses Enter on it, as the keyboard does.
    static void Enter(QAbstractItemView* view, const QModelIndex& at) {
        view->setFocus();
        view->setCurrentIndex(at);
        QTest::keyClick(view, Qt::Key_Return);
    }

    // Whether a heading of the shown page is in view (scrolled to the top when the page is
    // long enough below it).
    bool HeadingInView(const QString& heading) const {
        const int top = text->verticalScrollBar()->value();
        for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() != 2 || b.text().simplified() != heading) continue;
            const QRectF at = text->document()->documentLayout()->blockBoundingRect(b);
            return at.top() >= top && at.bottom() <= top + text->viewport()->height();
        }
        return false;
    }

    QWidget* viewer = nullptr;
    QTreeWidget* contents = nullptr;
    QListWidget* index = nullptr;
    QLineEdit* search = nullptr;
    QListWidget* results = nullptr;
    QTextBrowser* text = nullptr;
};

TEST_F(HelpPanelTest, ContentsListEveryPageWithItsHeadingsAndOpenThem) {
    ASSERT_TRUE(contents && index && search && results && text);
    for (QWidget* w : std::initializer_list<QWidget*>{contents, index, search, results})
        EXPECT_EQ(w->accessibleName(), w->objectName());

    // The picture of the window, when ORVEL_SCREENSHOTS names a folder.
    const QString dir = qEnvironmentVariable("ORVEL_SCREENSHOTS");
    if (!dir.isEmpty() && contents->topLevelItemCount() > 3) {
        contents->topLevelItem(3)->setExpanded(true);
        Enter(contents, contents->indexFromItem(contents->topLevelItem(3)));
        EXPECT_TRUE(viewer->grab().save(dir + "/help.png"));
    }

    const std::vector<RawPage> pages = RawHelpPages();
    ASSERT_EQ(contents->topLevelItemCount(), static_cast<int>(pages.size()));
    text->resize(400, 200);  // short, so that a heading low on a page must be scrolled to
    const RawPage* longest = &pages[0];
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QTreeWidgetItem* top = contents->topLevelItem(static_cast<int>(i));
        EXPECT_EQ(top->text(0), pages[i].title) << pages[i].topic;
        QStringList children;
        for (int c = 0; c < top->childCount(); ++c) children << top->child(c)->text(0);
        EXPECT_EQ(children, pages[i].headings) << pages[i].topic;
        if (pages[i].headings.size() > longest->headings.size()) longest = &pages[i];
    }
    // A page opens at its top, a heading with the heading at the top of the view.
    const int row = static_cast<int>(longest - pages.data());
    QTreeWidgetItem* page = contents->topLevelItem(row);
    Enter(contents, contents->indexFromItem(page));
    EXPECT_EQ(ShownHelpTopic(), longest->topic);
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
    ShowHelpTopic(kHelpContents, window.get());
    Enter(contents, contents->indexFromItem(page->child(page->childCount() - 1)));
    EXPECT_EQ(ShownHelpTopic(), longest->topic);
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(HeadingInView(longest->headings.back()));
    // The browser's history still goes back to where the user was.
    QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("Back")), Qt::LeftButton);
    EXPECT_EQ(ShownHelpTopic(), kHelpContents);
}

TEST_F(HelpPanelTest, IndexIsSortedAndLeadsToItsHeading) {
    ASSERT_TRUE(index && text);
    QStringList terms;
    for (int i = 0; i < index->count(); ++i) terms << index->item(i)->text();
    EXPECT_TRUE(std::is_sorted(terms.begin(), terms.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    })) << terms.join(QStringLiteral(" | ")).toStdString();
    // Every title and heading is a term; one found on several pages names its page.
    for (const RawPage& page : RawHelpPages()) {
        const QStringList pageTerms = QStringList(page.headings) << page.title;
        for (const QString& term : pageTerms) {
            const bool listed = terms.contains(term) ||
                                terms.contains(QStringLiteral("%1 (%2)").arg(term, page.title));
            EXPECT_TRUE(listed) << term.toStdString() << " of topic " << page.topic;
        }
    }
    const QList<QListWidgetItem*> found =
        index->findItems(QStringLiteral("Refusals ("), Qt::MatchStartsWith);
    ASSERT_GE(found.size(), 2);
    text->resize(400, 200);
    Enter(index, index->indexFromItem(found.last()));
    EXPECT_TRUE(HeadingInView(QStringLiteral("Refusals")));
    EXPECT_EQ(contents->currentItem(), nullptr);
}

TEST(HelpKeywords, AreReadFromTheKeywordsMetaTagOnly) {
    const struct {
        const char* html;
        QStringList keywords;
    } cases[] = {
        {"<head><title>T</title></head>", {}},
        {R"(<meta name="keywords" content="invoice,  posting , ,travel agent">)",
         {"invoice", "posting", "travel agent"}},
        {R"(<META CONTENT='fees &amp; tax' NAME='Keywords'>)", {"fees & tax"}},
        {R"(<meta name="description" content="not these"><meta name="keywords" content="yes">)",
         {"yes"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpKeywords(QString::fromUtf8(c.html)), c.keywords) << c.html;
}

TEST_F(HelpPanelTest, SearchListsThePagesHoldingEveryWordAndOpensThem) {
    ASSERT_TRUE(search && results);
    // For two pages, a word that no other page holds.
    const std::vector<RawPage> pages = RawHelpPages();
    auto onlyOn = [&](const RawPage& page) {
        static const QRegularExpression word(QStringLiteral("\\b[a-z]{5,}\\b"));
        for (auto it = word.globalMatch(page.text); it.hasNext();) {
            const QString w = it.next().captured(0);
            if (std::none_of(pages.begin(), pages.end(), [&](const RawPage& other) {
                    return &other != &page && other.text.contains(w);
                }))
                return w;
        }
        return QString();
    };
    const RawPage& first = pages.front();
    const RawPage& last = pages.back();
    const QString a = onlyOn(first);
    const QString b = onlyOn(last);
    ASSERT_FALSE(a.isEmpty() || b.isEmpty());

    auto shown = [&] {
        QStringList titles;
        for (int i = 0; i < results->count(); ++i) titles << results->item(i)->text();
        return titles;
    };
    QTest::keyClick(viewer, Qt::Key_S, Qt::AltModifier);  // the Search tab
    ASSERT_TRUE(search->isVisible());
    const struct {
        QString typed;
        QStringList titles;
    } cases[] = {
        {a.toUpper(), {first.title}},
        {QStringLiteral(" the  %1 ").arg(a), {first.title}},
        {a + QLatin1Char(' ') + b, {}},
        {b, {last.title}},
    };
    for (const auto& c : cases) {
        search->clear();
        QTest::keyClicks(search, c.typed);
        EXPECT_EQ(shown(), c.titles) << c.typed.toStdString();
    }
    // Enter in the box opens the first page found; Tab reaches the list, Enter opens an entry.
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(ShownHelpTopic(), last.topic);
    search->clear();
    QTest::keyClicks(search, QStringLiteral("the"));
    EXPECT_EQ(results->count(), static_cast<int>(pages.size()));
    QTest::keyClick(search, Qt::Key_Tab);
    EXPECT_TRUE(results->hasFocus());
    QTest::keyClick(results, Qt::Key_Down);
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_EQ(ShownHelpTopic(), results->currentItem()->data(Qt::UserRole).toInt());
    EXPECT_NE(ShownHelpTopic(), last.topic);
}

// ---- DisplayWindow ----------------------------------------------------------------------

TEST_F(UiTest, DisplayWindowListsTheReportLines) {
    DisplayWindow display;
    display.setShowOnEnd(false);
    ASSERT_TRUE(display.open("Income Statement").ok());
    EXPECT_EQ(display.windowTitle(), QStringLiteral("Income Statement"));
    display.printLine(store::ReportLine().bold("REVENUE").plain("   400  1234.50"));
    display.printLine("");
    display.newPage();  // a display has no pages
    display.printLine(store::ReportLine().underline("TOTAL"));
    display.placeLine(1, 4, "X");
    display.placeLine(5, 3, "LAST");
    ASSERT_TRUE(display.end().ok());

    ASSERT_EQ(display.lineCount(), 6);
    EXPECT_EQ(display.lineText(0), QStringLiteral("REVENUE   400  1234.50"));
    EXPECT_TRUE(display.line(0).runs[0].bold);
    EXPECT_EQ(display.lineText(1), QStringLiteral("   X"));
    EXPECT_EQ(display.lineText(2), QStringLiteral("TOTAL"));
    EXPECT_TRUE(display.line(2).runs[0].underline);
    EXPECT_EQ(display.lineText(4), QString());
    EXPECT_EQ(display.lineText(5), QStringLiteral("  LAST"));

    // Opening again empties it; no caption means the default one.
    ASSERT_TRUE(display.open("").ok());
    EXPECT_EQ(display.lineCount(), 0);
    EXPECT_EQ(display.windowTitle(), QStringLiteral("Detail By Account"));
    ASSERT_TRUE(display.end().ok());
}

TEST_F(UiTest, DisplayWindowScrollsSidewaysForItsWidestLine) {
    DisplayWindow display;
    display.resize(300, 200);
    ASSERT_TRUE(display.open("Ledger Detail").ok());
    for (int i = 0; i < 30000; ++i) display.printLine(std::string(20, 'A'));
    ASSERT_TRUE(display.end().ok());
    EXPECT_TRUE(display.isVisible());
    QTest::qWait(0);
    EXPECT_TRUE(QFontInfo(display.view()->font()).fixedPitch());
    const QFontMetrics fm(display.view()->font());
    const int charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    const int viewport = display.view()->viewport()->width();
    EXPECT_GE(display.view()->horizontalScrollBar()->maximum() + viewport,
              kDisplayWidth * charWidth);

    ASSERT_TRUE(display.open("Ledger Detail").ok());
    display.printLine(std::string(200, 'B'));
    ASSERT_TRUE(display.end().ok());
    QTest::qWait(0);
    EXPECT_GE(display.view()->horizontalScrollBar()->maximum() + viewport, 200 * charWidth);

    QTest::keyClick(display.view(), Qt::Key_Escape);
    EXPECT_FALSE(display.isVisible());
}

TEST(OverlayLine, WritesOverTheBaseKeepingEachCharactersMarks) {
    const store::ReportLine base("ABCDEF");
    store::ReportLine bold;
    bold.bold("xy");
    const store::ReportLine over = OverlayLine(base, 3, bold);
    EXPECT_EQ(over.text(), "ABxyEF");
    ASSERT_EQ(over.runs.size(), 3u);
    EXPECT_FALSE(over.runs[0].bold);
    EXPECT_TRUE(over.runs[1].bold);
    EXPECT_EQ(over.runs[1].text, "xy");
    EXPECT_EQ(OverlayLine(store::ReportLine("AB"), 6, "Z").text(), "AB   Z");
}

// ---- PrinterSink ------------------------------------------------------------------------

TEST_F(UiTest, PrinterSinkWritesAPdfWithEachLineAtItsPosition) {
    store::testing::TempDir dir;
    for (int pageHeight : {store::kPageHeight, store::kShortPageHeight}) {
        const QString path =
            QString::fromStdString(dir.file("report" + std::to_string(pageHeight) + ".pdf"));
        PrinterSink sink(messages);
        sink.setPdfOutput(path);
        ASSERT_TRUE(sink.open("Balance Sheet", pageHeight, 58).ok());
        sink.printLine(store::ReportLine().bold("BALANCE SHEET").underline(" 2026"));
        sink.printLine("ASSETS");
        sink.placeLine(pageHeight / 2, 10, "MIDDLE");
        sink.newPage();
        sink.printLine("PAGE TWO");
        ASSERT_TRUE(sink.end().ok());

        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pageHeight;
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF")) << pageHeight;
        EXPECT_GT(pdf.size(), 500);
        EXPECT_EQ(sink.pageCount(), 2);

        const double perPoint = sink.resolution() / 72;
        const double charWidth = sink.characterWidth();
        ASSERT_GT(perPoint, 0);
        ASSERT_GT(charWidth, 0);
        const auto& drawn = sink.drawnLines();
        ASSERT_EQ(drawn.size(), 5u);  // the new page starts with an empty line
        EXPECT_EQ(drawn[0].text, QStringLiteral("BALANCE SHEET 2026"));
        EXPECT_NEAR(drawn[0].baseline, 9 * perPoint, 1e-6);
        EXPECT_NEAR(drawn[1].baseline, (12 + 9) * perPoint, 1e-6);
        EXPECT_EQ(drawn[2].text, QStringLiteral("MIDDLE"));
        EXPECT_NEAR(drawn[2].baseline, ((pageHeight / 2) * 12 + 9) * perPoint, 1e-6);
        EXPECT_NEAR(drawn[2].x, 18 * perPoint + 9 * charWidth, 1e-6);
        EXPECT_EQ(drawn[4].page, 1);
        EXPECT_EQ(drawn[4].position, 1);
        EXPECT_EQ(drawn[4].text, QStringLiteral("PAGE TWO"));
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(UiTest, PrinterFailureAsksCheckPrinterUntilCancelled) {
    PrinterSink sink(messages);
    sink.setPdfOutput(QStringLiteral("/nonexistent-folder/report.pdf"));
    ASSERT_TRUE(sink.open("Test").ok());
    sink.printLine("LINE");
    messages.expect(store::Answer::Ok);
    messages.expect(store::Answer::Cancel);
    const store::ReportStatus s = sink.end();
    EXPECT_EQ(s.outcome(), store::ReportOutcome::Cancelled);
    ASSERT_EQ(messages.boxes().size(), 2u);
    for (const store::testing::RecordedBox& box : messages.boxes()) {
        EXPECT_EQ(box.title, " Check Printer! ");
        EXPECT_EQ(box.text, "");
        EXPECT_EQ(box.buttons, store::Buttons::OkCancel);
    }
    EXPECT_TRUE(messages.unexpected().empty());
}

// ---- Report font ------------------------------------------------------------------------

// Whatever font a form or the saved settings name, the page is printed in an upright
// fixed-pitch face: the family's own when it is installed and fixed pitch, else the fixed font.
TEST_F(UiTest, PrintFontIsAnUprightFixedPitchFace) {
    const QString fixed = FixedFontFamily();
    EXPECT_TRUE(QFontDatabase::hasFamily(fixed));
    EXPECT_TRUE(IsFixedPitchFamily(FixedFont(10)));
    EXPECT_EQ(FixedFont(10).family(), fixed);

    struct Case {
        const char* name;
        QFont font;
        QString family;  // of the font printed
    };
    QFont bold(fixed, 12);
    bold.setBold(true);
    QFont oblique = QFontDatabase::font(fixed, QStringLiteral("Italic"), 12);
    const Case cases[] = {
        {"italic face of the fixed font", oblique, fixed},
        {"bold face", bold, fixed},
        {"a family not installed", QFont(QStringLiteral("Courier 10 cpi"), 12), fixed},
        {"Courier New by name", QFont(QStringLiteral("Courier New"), 12), fixed},
        {"a proportional family", QFont(QStringLiteral("DejaVu Sans"), 12), fixed},
        {"DejaVu Sans Mono Oblique",
         QFontDatabase::font(QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Oblique"), 12),
         QStringLiteral("DejaVu Sans Mono")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFontDatabase::hasFamily(c.family)) continue;
        const QFont printed = PrintFont(c.font);
        EXPECT_EQ(printed.family(), c.family);
        EXPECT_EQ(printed.pointSizeF(), 12);
        EXPECT_EQ(printed.style(), QFont::StyleNormal);
        EXPECT_EQ(printed.weight(), QFont::Normal);
        EXPECT_TRUE(printed.styleName().isEmpty());
        const QFontInfo info(printed);
        EXPECT_TRUE(info.fixedPitch());
        EXPECT_FALSE(info.italic());
        EXPECT_EQ(info.style(), QFont::StyleNormal);
        // Bold takes the family's bold face.
        QFont b = printed;
        b.setBold(true);
        EXPECT_EQ(QFontInfo(b).weight(), QFont::Bold);
        EXPECT_EQ(QFontInfo(b).style(), QFont::StyleNormal);
    }
    EXPECT_EQ(UprightStyleName(fixed), QStringLiteral("Regular"));
}

// ---- ReportCsv --------------------------------------------------------------------------

TEST_F(UiTest, ReportCsvWritesDetailLinesAsPlainValues) {
    struct Case {
        const char* printed;
        store::ColumnKind kind;
        const char* cell;
    };
    const Case cases[] = {
        {"  1,234.56", store::ColumnKind::Amount, "1234.56"},
        {"  1234.56-", store::ColumnKind::Amount, "-1234.56"},
        {"  (12.50) ", store::ColumnKind::Amount, "-12.50"},
        {"  45.00 CR", store::ColumnKind::Amount, "-45.00"},
        {"       .75", store::ColumnKind::Amount, "0.75"},
        {"      -.00", store::ColumnKind::Amount, "0.00"},
        {"  $300.00 ", store::ColumnKind::Amount, "300.00"},
        {"          ", store::ColumnKind::Amount, ""},
        {"   n/a    ", store::ColumnKind::Amount, "n/a"},
        {"  05-01-26", store::ColumnKind::Date, "2026-01-05"},
        {"  31-12-89", store::ColumnKind::Date, "2089-12-31"},
        {"  01/02/90", store::ColumnKind::Date, "1990-02-01"},
        {"  00-00-00", store::ColumnKind::Date, "00-00-00"},
        {"  SMITH, J", store::ColumnKind::Text, "\"SMITH, J\""},
        {"  6\" WIDE ", store::ColumnKind::Text, "\"6\"\" WIDE\""},
        {"     00123", store::ColumnKind::Number, "00123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        store::CaptureSink report;
        ASSERT_TRUE(report.open("Table").ok());
        report.printLine("HEADING, NOT A ROW");
        report.setColumns({{"Key", 1, 3, store::ColumnKind::Text}, {"Value", 4, 10, c.kind}});
        report.printDetail(std::string("K1 ") + c.printed);
        report.printLine("TOTAL");
        ASSERT_TRUE(report.end().ok());
        EXPECT_EQ(ReportCsv(report), std::string("Key,Value\r\nK1,") + c.cell + "\r\n");
    }

    // A report that marked no detail lines: every line with text, as printed.
    store::CaptureSink plain;
    ASSERT_TRUE(plain.open("Plain").ok());
    plain.printLine("FIRST");
    plain.printLine("");
    plain.placeLine(4, 3, "A, B");
    ASSERT_TRUE(plain.end().ok());
    EXPECT_EQ(ReportCsv(plain), "Line\r\nFIRST\r\n\"  A, B\"\r\n");
}

TEST_F(UiTest, DisplayWindowSaveNamesAFileItCannotWrite) {
    DisplayWindow display;
    display.setShowOnEnd(false);
    ASSERT_TRUE(display.open("List").ok());
    display.printLine("LINE");
    ASSERT_TRUE(display.end().ok());
    for (const bool pdf : {true, false}) {
        QString error;
        const QString path = QStringLiteral("/nonexistent-folder/list.") + (pdf ? "pdf" : "csv");
        EXPECT_FALSE(pdf ? display.savePdf(path, &error) : display.saveCsv(path, &error));
        EXPECT_TRUE(error.startsWith(path + QStringLiteral(" could not be written")))
            << qPrintable(error);
    }
    EXPECT_TRUE(messages.boxes().empty());
}

// ---- QtMessages ------------------------------------------------------------------------

struct BoxCase {
    store::Icon icon;
    store::Buttons buttons;
    QMessageBox::Icon shownIcon;
    QMessageBox::StandardButtons shownButtons;
    store::Answer onEscape;
};

TEST_F(UiTest, QtMessagesShowTheBoxAsAskedAndEscapeAnswersTheSafeButton) {
    const BoxCase cases[] = {
        {store::Icon::None, store::Buttons::OkCancel, QMessageBox::NoIcon,
         QMessageBox::Ok | QMessageBox::Cancel, store::Answer::Cancel},
        {store::Icon::Error, store::Buttons::YesNo, QMessageBox::Critical,
         QMessageBox::Yes | QMessageBox::No, store::Answer::No},
        {store::Icon::Warning, store::Buttons::Ok, QMessageBox::Warning, QMessageBox::Ok,
         store::Answer::Ok},
    };
    QtMessages qt;
    for (const BoxCase& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const store::Answer answer = qt.ask("Quit Program?", " Check Printer! ", c.icon, c.buttons);
        EXPECT_EQ(title, QStringLiteral(" Check Printer! "));
        EXPECT_EQ(text, QStringLiteral("Quit Program?"));
        EXPECT_EQ(icon, c.shownIcon);
        EXPECT_EQ(buttons, c.shownButtons);
        EXPECT_EQ(answer, c.onEscape);
    }

    QString status;
    qt.setStatusHandler([&](const QString& t) { status = t; });
    qt.status("Sending \xE9");
    EXPECT_EQ(status, QString::fromLatin1("Sending \xE9"));

    qt.setBusy(true);
    qt.setBusy(true);
    qt.setBusy(false);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    qt.setBusy(false);
    qt.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---- Desk utilities ---------------------------------------------------------------------

TEST(CalculatorEngine, WorksLeftToRightLikeAPocketCalculator) {
    const std::pair<const char*, const char*> cases[] = {
        {"12+3=", "15"},   {"2+3*4=", "20"}, {"1.5*2=", "3"}, {"10/4=", "2.5"},
        {"7/0=", "Error"}, {"7/0=C", "0"},   {"50+10%", "5"}, {"50+10%=", "55"},
        {"5N", "-5"},      {"12\b", "1"},    {"9-=", "9"},    {"..5", "0.5"},
    };
    for (const auto& [keys, shown] : cases) {
        CalculatorEngine calculator;
        calculator.press(QString::fromLatin1(keys));
        EXPECT_EQ(calculator.display(), QString::fromLatin1(shown)) << keys;
    }
}

TEST_F(UiTest, DeskUtilitiesOpenBesideTheirWindow) {
    window->show();
    QDialog* calculator = ShowCalculator(window.get());
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_EQ(calculator->parentWidget(), window.get());
    QDialog* calendar = ShowCalendar(window.get());
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_FALSE(ProgramVersion().isEmpty());
    calculator->close();
    calendar->close();
}

// A keyboard or screen-reader user meets the calculator's display first: it holds the focus,
// is named, shows the figure as its text, and the keys typed there still reach the calculator.
TEST_F(UiTest, CalculatorDisplayTakesTheFocusAndPassesKeysOn) {
    window->show();
    QDialog* calculator = ShowCalculator(window.get());
    calculator->activateWindow();
    auto* display = calculator->findChild<QLineEdit*>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->accessibleName(), QStringLiteral("Display"));
    EXPECT_NE(display->focusPolicy() & Qt::TabFocus, 0);
    display->setFocus();
    QTest::keyClicks(display, QStringLiteral("12+3"));
    QTest::keyClick(display, Qt::Key_Return);
    EXPECT_EQ(display->text(), QStringLiteral("15"));
    QTest::keyClicks(display, QStringLiteral("*45"));
    QTest::keyClick(display, Qt::Key_Backspace);
    EXPECT_EQ(display->text(), QStringLiteral("4"));
    QTest::keyClick(display, Qt::Key_Delete);  // clears the entry: 15 * 6
    QTest::keyClicks(display, QStringLiteral("6="));
    EXPECT_EQ(display->text(), QStringLiteral("90"));
    calculator->close();
}

}  // namespace
}  // namespace ui
