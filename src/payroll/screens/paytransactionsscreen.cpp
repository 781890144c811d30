#include "payroll/screens/paytransactionsscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "payroll/employees.h"
#include "payroll/paycheque.h"
#include "payroll/screens/payrollscreens.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/messages.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"

namespace payroll::screens {

namespace {

QString Plain(double value) { return value == 0 ? QString() : QString::number(value, 'g', 12); }

}  // namespace

PayTransactionsScreen::PayTransactionsScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Payroll Transactions"));
    setObjectName(QStringLiteral("Payroll Transactions"));
    setHelpTopic(kPayrollTransactionsHelpTopic);
    build();
    setTips();
    showJournalNumber();
    m_employeeBox->entry()->setFocus();
}

void PayTransactionsScreen::build() {
    m_employeeBox = new ui::LookupBox(15, 4);
    m_employeeBox->setCaption(QStringLiteral("Employee"));
    m_date = new ui::DateBox(m_store.clock());
    m_date->setLatin1Text(store::TodayText(m_store.clock()));
    m_holiday = new QLabel;
    m_holiday->setFont(ui::FixedFont(10));
    ui::SetAccessibleName(m_holiday, QStringLiteral("Holid."));
    m_amount = new ui::EntryBox(2, 12);
    m_commission = new ui::EntryBox(2, 12);
    m_addAmount = new ui::EntryBox(2, 12);
    m_period = new ui::EntryBox(2, 6);
    m_period->setText(QStringLiteral("1"));
    m_total = new ui::EntryBox(2, 12);
    m_payHoliday = new QCheckBox(QStringLiteral("Pay Holiday"));
    m_reverse = new QCheckBox(QStringLiteral("Reverse Pay"));
    ui::SetAccessibleName(m_payHoliday, m_payHoliday->text());
    ui::SetAccessibleName(m_reverse, m_reverse->text());
    m_summary = new QListWidget;
    m_summary->setFont(QFont(QStringLiteral("Courier New"), 10));
    ui::SetAccessibleName(m_summary, QStringLiteral("Summary"));
    m_journal = new QLabel;
    ui::SetAccessibleName(m_journal, QStringLiteral("Journal Number"));
    m_chequeOption = new QComboBox;
    m_chequeOption->addItems({QStringLiteral("No Check"), QStringLiteral("Print Check")});
    ui::SetAccessibleName(m_chequeOption, QStringLiteral("Check Option"));
    m_cheque = new ui::EntryBox(0, 6);

    auto* grid = new QGridLayout;
    QLabel* employeeLabel = ui::AddLabelled(grid, 0, 0, QStringLiteral("Employee"), m_employeeBox);
    grid->setAlignment(employeeLabel, Qt::AlignLeft | Qt::AlignTop);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("Date"), m_date);
    grid->addWidget(new QLabel(QStringLiteral("Holid.")), 2, 0);
    grid->addWidget(m_holiday, 2, 1);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("Amount"), m_amount);
    ui::AddLabelled(grid, 4, 0, QStringLiteral("Commission"), m_commission);
    ui::AddLabelled(grid, 5, 0, QStringLiteral("Add Amount"), m_addAmount);
    ui::AddLabelled(grid, 6, 0, QStringLiteral("Period"), m_period);
    ui::AddLabelled(grid, 7, 0, QStringLiteral("Total Pay"), m_total);
    grid->addWidget(m_payHoliday, 8, 1);
    grid->addWidget(m_reverse, 9, 1);
    grid->addWidget(m_chequeOption, 10, 1);
    ui::AddLabelled(grid, 11, 0, QStringLiteral("&Check No."), m_cheque);

    auto* right = new QVBoxLayout;
    auto* summaryLabel = new QLabel(QStringLiteral("Summar&y"));
    summaryLabel->setBuddy(m_summary);
    right->addWidget(summaryLabel);
    right->addWidget(m_summary, 1);
    right->addWidget(m_journal);

    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addLayout(right, 1);

    auto* go = ui::MakeCommandButton(QStringLiteral("C&ontinue"));
    auto* clear = ui::MakeCommandButton(QStringLiteral("&Clear"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = ui::RightButtonRow({go, clear, exit});
    auto* layout = new QVBoxLayout;
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);
    m_cheque->setLatin1Text(std::to_string(m_store.settings.usdChequeNumber));

    connect(m_employeeBox, &ui::LookupBox::left, this, &PayTransactionsScreen::employeeLeft);
    connect(m_employeeBox, &ui::LookupBox::picked, this, [this](int, const QString& line) {
        const std::int16_t no = LookupLineEmployee(line.toLatin1().toStdString());
        if (no != 0) chooseEmployee(no, true);
    });
    // A negative amount or period is refused as it is left (a reversal is "Reverse Pay").
    auto refused = [](ui::EntryBox* box) {
        if (box->value() >= 0) return false;
        box->beep();
        box->selectAll();
        box->setFocus();
        return true;
    };
    connect(m_amount, &ui::EntryBox::left, this, [this, refused] {
        if (!refused(m_amount)) setTotal(m_amount->value());
    });
    connect(m_commission, &ui::EntryBox::left, this, [this, refused] {
        if (!refused(m_commission)) setTotal(m_amount->value() + m_commission->value());
    });
    connect(m_addAmount, &ui::EntryBox::left, this, [this, refused] {
        if (!refused(m_addAmount)) setTotal(m_total->value() + m_addAmount->value());
    });
    connect(m_period, &ui::EntryBox::left, this, [this, refused] {
        if (refused(m_period)) return;
        setTotal(TotalPay(m_amount->value(), m_commission->value(), m_period->value(),
                          m_addAmount->value()));
    });
    connect(m_total, &ui::EntryBox::left, this, [refused, this] { (void)refused(m_total); });
    connect(m_payHoliday, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        m_total->setText(m_holiday->text().trimmed());
        m_amount->clear();
        m_commission->clear();
        m_addAmount->clear();
    });
    connect(m_cheque, &ui::EntryBox::left, this, &PayTransactionsScreen::chequeLeft);
    connect(go, &QPushButton::clicked, this, &PayTransactionsScreen::continuePay);
    connect(clear, &QPushButton::clicked, this, &PayTransactionsScreen::clearScreen);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void PayTransactionsScreen::setTips() {
    setTip(m_employeeBox->entry(),
           QStringLiteral(" Enter employee number or up to 5 letters of name"));
    setTip(m_employeeBox->pickList(), QStringLiteral(" Click to select employee"));
    setTip(m_date, QStringLiteral(" Payroll/accounting date"));
    setTip(m_amount,
           QStringLiteral(" Enter pay amount for period. Defaults to employee record pay"));
    setTip(m_commission,
           QStringLiteral(" Enter commission. Defaults to employee record commission"));
    setTip(m_addAmount, QStringLiteral(" Add extra pay for period (if any)"));
    setTip(m_total, QStringLiteral(" Sum of pay elements multiplied by the period"));
    setTip(m_cheque, QStringLiteral(" Check number. Updates counter to number entered"));
    setTip(m_holiday, QStringLiteral(" Displays year-to-date-holiday pay accumulation"));
    setTip(m_period,
           QStringLiteral(" Enter number of days, weeks, etc. Defaults to employee record"));
    setTip(m_payHoliday, QStringLiteral(" Select to pay accumulated holiday pay"));
    setTip(m_reverse, QStringLiteral(" Allows reversing the amounts entered or displayed"));
    setTip(m_journal, QStringLiteral(" Displays the current journal number"));
    setTip(m_chequeOption, QStringLiteral(" Prints check or confirms check printed off line"));
    setTip(m_summary, QStringLiteral(" Displays summary of pay calculations"));
}

void PayTransactionsScreen::employeeLeft() {
    const std::string typed = m_employeeBox->entry()->trimmedLatin1();
    if (typed.empty()) return;
    const std::int16_t number = LookupLineEmployee(typed);
    const std::vector<std::string> lines = EmployeeLookup(m_store, typed);
    m_employeeBox->setPickLines(lines);
    if (number != 0 && lines.size() == 1) {
        chooseEmployee(number, false);
    } else if (!lines.empty()) {
        m_employeeBox->focusPickList();
    }
}

void PayTransactionsScreen::chooseEmployee(std::int16_t employeeNo, bool fromList) {
    store::EmployeeRecord e;
    if (!FindEmployee(m_store, employeeNo, &e)) return;
    m_employee = e;
    m_amount->setText(Plain(e.payRate));
    m_commission->setText(Plain(e.standardCommission));
    showHoliday();
    if (m_period->value() == 0) m_period->setText(QStringLiteral("1"));
    if (fromList) {
        m_employeeBox->entry()->setText(QString::number(e.employeeNo));
        setTotal(e.payRate + e.standardCommission);
    }
}

void PayTransactionsScreen::showHoliday() {
    QString text;
    if (m_employee && store::Trim(m_employee->holdVacationPay) == "Y" &&
        m_employee->holidayPayBalance > 0) {
        text = ui::Latin1(store::FormatAmount(m_employee->holidayPayBalance, 8));
    }
    ui::SetValueText(m_holiday, text);
}

void PayTransactionsScreen::showJournalNumber() {
    ui::SetValueText(m_journal, QStringLiteral("Jour # %1").arg(m_store.settings.journalNumber));
}

void PayTransactionsScreen::setTotal(double total) {
    m_total->setText(total == 0 ? QString() : QString::number(total, 'f', 2));
}

void PayTransactionsScreen::chequeLeft() {
    const std::string text = m_cheque->trimmedLatin1();
    if (store::NumericValue(text) > kPayChequeWrapAbove && text.size() > 4)
        m_cheque->setLatin1Text(text.substr(text.size() - 4));
}

void PayTransactionsScreen::continuePay() {
    m_date->complete();
    PayForm form;
    const std::int16_t boxNo = LookupLineEmployee(m_employeeBox->entry()->trimmedLatin1());
    form.employeeNo = m_employee && boxNo == m_employee->employeeNo ? boxNo : 0;
    form.date = m_date->latin1Text();
    form.amount = m_amount->value();
    form.commission = m_commission->value();
    form.addAmount = m_addAmount->value();
    form.period = m_period->value();
    form.totalPay = m_total->value();
    form.payHoliday = m_payHoliday->isChecked();
    form.reversal = m_reverse->isChecked();
    form.printCheck = m_chequeOption->currentIndex() == 1;
    form.chequeText = m_cheque->latin1Text();
    (void)m_store.rereadSettings();
    showJournalNumber();

    ui::PrinterSink printer(m_store.messages(), this);
    printer.setFormFont(QFont(ui::Latin1(PayChequeFontName(m_store.settings)), kPayChequeFontSize));
    store::ReportSink& sink = m_sinkOverride ? *m_sinkOverride : printer;
    m_lastResult = PostPay(m_store, form, sink, [this](const std::vector<std::string>& lines) {
        ui::ShowLines(m_summary, lines);
    });
    switch (m_lastResult.focus) {
        case PayFocus::Employee:
            m_employeeBox->entry()->setFocus();
            return;
        case PayFocus::Amount:
            m_amount->setFocus();
            return;
        case PayFocus::Commission:
            m_commission->setFocus();
            return;
        case PayFocus::AddAmount:
            m_addAmount->setFocus();
            return;
        case PayFocus::Period:
            m_period->setFocus();
            return;
        case PayFocus::TotalPay:
            m_total->setFocus();
            return;
        case PayFocus::Cheque:
            m_cheque->setFocus();
            return;
        case PayFocus::None:
            break;
    }
    if (!m_lastResult.posted) {
        if (m_lastResult.summary.empty()) m_summary->clear();
        return;
    }
    QString done = QStringLiteral("Pay posted, journal %1").arg(m_lastResult.journalNo);
    if (m_lastResult.chequeNo != 0) done += QStringLiteral(", check %1").arg(m_lastResult.chequeNo);
    reportDone(done);
    clearScreen();
}

void PayTransactionsScreen::clearScreen() {
    m_employeeBox->clear();
    m_employee.reset();
    for (ui::EntryBox* b : {m_amount, m_commission, m_addAmount, m_period, m_total}) b->clear();
    m_date->setLatin1Text(store::TodayText(m_store.clock()));
    m_payHoliday->setChecked(false);
    m_reverse->setChecked(false);
    m_summary->clear();
    ui::SetValueText(m_holiday, QString());
    m_cheque->setLatin1Text(std::to_string(m_store.settings.usdChequeNumber));
    showJournalNumber();
    m_employeeBox->entry()->setFocus();
}

void OpenPayrollTransactions(store::DataStore& store, QWidget* parent) {
    PayTransactionsScreen screen(store, parent);
    screen.exec();
}

}  // namespace payroll::screens
