#include "payables/screens/remittancescreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "payables/screens/remittancescreens.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/printersink.h"
#include "ui/screen.h"

namespace payables::screens {

RemittanceScreen::RemittanceScreen(store::DataStore& store, std::int32_t invoiceNo, QWidget* parent,
                                   const ui::MailSenderFactory& senders)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Supplier Remittance"));
    setObjectName(QStringLiteral("Supplier Remittance"));
    setHelpTopic(kRemittanceHelpTopic);
    // Only prints: what is typed here is no work to keep.
    setAsksBeforeDiscarding(false);
    m_sinkFactory = [this] { return std::make_unique<ui::PrinterSink>(m_store.messages(), this); };
    m_mail = new ui::MailLink(store, senders, this);
    build();
    setTips();

    m_invoiceFound = store::FindInvoice(m_store, invoiceNo, &m_invoice);
    if (!m_invoiceFound) {
        m_store.messages().beep();
        return;
    }
    ui::SetValueText(m_invoiceNo, QString::number(m_invoice.invoiceNo));
    m_entries = RemittanceEntries(m_store, m_invoice);
    for (const RemittanceEntry& e : m_entries) m_list->addItem(ui::Latin1(e.text));
}

void RemittanceScreen::build() {
    QWidget* b = body();
    m_list = new QListWidget(b);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->setFont(ui::FixedFont(9));
    ui::SetAccessibleName(m_list, QStringLiteral("Suppliers"));
    m_email = new ui::EntryBox(4, 40, b);
    m_consultant = new ui::EntryBox(0, 50, b);
    m_invoiceNo = new QLabel(b);
    m_invoiceNo->setFont(ui::FixedFont(10));
    ui::SetAccessibleName(m_invoiceNo, QStringLiteral("Invoice Number"));
    m_emailButton = ui::MakeCommandButton(QStringLiteral("&Email"), b);
    // The address box beside the label "Email" carries that name; the button that sends the
    // advice is named for what it does, so that each control has a name of its own.
    ui::SetAccessibleName(m_emailButton, QStringLiteral("Email Remittance"));
    m_emailButton->setEnabled(m_mail->available());
    m_print = ui::MakeCommandButton(QStringLiteral("&Print"), b);
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"), b);

    auto* top = new QHBoxLayout;
    auto* suppliers = new QLabel(QStringLiteral("&Suppliers"), b);
    suppliers->setBuddy(m_list);
    top->addWidget(suppliers);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Invoice"), b));
    top->addWidget(m_invoiceNo);

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Email"), m_email);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("Consultant"), m_consultant);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mail->statusLine(), 1);
    buttons->addWidget(m_emailButton);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);

    auto* column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(m_list, 1);
    column->addLayout(grid);
    column->addLayout(buttons);
    setBodyLayout(column);

    connect(m_list, &QListWidget::itemClicked, this, &RemittanceScreen::listClicked);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &RemittanceScreen::listClicked);
    connect(m_print, &QPushButton::clicked, this, &RemittanceScreen::print);
    connect(m_emailButton, &QPushButton::clicked, this, &RemittanceScreen::email);
    connect(m_exit, &QPushButton::clicked, this, &RemittanceScreen::reject);
}

void RemittanceScreen::setTips() {
    setTip(m_list, QStringLiteral(" Select details to include in printout or mailing"));
    setTip(m_email, QStringLiteral(" Enter the email address of supplier"));
    setTip(m_consultant, QStringLiteral(" Enter comments to supplier"));
    setTip(m_invoiceNo, QStringLiteral(" Invoice number"));
    setTip(m_emailButton, QStringLiteral(" Click to email remittance information"));
    setTip(m_print, QStringLiteral(" Click to print remittance information"));
}

void RemittanceScreen::listClicked() {
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isSelected()) continue;
        const std::int16_t no = EntrySupplierNo(m_list->item(row)->text().toLatin1().toStdString());
        store::SupplierRecord supplier;
        if (store::FindSupplier(m_store, no, &supplier)) {
            m_supplier = supplier;
            m_email->setLatin1Text(store::Trim(supplier.email));
        }
        return;
    }
}

bool RemittanceScreen::pickedAdvice(RemittanceAdvice* advice) {
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected() && row < static_cast<int>(m_entries.size())) {
            advice->lines.push_back(m_entries[static_cast<std::size_t>(row)].line);
        }
    }
    if (advice->lines.empty() || m_supplier.supplierNo == 0) {
        store::Tell(m_store.messages(), "Select Supplier Details", "Attention",
                    store::Icon::Warning);
        m_list->setFocus();
        return false;
    }
    advice->invoice = &m_invoice;
    advice->supplier = &m_supplier;
    advice->consultant = m_consultant->latin1Text();
    return true;
}

void RemittanceScreen::email() {
    if (!m_mail->mayClose()) return;  // a message is still being sent
    RemittanceAdvice advice;
    if (!pickedAdvice(&advice)) return;
    store::html::MailRecipient to;
    to.name = store::Trim(m_supplier.name);
    to.address = m_email->trimmedLatin1();
    to.missingName = "No Supplier Name Entered";
    to.missingAddress = "Enter Supplier Email Address";
    (void)m_mail->send(to, RemittanceMailSubject(m_invoice.invoiceNo),
                       RemittancePage(m_store.settings, advice));
}

void RemittanceScreen::reject() {
    if (!m_mail->mayClose()) return;
    ui::Screen::reject();
}

void RemittanceScreen::print() {
    RemittanceAdvice advice;
    if (!pickedAdvice(&advice)) return;
    store::BusyPointer busy(m_store.messages());
    std::unique_ptr<store::ReportSink> sink = m_sinkFactory();
    (void)PrintRemittanceAdvice(m_store.settings, advice, *sink);
}

void OpenSupplierRemittance(store::DataStore& store, QWidget* parent, std::int32_t invoiceNo,
                            const ui::MailSenderFactory& senders) {
    if (invoiceNo <= 0) {
        store::Tell(store.messages(), "Select an Invoice!", "Attention", store::Icon::Warning);
        return;
    }
    RemittanceScreen screen(store, invoiceNo, parent, senders);
    screen.exec();
}

}  // namespace payables::screens
