#include "ledger/screens/balanceadjustmentscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledger/adjustment.h"
#include "ledger/screens/ledgerscreens.h"
#include "store/dates.h"
#include "ui/datebox.h"
#include "ui/deskutilities.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"

namespace ledger::screens {

namespace {

constexpr int kHelpAdjustment = 230;

}  // namespace

BalanceAdjustmentScreen::BalanceAdjustmentScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Account Balance Adjustment"));
    setObjectName(QStringLiteral("Account Balance Adjustment"));
    setHelpTopic(kHelpAdjustment);

    m_account = new ui::LookupBox(5, 6);
    m_account->setCaption(QStringLiteral("Account "));
    m_date = new ui::DateBox(m_store.clock());
    m_date->setText(QString::fromLatin1(store::TodayText(m_store.clock())));
    m_amount = new ui::EntryBox(2, 12);
    m_description = new ui::EntryBox(0, 32);
    m_save = ui::MakeButton(QStringLiteral("Sa&ve"));
    auto* calculator = ui::MakeButton(QStringLiteral("Calculator"));

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Adjustment Date"), m_date);
    QLabel* accountLabel = ui::AddLabelled(grid, 1, 0, QStringLiteral("Account "), m_account);
    grid->setAlignment(accountLabel, Qt::AlignLeft | Qt::AlignTop);
    ui::AddLabelled(grid, 2, 0, QStringLiteral("Amount [+/-]"), m_amount);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("Description"), m_description);
    grid->setColumnStretch(1, 1);
    auto* buttons = ui::RightButtonRow({calculator, m_save});
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_date, m_account);
    setTabOrder(m_account, m_amount);
    setTabOrder(m_amount, m_description);
    setTabOrder(m_description, m_save);

    setTip(m_account->entry(),
           QStringLiteral(" Enter first number, account number or up to 5 letters of name"));
    setTip(m_date,
           QStringLiteral(" Enter date of ajustment. Recommend last day of the error month"));
    setTip(m_account->pickList(), QStringLiteral(" Click on account to select"));
    setTip(m_description, QStringLiteral(" Enter reason for adjustment"));
    setTip(
        m_amount,
        QStringLiteral(" Enter a negative amt. if debiting a credit or crediting a debit account"));

    connect(m_account, &ui::LookupBox::left, this, &BalanceAdjustmentScreen::accountLeft);
    connect(m_account, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { accountPicked(line); });
    connect(m_save, &QPushButton::clicked, this, &BalanceAdjustmentScreen::save);
    connect(calculator, &QPushButton::clicked, this, [this] { ui::ShowCalculator(this); });
    m_date->setFocus();
}

void BalanceAdjustmentScreen::accountLeft() {
    showBoxResult(LeaveAdjustmentAccountBox(m_store, m_account->entry()->latin1Text()));
}

void BalanceAdjustmentScreen::accountPicked(const QString& line) {
    showBoxResult(ChooseAdjustmentAccount(m_store, line.toLatin1().toStdString()));
}

void BalanceAdjustmentScreen::showBoxResult(const AccountBoxResult& result) {
    switch (result.kind) {
        case AccountBoxResult::Kind::Nothing:
            break;
        case AccountBoxResult::Kind::Restricted:
            m_account->clear();
            m_account->entry()->setFocus();
            break;
        case AccountBoxResult::Kind::Found:
            m_account->entry()->setText(QString::number(result.account.accountNo));
            m_account->setPickLines({result.chooserLine});
            break;
        case AccountBoxResult::Kind::Chooser:
            m_account->setPickLines(result.chooserLines);
            m_account->focusPickList();
            break;
    }
}

void BalanceAdjustmentScreen::save() {
    m_date->complete();
    const AdjustmentForm form{m_date->latin1Text(), m_account->entry()->latin1Text(),
                              m_amount->latin1Text(), m_description->latin1Text()};
    const AdjustmentResult result = SaveAdjustment(m_store, form);
    if (result.saved) {
        reportDone(QStringLiteral("Balance adjustment posted, journal %1").arg(result.journalNo));
        m_amount->clear();
        m_account->clear();
        m_account->entry()->setFocus();
    }
}

void OpenBalanceAdjustment(store::DataStore& store, QWidget* parent) {
    BalanceAdjustmentScreen screen(store, parent);
    screen.exec();
}

}  // namespace ledger::screens
