#include "ledger/screens/generalledgerscreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "store/dates.h"
#include "ui/datebox.h"
#include "ui/deskutilities.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/screen.h"

namespace ledger::screens {

namespace {

constexpr int kHelpAccounts = 200;
constexpr int kHelpTransactions = 210;

std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

GeneralLedgerScreen::GeneralLedgerScreen(store::DataStore& store, GeneralLedgerMode mode,
                                         QWidget* parent)
    : ui::Screen(store, parent), m_store(store), m_mode(mode) {
    setWindowTitle(QStringLiteral("General Ledger"));
    setObjectName(QStringLiteral("General Ledger"));
    setHelpTopic(mode == GeneralLedgerMode::Transactions ? kHelpTransactions : kHelpAccounts);
    build();
    clearAccountBoxes();
    m_date->setLatin1Text(store::TodayText(m_store.clock()));
    refreshJournalNumber();
    m_number->entry()->setFocus();
}

void GeneralLedgerScreen::build() {
    // Account Ledger: the account's number, name, kind, purge mark and totals.
    m_number = new ui::LookupBox(5, 6);
    m_number->setCaption(QStringLiteral("Acc't N&o."));
    m_name = new ui::EntryBox(0, 25);
    m_standard = new QRadioButton(QStringLiteral("S&td Acc't"));
    m_sub = new QRadioButton(QStringLiteral("S&ub Acc't"));
    ui::SetAccessibleName(m_standard, m_standard->text());
    ui::SetAccessibleName(m_sub, m_sub->text());
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_standard);
    kinds->addButton(m_sub);
    m_totals = new ui::EntryBox(1, 3);
    m_purge = new QCheckBox(QStringLiteral("P&urge"));
    ui::SetAccessibleName(m_purge, m_purge->text());
    m_accountArea = new QLabel;
    m_accountArea->setFont(ui::FixedFont(10));
    m_accountArea->setFrameShape(QFrame::StyledPanel);
    m_accountArea->setMinimumWidth(
        QFontMetrics(m_accountArea->font()).horizontalAdvance(QString(16, QLatin1Char('0'))));
    m_accountArea->setTextFormat(Qt::PlainText);
    ui::SetAccessibleName(m_accountArea, QStringLiteral("Account Totals"));
    m_save = ui::MakeButton(QStringLiteral("Sa&ve"));

    auto* accountGrid = new QGridLayout;
    QLabel* numberLabel =
        ui::AddLabelled(accountGrid, 0, 0, QStringLiteral("Acc't N&o."), m_number, 1);
    accountGrid->setAlignment(numberLabel, Qt::AlignLeft | Qt::AlignTop);
    ui::AddLabelled(accountGrid, 1, 0, QStringLiteral("Acc't &Name"), m_name, 1);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_standard);
    kindRow->addWidget(m_sub);
    kindRow->addStretch(1);
    accountGrid->addLayout(kindRow, 2, 1);
    m_totalsLabel = ui::AddLabelled(accountGrid, 3, 0, QStringLiteral("&Totals "), m_totals, 1);
    accountGrid->addWidget(m_purge, 4, 1);
    accountGrid->addWidget(m_accountArea, 0, 2, 3, 1, Qt::AlignTop);
    accountGrid->addWidget(m_save, 4, 2, Qt::AlignRight);
    accountGrid->setColumnStretch(1, 1);
    auto* accountGroup = new QGroupBox(QStringLiteral("Account Ledger"));
    accountGroup->setObjectName(QStringLiteral("Account Ledger"));
    ui::SetGroupLayout(accountGroup, accountGrid);

    // Journal Transactions: the entry's common boxes, the amount of each line and the list.
    m_date = new ui::DateBox(m_store.clock());
    m_amount = new ui::EntryBox(2, 12);
    m_reference = new ui::EntryBox(0, 10);
    m_description = new ui::EntryBox(0, 32);
    m_mark = new QCheckBox(QStringLiteral("Mar&k"));
    ui::SetAccessibleName(m_mark, m_mark->text());
    m_journalNo = new QLineEdit;
    m_journalNo->setReadOnly(true);
    m_journalNo->setFocusPolicy(Qt::NoFocus);
    m_journalNo->setFont(ui::FixedFont(10));
    ui::SetAccessibleName(m_journalNo, QStringLiteral("Jrn #"));
    m_list = new QListWidget;
    ui::SetFixedColumns(m_list, 42, 10);
    ui::SetAccessibleName(m_list, QStringLiteral("Entries"));
    m_enter = ui::MakeButton(QStringLiteral("&Enter"));
    m_delete = ui::MakeButton(QStringLiteral("De&lete"));
    m_post = ui::MakeButton(QStringLiteral("&Post"));
    auto* calculator = ui::MakeButton(QStringLiteral("Calculator"));

    // The entry's date, reference and description apply to all its lines; the amount to the
    // line being entered. The description runs the width of the area.
    auto* journalGrid = new QGridLayout;
    ui::AddLabelled(journalGrid, 0, 0, QStringLiteral("&Date"), m_date, 1);
    ui::AddLabelled(journalGrid, 1, 0, QStringLiteral("A&mount"), m_amount, 1);
    ui::AddLabelled(journalGrid, 2, 0, QStringLiteral("&Reference"), m_reference, 1);
    journalGrid->addWidget(m_mark, 3, 1);
    journalGrid->addWidget(m_journalNo, 0, 2);
    journalGrid->addWidget(
        ui::WithColumnHeadings(m_list, QString::fromLatin1(kPendingLinesHeading)), 1, 2, 3, 1);
    ui::AddLabelled(journalGrid, 4, 0, QStringLiteral("De&scr"), m_description, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_enter);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_post);
    buttons->addStretch(1);
    buttons->addWidget(calculator);
    journalGrid->addLayout(buttons, 5, 0, 1, 3);
    journalGrid->setColumnStretch(2, 1);
    auto* journalGroup = new QGroupBox(QStringLiteral("Journal Transactions"));
    journalGroup->setObjectName(QStringLiteral("Journal Transactions"));
    ui::SetGroupLayout(journalGroup, journalGrid);

    auto* layout = new QVBoxLayout;
    layout->addWidget(accountGroup);
    layout->addWidget(journalGroup, 1);
    setBodyLayout(layout);

    setTabOrder(m_number, m_name);
    setTabOrder(m_name, m_standard);
    setTabOrder(m_standard, m_sub);
    setTabOrder(m_sub, m_totals);
    setTabOrder(m_totals, m_purge);
    setTabOrder(m_purge, m_save);
    setTabOrder(m_save, m_date);
    setTabOrder(m_date, m_amount);
    setTabOrder(m_amount, m_reference);
    setTabOrder(m_reference, m_description);
    setTabOrder(m_description, m_mark);
    setTabOrder(m_mark, m_enter);
    setTabOrder(m_enter, m_list);
    setTabOrder(m_list, m_delete);
    setTabOrder(m_delete, m_post);

    m_number->pickList()->setEnabled(m_mode != GeneralLedgerMode::AddAccount);
    m_save->setEnabled(m_mode != GeneralLedgerMode::Transactions);

    setTip(m_number, QStringLiteral(" Displays account number. Enter number for new account"));
    setTip(m_number->entry(),
           QStringLiteral(" Displays account number. Enter number for new account"));
    setTip(m_number->pickList(), QStringLiteral(" Click to select account"));
    setTip(m_name, QStringLiteral(" Displays account name. Enter name for new account"));
    setTip(m_accountArea, QStringLiteral(" Displays account totals and balance"));
    setTip(m_totals, QStringLiteral(" Enter account for sub-account(s) accumulation."));
    setTip(m_standard, QStringLiteral(" Identifies account as a standard type."));
    setTip(m_sub, QStringLiteral(" Identifies account as a sub-account to the totals account"));
    setTip(m_mark, QStringLiteral(
                       " If selected, transaction will not display in bank reconciliation list"));
    setTip(m_purge,
           QStringLiteral(
               " Marked for purging. Cannot purge program accounts or those with balances"));
    setTip(m_journalNo, QStringLiteral(" Displays journal number"));
    setTip(m_list, QStringLiteral(" Listing of all entries. Must balance to post"));
    setTip(m_date, QStringLiteral(" Date posting is made"));
    setTip(m_amount,
           QStringLiteral(
               " Use negative amounts for credits to debit accounts, debits to credit accounts"));
    setTip(m_reference,
           QStringLiteral(" Enter reference numbers/names. Applies to all entries in a posting"));
    setTip(m_description,
           QStringLiteral(" Enter description. Applies to all entries in a posting"));
    setTip(m_enter, QStringLiteral(" Adds item to listing."));
    setTip(m_post, QStringLiteral(" Posts entries to selected accounts. Must balance to post"));
    setTip(m_delete, QStringLiteral(" Deletes highlighted item on listing."));
    setTip(m_save, QStringLiteral(" Saves edited or new account data."));

    connect(m_number, &ui::LookupBox::left, this, &GeneralLedgerScreen::numberLeft);
    connect(m_number, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { accountPicked(line); });
    connect(m_standard, &QRadioButton::toggled, this, &GeneralLedgerScreen::kindChanged);
    connect(m_save, &QPushButton::clicked, this, &GeneralLedgerScreen::save);
    connect(m_amount, &ui::EntryBox::left, this, &GeneralLedgerScreen::amountLeft);
    connect(m_description, &ui::EntryBox::left, this, &GeneralLedgerScreen::descriptionLeft);
    connect(m_date, &QLineEdit::textEdited, this, &GeneralLedgerScreen::refreshJournalNumber);
    connect(m_enter, &QPushButton::clicked, this, &GeneralLedgerScreen::enterLine);
    connect(m_delete, &QPushButton::clicked, this, &GeneralLedgerScreen::deleteLine);
    connect(m_post, &QPushButton::clicked, this, &GeneralLedgerScreen::post);
    connect(calculator, &QPushButton::clicked, this, [this] { ui::ShowCalculator(this); });
}

void GeneralLedgerScreen::focusOn(Focus focus) {
    switch (focus) {
        case Focus::Stay:
            break;
        case Focus::NumberBox:
            m_number->entry()->setFocus();
            break;
        case Focus::NameBox:
            m_name->setFocus();
            break;
        case Focus::TotalsBox:
            m_totals->setFocus();
            break;
        case Focus::Chooser:
            m_number->focusPickList();
            break;
        case Focus::DateBox:
            m_date->setFocus();
            break;
        case Focus::EnterButton:
            m_enter->setFocus();
            break;
    }
}

void GeneralLedgerScreen::numberLeft() {
    const std::string typed = m_number->entry()->latin1Text();
    if (m_mode == GeneralLedgerMode::AddAccount) {
        if (CheckNewAccountNumber(m_store, typed)) m_number->entry()->clear();
        return;
    }
    showBoxResult(LeaveLedgerNumberBox(m_store, m_entry, typed));
}

void GeneralLedgerScreen::accountPicked(const QString& line) {
    if (m_mode == GeneralLedgerMode::AddAccount) return;
    showBoxResult(ChooseLedgerAccount(m_store, m_entry, Bytes(line)));
}

void GeneralLedgerScreen::showBoxResult(const LedgerAccountBox& result) {
    switch (result.box.kind) {
        case AccountBoxResult::Kind::Nothing:
            break;
        case AccountBoxResult::Kind::Restricted:
            m_number->clear();
            m_number->entry()->setFocus();
            break;
        case AccountBoxResult::Kind::Found:
            showAccount(result.box.account);
            m_number->setPickLines({result.box.chooserLine});
            m_amount->setLatin1Text(result.amountText);
            break;
        case AccountBoxResult::Kind::Chooser:
            m_number->setPickLines(result.box.chooserLines);
            m_number->focusPickList();
            break;
    }
}

void GeneralLedgerScreen::showAccount(const store::AccountRecord& account) {
    m_number->entry()->setText(QString::number(account.accountNo));
    m_name->setLatin1Text(account.name);
    m_purge->setChecked(account.purgeMark == "X");
    const bool sub = account.accountKind == "S";
    (sub ? m_sub : m_standard)->setChecked(true);
    m_totals->setText(sub ? QString::number(account.totalsAccountNo) : QString());
    const auto lines = AccountAreaLines(account);
    ui::SetValueText(m_accountArea, ui::Latin1(lines[0] + "\n" + lines[1] + "\n" + lines[2]));
}

void GeneralLedgerScreen::clearAccountBoxes() {
    m_number->clear();
    m_name->clear();
    m_standard->setChecked(true);
    m_totals->clear();
    m_purge->setChecked(false);
    ui::SetValueText(m_accountArea, QStringLiteral("Dr\nCr\nBal"));
    kindChanged();
}

void GeneralLedgerScreen::kindChanged() {
    const bool sub = m_sub->isChecked();
    m_totals->setVisible(sub);
    m_totals->setEnabled(sub);
    m_totalsLabel->setVisible(sub);
}

AccountForm GeneralLedgerScreen::accountForm() const {
    AccountForm form;
    form.numberText = m_number->entry()->latin1Text();
    form.name = m_name->latin1Text();
    form.subAccount = m_sub->isChecked();
    form.totalsText = m_totals->latin1Text();
    form.purge = m_purge->isChecked();
    return form;
}

void GeneralLedgerScreen::save() {
    const QString number = m_number->entry()->trimmedText();
    const AccountSaveResult result = m_mode == GeneralLedgerMode::AddAccount
                                         ? AddAccount(m_store, accountForm())
                                         : EditAccount(m_store, accountForm());
    if (result.untickPurge) m_purge->setChecked(false);
    if (result.clearNumber) m_number->entry()->clear();
    if (result.written) {
        reportDone(QStringLiteral("Account %1 saved").arg(number));
        clearAccountBoxes();
    }
    focusOn(result.focus);
}

void GeneralLedgerScreen::amountLeft() {
    if (m_mode == GeneralLedgerMode::AddAccount) {
        RefuseJournalInAddMode(m_store.messages());
        m_number->entry()->setFocus();
        return;
    }
    if (!m_description->trimmedText().isEmpty()) m_enter->setFocus();
}

void GeneralLedgerScreen::descriptionLeft() {
    if (m_mode != GeneralLedgerMode::AddAccount) m_enter->setFocus();
}

void GeneralLedgerScreen::showEntry(const EntryResult& result) {
    if (result.changed) {
        ui::ShowLines(m_list, m_entry.listLines());
        m_amount->setLatin1Text(result.amountText);
    }
    if (result.clearNumber) m_number->clear();
    focusOn(result.focus);
}

void GeneralLedgerScreen::enterLine() {
    m_date->complete();
    showEntry(EnterLine(m_store, m_entry, m_number->entry()->latin1Text(), m_amount->value(),
                        m_date->latin1Text()));
}

void GeneralLedgerScreen::deleteLine() {
    showEntry(DeleteLine(m_store, m_entry, m_list->currentRow()));
}

void GeneralLedgerScreen::post() {
    m_date->complete();
    const PostForm form{m_date->latin1Text(), m_reference->latin1Text(),
                        m_description->latin1Text(), m_mark->isChecked()};
    const PostResult result = PostPendingEntry(m_store, m_entry, form);
    if (result.posted) {
        reportDone(QStringLiteral("Journal entry %1 posted").arg(result.journalNo));
        clearAccountBoxes();
        m_amount->clear();
        m_reference->clear();
        m_description->clear();
        m_list->clear();
    }
    refreshJournalNumber();
    focusOn(result.focus);
}

void GeneralLedgerScreen::refreshJournalNumber() {
    m_journalNo->setText(ui::Latin1(JournalNumberText(m_store)));
}

void OpenGeneralLedger(store::DataStore& store, QWidget* parent, GeneralLedgerMode mode) {
    GeneralLedgerScreen screen(store, mode, parent);
    screen.exec();
}

}  // namespace ledger::screens
