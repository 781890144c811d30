#include "payables/screens/payablestransactionsscreen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ledger/ledger.h"
#include "payables/chequeface.h"
#include "payables/screens/payablesscreens.h"
#include "payables/suppliers.h"
#include "store/counters.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "ui/datebox.h"
#include "ui/deskutilities.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"
#include "ui/screen.h"

namespace payables::screens {

PayablesTransactionsScreen::PayablesTransactionsScreen(store::DataStore& store,
                                                       std::int16_t currentSupplierNo,
                                                       QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Accounts Payable Transactions"));
    setObjectName(QStringLiteral("Accounts Payable Transactions"));
    setHelpTopic(kPayablesTransactionsHelpTopic);
    build();
    setTips();
    if (auto s = TransactionSupplierOf(m_store, currentSupplierNo)) showSupplier(*s);
    showJournalNumber();
    m_date->setFocus();
}

PayablesTransactionsScreen::~PayablesTransactionsScreen() = default;

void PayablesTransactionsScreen::build() {
    m_date = new ui::DateBox(m_store.clock());
    m_date->setText(ui::Latin1(store::TodayText(m_store.clock())));
    m_supplierBox = new ui::LookupBox(5, 5);
    m_supplierBox->setCaption(QStringLiteral("Supplier"));
    m_accountBox = new ui::LookupBox(5, 5);
    m_accountBox->setCaption(QStringLiteral("Account"));
    m_currency = new QComboBox;
    m_currency->addItems({QStringLiteral(" USD"), QStringLiteral(" FOD")});
    ui::SetAccessibleName(m_currency, QStringLiteral("Currency"));

    auto* optionBox = new QGroupBox(QStringLiteral("Check"));
    ui::SetAccessibleName(optionBox, QStringLiteral("Check Option"));
    auto* optionLayout = new QHBoxLayout;
    ui::SetGroupLayout(optionBox, optionLayout);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(kChequeOptions[i]));
        ui::SetAccessibleName(m_options[i], QString::fromLatin1(kChequeOptions[i]));
        group->addButton(m_options[i], i);
        optionLayout->addWidget(m_options[i]);
    }
    m_options[static_cast<int>(ChequeOption::NoCheck)]->setChecked(true);

    m_cheque = new ui::EntryBox(1, 6);
    m_amount = new ui::EntryBox(2, 12);
    m_reference = new ui::EntryBox(0, 10);
    m_tax = new ui::EntryBox(2, 10);
    m_description = new ui::EntryBox(0, 22);
    m_journal = new QLabel;
    ui::SetAccessibleName(m_journal, QStringLiteral("Jrn #"));
    m_post = ui::MakeButton(QStringLiteral("&Post"));
    auto* exit = ui::MakeButton(QStringLiteral("E&xit"));
    auto* calculator = ui::MakeButton(QStringLiteral("Calculator"));
    auto* calendar = ui::MakeButton(QStringLiteral("Calendar"));

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Date"), m_date);
    QLabel* supplierLabel = ui::AddLabelled(grid, 1, 0, QStringLiteral("Supplier"), m_supplierBox);
    grid->setAlignment(supplierLabel, Qt::AlignLeft | Qt::AlignTop);
    QLabel* accountLabel = ui::AddLabelled(grid, 2, 0, QStringLiteral("Account"), m_accountBox);
    grid->setAlignment(accountLabel, Qt::AlignLeft | Qt::AlignTop);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("Currency"), m_currency);
    grid->addWidget(optionBox, 4, 0, 1, 2);
    ui::AddLabelled(grid, 5, 0, QStringLiteral("Check#"), m_cheque);
    ui::AddLabelled(grid, 6, 0, QStringLiteral("Total Am't"), m_amount);
    ui::AddLabelled(grid, 7, 0, QStringLiteral("Reference"), m_reference);
    ui::AddLabelled(grid, 8, 0, QStringLiteral("Comm Tax Debit"), m_tax);
    ui::AddLabelled(grid, 9, 0, QStringLiteral("Description"), m_description);
    grid->addWidget(new QLabel(QStringLiteral("Jrn #")), 10, 0);
    grid->addWidget(m_journal, 10, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(calculator);
    buttons->addWidget(calendar);
    buttons->addStretch(1);
    buttons->addWidget(m_post);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_date, m_supplierBox->entry());
    setTabOrder(m_supplierBox->entry(), m_accountBox->entry());
    setTabOrder(m_accountBox->entry(), m_currency);
    setTabOrder(m_currency, m_options[0]);
    setTabOrder(m_options[0], m_cheque);
    setTabOrder(m_cheque, m_amount);
    setTabOrder(m_amount, m_reference);
    setTabOrder(m_reference, m_tax);
    setTabOrder(m_tax, m_description);
    setTabOrder(m_description, m_post);

    connect(m_supplierBox, &ui::LookupBox::left, this, &PayablesTransactionsScreen::supplierLeft);
    connect(m_supplierBox, &ui::LookupBox::picked, this,
            [this](int number, const QString&) { supplierPicked(number); });
    connect(m_accountBox, &ui::LookupBox::left, this, &PayablesTransactionsScreen::accountLeft);
    connect(m_accountBox, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { accountPicked(line); });
    connect(m_amount, &QLineEdit::textEdited, this, &PayablesTransactionsScreen::amountEdited);
    connect(m_cheque, &ui::EntryBox::left, this, &PayablesTransactionsScreen::chequeLeft);
    connect(m_post, &QPushButton::clicked, this, &PayablesTransactionsScreen::post);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(calculator, &QPushButton::clicked, this, [this] { ui::ShowCalculator(this); });
    connect(calendar, &QPushButton::clicked, this, [this] { ui::ShowCalendar(this); });
}

void PayablesTransactionsScreen::setTips() {
    setTip(m_date, QStringLiteral(" Accounting transaction date"));
    setTip(m_supplierBox->entry(),
           QStringLiteral(" Enter supplier code or up to 5 letters of name"));
    setTip(m_supplierBox->pickList(), QStringLiteral(" Click to select supplier"));
    setTip(m_accountBox->entry(), QStringLiteral(" Enter account number or first digit of type"));
    setTip(m_accountBox->pickList(), QStringLiteral(" Click to select account"));
    setTip(m_amount, QStringLiteral(" Enter amount of transaction including tax"));
    setTip(m_cheque, QStringLiteral(" Enter check number or accept default"));
    setTip(m_tax, QStringLiteral(" Enter tax, if any"));
    setTip(m_reference, QStringLiteral(" Enter transaction reference number"));
    setTip(m_description, QStringLiteral(" Enter transaction description"));
    setTip(m_currency, QStringLiteral(" Select transaction currency"));
    for (QRadioButton* option : m_options) {
        setTip(option,
               QStringLiteral(" Print check, hold for subsequent payment or print offline"));
    }
}

std::int16_t PayablesTransactionsScreen::supplierNo() const {
    return m_supplier ? m_supplier->record.supplierNo : 0;
}

void PayablesTransactionsScreen::supplierLeft() {
    const SupplierLookup lookup = LookUpSupplier(m_store, m_supplierBox->entry()->latin1Text());
    switch (lookup.kind) {
        case SupplierLookup::Kind::Nothing:
            break;
        case SupplierLookup::Kind::Found:
            supplierPicked(lookup.record.supplierNo);
            break;
        case SupplierLookup::Kind::NotFound:
            m_supplier.reset();
            m_supplierBox->clear();
            m_supplierBox->entry()->setFocus();
            break;
        case SupplierLookup::Kind::List:
            m_supplierBox->setPickLines(lookup.lines);
            m_supplierBox->focusPickList();
            break;
    }
}

void PayablesTransactionsScreen::supplierPicked(int number) {
    if (auto s = TransactionSupplierOf(m_store, static_cast<std::int16_t>(number))) {
        showSupplier(*s);
    }
}

void PayablesTransactionsScreen::showSupplier(const TransactionSupplier& supplier) {
    m_supplier = supplier;
    m_supplierBox->entry()->setText(QString::number(supplier.record.supplierNo));
    m_supplierBox->clearPickList();
    m_currency->setCurrentIndex(supplier.foreign ? 1 : 0);
    m_cheque->setText(QString::number(supplier.chequeNo));
    if (supplier.accountNo != 0) {
        const ledger::AccountBoxResult account =
            ledger::ReadAccountBox(m_store, std::to_string(supplier.accountNo));
        if (account.kind == ledger::AccountBoxResult::Kind::Found) {
            m_accountNo = supplier.accountNo;
            m_accountBox->entry()->setText(QString::number(m_accountNo));
            m_accountBox->setPickLines({account.chooserLine});
        }
    }
}

void PayablesTransactionsScreen::accountLeft() {
    const ledger::AccountBoxResult result =
        ledger::ReadAccountBox(m_store, m_accountBox->entry()->latin1Text());
    switch (result.kind) {
        case ledger::AccountBoxResult::Kind::Nothing:
            if (m_accountBox->entry()->trimmedText().isEmpty()) m_accountNo = 0;
            break;
        case ledger::AccountBoxResult::Kind::Restricted:
            m_store.messages().beep();
            m_accountNo = 0;
            m_accountBox->clear();
            m_accountBox->entry()->setFocus();
            break;
        case ledger::AccountBoxResult::Kind::Found:
            m_accountNo = result.account.accountNo;
            m_accountBox->setPickLines({result.chooserLine});
            break;
        case ledger::AccountBoxResult::Kind::Chooser:
            m_accountBox->setPickLines(result.chooserLines);
            m_accountBox->focusPickList();
            break;
    }
}

void PayablesTransactionsScreen::accountPicked(const QString& line) {
    const ledger::AccountBoxResult result =
        ledger::ReadChooserLine(m_store, line.toLatin1().toStdString());
    if (result.kind == ledger::AccountBoxResult::Kind::Restricted) {
        m_store.messages().beep();
        m_accountNo = 0;
        m_accountBox->clear();
        return;
    }
    if (result.kind != ledger::AccountBoxResult::Kind::Found) return;
    m_accountNo = result.account.accountNo;
    m_accountBox->entry()->setText(QString::number(m_accountNo));
}

void PayablesTransactionsScreen::amountEdited() {
    if (!CheckTransactionSupplier(m_store, supplierNo())) {
        m_supplierBox->entry()->setFocus();
        return;
    }
    (void)m_store.rereadSettings();
    showJournalNumber();
}

void PayablesTransactionsScreen::chequeLeft() {
    if (ReadChequeNumber(m_cheque->latin1Text())) return;
    m_cheque->beep();
    m_cheque->selectAll();
    m_cheque->setFocus();
}

void PayablesTransactionsScreen::showJournalNumber() {
    // The number the next entry will get: the counter holds the last number used.
    ui::SetValueText(m_journal, QString::number(store::PeekJournalNumber(m_store)));
}

void PayablesTransactionsScreen::post() {
    m_date->complete();
    PayablesTransaction form;
    form.date = m_date->latin1Text();
    form.supplierNo = supplierNo();
    form.accountNo = m_accountNo;
    for (int i = 0; i < 3; ++i) {
        if (m_options[i]->isChecked()) form.option = static_cast<ChequeOption>(i);
    }
    form.chequeText = m_cheque->latin1Text();
    form.amount = m_amount->value();
    form.reference = m_reference->trimmedLatin1();
    form.taxDebit = m_tax->value();
    form.description = m_description->trimmedLatin1();

    ui::PrinterSink printer(m_store.messages(), this);
    printer.setFormFont(QFont(ui::Latin1(ChequeFontName(m_store.settings.font7)), 12));
    store::ReportSink& sink = m_sinkOverride ? *m_sinkOverride : printer;
    m_lastResult = PostPayablesTransaction(m_store, form, sink);
    if (m_lastResult.posted) {
        QString done = QStringLiteral("Payable of %1 posted")
                           .arg(ui::Latin1(store::FormatAmount(form.amount, 0)));
        // The line carries the counter's number whatever the option; a cheque is named only
        // when one was printed.
        if (m_lastResult.printed && m_lastResult.chequeNo != 0)
            done += QStringLiteral(", check %1").arg(m_lastResult.chequeNo);
        reportDone(done);
    }
    switch (m_lastResult.focus) {
        case TransactionFocus::Amount:
            m_amount->setFocus();
            break;
        case TransactionFocus::Supplier:
            m_supplierBox->entry()->setFocus();
            break;
        case TransactionFocus::ChequeNumber:
            m_cheque->setFocus();
            break;
        case TransactionFocus::Stay:
            break;
    }
    if (m_lastResult.posted) clearBoxes();
    showJournalNumber();
}

void PayablesTransactionsScreen::clearBoxes() {
    m_amount->clear();
    m_tax->clear();
    m_reference->clear();
    m_cheque->clear();
    m_description->clear();
    m_supplierBox->clear();
    m_accountBox->clear();
    m_supplier.reset();
    m_accountNo = 0;
    m_supplierBox->entry()->setFocus();
}

void OpenPayablesTransactions(store::DataStore& store, QWidget* parent,
                              std::int16_t currentSupplierNo) {
    if (store.recount(store::FileId::Suppliers) == 0) {
        store::Tell(store.messages(), "No Records on File!", "Attention", store::Icon::Warning);
        return;
    }
    PayablesTransactionsScreen screen(store, currentSupplierNo, parent);
    screen.exec();
}

}  // namespace payables::screens
