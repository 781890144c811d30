#include "app/reportcommands.h"

#include <QPointer>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "cli/reports.h"
#include "invoicing/invoicing.h"
#include "invoicing/screens/invoicescreen.h"
#include "payables/screens/breakdownscreen.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/invoicerecord.h"
#include "store/screens/reportselection.h"
#include "ui/printersink.h"

namespace app {

using store::screens::BoxState;
using store::screens::DateBoxes;
using store::screens::PartyKind;
using store::screens::ReportSelectionScreen;
using store::screens::SelectionKind;

ReportOutput::ReportOutput(MainWindow& window) : QObject(&window), m_window(window) {
    setObjectName(QStringLiteral("Report Output"));
}

std::unique_ptr<store::ReportSink> ReportOutput::printer() {
    if (m_factory) return m_factory();
    return std::make_unique<ui::PrinterSink>(m_window.store().messages(), &m_window);
}

namespace {

constexpr int kHelpAccountingReports = 250;
constexpr int kHelpClientReports = 80;
constexpr int kHelpSupplierReports = 140;

QStringList Entries(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out.append(QString::fromLatin1(t));
    return out;
}

// The kinds of the client and supplier reports: which boxes each uses.
SelectionKind ListingKind(const std::string& code) {
    SelectionKind k;
    k.code = code;
    k.helpTopic = kHelpClientReports;
    const QStringList basis = Entries({"Inv Date", "Due Date", "Dep't Date"});
    const QStringList records = Entries({" All Records", " Active Only", " Balances"});
    const QStringList scope = Entries({"List All", "By Client", "By Agent "});
    if (code == "INV1") {
        k.dates = DateBoxes::Both;
        k.currency = BoxState::Shown;
        k.optionName = QStringLiteral("Date Basis");
        k.options = basis;
        k.optionState = BoxState::Shown;
        k.selections = scope;
        k.selectionState = BoxState::Shown;
        k.orders = Entries({"Alphabetical", "Numerical"});
        k.party = PartyKind::Clients;
        k.partyShown = [](int, int selection) { return selection == 1 || selection == 2; };
        k.partyRequired = true;
        k.agentShown = [](int, int selection) { return selection == 2; };
    } else if (code == "INV") {
        k.dates = DateBoxes::EndOnly;
        k.currency = BoxState::Shown;
        k.optionName = QStringLiteral("Aging Spread");
        k.options = Entries({"30 60 90 ", "20 40 60 ", "10 20 30 "});
        k.optionState = BoxState::Shown;
        k.selections = scope;
        k.selectionState = BoxState::Disabled;
    } else if (code == "DET") {
        k.dates = DateBoxes::Both;
        k.currency = BoxState::Disabled;
        k.optionName = QStringLiteral("Listing");
        k.options = Entries({"By Date", "By Client"});
        k.optionState = BoxState::Shown;
        k.selections = scope;
        k.selectionState = BoxState::Disabled;
        k.party = PartyKind::Clients;
        k.partyShown = [](int option, int) { return option == 1; };
    } else if (code == "CLI" || code == "SUP") {
        k.dates = DateBoxes::Disabled;
        k.currency = code == "SUP" ? BoxState::Shown : BoxState::Hidden;
        k.optionName = QStringLiteral("Listing");
        k.options = records;
        k.optionState = BoxState::Shown;
        k.selections = scope;
        k.selectionState = BoxState::Disabled;
        if (code == "SUP") k.helpTopic = kHelpSupplierReports;
    } else if (code == "COR") {
        k.dates = DateBoxes::Both;
        k.currency = BoxState::Shown;
        k.optionName = QStringLiteral("Date Basis");
        k.options = basis;
        k.optionState = BoxState::Shown;
        k.party = PartyKind::Clients;
        k.partyCaption = QStringLiteral("Corporate");
        k.partyRequired = true;
    } else if (code == "SUD") {
        k.dates = DateBoxes::Both;
        k.currency = BoxState::Shown;
        k.optionName = QStringLiteral("Status");
        k.options = Entries({" Balances", " Paid Up", " All Cheques"});
        k.optionState = BoxState::Shown;
        k.selectionName = QStringLiteral("Suppliers");
        k.selections = Entries({" All Suppliers", " One Supplier"});
        k.selectionState = BoxState::Shown;
        k.orderName = QStringLiteral("Date Basis");
        k.orders = Entries({" Acc't Date", " Depart Date"});
        k.party = PartyKind::Suppliers;
        k.partyCaption = QStringLiteral("Supplier");
        k.partyShown = [](int, int selection) { return selection == 1; };
    }
    return k;
}

using Run = std::function<store::Status(store::DataStore&, const store::ReportRequest&,
                                        store::ReportSink&)>;

SelectionKind AccountingKind(const char* code) {
    SelectionKind k;
    k.code = code;
    const std::string c = code;
    k.dates = c == "L" || c == "J" ? DateBoxes::Both : DateBoxes::Disabled;
    k.accounts = c == "L" ? BoxState::Shown : BoxState::Disabled;
    k.monthChooser = c == "P" || c == "B";
    k.helpTopic = kHelpAccountingReports;
    return k;
}

ReportSelectionScreen* OpenSelection(MainWindow& window, ReportOutput* output, SelectionKind kind,
                                     const Run& run) {
    for (auto* open : window.findChildren<ReportSelectionScreen*>()) open->close();
    store::DataStore& store = window.store();
    kind.run = [&store, run](const store::ReportRequest& r, store::ReportSink& sink) {
        return run(store, r, sink);
    };
    auto* screen = new ReportSelectionScreen(store, std::move(kind), &window);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setSinkFactory([output] { return output->printer(); });
    screen->show();
    screen->raise();
    screen->activateWindow();
    return screen;
}

// "&Detail": printed when a selection screen is open with "&Print" chosen; that screen closes.
void InvoiceDetail(MainWindow& window) {
    store::DataStore& store = window.store();
    auto* invoiceScreen = qobject_cast<invoicing::screens::InvoiceScreen*>(window.invoiceArea());
    const std::int32_t invoiceNo = invoiceScreen ? invoiceScreen->invoiceBoxNumber() : 0;
    ReportSelectionScreen* selection = nullptr;
    for (auto* open : window.findChildren<ReportSelectionScreen*>()) {
        if (open->isVisible() && open->objectName() == QLatin1String("dat")) selection = open;
    }
    if (!selection || !selection->printChosen()) {
        if (selection) selection->close();
        invoicing::screens::OpenInvoiceDetail(store, &window, invoiceNo);
        return;
    }
    std::unique_ptr<store::ReportSink> printer = selection->makePrinter();
    selection->close();
    store::InvoiceRecord invoice;
    if (invoiceNo == 0 || !store::FindInvoice(store, invoiceNo, &invoice)) {
        store.messages().beep();
        return;
    }
    (void)invoicing::ShowInvoiceDetail(store, invoiceNo, invoicing::DetailForm::Printer, *printer);
}

}  // namespace

void WireReportCommands(MainWindow& window) {
    auto* output = new ReportOutput(window);
    store::DataStore& store = window.store();

    // The reports' one table (cli/reports.h) gives each menu item its caption path, the kind its
    // selection screen hands on and the core function; the boxes each kind shows are the
    // screen's (AccountingKind, ListingKind). The pay list is wired with the payroll.
    for (const cli::ReportKind& k : cli::Reports()) {
        const QString path = QString::fromLatin1(k.menuPath);
        const std::string code = k.code;
        const Run run = k.run;
        if (code == "L" || code == "J" || code == "P" || code == "B") {
            window.setCommand(path, [&window, output, code, run] {
                OpenSelection(window, output, AccountingKind(code.c_str()), run);
            });
        } else if (!code.empty()) {
            window.setCommand(path, [&window, output, code, run] {
                OpenSelection(window, output, ListingKind(code), run);
            });
        } else if (k.name == std::string_view("account-listing")) {
            window.setCommand(path, [&store, output, run] {
                if (store.messages().ask("Print List of Accounts?", "", store::Icon::Question,
                                         store::Buttons::YesNo) != store::Answer::Yes) {
                    return;
                }
                std::unique_ptr<store::ReportSink> printer = output->printer();
                store::BusyPointer busy(store.messages());
                store::ReportRequest printed;
                printed.print = true;
                const store::Status s = run(store, printed, *printer);
                if (!s)
                    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
            });
        } else if (k.name == std::string_view("commission-breakdown")) {
            window.setCommand(path, [&store, &window] {
                payables::screens::OpenCommissionBreakdown(store, &window);
            });
        }
    }
    window.setCommand(QStringLiteral("&Detail"), [&window] { InvoiceDetail(window); });
}

}  // namespace app
