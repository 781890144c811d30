#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "store/coding.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "store/screens/settingsscreen.h"
#include "ui/deskutilities.h"
#include "ui/help.h"
#include "ui/printersink.h"
#include "ui/screen.h"

namespace app {
namespace {

constexpr const char* kPathSeparator = " > ";

// The menu bar from left to right. A menu is followed by its entries one level deeper; an entry
// of level 0 that is no menu is a command of the menu bar itself.
struct MenuEntry {
    int level;
    const char* caption;
    bool menu;
};

constexpr MenuEntry kMenuTree[] = {
    {0, "&Client ", true},
    {1, "&Add Client", false},
    {1, "&Edit Client", false},
    {1, "Edit &Invoice (Client Name)", false},
    {1, "&Transactions", false},
    {1, "&Miscellaneous Income", false},
    {1, "&Commissions", false},
    {1, "&Clear Balances", false},
    {1, "Create Client Data&base File", false},
    {1, "&Send Email to Client", false},
    {1, "&Display/Print", true},
    {2, "&Client Records", false},
    {2, "Client &Receipts", false},
    {2, "Corporate &Summary", false},
    {2, "&Email File", false},
    {2, "&Invoice Listings", false},
    {2, "Invoice &Aging", false},
    {0, "&Supplier", true},
    {1, "&Add Supplier", false},
    {1, "&Edit Supplier", false},
    {1, "&Transactions", false},
    {1, "Sales Ta&x Payment", false},
    {1, "&Clear Balances", false},
    {1, "&Display/Print", true},
    {2, "&Supplier Records", false},
    {2, "Supplier &Payments", false},
    {2, "&Commission Breakdown", false},
    {0, "&Accounting", true},
    {1, "&Add Account", false},
    {1, "&Edit Account", false},
    {1, "&Transactions", false},
    {1, "&Reconciliation", true},
    {2, "&Bank Reconciliation", false},
    {2, "&Account Balancing", false},
    {1, "&Display/Print", true},
    {2, "&Account Listing", false},
    {2, "General &Ledger", false},
    {2, "General &Journal", false},
    {2, "&Income Statement", false},
    {2, "&Balance Sheet", false},
    {0, "Access", true},
    {0, "Se&tup", true},
    {1, "&Default Settings", false},
    {1, "&Payroll Default Settings", false},
    {1, "&Mail Account", false},
    {1, "&About Orvel for Travel", false},
    {0, "&Payroll", true},
    {1, "&Add Record", false},
    {1, "&Edit Record", false},
    {1, "&Transactions", false},
    {1, "&Remittance", false},
    {1, "&Display/Print", true},
    {2, "&List Pays", false},
    {0, "&Maintenance", true},
    {1, "&Reset Indexes", false},
    {1, "Purge &Records", false},
    {1, "Purge &Detail Files", true},
    {2, "&General Journal", false},
    {2, "&Receipts - Client", false},
    {2, "&Payments - Supplier", false},
    {2, "&Invoices - Client", false},
    {2, "Pa&yroll Detail", false},
    {1, "&Purge Year End", false},
    {0, "Sa&ve", true},
    {1, "&Save Data", false},
    {1, "&Restore Data", false},
    {0, "&Help", false},
    {0, "Set Printer", false},
    {0, "Print Test Pa&ge", false},
    {0, "E&xit", false},
};

// The command buttons down the right side, top to bottom.
constexpr const char* kCommandButtons[] = {
    "&ARC",    "&Detail", "Itinerar&y",   "Invoice",       "&Voucher", "&Remittance",
    "Chec&ks", "Cle&ar",  "&New Invoice", "&Edit Invoice", " &Save ",
};

constexpr const char* kCalculatorCaption = "Calculator";
constexpr const char* kCalendarCaption = "Calendar";

QStringList SplitPath(const QString& path) {
    QStringList parts = path.split(QLatin1Char('>'));
    for (QString& p : parts) p = p.trimmed();
    return parts;
}

// How well one caption of a path matches: 2 as written (outer spaces aside), 1 without its "&".
int PartMatch(const QString& wanted, const QString& caption) {
    if (wanted == caption.trimmed()) return 2;
    if (ui::CleanCaption(wanted) == ui::CleanCaption(caption)) return 1;
    return 0;
}

// The small pictures of the calculator and calendar buttons, drawn so that they need no image
// files and follow the palette.
QIcon DeskIcon(bool calendar, const QPalette& palette) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette.color(QPalette::ButtonText);
    p.setPen(QPen(ink, 2));
    if (calendar) {
        p.setBrush(palette.color(QPalette::Base));
        p.drawRoundedRect(QRectF(4, 6, 24, 22), 3, 3);
        p.fillRect(QRectF(5, 7, 22, 6), QColor(0xc0, 0x39, 0x2b));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) p.drawRect(QRectF(8 + col * 5, 15 + row * 4, 3, 2));
        }
    } else {
        p.setBrush(palette.color(QPalette::Base));
        p.drawRoundedRect(QRectF(7, 3, 18, 26), 3, 3);
        p.fillRect(QRectF(10, 6, 12, 6), QColor(0x2e, 0x86, 0x5f));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(10 + col * 4.5, 15 + row * 4.5, 3, 3));
        }
    }
    return QIcon(pixmap);
}

}  // namespace

QString ClockCaption(const QTime& time) {
    return QLocale::c().toString(time, QStringLiteral("h:mm AP"));
}

MainWindow::MainWindow(store::DataStore& store, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_now([] { return QTime::currentTime(); }) {
    setObjectName(QStringLiteral("Main Window"));
    buildMenus();
    buildBody();
    wireOwnCommands();

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this,
            [this] { ui::ShowHelpTopic(ui::kHelpContents, this); });
    // F10 opens the first menu of the bar, as on the usual Linux desktops; the arrow keys then
    // move along the bar. Pressing and releasing Alt (the style's own menu bar navigation)
    // highlights the bar instead, where the letter opens its menu.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        for (QAction* a : menuBar()->actions()) {
            if (a->isVisible() && a->isEnabled() && a->menu()) {
                menuBar()->setActiveAction(a);
                return;
            }
        }
    });

    m_clockTimer = new QTimer(this);
    m_clockTimer->setSingleShot(true);
    connect(m_clockTimer, &QTimer::timeout, this, [this] {
        refreshClock();
        scheduleClock();
    });
    refreshClock();
    scheduleClock();
    refreshTitle();
    statusBar()->setSizeGripEnabled(true);
    qApp->installEventFilter(this);

    const QSize wanted(1000, 660);
    QScreen* screen = QGuiApplication::primaryScreen();
    resize(screen ? wanted.boundedTo(screen->availableGeometry().size()) : wanted);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::buildMenus() {
    std::vector<QMenu*> menus;  // the open menu of each level
    QStringList parts;
    for (const MenuEntry& e : kMenuTree) {
        menus.resize(static_cast<std::size_t>(e.level));
        parts = parts.mid(0, e.level);
        const QString caption = QString::fromLatin1(e.caption);
        if (e.menu) {
            QMenu* menu =
                e.level == 0 ? menuBar()->addMenu(caption) : menus.back()->addMenu(caption);
            menu->setObjectName(ui::CleanCaption(caption));
            menus.push_back(menu);
            parts.append(caption);
            continue;
        }
        if (e.level == 0) {
            addCommandItem(nullptr, QStringList{caption});
        } else {
            addCommandItem(menus.back(), parts + QStringList{caption});
        }
    }
    // The station menu: only for a station number other than 0, which this program never has.
    for (QAction* a : menuBar()->actions()) {
        if (a->text() == QLatin1String("Access")) a->setVisible(false);
    }
    if (QAction* printer = menuItem(QStringLiteral("Set Printer"))) {
        printer->setObjectName(QStringLiteral("Printer"));
    }
    m_clockAction = menuBar()->addAction(QString());
    m_clockAction->setObjectName(QStringLiteral("Clock"));
}

void MainWindow::addCommandItem(QMenu* menu, const QStringList& parts) {
    const QString caption = parts.back();
    QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(ui::CleanCaption(caption));
    action->setEnabled(false);
    Command c;
    c.path = parts.join(QLatin1String(kPathSeparator));
    c.parts = parts;
    c.action = action;
    m_commands.push_back(std::move(c));
    const std::size_t index = m_commands.size() - 1;
    connect(action, &QAction::triggered, this, [this, index] { runCommand(m_commands[index]); });
}

void MainWindow::addCommandButton(QVBoxLayout* column, const QString& caption) {
    QPushButton* button = ui::MakeButton(caption);
    button->setEnabled(false);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(button);
    Command c;
    c.path = caption;
    c.parts = QStringList{caption};
    c.button = button;
    m_commands.push_back(std::move(c));
    const std::size_t index = m_commands.size() - 1;
    connect(button, &QPushButton::clicked, this, [this, index] { runCommand(m_commands[index]); });
}

void MainWindow::buildBody() {
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(10, 10, 10, 6);
    row->setSpacing(12);

    auto* area = new QWidget;
    m_areaLayout = new QVBoxLayout(area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(area, 1);

    // Until the invoice screen fills it: a framed panel naming the program and saying where to
    // begin.
    auto* placeholder = new QFrame;
    placeholder->setFrameShape(QFrame::StyledPanel);
    placeholder->setFrameShadow(QFrame::Sunken);
    placeholder->setAutoFillBackground(true);
    placeholder->setBackgroundRole(QPalette::Base);
    auto* panel = new QVBoxLayout(placeholder);
    panel->addStretch(2);
    auto* name = new QLabel(QString::fromLatin1(ui::kProgramName));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    panel->addWidget(name);
    auto* hint =
        new QLabel(tr("Invoices are entered here.\nChoose a command from the menus "
                      "above or from the buttons on the right."));
    hint->setAlignment(Qt::AlignCenter);
    hint->setForegroundRole(QPalette::PlaceholderText);
    panel->addSpacing(8);
    panel->addWidget(hint);
    panel->addStretch(3);
    setInvoiceArea(placeholder);

    auto* commands = new QWidget;
    commands->setObjectName(QStringLiteral("Commands"));
    auto* column = new QVBoxLayout(commands);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* desk = new QHBoxLayout;
    desk->setSpacing(6);
    for (const char* caption : {kCalculatorCaption, kCalendarCaption}) {
        auto* tool = new QToolButton;
        tool->setText(QString::fromLatin1(caption));
        tool->setToolTip(QString::fromLatin1(caption));
        ui::SetAccessibleName(tool, QString::fromLatin1(caption));
        tool->setIcon(DeskIcon(caption == kCalendarCaption, palette()));
        tool->setIconSize(QSize(24, 24));
        tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
        tool->setAutoRaise(false);
        desk->addWidget(tool);
        connect(tool, &QToolButton::clicked, this, [this, caption] {
            if (caption == kCalendarCaption) {
                ui::ShowCalendar(this);
            } else {
                ui::ShowCalculator(this);
            }
        });
    }
    desk->addStretch();
    column->addLayout(desk);
    column->addSpacing(6);
    for (const char* caption : kCommandButtons)
        addCommandButton(column, QString::fromLatin1(caption));
    // The invoice screen's box beside the label "Invoice" carries that name; the button that
    // opens the printing of an invoice is named for what it does.
    if (QPushButton* print = commandButton(QStringLiteral("Invoice"))) {
        ui::SetAccessibleName(print, QStringLiteral("Print Invoice"));
    }
    column->addStretch();
    row->addWidget(commands, 0);
    setCentralWidget(central);
}

void MainWindow::wireOwnCommands() {
    setCommand(
        QStringLiteral("Se&tup > &Default Settings"),
        [this] {
            openScreen(new store::screens::SettingsScreen(
                m_store, [this] { clearInvoiceScreen(); }, this));
        },
        Needs::Nothing);
    setCommand(
        QStringLiteral("Se&tup > &About Orvel for Travel"), [this] { ui::ShowAbout(this); },
        Needs::Nothing);
    setCommand(QStringLiteral("&Maintenance > &Reset Indexes"),
               [this] { (void)store::ResetIndexes(m_store); });
    setCommand(
        QStringLiteral("Set Printer"), [this] { ui::SetPrinter(this); }, Needs::Nothing);
    setCommand(
        QStringLiteral("&Help"), [this] { ui::ShowHelpTopic(ui::kHelpContents, this); },
        Needs::Nothing);
    setCommand(
        QStringLiteral("E&xit"), [this] { exitProgram(); }, Needs::Nothing);
}

MainWindow::Command* MainWindow::findCommand(const QString& captionPath) {
    const QStringList wanted = SplitPath(captionPath);
    std::vector<Command*> exact;
    std::vector<Command*> loose;
    for (Command& c : m_commands) {
        if (c.parts.size() != wanted.size()) continue;
        int worst = 2;
        for (qsizetype i = 0; i < wanted.size() && worst > 0; ++i) {
            worst = std::min(worst, PartMatch(wanted[i], c.parts[i]));
        }
        if (worst == 2) exact.push_back(&c);
        if (worst >= 1) loose.push_back(&c);
    }
    if (exact.size() == 1) return exact.front();
    if (exact.empty() && loose.size() == 1) return loose.front();
    return nullptr;
}

const MainWindow::Command* MainWindow::findCommand(const QString& captionPath) const {
    return const_cast<MainWindow*>(this)->findCommand(captionPath);
}

bool MainWindow::setCommand(const QString& captionPath, std::function<void()> run, Needs needs) {
    Command* c = findCommand(captionPath);
    if (!c || !run) return false;
    c->run = std::move(run);
    c->needs = needs;
    if (c->action) c->action->setEnabled(true);
    if (c->button) c->button->setEnabled(true);
    return true;
}

bool MainWindow::setCommandEnabled(const QString& captionPath, bool enabled) {
    Command* c = findCommand(captionPath);
    if (!c) return false;
    const bool on = enabled && static_cast<bool>(c->run);
    if (c->action) c->action->setEnabled(on);
    if (c->button) c->button->setEnabled(on);
    return true;
}

QAction* MainWindow::menuItem(const QString& captionPath) const {
    const Command* c = findCommand(captionPath);
    return c ? c->action : nullptr;
}

QPushButton* MainWindow::commandButton(const QString& caption) const {
    const Command* c = findCommand(caption);
    return c ? c->button : nullptr;
}

QStringList MainWindow::commandPaths() const {
    QStringList paths;
    for (const Command& c : m_commands) paths.append(c.path);
    return paths;
}

bool MainWindow::filesReady() {
    if (m_store.filesOpen()) return true;
    m_store.messages().ask(store::kWrongPathMessage, "Attention", store::Icon::Error,
                           store::Buttons::OkCancel);
    return false;
}

void MainWindow::runGuarded(Needs needs, const std::function<void()>& run) {
    if (m_shutDown || !run) return;
    if (needs == Needs::Files && !filesReady()) return;
    run();
}

void MainWindow::runCommand(Command& command) {
    // A copy: the command may replace itself while it runs.
    const std::function<void()> run = command.run;
    runGuarded(command.needs, run);
}

void MainWindow::openScreen(QDialog* screen) {
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &QDialog::finished, this, [this] { refreshTitle(); });
    screen->open();
}

void MainWindow::setInvoiceArea(QWidget* area) {
    // The area scrolls, so the window still fits a small display when the invoice screen
    // needs more room than it has.
    if (!m_areaScroll) {
        m_areaScroll = new QScrollArea;
        m_areaScroll->setObjectName(QStringLiteral("Invoice Scroll"));
        // The area takes the focus (its keys scroll it): a screen reader names it.
        m_areaScroll->setAccessibleName(QStringLiteral("Invoice Area"));
        m_areaScroll->setWidgetResizable(true);
        m_areaScroll->setFrameShape(QFrame::NoFrame);
        m_areaLayout->addWidget(m_areaScroll);
    }
    if (m_invoiceArea) m_areaScroll->takeWidget()->deleteLater();
    m_invoiceArea = area;
    if (area->objectName().isEmpty()) area->setObjectName(QStringLiteral("Invoice Area"));
    m_areaScroll->setWidget(area);
    // Open large enough to show the whole area where the display allows.
    const QSize content = area->sizeHint() + QSize(160, menuBar()->sizeHint().height() + 48);
    QSize wanted = size().expandedTo(content);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    }
    resize(wanted);
}

void MainWindow::clearInvoiceScreen() {
    ++m_clearCount;
    if (m_clear) m_clear();
}

void MainWindow::addShutDownHandler(std::function<void(bool)> handler) {
    m_shutDownHandlers.push_back(std::move(handler));
}

void MainWindow::setTimeSource(std::function<QTime()> now) {
    m_now = std::move(now);
    refreshClock();
}

QString MainWindow::clockCaption() const { return m_clockAction->text(); }

void MainWindow::refreshClock() { m_clockAction->setText(ClockCaption(m_now())); }

void MainWindow::scheduleClock() {
    const int intoMinute = QTime::currentTime().msecsSinceStartOfDay() % 60000;
    m_clockTimer->start(60000 - intoMinute);
}

void MainWindow::refreshTitle() {
    setWindowTitle(QString::fromLatin1(store::Trim(m_store.settings.agencyName)));
}

bool MainWindow::confirmQuit() {
    const bool unsaved = m_unsaved && m_unsaved();
    const store::Answer a =
        m_store.messages().ask(unsaved ? kQuitUnsavedQuestion : kQuitQuestion, "",
                               store::Icon::Question, store::Buttons::YesNo);
    return a == store::Answer::Yes;
}

void MainWindow::exitProgram() {
    if (!confirmQuit()) return;
    m_exitConfirmed = true;
    close();
}

void MainWindow::closeWithoutAsking() {
    m_closingQuietly = true;
    close();
}

void MainWindow::shutDown(bool fromExit) {
    if (m_shutDown) return;
    m_shutDown = true;
    if (m_clear) m_clear();
    for (const auto& handler : m_shutDownHandlers) handler(fromExit);
    store::ShutDownDataStore(m_store);
    ui::CloseHelp();
    const QList<QDialog*> screens = findChildren<QDialog*>();
    for (QDialog* screen : screens) {
        if (!screen->isVisible()) continue;
        if (auto* own = qobject_cast<ui::Screen*>(screen)) {
            own->discard();
        } else {
            screen->close();
        }
    }
    emit shutDownDone();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !m_shutDown) {
        refreshTitle();
        emit reactivated();
    }
    return QMainWindow::event(event);
}

QPushButton* MainWindow::buttonForMnemonic(int key) const {
    if (key < Qt::Key_A || key > Qt::Key_Z) return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    QPushButton* found = nullptr;
    for (const Command& c : m_commands) {
        if (!c.button || !c.button->isEnabled() || !c.button->isVisible()) continue;
        if (QKeySequence::mnemonic(c.button->text()) != wanted) continue;
        if (found) return nullptr;  // two buttons share the letter: Qt moves between them
        found = c.button;
    }
    return found;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this && !QApplication::activeModalWidget() &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            if (QPushButton* button = buttonForMnemonic(key->key())) {
                if (type == QEvent::ShortcutOverride) {
                    event->accept();
                    return true;
                }
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window's close button asks as "E&xit" does.
    if (!m_exitConfirmed && !m_shutDown && !m_closingQuietly) {
        if (!confirmQuit()) {
            event->ignore();
            return;
        }
        m_exitConfirmed = true;
    }
    shutDown(m_exitConfirmed);
    QMainWindow::closeEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    ui::ShowHelpTopic(ui::kHelpMainWindow, this);
    event->accept();
}

}  // namespace app
