#include "ledger/screens/bankreconciliationscreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledger/screens/reconciliationscreens.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "ui/datebox.h"
#include "ui/printersink.h"

namespace ledger::screens {

BankReconciliationScreen::BankReconciliationScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Bank Reconciliation"));
    setObjectName(QStringLiteral("bnk"));
    setHelpTopic(kBankReconciliationHelpTopic);
    build();
    setTips();
    m_ending->setFocus();
}

BankReconciliationScreen::~BankReconciliationScreen() = default;

void BankReconciliationScreen::build() {
    m_bank = new QComboBox;
    for (const Bank& b : kBanks) m_bank->addItem(QString::fromLatin1(b.name));
    ui::SetAccessibleName(m_bank, QStringLiteral("Bank"));
    m_mode = new QComboBox;
    for (const char* m : kReconciliationModes) m_mode->addItem(QString::fromLatin1(m));
    ui::SetAccessibleName(m_mode, QStringLiteral("Print"));
    m_ending = new ui::DateBox(m_store.clock());
    m_depositDate = new ui::DateBox(m_store.clock());
    m_depositDate->setLatin1Text(store::TodayText(m_store.clock()));

    m_top = new QListWidget;
    ui::SetAccessibleName(m_top, QStringLiteral("Open Items"));
    m_bottom = new QListWidget;
    ui::SetAccessibleName(m_bottom, QStringLiteral("Selected Items"));
    for (QListWidget* list : {m_top, m_bottom}) {
        ui::SetFixedColumns(list, 110);
    }
    m_selected = new QLabel;
    m_holding = new QLabel;
    m_deposit = new QLabel;
    m_count = new QLabel;
    // Room for the widest figure, so the row does not move as the figures change.
    for (QLabel* l : {m_selected, m_holding, m_deposit, m_count}) {
        ui::SetFixedColumns(l, 12);
    }

    auto* display = ui::MakeCommandButton(QStringLiteral("Dis&play "));
    auto* remove = ui::MakeCommandButton(QStringLiteral("&Delete"));
    auto* redo = ui::MakeCommandButton(QStringLiteral("&Redo "));
    auto* accept = ui::MakeCommandButton(QStringLiteral("&Accept"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));

    auto* head = new QGridLayout;
    ui::AddLabelled(head, 0, 0, QStringLiteral("Bank"), m_bank);
    ui::AddLabelled(head, 0, 2, QStringLiteral("&Date Ending"), m_ending);
    ui::AddLabelled(head, 0, 4, QStringLiteral("De&posit Date"), m_depositDate);
    ui::AddLabelled(head, 1, 0, QStringLiteral("Print"), m_mode);
    head->addWidget(display, 1, 2);
    head->setColumnStretch(6, 1);

    auto* foot = new QGridLayout;
    const struct {
        const char* caption;
        QLabel* value;
    } figures[] = {{"Selected", m_selected},
                   {"Holding", m_holding},
                   {"Deposit", m_deposit},
                   {"Items", m_count}};
    int column = 0;
    for (const auto& f : figures) {
        auto* label = new QLabel(QString::fromLatin1(f.caption));
        ui::SetAccessibleName(f.value, QString::fromLatin1(f.caption));
        foot->addWidget(label, 0, column++);
        foot->addWidget(f.value, 0, column++);
    }
    foot->setColumnStretch(column, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addWidget(redo);
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout;
    layout->addLayout(head);
    const QString headings = QString::fromLatin1(ReconciliationHeading().c_str());
    layout->addWidget(ui::WithColumnHeadings(m_top, headings), 3);
    layout->addWidget(ui::WithColumnHeadings(m_bottom, headings), 2);
    layout->addLayout(foot);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_bank, m_ending);
    setTabOrder(m_ending, m_depositDate);
    setTabOrder(m_depositDate, m_mode);
    setTabOrder(m_mode, display);
    setTabOrder(display, m_top);
    setTabOrder(m_top, m_bottom);
    setTabOrder(m_bottom, remove);

    const auto select = [this](QListWidgetItem* item) {
        SelectReconciliationItem(m_store, m_rec, m_top->row(item));
        refresh();
        m_top->clearSelection();
    };
    connect(m_top, &QListWidget::itemClicked, this, select);
    connect(m_top, &QListWidget::itemActivated, this, select);
    connect(display, &QPushButton::clicked, this, &BankReconciliationScreen::display);
    connect(remove, &QPushButton::clicked, this, [this] {
        DeleteReconciliationItem(m_store, m_rec, m_bottom->currentRow());
        refresh();
    });
    connect(redo, &QPushButton::clicked, this, &BankReconciliationScreen::display);
    connect(accept, &QPushButton::clicked, this, &BankReconciliationScreen::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void BankReconciliationScreen::setTips() {
    setTip(m_top, QStringLiteral(" Click item to select for transfer to deposit account "));
    setTip(m_bottom, QStringLiteral(" Listing of items to be transferred to deposit account"));
    setTip(m_count, QStringLiteral(" Number of items selected"));
    setTip(m_bank, QStringLiteral(" Select bank for transfer"));
    setTip(m_mode, QStringLiteral(" Select if list of transferred items is to be printed"));
    setTip(m_ending, QStringLiteral(" Date of the current bank statement to be reconciled"));
    setTip(m_depositDate, QStringLiteral(" Date of bank reconciliation "));
    setTip(findChild<QPushButton*>(QStringLiteral("Display")),
           QStringLiteral(" Displays postings up to ending date"));
    setTip(m_selected, QStringLiteral(" Net value of items selected"));
    setTip(m_holding, QStringLiteral(" Balance in holding account after transfers"));
    setTip(m_deposit, QStringLiteral(" Balance in deposit account after transfers"));
    setTip(findChild<QPushButton*>(QStringLiteral("Delete")),
           QStringLiteral(" Removes selected item from bottom list"));
    setTip(findChild<QPushButton*>(QStringLiteral("Redo")),
           QStringLiteral(" Cancels all selections."));
    setTip(findChild<QPushButton*>(QStringLiteral("Accept")),
           QStringLiteral(" Transfers total of all items to the deposit account"));
}

void BankReconciliationScreen::display() {
    m_ending->complete();
    (void)DisplayReconciliation(m_store, m_rec, static_cast<std::size_t>(m_bank->currentIndex()),
                                m_ending->latin1Text());
    refresh();
}

void BankReconciliationScreen::accept() {
    m_depositDate->complete();
    ReconciliationForm form;
    form.bank = m_rec.bank;
    form.endingDate = m_ending->latin1Text();
    form.depositDate = m_depositDate->latin1Text();
    form.mode = static_cast<ReconciliationMode>(m_mode->currentIndex());
    ui::PrinterSink printer(m_store.messages(), this);
    store::ReportSink& sink = m_sinkOverride ? *m_sinkOverride : printer;
    m_lastResult = AcceptReconciliation(m_store, m_rec, form, sink);
    if (m_lastResult.posted) {
        reportDone(QStringLiteral("Transfer of %1 posted, journal %2")
                       .arg(ui::Latin1(store::Trim(store::FormatAmount(m_lastResult.total, 0))))
                       .arg(m_lastResult.journalNo));
    }
    refresh();
}

void BankReconciliationScreen::refresh() {
    ui::ShowLines(m_top, m_rec.topLines());
    ui::ShowLines(m_bottom, m_rec.bottomLines());
    const bool shown = m_rec.listed;
    ui::SetValueText(m_selected,
                     ui::Latin1(store::Trim(store::FormatAmount(m_rec.selectedTotal, 11))));
    ui::SetValueText(
        m_holding,
        shown ? ui::Latin1(store::Trim(store::FormatAmount(m_rec.holding, 10))) : QString());
    ui::SetValueText(
        m_deposit,
        shown ? ui::Latin1(store::Trim(store::FormatAmount(m_rec.deposit, 10))) : QString());
    ui::SetValueText(m_count, m_rec.count() > 0 ? QString::number(m_rec.count()) : QString());
}

void OpenBankReconciliation(store::DataStore& store, QWidget* parent) {
    BankReconciliationScreen screen(store, parent);
    screen.exec();
}

}  // namespace ledger::screens
