// Every screen of the program, as a keyboard and screen reader user meets it: each enabled menu
// item and command button of the main window is chosen on small books, and each window that
// opens is checked and left by keyboard. A window passes when
//   - every control that takes the focus has an accessible name, and one with a caption (a
//     button's text, a label whose buddy it is) is named after it (the caption without "&" and
//     outer spaces; a control whose caption another control shares may add what it is for,
//     "Medicare Tax Rate [.###]" for "Tax Rate [.###]");
//   - no two of those controls share a name;
//   - every label showing a value set apart from its name exposes the value (its description);
//   - Escape, or the accelerator of its exit button, closes it.
// The failures of each window are reported together, under its title.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "store/dates.h"
#include "store/recordfile.h"
#include "store/records/employeerecord.h"
#include "store/testing/smallbooks.h"
#include "ui/screen.h"

namespace app {
namespace {

// Small books: the clients 100 and 120, the supplier 300, the invoice 1001 of client 120 with a
// receipt and a payables line, and the employee 100.
class SweepProgram : public app::testing::ProgramDriver {
  public:
    SweepProgram() {
        store::SettingsRecord s;
        s.agencyName = "GLOBE TRAVEL";
        s.yearEndDate = store::DateToDayNumber("31-12-26");
        s.firstStartMark = 365;
        writeSettings(s);
        store::EmployeeRecord e;
        e.employeeNo = 100;
        e.firstName = "ROSE";
        e.lastName = "ASH";
        e.married = "N";
        e.payPeriods = 26;
        store::RecordFile f;
        EXPECT_TRUE(f.open(file("prl.dta"), store::EmployeeRecord::kLength).ok());
        EXPECT_TRUE(f.appendRecord(e).ok());
    }

    bool startOnSmallBooks() {
        if (!start()) return false;
        store::testing::SmallBooks(store())
            .client(100, "FIRST/CLIENT", "I")
            .client(120, "ACME CORPORATION", "C")
            .supplier(300, "HOTEL DU LAC", "H",
                      [](store::SupplierRecord& r) { r.foreignCurrency = "N"; })
            .invoice(1001, "ACME CORPORATION",
                     [](store::InvoiceRecord& r) {
                         r.clientNo = 120;
                         r.invoiceName = "ACME CORPORATION";
                         r.passengers[0] = "SMITH/ANNA";
                     })
            .receipt([](store::ReceiptRecord& r) {
                r.clientNo = 120;
                r.invoiceNo = 1001;
            })
            .payable([](store::PayableRecord& r) {
                r.supplierNo = 300;
                r.clientNo = 120;
                r.invoiceNo = 1001;
            });
        return true;
    }
};

// The Qt dialogs on the way of a printout, answered by the print route; they are Qt's own.
bool QtsOwnDialog(const QWidget* w) {
    return w->inherits("QPrintDialog") || w->inherits("QFontDialog") ||
           w->inherits("QFileDialog") || w->inherits("QColorDialog") ||
           qobject_cast<const QMessageBox*>(w);
}

QString Describe(const QWidget* w) {
    QString kind = QString::fromLatin1(w->metaObject()->className());
    const QString name = w->accessibleName();
    if (!name.isEmpty()) return QStringLiteral("%1 \"%2\"").arg(kind, name);
    if (!w->objectName().isEmpty()) return QStringLiteral("%1 (%2)").arg(kind, w->objectName());
    return kind;
}

// Whether `w` is one of the window's controls a user reaches with Tab: it takes the focus
// itself and is shown, or would be shown with its tab page or stack page brought forward.
bool TakesFocus(QWidget* w, QWidget* window) {
    if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) {
        return false;
    }
    // Parts of a control: a combo box's or spin box's own line edit, a list's viewport and
    // editors, the page tabs of a tab widget (Qt names each tab after its caption).
    if (qobject_cast<QTabBar*>(w)) return false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
            qobject_cast<QAbstractItemView*>(p)) {
            return false;
        }
    }
    for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) return false;
    }
    return true;
}

// The name a screen reader gives the control: its accessible name, else what Qt makes of it (a
// button's text, the label whose buddy it is). A combo box without a name of its own would be
// read by its current entry.
QString AccessibleName(QWidget* w) {
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    if (qobject_cast<QComboBox*>(w)) return QString();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QStringList Words(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[ /,]+"));
    QStringList words;
    for (const QString& w : text.split(separators, Qt::SkipEmptyParts)) {
        if (w.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) words << w.toLower();
    }
    return words;
}

// A control named after its caption: the caption itself, or the caption as a whole part of a
// longer name that says which of several like captions it is ("Medicare Tax Rate [.###]"). A
// caption of symbols ("<") reads as no word, so the name says what the control does. Controls
// that share a caption (two "Choose..." buttons), and boxes under one caption ("Start/End
// Date", "Deductions 1,2", or numbered boxes as "Benefit 1" and "Benefit 2" under "Employee
// Benefits $"), are each named for what they are: the name keeps a word of the caption.
bool NamedAfter(const QString& name, const QString& caption, bool shared) {
    if (name == caption) return true;
    if (!caption.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]")))) return true;
    const qsizetype at = name.indexOf(caption);
    if (at >= 0) {
        const qsizetype end = at + caption.size();
        const bool startsWord = at == 0 || name[at - 1] == QLatin1Char(' ');
        const bool endsWord = end == name.size() || name[end] == QLatin1Char(' ');
        if (startsWord && endsWord) return true;
    }
    const bool severalBoxes = shared || caption.contains(QLatin1Char('/')) ||
                              caption.contains(QLatin1Char(',')) ||
                              name.contains(QRegularExpression(QStringLiteral(" [0-9]+$")));
    if (!severalBoxes) return false;
    for (const QString& part : Words(name)) {
        for (const QString& word : Words(caption)) {
            const qsizetype common = std::min(part.size(), word.size());
            if (common >= 3 && part.left(common) == word.left(common)) return true;
        }
    }
    return false;
}

// The captions that label a control: its own text (buttons), and the labels whose buddy it is
// or hands it the focus.
QStringList CaptionsOf(QWidget* w, const QList<QLabel*>& labels) {
    QStringList captions;
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().trimmed().isEmpty()) {
        captions << ui::CleanCaption(b->text());
    }
    for (QLabel* label : labels) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->focusProxy()) buddy = buddy->focusProxy();
        if (buddy == w && !label->text().trimmed().isEmpty()) {
            captions << ui::CleanCaption(label->text());
        }
    }
    return captions;
}

// The faults of one window, each a line of the report.
QStringList FaultsOf(QWidget* window) {
    QStringList faults;
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    std::vector<QWidget*> controls;
    std::map<QString, int> captionCount;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!TakesFocus(w, window)) continue;
        controls.push_back(w);
        for (const QString& caption : CaptionsOf(w, labels)) ++captionCount[caption];
    }
    std::map<QString, QStringList> byName;
    for (QWidget* w : controls) {
        const QString name = AccessibleName(w);
        if (name.trimmed().isEmpty()) {
            faults << QStringLiteral("  no name: %1").arg(Describe(w));
            continue;
        }
        byName[name] << Describe(w);
        for (const QString& caption : CaptionsOf(w, labels)) {
            if (!NamedAfter(name, caption, captionCount[caption] > 1)) {
                faults << QStringLiteral("  named \"%1\", captioned \"%2\": %3")
                              .arg(name, caption, Describe(w));
            }
        }
    }
    for (const auto& [name, named] : byName) {
        if (named.size() > 1) {
            faults << QStringLiteral("  %1 controls named \"%2\": %3")
                          .arg(named.size())
                          .arg(name, named.join(QStringLiteral(", ")));
        }
    }
    // A label with a fixed name of its own (no buddy) that shows something else must carry
    // what it shows as its description (ui::SetValueText).
    for (QLabel* label : labels) {
        if (label->window() != window || label->buddy() || label->accessibleName().isEmpty()) {
            continue;
        }
        const QString shown = label->text().simplified();
        if (shown.isEmpty() || shown == label->accessibleName()) continue;
        if (label->accessibleDescription().simplified() != shown) {
            faults << QStringLiteral("  label \"%1\" shows \"%2\" but is read as \"%3\"")
                          .arg(label->accessibleName(), shown.simplified(),
                               label->accessibleDescription().simplified());
        }
    }
    return faults;
}

// The exit button's accelerator: the button captioned "E&xit", "&Close", "&Cancel" or "Done"
// with an underlined letter.
QKeySequence ExitAccelerator(QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled()) continue;
        const QString caption = ui::CleanCaption(b->text());
        if (caption == QLatin1String("Exit") || caption == QLatin1String("Close") ||
            caption == QLatin1String("Cancel") || caption == QLatin1String("Done")) {
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            if (!key.isEmpty()) return key;
        }
    }
    return {};
}

// Watches for windows that open while a command runs: each one is checked and left by keyboard
// as it comes up, inside the event loop that shows it.
class Sweep : public QObject {
  public:
    explicit Sweep(SweepProgram& run) : m_run(run) {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    ~Sweep() override {
        if (!m_report.isEmpty()) {
            ADD_FAILURE() << "Screens that fail the keyboard and screen reader rule:\n"
                          << m_report.join(QLatin1Char('\n')).toStdString();
        }
    }

    // Runs `command`, checking each window it opens. `within` is given the first window
    // before it is left (to open the windows it leads to); it may leave it itself.
    void command(const QString& label, const std::function<void()>& trigger,
                 std::function<void(QWidget*)> within = {}) {
        m_label = label;
        m_within = std::move(within);
        m_opened = 0;
        m_known.clear();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) m_known.insert(w);
        }
        trigger();
        ui::testing::Driver::settle();
        poll();
        ui::testing::Driver::settle();
        if (m_opened == 0) m_report << QStringLiteral("%1: no window opened").arg(label);
    }

    // The main window itself.
    void check(QWidget* window, const QString& label) { report(label, FaultsOf(window)); }

  private:
    void poll() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || m_known.count(w) || QtsOwnDialog(w) || qobject_cast<QMenu*>(w) ||
                w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) {
                continue;
            }
            m_known.insert(w);
            QPointer<QWidget> window(w);
            // From a timer of its own, so the window's own event loop (exec()) runs under it
            // and the boxes it raises are answered.
            QTimer::singleShot(0, this, [this, window] {
                if (window) examine(window);
            });
        }
    }

    void examine(QPointer<QWidget> window) {
        const bool first = m_opened++ == 0;
        m_run.activate(window);
        ui::testing::Driver::settle();
        if (!window) return;
        const QString title = QStringLiteral("%1 -> \"%2\"").arg(m_label, window->windowTitle());
        report(title, FaultsOf(window));
        if (first && m_within) {
            const auto within = m_within;
            within(window);
            ui::testing::Driver::settle();
            poll();
            ui::testing::Driver::settle();
        }
        if (window && window->isVisible()) leave(window, title);
    }

    void leave(QPointer<QWidget> window, const QString& title) {
        m_run.activate(window);
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window) target = window;
        QTest::keyClick(target, Qt::Key_Escape);
        ui::testing::Driver::settle();
        if (window && window->isVisible()) {
            const QKeySequence exit = ExitAccelerator(window);
            if (!exit.isEmpty()) {
                m_run.activate(window);
                target = QApplication::focusWidget();
                if (!target || target->window() != window) target = window;
                QTest::keySequence(target, exit);
                // The letter presses the button as a click shown on screen, which ends a
                // moment later.
                (void)QTest::qWaitFor([&window] { return !window || !window->isVisible(); }, 1000);
                ui::testing::Driver::settle();
            }
        }
        if (window && window->isVisible()) {
            report(title, {QStringLiteral("  Escape and the exit button's letter leave it open")});
            window->close();
            ui::testing::Driver::settle();
        }
    }

    void report(const QString& title, const QStringList& faults) {
        if (faults.isEmpty()) return;
        m_report << title + QLatin1Char(':');
        m_report << faults;
    }

    SweepProgram& m_run;
    QTimer m_timer;
    std::set<QWidget*> m_known;
    QString m_label;
    std::function<void(QWidget*)> m_within;
    int m_opened = 0;
    QStringList m_report;
};

// The invoice 1001 on the invoice screen, and in edit mode.
void ShowInvoice(SweepProgram& run) { run.enter("Invoice", "1001"); }
void EditInvoice(SweepProgram& run) {
    run.enter("Invoice", "1001");
    run.press("&Edit Invoice");
}
// The client 100 on the invoice screen.
void ShowClient(SweepProgram& run) { run.enter("Client", "100"); }

// The print dialog answered with printing to a PDF file in the working directory; the print
// preview that follows is swept.
void PrintToFile(SweepProgram& run) {
    const QString pdf = QString::fromStdString(run.file("sweep.pdf"));
    run.onNextDialog([pdf](QDialog* dialog) {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "no printer choice or file name in the print dialog";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
        file->setText(pdf);
        dialog->accept();
    });
}

// What a command needs besides being chosen.
struct Step {
    const char* command;  // a menu path, or "button <caption>" for a main window button
    // Given the screen it opened, before it is left: opens the windows it leads to.
    std::function<void(SweepProgram&, QWidget*)> within = {};
    // Sets the invoice screen up first; it is cleared afterwards.
    std::function<void(SweepProgram&)> prepare = {};
};

// Commands that open no window of the program's own: they act in the main window, print or
// leave.
const char* const kNoScreen[] = {
    "E&xit",
    "&Maintenance > &Reset Indexes",
    "Cle&ar",
    "&New Invoice",
    "&Edit Invoice",
    " &Save ",
    "Set Printer",
    // A message box, and questions before printing or purging.
    "Se&tup > &About Orvel for Travel",
    "&Accounting > &Display/Print > &Account Listing",
    "&Maintenance > Purge &Records",
    "&Client  > &Display/Print > &Email File",
};

TEST(AccessibilitySweep, EveryScreenWorksByKeyboardAndIsNamedForAScreenReader) {
    SweepProgram run;
    ASSERT_TRUE(run.startOnSmallBooks());
    MainWindow* window = run.window();
    ASSERT_NE(window, nullptr);

    // The report chosen is shown in the display window.
    const auto pressContinue = [](SweepProgram& r, QWidget* selection) {
        r.drive(selection);
        r.press("&Continue");
        r.drive(nullptr);
    };
    const std::vector<Step> steps = {
        {"&Client  > &Add Client"},
        {"&Client  > &Edit Client"},
        {"&Client  > Edit &Invoice (Client Name)", {}, EditInvoice},
        {"&Client  > &Transactions"},
        {"&Client  > &Miscellaneous Income"},
        {"&Client  > &Commissions"},
        {"&Client  > &Clear Balances"},
        {"&Client  > Create Client Data&base File"},
        {"&Client  > &Send Email to Client"},
        {"&Client  > &Display/Print > &Client Records", pressContinue},
        {"&Client  > &Display/Print > Client &Receipts"},
        {"&Client  > &Display/Print > Corporate &Summary"},
        {"&Client  > &Display/Print > &Invoice Listings"},
        {"&Client  > &Display/Print > Invoice &Aging"},
        {"&Supplier > &Add Supplier"},
        {"&Supplier > &Edit Supplier"},
        {"&Supplier > &Transactions"},
        {"&Supplier > Sales Ta&x Payment"},
        {"&Supplier > &Clear Balances"},
        {"&Supplier > &Display/Print > &Supplier Records"},
        {"&Supplier > &Display/Print > Supplier &Payments"},
        {"&Supplier > &Display/Print > &Commission Breakdown"},
        {"&Accounting > &Add Account"},
        {"&Accounting > &Edit Account"},
        {"&Accounting > &Transactions"},
        {"&Accounting > &Reconciliation > &Bank Reconciliation"},
        {"&Accounting > &Reconciliation > &Account Balancing"},
        {"&Accounting > &Display/Print > General &Ledger"},
        {"&Accounting > &Display/Print > General &Journal"},
        {"&Accounting > &Display/Print > &Income Statement"},
        {"&Accounting > &Display/Print > &Balance Sheet"},
        {"Se&tup > &Default Settings"},
        {"Se&tup > &Payroll Default Settings"},
        {"Se&tup > &Mail Account"},
        {"&Payroll > &Add Record"},
        {"&Payroll > &Edit Record"},
        {"&Payroll > &Transactions"},
        {"&Payroll > &Remittance"},
        {"&Payroll > &Display/Print > &List Pays"},
        {"&Maintenance > Purge &Detail Files > &General Journal"},
        {"&Maintenance > Purge &Detail Files > &Receipts - Client"},
        {"&Maintenance > Purge &Detail Files > &Payments - Supplier"},
        {"&Maintenance > Purge &Detail Files > &Invoices - Client"},
        {"&Maintenance > Purge &Detail Files > Pa&yroll Detail"},
        {"Sa&ve > &Save Data"},
        {"Sa&ve > &Restore Data"},
        {"&Help"},
        {"Print Test Pa&ge", {}, PrintToFile},
        {"button &ARC"},
        {"button &Detail", {}, ShowInvoice},
        {"button Itinerar&y", {}, ShowInvoice},
        {"button &Voucher", {}, ShowInvoice},
        {"button &Remittance", {}, ShowInvoice},
        {"button Invoice", {}, ShowInvoice},
        {"button Chec&ks"},
        {"button Calculator"},
        {"button Calendar"},
        {"button Profile", {}, ShowClient},
    };

    Sweep sweep(run);
    sweep.check(window, QStringLiteral("Main window"));

    std::set<QString> swept;
    for (const Step& step : steps) {
        const QString command = QString::fromLatin1(step.command);
        const bool button = command.startsWith(QLatin1String("button "));
        const QString path = button ? command.mid(7) : command;
        swept.insert(ui::CleanCaption(path));
        SCOPED_TRACE(step.command);
        if (step.prepare) step.prepare(run);
        std::function<void(QWidget*)> within;
        if (step.within) within = [&run, &step](QWidget* w) { step.within(run, w); };
        sweep.command(
            command, [&] { button ? run.press(path) : run.chooseMenu(path); }, within);
        if (step.prepare) run.press("Cle&ar");
    }

    // Every enabled command of the main window is swept, or opens no screen.
    for (const char* path : kNoScreen) swept.insert(ui::CleanCaption(QString::fromLatin1(path)));
    for (const QString& path : window->commandPaths()) {
        const QAction* item = window->menuItem(path);
        const QPushButton* button = window->commandButton(path);
        const bool enabled = (item && item->isEnabled()) || (button && button->isEnabled());
        if (enabled && !swept.count(ui::CleanCaption(path))) {
            ADD_FAILURE() << "the sweep does not open \"" << path.toStdString() << "\"";
        }
    }
}

}  // namespace
}  // namespace app
