#include "payroll/screens/taxremittancescreen.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "payables/chequeface.h"
#include "payables/suppliers.h"
#include "payroll/pays.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"

namespace payroll::screens {

TaxRemittanceScreen::TaxRemittanceScreen(store::DataStore& store, RemittanceScreenMode mode,
                                         QWidget* parent)
    : ui::Screen(store, parent),
      m_store(store),
      m_mode(mode == RemittanceScreenMode::Payroll ? RemittanceMode::Payroll
                                                   : RemittanceMode::CommissionTax) {
    const bool payroll = m_mode == RemittanceMode::Payroll;
    const QString caption =
        payroll ? QStringLiteral("Payroll Remittance") : QStringLiteral("Commission Tax Payable");
    setWindowTitle(caption);
    setObjectName(caption);
    setHelpTopic(payroll ? 180 : 130);

    m_payee = new ui::LookupBox(5, 4);
    m_payee->setCaption(QStringLiteral("Payment To"));
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setFont(ui::FixedFont(10));
        ui::SetAccessibleName(m_panels[i], QStringLiteral("Total %1").arg(i + 1));
    }
    m_panels[3]->setVisible(payroll);
    m_accountDate = new ui::DateBox(store.clock());
    m_accountDate->setLatin1Text(store::TodayText(store.clock()));
    m_start = new ui::DateBox(store.clock());
    m_end = new ui::DateBox(store.clock());
    m_chequeOption = new QComboBox;
    m_chequeOption->addItems({QStringLiteral("No Check"), QStringLiteral("Check")});
    ui::SetAccessibleName(m_chequeOption, QStringLiteral("Check Option"));
    m_cheque = new ui::EntryBox(1, 5);
    m_cheque->setLatin1Text(std::to_string(store.settings.usdChequeNumber));

    auto* grid = new QGridLayout;
    QLabel* payeeLabel = ui::AddLabelled(grid, 0, 0, QStringLiteral("Payment To"), m_payee);
    grid->setAlignment(payeeLabel, Qt::AlignLeft | Qt::AlignTop);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("Acc't Date  "), m_accountDate);
    ui::AddLabelled(grid, 2, 0, QStringLiteral("&Start Date  "), m_start);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("End  Date"), m_end);
    grid->addWidget(m_chequeOption, 4, 1);
    ui::AddLabelled(grid, 5, 0, QStringLiteral("#"), m_cheque);
    auto* panels = new QVBoxLayout;
    for (QLabel* p : m_panels) panels->addWidget(p);
    panels->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addLayout(panels, 1);

    auto* displayButton = ui::MakeCommandButton(QStringLiteral("&Display"));
    auto* postButton = ui::MakeCommandButton(QStringLiteral("&Post"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = ui::RightButtonRow({displayButton, postButton, exit});
    auto* layout = new QVBoxLayout;
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTip(m_payee->entry(), QStringLiteral(" Enter supplier code or up to 5 letters of name"));
    setTip(m_payee->pickList(), QStringLiteral(" Click supplier name to select"));
    setTip(m_accountDate, QStringLiteral(" Transaction date"));
    setTip(m_start, QStringLiteral(" Date parameters"));
    setTip(m_end, QStringLiteral(" Date parameters"));
    setTip(m_chequeOption, QStringLiteral(" Select check printing or offline processing"));
    setTip(m_cheque, QStringLiteral(" Check number"));
    setTip(displayButton, QStringLiteral(" Displays transactions for dates selected"));
    setTip(postButton, QStringLiteral(" Posts transactions"));

    connect(m_payee, &ui::LookupBox::left, this, &TaxRemittanceScreen::payeeLeft);
    connect(m_payee, &ui::LookupBox::picked, this,
            [this](int number, const QString&) { payeePicked(number); });
    connect(m_cheque, &ui::EntryBox::left, this, [this] {
        const std::string text = m_cheque->trimmedLatin1();
        if (store::NumericValue(text) > kPayChequeWrapAbove && text.size() > 4)
            m_cheque->setLatin1Text(text.substr(text.size() - 4));
    });
    connect(displayButton, &QPushButton::clicked, this, &TaxRemittanceScreen::display);
    connect(postButton, &QPushButton::clicked, this, &TaxRemittanceScreen::post);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    showPanels(RemittancePanels(m_mode, m_totals));
    m_payee->entry()->setFocus();
}

void TaxRemittanceScreen::payeeLeft() {
    const payables::SupplierLookup lookup =
        payables::LookUpSupplier(m_store, m_payee->entry()->latin1Text());
    switch (lookup.kind) {
        case payables::SupplierLookup::Kind::Nothing:
            break;
        case payables::SupplierLookup::Kind::Found:
            payeePicked(lookup.record.supplierNo);
            break;
        case payables::SupplierLookup::Kind::NotFound:
            m_payeeNo = 0;
            m_payee->clear();
            m_payee->entry()->setFocus();
            break;
        case payables::SupplierLookup::Kind::List:
            m_payee->setPickLines(lookup.lines);
            m_payee->focusPickList();
            break;
    }
}

void TaxRemittanceScreen::payeePicked(int number) {
    store::SupplierRecord s;
    const payables::SupplierLookup lookup =
        payables::LookUpSupplier(m_store, std::to_string(number));
    if (lookup.kind != payables::SupplierLookup::Kind::Found) return;
    s = lookup.record;
    m_payeeNo = s.supplierNo;
    m_payee->entry()->setText(QString::number(s.supplierNo));
    const bool foreign = store::Trim(s.foreignCurrency) == "Y";
    m_payee->setPickLines({std::to_string(s.supplierNo) + (foreign ? " FD " : " US ") +
                           store::FixedWidth(s.name, 32).substr(0, 25)});
}

void TaxRemittanceScreen::showPanels(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        ui::SetValueText(m_panels[i], i < texts.size() ? ui::Latin1(texts[i]) : QString());
}

void TaxRemittanceScreen::display() {
    m_start->complete();
    m_end->complete();
    const RemittanceDisplay d =
        DisplayRemittance(m_store, m_mode, m_start->latin1Text(), m_end->latin1Text());
    if (d.focus == RemittanceFocus::StartDate) {
        m_start->clear();
        m_start->setFocus();
        return;
    }
    if (d.focus == RemittanceFocus::EndDate) {
        m_end->clear();
        m_end->setFocus();
        return;
    }
    m_totals = d.totals;
    showPanels(d.panels);
}

void TaxRemittanceScreen::post() {
    m_accountDate->complete();
    RemittanceForm form;
    form.payeeNo = m_payeeNo;
    form.accountDate = m_accountDate->latin1Text();
    form.printCheck = m_chequeOption->currentIndex() == 1;
    form.chequeText = m_cheque->latin1Text();
    ui::PrinterSink printer(m_store.messages(), this);
    printer.setFormFont(QFont(ui::Latin1(payables::ChequeFontName(m_store.settings.font7)), 12));
    store::ReportSink& sink = m_sinkOverride ? *m_sinkOverride : printer;
    m_lastResult = PostRemittance(m_store, m_mode, form, m_totals, sink);
    if (m_lastResult.focus == RemittanceFocus::Payee) {
        m_payee->clear();
        m_payee->entry()->setFocus();
        return;
    }
    if (m_lastResult.focus == RemittanceFocus::Cheque) {
        m_cheque->setFocus();
        return;
    }
    if (!m_lastResult.posted) return;
    m_cheque->setLatin1Text(std::to_string(m_store.settings.usdChequeNumber));
    reportDone(QStringLiteral("Remittance posted, check %1").arg(m_lastResult.chequeNo));
    accept();
}

void OpenTaxRemittance(store::DataStore& store, QWidget* parent, RemittanceScreenMode mode) {
    TaxRemittanceScreen screen(store, mode, parent);
    screen.exec();
}

}  // namespace payroll::screens
