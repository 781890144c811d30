#include "receivables/screens/receiptsscreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledger/ledger.h"
#include "receivables/screens/receiptscreens.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "store/masterrecords.h"
#include "store/messages.h"
#include "ui/datebox.h"
#include "ui/deskutilities.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/screen.h"

namespace receivables::screens {

namespace {

QComboBox* List(const QStringList& items, const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems(items);
    ui::SetAccessibleName(list, name);
    return list;
}

}  // namespace

ReceiptsScreen::ReceiptsScreen(store::DataStore& store, std::int16_t mainClientNo,
                               std::int32_t mainInvoiceNo, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QString::fromLatin1(kReceiptsCaption));
    setObjectName(QStringLiteral("Receivables Transactions"));
    setHelpTopic(kReceiptsHelpTopic);
    build();
    setTips();

    const ReceiptDefaults d = OpenReceiptDefaults(m_store, mainClientNo, mainInvoiceNo);
    m_date->setLatin1Text(d.date);
    if (d.clientNo != 0) m_client->entry()->setText(QString::number(d.clientNo));
    if (d.invoiceNo != 0) m_invoice->setText(QString::number(d.invoiceNo));
    showAccount(d.accountNo, d.accountLine);
}

void ReceiptsScreen::build() {
    QWidget* b = body();
    m_date = new ui::DateBox(m_store.clock(), b);
    m_client = new ui::LookupBox(5, 4, b);
    m_client->setCaption(QStringLiteral("Client /Agent"));
    m_account = new ui::LookupBox(5, 4, b);
    m_account->setCaption(QStringLiteral("Account "));
    m_account->pickList()->setFont(ui::FixedFont(9));
    m_client->pickList()->setFont(ui::FixedFont(9));
    m_currency =
        List({QStringLiteral(" USD"), QStringLiteral(" FOD")}, QStringLiteral("Currency"), b);
    m_bank = List({QStringLiteral("GENERAL"), QStringLiteral("TRUST")}, QStringLiteral("Bank"), b);
    m_method = List({QStringLiteral("CHECK"), QStringLiteral("CASH")}, QStringLiteral("Method"), b);
    m_amount = new ui::EntryBox(2, 12, b);
    m_tax = new ui::EntryBox(2, 10, b);
    m_invoice = new ui::EntryBox(1, 10, b);
    m_cheque = new ui::EntryBox(1, 10, b);
    m_description = new ui::EntryBox(0, 25, b);
    m_journal = new QLabel(b);
    m_journal->setFont(ui::FixedFont(10));
    ui::SetAccessibleName(m_journal, QStringLiteral("Journal Number"));
    m_owing = new QLineEdit(b);
    m_owing->setReadOnly(true);
    m_owing->setFocusPolicy(Qt::NoFocus);
    m_owing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_post = ui::MakeCommandButton(QStringLiteral("Pos&t"), b);
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"), b);
    m_calculator = ui::MakeCommandButton(QStringLiteral("Calculator"), b);
    m_calendar = ui::MakeCommandButton(QStringLiteral("Calendar"), b);

    auto* who = new QGroupBox(QStringLiteral("Received from"), b);
    auto* whoGrid = new QGridLayout;
    ui::SetGroupLayout(who, whoGrid);
    ui::AddLabelled(whoGrid, 0, 0, QStringLiteral("Date"), m_date);
    ui::AddLabelled(whoGrid, 1, 0, QStringLiteral("Client /Agent"), m_client);
    ui::AddLabelled(whoGrid, 2, 0, QStringLiteral("Account "), m_account);

    auto* how = new QGroupBox(QStringLiteral("Deposit"), b);
    auto* howRow = new QHBoxLayout;
    ui::SetGroupLayout(how, howRow);
    for (QComboBox* list : {m_currency, m_bank, m_method}) {
        howRow->addWidget(ui::MakeLabel(list->accessibleName(), list));
        howRow->addWidget(list);
    }
    howRow->addStretch();

    auto* what = new QGroupBox(QStringLiteral("Amount"), b);
    auto* whatGrid = new QGridLayout;
    ui::SetGroupLayout(what, whatGrid);
    ui::AddLabelled(whatGrid, 0, 0, QStringLiteral("Total Am't"), m_amount);
    ui::AddLabelled(whatGrid, 0, 2, QStringLiteral("Comm Tax"), m_tax);
    ui::AddLabelled(whatGrid, 1, 0, QStringLiteral("Invoice #"), m_invoice);
    ui::AddLabelled(whatGrid, 1, 2, QStringLiteral("Check #"), m_cheque);
    ui::AddLabelled(whatGrid, 2, 0, QStringLiteral("Description"), m_description, 3);
    ui::AddLabelled(whatGrid, 3, 0, QStringLiteral("Balance Owing"), m_owing);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_journal);
    buttons->addStretch();
    buttons->addWidget(m_post);
    buttons->addWidget(m_calculator);
    buttons->addWidget(m_calendar);
    buttons->addWidget(m_exit);

    auto* left = new QVBoxLayout;
    left->addWidget(who);
    left->addWidget(how);
    left->addWidget(what);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(buttons);
    setBodyLayout(top);

    setTabOrder(m_date, m_client->entry());
    setTabOrder(m_client->entry(), m_account->entry());
    setTabOrder(m_account->entry(), m_currency);
    setTabOrder(m_currency, m_bank);
    setTabOrder(m_bank, m_method);
    setTabOrder(m_method, m_amount);
    setTabOrder(m_amount, m_tax);
    setTabOrder(m_tax, m_invoice);
    setTabOrder(m_invoice, m_cheque);
    setTabOrder(m_cheque, m_description);
    setTabOrder(m_description, m_post);

    connect(m_client, &ui::LookupBox::left, this, &ReceiptsScreen::clientLeft);
    connect(m_client, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { clientPicked(line); });
    connect(m_account, &ui::LookupBox::left, this, &ReceiptsScreen::accountLeft);
    connect(m_account, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { accountPicked(line); });
    connect(m_currency, &QComboBox::currentIndexChanged, this, &ReceiptsScreen::currencyChosen);
    connect(m_amount, &QLineEdit::textEdited, this, &ReceiptsScreen::amountEdited);
    connect(m_invoice, &ui::EntryBox::left, this, &ReceiptsScreen::invoiceLeft);
    connect(m_cheque, &ui::EntryBox::left, this, &ReceiptsScreen::chequeLeft);
    connect(m_invoice, &QLineEdit::textChanged, this, &ReceiptsScreen::showOwing);
    connect(m_client->entry(), &QLineEdit::textChanged, this, &ReceiptsScreen::showOwing);
    connect(m_post, &QPushButton::clicked, this, &ReceiptsScreen::post);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_calculator, &QPushButton::clicked, this, [this] { ui::ShowCalculator(this); });
    connect(m_calendar, &QPushButton::clicked, this, [this] { ui::ShowCalendar(this); });
}

void ReceiptsScreen::setTips() {
    setTip(m_date, QStringLiteral(" Accounting transaction date"));
    setTip(m_client->entry(),
           QStringLiteral(" Enter client code or up to five letters of the name"));
    setTip(m_client->pickList(), QStringLiteral(" Click to select client"));
    setTip(m_account->entry(),
           QStringLiteral(" Enter account or first digit or up to 5 letters of account name"));
    setTip(m_account->pickList(), QStringLiteral(" Click to select account"));
    setTip(m_amount, QStringLiteral(" Total amount received including tax"));
    setTip(m_tax, QStringLiteral(" Tax portion of amount received"));
    setTip(m_invoice, QStringLiteral(" Invoice number to apply amount received"));
    setTip(m_cheque, QStringLiteral(" Check number "));
    setTip(m_description, QStringLiteral(" Description of transaction"));
    setTip(m_currency, QStringLiteral(" Currency used in transaction"));
    setTip(m_bank, QStringLiteral(" Select bank for deposit"));
    setTip(m_method, QStringLiteral(" Select cash or check for deposit"));
}

ReceiptForm ReceiptsScreen::form() const {
    ReceiptForm f;
    f.date = m_date->latin1Text();
    f.clientText = m_client->entry()->latin1Text();
    f.accountText = m_account->entry()->latin1Text();
    f.accountNo = m_accountNo;
    f.foreign = m_currency->currentIndex() == 1;
    f.bank = m_bank->currentIndex() == 1 ? ReceiptBank::Trust : ReceiptBank::General;
    f.method = m_method->currentIndex() == 1 ? ReceiptMethod::Cash : ReceiptMethod::Check;
    f.amount = m_amount->value();
    f.taxAmount = m_tax->value();
    // The box keeps five digits once left; a longer entry counts by its last five.
    f.invoiceNo = static_cast<std::int32_t>(
        store::NumericValue(TrimInvoiceBox(m_invoice->latin1Text()).text));
    f.chequeNo = ReadChequeNumber(m_cheque->latin1Text()).value_or(0);
    f.description = m_description->latin1Text();
    return f;
}

void ReceiptsScreen::clientLeft() {
    const ReceiptClientLookup r = ReadReceiptClientBox(m_store, m_client->entry()->latin1Text());
    switch (r.kind) {
        case ReceiptClientLookup::Kind::NotFound:
            m_client->clear();
            m_client->entry()->setFocus();
            break;
        case ReceiptClientLookup::Kind::List:
            m_client->setPickLines(r.lines);
            if (!r.lines.empty()) m_client->focusPickList();
            break;
        case ReceiptClientLookup::Kind::Found:
        case ReceiptClientLookup::Kind::Nothing:
            break;
    }
}

void ReceiptsScreen::clientPicked(const QString& line) {
    const std::int16_t no = ClientLineNumber(line.toLatin1().toStdString());
    if (no != 0) m_client->entry()->setText(QString::number(no));
}

void ReceiptsScreen::showAccount(std::int16_t accountNo, const std::string& line) {
    m_accountNo = line.empty() ? 0 : accountNo;
    if (line.empty()) {
        m_account->clear();
        return;
    }
    m_account->entry()->setText(QString::number(accountNo));
    m_account->setPickLines({line});
}

void ReceiptsScreen::accountLeft() {
    const ledger::AccountBoxResult r =
        ledger::ReadAccountBox(m_store, m_account->entry()->latin1Text());
    switch (r.kind) {
        case ledger::AccountBoxResult::Kind::Found:
            showAccount(r.account.accountNo, r.chooserLine);
            m_amount->setFocus();
            break;
        case ledger::AccountBoxResult::Kind::Restricted:
            m_store.messages().beep();
            m_account->clear();
            m_accountNo = 0;
            m_account->entry()->setFocus();
            break;
        case ledger::AccountBoxResult::Kind::Chooser:
            m_account->setPickLines(r.chooserLines);
            m_accountNo = 0;
            if (!r.chooserLines.empty()) m_account->focusPickList();
            break;
        case ledger::AccountBoxResult::Kind::Nothing:
            break;
    }
}

void ReceiptsScreen::accountPicked(const QString& line) {
    const ledger::AccountBoxResult r =
        ledger::ReadChooserLine(m_store, line.toLatin1().toStdString());
    if (r.kind == ledger::AccountBoxResult::Kind::Restricted) {
        m_store.messages().beep();
        m_account->clear();
        m_accountNo = 0;
        m_account->entry()->setFocus();
        return;
    }
    if (r.kind == ledger::AccountBoxResult::Kind::Found) {
        showAccount(r.account.accountNo, r.chooserLine);
    }
}

void ReceiptsScreen::currencyChosen() {
    const std::optional<std::int16_t> account =
        AccountForCurrency(m_account->entry()->latin1Text(), m_currency->currentIndex() == 1);
    if (!account) return;
    const ledger::AccountBoxResult r = ledger::ReadAccountBox(m_store, std::to_string(*account));
    if (r.kind == ledger::AccountBoxResult::Kind::Found) showAccount(*account, r.chooserLine);
}

void ReceiptsScreen::amountEdited() {
    store::ClientRecord client;
    const double no = store::NumericValue(m_client->entry()->latin1Text());
    if (!(no >= 1 && no <= 32767) ||
        !store::FindClient(m_store, static_cast<std::int16_t>(no), &client)) {
        store::Tell(m_store.messages(), "Enter a Client!", "Attention");
        m_client->entry()->setFocus();
    }
    showJournalNumber(RefreshJournalNumber(m_store));
}

void ReceiptsScreen::invoiceLeft() {
    const TrimmedBox t = TrimInvoiceBox(m_invoice->latin1Text());
    if (!t.beep) return;
    m_invoice->beep();
    m_invoice->setLatin1Text(t.text);
}

void ReceiptsScreen::chequeLeft() {
    if (ReadChequeNumber(m_cheque->latin1Text())) return;
    m_cheque->beep();
    m_cheque->selectAll();
    m_cheque->setFocus();
}

void ReceiptsScreen::showJournalNumber(std::int16_t number) {
    ui::SetValueText(m_journal, QStringLiteral("Jrn # ") + QString::number(number));
}

void ReceiptsScreen::post() {
    if (!ReadChequeNumber(m_cheque->latin1Text())) {
        m_cheque->beep();
        m_cheque->setFocus();
        return;
    }
    if (!confirmOverpayment()) {
        m_amount->setFocus();
        return;
    }
    const double amount = m_amount->value();
    m_last = PostReceipt(m_store, form());
    switch (m_last.focus) {
        case ReceiptFocus::Account:
            m_account->entry()->setFocus();
            break;
        case ReceiptFocus::InvoiceNo:
            m_invoice->setFocus();
            break;
        case ReceiptFocus::Stay:
            break;
    }
    if (!m_last.posted) return;
    clearAfterPosting();
    reportDone(QStringLiteral("Receipt of %1 posted, journal %2")
                   .arg(ui::Latin1(store::FormatAmount(amount, 0)))
                   .arg(m_last.journalNo));
}

void ReceiptsScreen::showOwing() {
    const std::optional<OwingInvoice> owing =
        FindOwingInvoice(m_store, m_client->entry()->latin1Text(),
                         static_cast<std::int32_t>(store::NumericValue(m_invoice->latin1Text())));
    if (!owing) {
        m_owing->clear();
        return;
    }
    m_owing->setText(ui::Latin1(store::FormatAmount(owing->balanceOwing, 0)) +
                     (owing->foreign ? QStringLiteral(" FOD") : QStringLiteral(" USD")));
}

bool ReceiptsScreen::confirmOverpayment() {
    const ReceiptForm f = form();
    const std::optional<OwingInvoice> owing = FindOwingInvoice(m_store, f.clientText, f.invoiceNo);
    if (!owing || !ReceiptOverpays(f, *owing, static_cast<double>(m_store.settings.fodRate))) {
        return true;
    }
    const QString question = QString::fromLatin1(kOverpaymentQuestion)
                                 .arg(ui::Latin1(store::FormatAmount(f.amount, 0)))
                                 .arg(ui::Latin1(store::FormatAmount(owing->balanceOwing, 0)))
                                 .arg(owing->invoiceNo);
    return m_store.messages().ask(question.toLatin1().toStdString(), "Attention",
                                  store::Icon::Question,
                                  store::Buttons::YesNo) == store::Answer::Yes;
}

void ReceiptsScreen::clearAfterPosting() {
    m_amount->clear();
    m_tax->clear();
    m_invoice->clear();
    m_cheque->clear();
    m_description->clear();
    ui::SetValueText(m_journal, QString());
    {
        const QSignalBlocker block(m_currency);
        m_currency->setCurrentIndex(0);
    }
    const ledger::AccountBoxResult r = ledger::ReadAccountBox(m_store, "120");
    if (r.kind == ledger::AccountBoxResult::Kind::Found) {
        showAccount(kReceivableUsd, r.chooserLine);
    } else {
        m_account->clear();
        m_accountNo = 0;
    }
}

void OpenClientReceipts(store::DataStore& store, QWidget* parent, std::int16_t mainClientNo,
                        std::int32_t mainInvoiceNo) {
    if (!store.filesOpen()) {
        store::Tell(store.messages(), store::kWrongPathMessage, "Attention", store::Icon::Warning);
        return;
    }
    if (store.recount(store::FileId::Clients) == 0) {
        store::Tell(store.messages(), store::kNoRecordsMessage, "Attention", store::Icon::Warning);
        return;
    }
    ReceiptsScreen screen(store, mainClientNo, mainInvoiceNo, parent);
    screen.exec();
}

}  // namespace receivables::screens
