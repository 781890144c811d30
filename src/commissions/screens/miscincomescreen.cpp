#include "commissions/screens/miscincomescreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commissions/screens/commissionsscreens.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"

namespace commissions::screens {

MiscIncomeScreen::MiscIncomeScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Miscellaneous Income"));
    setObjectName(QStringLiteral("Miscellaneous Income"));
    setHelpTopic(kMiscIncomeHelpTopic);
    build();
    setTips();
    if (store::Status s = LoadMiscRegister(m_store, m_reg); !s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
    }
    refresh();
    m_agent->entry()->setFocus();
}

MiscIncomeScreen::~MiscIncomeScreen() = default;

void MiscIncomeScreen::build() {
    m_agent = new ui::LookupBox(5, 3);
    m_agent->setCaption(QStringLiteral("Select Agent"));
    m_account = new ui::LookupBox(5, 3);
    m_account->setCaption(QStringLiteral("Select Account "));
    m_items = new QListWidget;
    ui::SetAccessibleName(m_items, QStringLiteral("Outstanding Items"));
    ui::SetFixedColumns(m_items, 84);

    m_date = new ui::DateBox(m_store.clock());
    m_date->setText(ui::Latin1(store::TodayText(m_store.clock())));
    m_invoice = new ui::EntryBox(1, 7);
    auto* currency = new QButtonGroup(this);
    m_usd = new QRadioButton(QStringLiteral(" USD"));
    m_fod = new QRadioButton(QStringLiteral(" FOD"));
    for (QRadioButton* b : {m_usd, m_fod}) {
        ui::SetAccessibleName(b, b->text());
        currency->addButton(b);
    }
    m_usd->setChecked(true);
    m_noAgent = new QCheckBox(QStringLiteral("No Agent Commission"));
    ui::SetAccessibleName(m_noAgent, m_noAgent->text());
    m_noAgent->setChecked(true);
    m_cheque = new ui::EntryBox(1, 6);
    m_passenger = new ui::EntryBox(0, 22);
    m_supplier = new ui::EntryBox(0, 32);
    m_amount = new ui::EntryBox(2, 10);
    m_tax = new ui::EntryBox(2, 10);
    auto* addButton = ui::MakeCommandButton(QStringLiteral("&Add"));
    auto* deleteButton = ui::MakeCommandButton(QStringLiteral("&Delete"));
    auto* postButton = ui::MakeCommandButton(QStringLiteral("P&ost"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));

    auto* head = new QGridLayout;
    QLabel* agentLabel = ui::AddLabelled(head, 0, 0, QStringLiteral("Select Agent"), m_agent);
    QLabel* accountLabel =
        ui::AddLabelled(head, 0, 2, QStringLiteral("Select Account "), m_account);
    for (QLabel* l : {agentLabel, accountLabel})
        head->setAlignment(l, Qt::AlignLeft | Qt::AlignTop);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);

    auto* item = new QGridLayout;
    ui::AddLabelled(item, 0, 0, QStringLiteral("Date"), m_date);
    ui::AddLabelled(item, 0, 2, QStringLiteral("Inv. #"), m_invoice);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_usd);
    currencyRow->addWidget(m_fod);
    currencyRow->addWidget(m_noAgent);
    currencyRow->addStretch(1);
    item->addLayout(currencyRow, 0, 4);
    m_chequeLabel = ui::AddLabelled(item, 1, 0, QStringLiteral("Check #"), m_cheque);
    ui::AddLabelled(item, 1, 2, QStringLiteral("&Passenger"), m_passenger);
    ui::AddLabelled(item, 2, 0, QStringLiteral("Supplier"), m_supplier, 3);
    ui::AddLabelled(item, 3, 0, QStringLiteral("Amount"), m_amount);
    ui::AddLabelled(item, 3, 2, QStringLiteral("Comm Tax"), m_tax);
    item->setColumnStretch(4, 1);
    m_chequeLabel->hide();
    m_cheque->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(postButton);
    buttons->addStretch(1);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout;
    layout->addLayout(head);
    layout->addWidget(m_items, 1);
    layout->addLayout(item);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_agent->entry(), m_agent->pickList());
    setTabOrder(m_agent->pickList(), m_account->entry());
    setTabOrder(m_account->entry(), m_account->pickList());
    setTabOrder(m_account->pickList(), m_items);
    setTabOrder(m_items, m_date);
    setTabOrder(m_date, m_invoice);
    setTabOrder(m_invoice, m_usd);
    setTabOrder(m_usd, m_fod);
    setTabOrder(m_fod, m_noAgent);
    setTabOrder(m_noAgent, m_cheque);
    setTabOrder(m_cheque, m_passenger);
    setTabOrder(m_passenger, m_supplier);
    setTabOrder(m_supplier, m_amount);
    setTabOrder(m_amount, m_tax);
    setTabOrder(m_tax, addButton);

    connect(m_agent, &ui::LookupBox::left, this, &MiscIncomeScreen::agentLeft);
    connect(m_agent, &ui::LookupBox::picked, this, [this](int number, const QString&) {
        store::ClientRecord c;
        if (store::FindClient(m_store, static_cast<std::int16_t>(number), &c)) {
            m_agentClientNo = c.clientNo;
            m_agent->entry()->setText(QString::number(c.clientNo));
        }
    });
    connect(m_account, &ui::LookupBox::left, this, &MiscIncomeScreen::accountLeft);
    connect(m_account, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { accountPicked(line); });
    connect(m_items, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { itemClicked(m_items->row(i)); });
    connect(m_noAgent, &QCheckBox::toggled, this, [this] {
        m_agent->clear();
        m_agentClientNo = 0;
    });
    connect(m_cheque, &ui::EntryBox::left, this, [this] {
        const std::string text = store::Trim(m_cheque->latin1Text());
        if (store::NumericValue(text) > 31000 && text.size() > 4)
            m_cheque->setText(ui::Latin1(text.substr(text.size() - 4)));
    });
    connect(addButton, &QPushButton::clicked, this, &MiscIncomeScreen::add);
    connect(deleteButton, &QPushButton::clicked, this, &MiscIncomeScreen::remove);
    connect(postButton, &QPushButton::clicked, this, &MiscIncomeScreen::post);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void MiscIncomeScreen::setTips() {
    setTip(m_agent->entry(), QStringLiteral(" Enter agent number or up to five letters of name"));
    setTip(m_agent->pickList(), QStringLiteral(" Click to select agent. Clicking list also "
                                               "selects agent if allocated"));
    setTip(m_account->pickList(), QStringLiteral(" Click to select revenue account "));
    setTip(m_items, QStringLiteral(" Outstanding commissions. Click to select agent and edit when "
                                   "amount received"));
    setTip(m_date, QStringLiteral(" Date of entry and accounting date when posted"));
    setTip(m_invoice, QStringLiteral(" Enter invoice number for reference"));
    for (QRadioButton* b : {m_usd, m_fod}) setTip(b, QStringLiteral(" Select currency"));
    setTip(m_noAgent, QStringLiteral(" Will not calculate an agent commission if marked"));
    setTip(m_cheque, QStringLiteral(" Enter supplier check number"));
    setTip(m_passenger, QStringLiteral(" Enter name of passenger"));
    setTip(m_supplier, QStringLiteral(" Enter name of supplier owing commission."));
    setTip(m_amount, QStringLiteral(" Enter amount owed by or received from supplier"));
    setTip(m_tax, QStringLiteral(" Tax on commission if applicable"));
    setTip(findChild<QPushButton*>(QStringLiteral("Add")),
           QStringLiteral(" Add to list of outstanding items"));
    setTip(findChild<QPushButton*>(QStringLiteral("Delete")),
           QStringLiteral(" Delete from list of outstanding items"));
    setTip(findChild<QPushButton*>(QStringLiteral("Post")),
           QStringLiteral(" Post income and agent commissions"));
}

void MiscIncomeScreen::agentLeft() {
    const MiscAgentBox box = ReadMiscAgentBox(m_store, m_agent->entry()->latin1Text());
    switch (box.kind) {
        case MiscAgentBox::Kind::Nothing:
            break;
        case MiscAgentBox::Kind::Found:
            setAgent(box.clientNo, box.line);
            break;
        case MiscAgentBox::Kind::NotFound:
            m_agent->clear();
            m_agentClientNo = 0;
            m_agent->entry()->setFocus();
            break;
        case MiscAgentBox::Kind::List:
            m_agent->setPickLines(box.lines);
            m_agent->focusPickList();
            break;
    }
}

void MiscIncomeScreen::setAgent(std::int16_t clientNo, const std::string& line) {
    m_agentClientNo = clientNo;
    m_agent->setPickLines({line});
    m_agent->entry()->setText(QString::number(clientNo));
}

void MiscIncomeScreen::showRevenue(const RevenueBox& box) {
    switch (box.kind) {
        case RevenueBox::Kind::Nothing:
            break;
        case RevenueBox::Kind::Refused:
            m_account->clear();
            m_account->entry()->setFocus();
            ui::ShowNote(this, QStringLiteral("Account 360 cannot take income."));
            break;
        case RevenueBox::Kind::Found:
            m_account->setPickLines({box.line});
            m_account->entry()->setText(QString::number(box.accountNo));
            m_items->setFocus();
            break;
        case RevenueBox::Kind::List:
            m_account->setPickLines(box.lines);
            m_account->focusPickList();
            break;
    }
}

void MiscIncomeScreen::accountLeft() {
    showRevenue(ReadRevenueBox(m_store, m_account->entry()->latin1Text()));
}

void MiscIncomeScreen::accountPicked(const QString& line) {
    showRevenue(ReadRevenueLine(m_store, line.toLatin1().toStdString()));
}

void MiscIncomeScreen::itemClicked(int row) {
    if (row < 0 || row >= static_cast<int>(m_reg.items.size())) return;
    m_selected = row;
    store::PayableRecord r;
    const int recordNo = m_reg.items[static_cast<std::size_t>(row)].recordNo;
    if (!m_store.file(store::FileId::Payables).readRecord(recordNo, &r).ok()) return;
    const MiscItemForm f = FormOfItem(r);
    store::ClientRecord agent;
    if (f.agentClientNo != 0 && store::FindClient(m_store, f.agentClientNo, &agent)) {
        const QSignalBlocker block(m_noAgent);
        m_noAgent->setChecked(false);
        setAgent(agent.clientNo,
                 std::to_string(agent.clientNo) + " " + store::TrimRight(agent.name));
    }
    m_chequeLabel->show();
    m_cheque->show();
    m_cheque->setText(ui::Latin1(f.chequeText));
    m_date->setText(ui::Latin1(f.date));
    m_amount->setValue(f.amount);
    m_passenger->setLatin1Text(f.passenger);
    m_supplier->setLatin1Text(f.supplier);
    m_invoice->setLatin1Text(f.invoiceText);
    m_tax->setValue(f.tax);
    (f.fod ? m_fod : m_usd)->setChecked(true);
    m_date->setFocus();
}

MiscItemForm MiscIncomeScreen::form() {
    m_date->complete();
    MiscItemForm f;
    f.date = m_date->latin1Text();
    f.invoiceText = m_invoice->latin1Text();
    f.fod = m_fod->isChecked();
    f.noAgentCommission = m_noAgent->isChecked();
    f.chequeText = m_cheque->latin1Text();
    f.passenger = m_passenger->latin1Text();
    f.supplier = m_supplier->latin1Text();
    f.amount = m_amount->value();
    f.tax = m_tax->value();
    f.agentClientNo = f.noAgentCommission ? 0 : m_agentClientNo;
    return f;
}

void MiscIncomeScreen::add() {
    m_lastResult = AddMiscItem(m_store, m_reg, form());
    if (!m_lastResult.done) return;
    reportDone(QStringLiteral("Miscellaneous income added"));
    refresh();
    for (ui::EntryBox* b : {m_passenger, m_supplier, m_cheque, m_amount, m_tax, m_invoice})
        b->clear();
    m_agent->clear();
    m_agentClientNo = 0;
}

void MiscIncomeScreen::remove() {
    m_lastResult = DeleteMiscItem(m_store, m_reg, m_selected);
    if (!m_lastResult.done) return;
    reportDone(QStringLiteral("Miscellaneous income deleted"));
    clearBoxes();
    deselect();
    refresh();
}

void MiscIncomeScreen::post() {
    const std::int16_t account = RevenueAccountOf(m_account->entry()->latin1Text());
    m_lastResult = PostMiscItem(m_store, m_reg, m_selected, form(), account);
    if (!m_lastResult.done) return;
    reportDone(
        QStringLiteral("Miscellaneous income posted, journal %1").arg(m_lastResult.journalNo));
    clearBoxes();
    m_account->clear();
    deselect();
    refresh();
}

void MiscIncomeScreen::clearBoxes() {
    for (ui::EntryBox* b : {m_passenger, m_supplier, m_cheque, m_amount, m_tax, m_invoice})
        b->clear();
    m_agent->clear();
    m_agentClientNo = 0;
}

void MiscIncomeScreen::deselect() {
    m_selected = -1;
    m_chequeLabel->hide();
    m_cheque->hide();
}

void MiscIncomeScreen::refresh() {
    ui::ShowLines(m_items, m_reg.entries());
    if (m_selected >= 0 && m_selected < m_items->count()) m_items->setCurrentRow(m_selected);
}

void OpenMiscellaneousIncome(store::DataStore& store, QWidget* parent) {
    MiscIncomeScreen screen(store, parent);
    screen.exec();
}

}  // namespace commissions::screens
