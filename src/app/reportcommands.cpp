#include "app/reportcommands.h"

#include <QPointer>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "invoicing/invoicing.h"
#include "invoicing/screens/invoicescreen.h"
#include "ledger/ledger.h"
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
        if (open->isVisible()) selection = open;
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

    const struct {
        const char* path;
        const char* code;
        Run run;
    } accounting[] = {
        {"&Accounting > &Display/Print > General &Ledger", "L", ledger::GeneralLedgerReport},
        {"&Accounting > &Display/Print > General &Journal", "J", ledger::GeneralJournal},
        {"&Accounting > &Display/Print > &Income Statement", "P", ledger::IncomeStatement},
        {"&Accounting > &Display/Print > &Balance Sheet", "B", ledger::BalanceSheet},
    };
    for (const auto& entry : accounting) {
        const char* code = entry.code;
        const Run run = entry.run;
        window.setCommand(QString::fromLatin1(entry.path), [&window, output, code, run] {
            OpenSelection(window, output, AccountingKind(code), run);
        });
    }
    window.setCommand(
        QStringLiteral("&Accounting > &Display/Print > &Account Listing"), [&store, output] {
            if (store.messages().ask("Print List of Accounts?", "", store::Icon::Question,
                                     store::Buttons::YesNo) != store::Answer::Yes) {
                return;
            }
            std::unique_ptr<store::ReportSink> printer = output->printer();
            store::BusyPointer busy(store.messages());
            const store::Status s = ledger::ListOfAccounts(store, *printer);
            if (!s) store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
        });
    window.setCommand(QStringLiteral("&Detail"), [&window] { InvoiceDetail(window); });
}

}  // namespace app
