#include "commissions/screens/agentcommissionsscreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "commissions/screens/commissionsscreens.h"
#include "payables/chequeface.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"

namespace commissions::screens {

namespace {

QRadioButton* Option(const QString& caption, QButtonGroup* group) {
    auto* b = new QRadioButton(caption);
    ui::SetAccessibleName(b, caption);
    group->addButton(b);
    return b;
}

QGroupBox* OptionGroup(const QString& title, std::initializer_list<QRadioButton*> options) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout;
    for (QRadioButton* b : options) layout->addWidget(b);
    ui::SetGroupLayout(box, layout);
    return box;
}

}  // namespace

AgentCommissionsScreen::AgentCommissionsScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Agent Commissions"));
    setObjectName(QStringLiteral("Agent Commissions"));
    setHelpTopic(kAgentCommissionsHelpTopic);
    m_sinkFactory = [this] { return std::make_unique<ui::PrinterSink>(m_store.messages(), this); };
    build();
    setTips();
    m_start->setFocus();
}

AgentCommissionsScreen::~AgentCommissionsScreen() = default;

void AgentCommissionsScreen::build() {
    m_start = new ui::DateBox(m_store.clock());
    m_end = new ui::DateBox(m_store.clock());
    m_departure = new QCheckBox(QStringLiteral(" Departure   Date"));
    ui::SetAccessibleName(m_departure, m_departure->text());
    m_agent = new ui::LookupBox(5, 3);
    m_agent->setCaption(QStringLiteral("Agent"));

    m_top = new QListWidget;
    ui::SetAccessibleName(m_top, QStringLiteral("Agent's Invoices"));
    m_bottom = new QListWidget;
    ui::SetAccessibleName(m_bottom, QStringLiteral("Invoices to Settle"));
    for (QListWidget* list : {m_top, m_bottom}) {
        ui::SetFixedColumns(list, 72);
    }
    auto* all = ui::MakeCommandButton(QStringLiteral("&All"));
    auto* redo = ui::MakeCommandButton(QStringLiteral("&Redo "));
    auto* remove = ui::MakeCommandButton(QStringLiteral("D&elete "));

    m_vacation = new ui::EntryBox(2, 10);
    m_agency = new ui::EntryBox(2, 10);
    m_misc = new ui::EntryBox(2, 10);
    m_comment1 = new ui::EntryBox(4, 60);
    m_comment2 = new ui::EntryBox(4, 60);
    ui::SetAccessibleName(m_comment2, QStringLiteral("Comments Line 2"));

    auto* runGroup = new QButtonGroup(this);
    m_test = Option(QStringLiteral("Test "), runGroup);
    m_final = Option(QStringLiteral("Final"), runGroup);
    m_finalNoComm = Option(QStringLiteral("Final/NO Comm!"), runGroup);
    m_test->setChecked(true);
    auto* chequeGroup = new QButtonGroup(this);
    m_check = Option(QStringLiteral("Check"), chequeGroup);
    m_noCheck = Option(QStringLiteral("No Check"), chequeGroup);
    m_noCheck->setChecked(true);
    auto* currencyGroup = new QButtonGroup(this);
    m_usd = Option(QStringLiteral("USD"), currencyGroup);
    m_fod = Option(QStringLiteral("FOD"), currencyGroup);
    m_usd->setChecked(true);
    m_chequeNo = new ui::EntryBox(1, 6);
    m_chequeNo->setText(ui::Latin1(ChequeNumberText(m_store, false)));
    m_accountingDate = new ui::DateBox(m_store.clock());
    m_accountingDate->setText(ui::Latin1(store::TodayText(m_store.clock())));
    auto* print = ui::MakeCommandButton(QStringLiteral("&Print"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));

    auto* head = new QGridLayout;
    ui::AddLabelled(head, 0, 0, QStringLiteral("&Start"), m_start);
    ui::AddLabelled(head, 0, 2, QStringLiteral("End"), m_end);
    head->addWidget(m_departure, 0, 4);
    QLabel* agentLabel = ui::AddLabelled(head, 1, 0, QStringLiteral("Agent"), m_agent, 3);
    head->setAlignment(agentLabel, Qt::AlignLeft | Qt::AlignTop);
    head->setColumnStretch(5, 1);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(all);
    listButtons->addWidget(redo);
    listButtons->addWidget(remove);
    listButtons->addStretch(1);

    auto* deductions = new QGridLayout;
    ui::AddLabelled(deductions, 0, 0, QStringLiteral("&Vacation Bookings"), m_vacation);
    ui::AddLabelled(deductions, 1, 0, QStringLiteral("Agency Deductions"), m_agency);
    ui::AddLabelled(deductions, 2, 0, QStringLiteral("Miscellaneous"), m_misc);
    ui::AddLabelled(deductions, 3, 0, QStringLiteral("Co&mments"), m_comment1);
    deductions->addWidget(m_comment2, 4, 1);

    auto* options = new QHBoxLayout;
    options->addWidget(OptionGroup(QStringLiteral("Run"), {m_test, m_final, m_finalNoComm}));
    options->addWidget(OptionGroup(QStringLiteral("Payment"), {m_check, m_noCheck}));
    options->addWidget(OptionGroup(QStringLiteral("Currency"), {m_usd, m_fod}));
    auto* payment = new QGridLayout;
    ui::AddLabelled(payment, 0, 0, QStringLiteral("No."), m_chequeNo);
    ui::AddLabelled(payment, 1, 0, QStringLiteral("Acc't Date"), m_accountingDate);
    options->addLayout(payment);
    options->addStretch(1);

    auto* buttons = ui::RightButtonRow({print, exit});

    auto* layout = new QVBoxLayout;
    layout->addLayout(head);
    const QString headings = ui::Latin1(InvoiceListHeading());
    layout->addWidget(ui::WithColumnHeadings(m_top, headings), 2);
    layout->addLayout(listButtons);
    layout->addWidget(ui::WithColumnHeadings(m_bottom, headings), 1);
    layout->addLayout(deductions);
    layout->addLayout(options);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_start, m_end);
    setTabOrder(m_end, m_departure);
    setTabOrder(m_departure, m_agent->entry());
    setTabOrder(m_agent->entry(), m_agent->pickList());
    setTabOrder(m_agent->pickList(), m_top);
    setTabOrder(m_top, all);
    setTabOrder(all, redo);
    setTabOrder(redo, remove);
    setTabOrder(remove, m_bottom);
    setTabOrder(m_bottom, m_vacation);
    setTabOrder(m_vacation, m_agency);
    setTabOrder(m_agency, m_misc);
    setTabOrder(m_misc, m_comment1);
    setTabOrder(m_comment1, m_comment2);

    connect(m_agent, &ui::LookupBox::left, this, &AgentCommissionsScreen::agentLeft);
    connect(m_agent, &ui::LookupBox::picked, this,
            [this](int number, const QString&) { choose(number); });
    connect(m_top, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        SelectInvoice(m_run, m_top->row(item));
        refresh();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        SelectAllInvoices(m_run);
        refresh();
    });
    connect(redo, &QPushButton::clicked, this, [this] {
        readPeriod();
        if (store::Status s = RedoInvoices(m_store, m_run); !s) {
            store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        }
        refresh();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        DeleteSelectedInvoice(m_store.messages(), m_run, m_bottom->currentRow());
        refresh();
    });
    connect(m_final, &QRadioButton::toggled, this, [this](bool on) {
        if (on) runTypeChosen();
    });
    connect(m_fod, &QRadioButton::toggled, this, &AgentCommissionsScreen::currencyChosen);
    connect(m_chequeNo, &ui::EntryBox::left, this,
            [this] { m_chequeNo->setText(ui::Latin1(ChequeBoxText(m_chequeNo->latin1Text()))); });
    connect(print, &QPushButton::clicked, this, &AgentCommissionsScreen::print);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

void AgentCommissionsScreen::setTips() {
    const QString dates =
        QStringLiteral(" Date parameters. Recommend early start date to include edits");
    setTip(m_start, dates);
    setTip(m_end, dates);
    setTip(m_agent->entry(), QStringLiteral(" Enter agent number or up to 5 letters of name"));
    setTip(m_agent->pickList(), QStringLiteral(" Click to select agent"));
    setTip(m_accountingDate, QStringLiteral(" Date of posting. Defaults to current date"));
    setTip(m_top, QStringLiteral(" Listing of agent's invoices. Click to select for payment "
                                 "and/or printing"));
    setTip(m_bottom, QStringLiteral(" Listing of selected invoices. Click item, then click the "
                                    "[Delete] button to remove from list"));
    setTip(findChild<QPushButton*>(QStringLiteral("All")),
           QStringLiteral(" Selects all items in top list"));
    setTip(findChild<QPushButton*>(QStringLiteral("Redo")),
           QStringLiteral(" Returns all selected items to top listing "));
    setTip(findChild<QPushButton*>(QStringLiteral("Delete")),
           QStringLiteral(" Removes selected item from the bottom list"));
    for (ui::EntryBox* c : {m_comment1, m_comment2})
        setTip(c, QStringLiteral(" Adds comments to printed commission list"));
    for (ui::EntryBox* d : {m_vacation, m_agency, m_misc})
        setTip(d, QStringLiteral(" Deductions from agent's commission total"));
    setTip(m_check, QStringLiteral(" Allows check to be printed. Prints only on final listings"));
    setTip(m_chequeNo,
           QStringLiteral(" Check number. Defaults to USD or FOD program check number."));
    for (QRadioButton* b : {m_usd, m_fod})
        setTip(b, QStringLiteral(" Selects currency and currency check number. Check prints only "
                                 "on [Final]"));
    for (QRadioButton* b : {m_test, m_final, m_finalNoComm})
        setTip(b, QStringLiteral(" Allows printing [Test] report, [Final] with commission "
                                 "accounting or [Final/NO Comm] with no accounting"));
    setTip(m_departure, QStringLiteral(" Sorts by departure date rather than invoice date. SET "
                                       "BEFORE SELECTING AGENT!"));
}

void AgentCommissionsScreen::readPeriod() {
    m_start->complete();
    m_end->complete();
    m_run.start = m_start->latin1Text();
    m_run.end = m_end->latin1Text();
    m_run.departureDates = m_departure->isChecked();
    m_run.fod = m_fod->isChecked();
}

void AgentCommissionsScreen::agentLeft() {
    readPeriod();
    const AgentBox box = ReadAgentBox(m_store, m_run, m_agent->entry()->latin1Text());
    switch (box.kind) {
        case AgentBox::Kind::Nothing:
            break;
        case AgentBox::Kind::NoDates:
            m_agent->clear();
            m_start->setFocus();
            break;
        case AgentBox::Kind::Found:
            choose(box.clientNo);
            break;
        case AgentBox::Kind::NotFound:
            m_agent->clear();
            m_agent->entry()->setFocus();
            break;
        case AgentBox::Kind::List:
            m_agent->setPickLines(box.lines);
            m_agent->focusPickList();
            break;
    }
}

void AgentCommissionsScreen::choose(int clientNo) {
    readPeriod();
    if (!ChooseAgent(m_store, m_run, static_cast<std::int16_t>(clientNo))) return;
    m_agent->entry()->setText(QString::number(clientNo));
    refresh();
    m_top->setFocus();
}

void AgentCommissionsScreen::runTypeChosen() {
    if (m_store.messages().ask(" This Will Adjust The Accounts and Clear Records", "Attention!",
                               store::Icon::Warning,
                               store::Buttons::OkCancel) != store::Answer::Ok) {
        m_test->setChecked(true);
    }
}

void AgentCommissionsScreen::currencyChosen() {
    m_chequeNo->setText(ui::Latin1(ChequeNumberText(m_store, m_fod->isChecked())));
    if (m_run.haveAgent) {
        readPeriod();
        (void)ListAgentInvoices(m_store, m_run);
        refresh();
    }
}

void AgentCommissionsScreen::print() {
    m_accountingDate->complete();
    StatementForm form;
    form.type = m_final->isChecked()         ? RunType::Final
                : m_finalNoComm->isChecked() ? RunType::FinalNoCommission
                                             : RunType::Test;
    form.cheque = m_check->isChecked();
    form.chequeText = m_chequeNo->latin1Text();
    form.accountingDate = m_accountingDate->latin1Text();
    form.vacationBookings = m_vacation->value();
    form.agencyDeductions = m_agency->value();
    form.miscellaneous = m_misc->value();
    form.comment1 = m_comment1->latin1Text();
    form.comment2 = m_comment2->latin1Text();
    readPeriod();
    std::unique_ptr<store::ReportSink> statement = m_sinkFactory();
    std::unique_ptr<store::ReportSink> cheque = m_sinkFactory();
    if (auto* printer = dynamic_cast<ui::PrinterSink*>(cheque.get())) {
        const std::string& font =
            m_store.settings.chequeSize11 == "Y" ? m_store.settings.font11 : m_store.settings.font7;
        printer->setFormFont(QFont(ui::Latin1(payables::ChequeFontName(font)), 12));
    }
    m_lastResult = RunStatement(m_store, m_run, form, *statement, *cheque);
    m_chequeNo->setText(ui::Latin1(ChequeNumberText(m_store, m_fod->isChecked())));
    if (m_lastResult.printed) {
        if (m_lastResult.settled) {
            QString done =
                QStringLiteral("Commissions of %1 settled")
                    .arg(ui::Latin1(store::Trim(store::FormatAmount(m_lastResult.net, 0))));
            if (m_lastResult.journalNo != 0)
                done += QStringLiteral(", journal %1").arg(m_lastResult.journalNo);
            reportDone(done);
        }
        clearFields();
    }
    refresh();
}

void AgentCommissionsScreen::clearFields() {
    m_agent->clear();
    for (ui::EntryBox* b : {m_vacation, m_agency, m_misc, m_comment1, m_comment2}) b->clear();
    m_agent->entry()->setFocus();
}

void AgentCommissionsScreen::refresh() {
    ui::ShowLines(m_top, m_run.topEntries());
    ui::ShowLines(m_bottom, m_run.bottomEntries());
}

void OpenAgentCommissions(store::DataStore& store, QWidget* parent) {
    AgentCommissionsScreen screen(store, parent);
    screen.exec();
}

}  // namespace commissions::screens
