#include "payroll/screens/employeescreen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "store/coding.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"

namespace payroll::screens {

namespace {

// A number as the screens show it: plain decimal form, an empty box for 0.
QString PlainNumber(double value) {
    return value == 0 ? QString() : QString::number(value, 'g', 12);
}

// A row of one label and two boxes, each box named for itself.
void AddPair(QGridLayout* grid, int row, const QString& caption, QWidget* first,
             const QString& firstName, QWidget* second, const QString& secondName) {
    grid->addWidget(ui::MakeLabel(caption, first), row, 0);
    grid->addWidget(first, row, 1);
    grid->addWidget(second, row, 2);
    ui::SetAccessibleName(first, firstName);
    ui::SetAccessibleName(second, secondName);
}

QWidget* Page(QGridLayout* grid) {
    auto* page = new QWidget;
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(3, 1);
    page->setLayout(grid);
    return page;
}

}  // namespace

EmployeeScreen::EmployeeScreen(store::DataStore& store, EmployeeScreenMode mode, QWidget* parent)
    : ui::Screen(store, parent), m_store(store), m_mode(mode) {
    setWindowTitle(QStringLiteral("Employee Record"));
    setObjectName(QStringLiteral("Employee Record"));
    setHelpTopic(kEmployeeHelpTopic);
    build();
    setTips();
    clearScreen();
}

void EmployeeScreen::build() {
    const store::Clock& clock = m_store.clock();
    m_lookup = new ui::LookupBox(15, 4);
    m_lookup->setCaption(QStringLiteral("Name"));
    m_numberLabel = new QLabel;
    ui::SetAccessibleName(m_numberLabel, QStringLiteral("Employee Number"));
    m_first = new ui::EntryBox(0, 10);
    m_last = new ui::EntryBox(0, 15);
    m_street = new ui::EntryBox(0, 25);
    m_city = new ui::EntryBox(0, 25);
    m_zip = new ui::EntryBox(0, 11);
    m_phone = new ui::EntryBox(0, 12);
    m_ssn = new ui::EntryBox(0, 11);
    m_start = new ui::DateBox(clock);
    m_end = new ui::DateBox(clock);
    m_payRate = new ui::EntryBox(2, 12);
    m_commission = new ui::EntryBox(2, 12);
    for (auto& box : m_deductions) box = new ui::EntryBox(2, 12);
    for (auto& box : m_benefits) box = new ui::EntryBox(2, 12);
    m_futa = new QCheckBox(QStringLiteral("Include FUTA"));
    m_hold = new QCheckBox(QStringLiteral("Hold Vac. Pay"));
    m_vacationRate = new ui::EntryBox(2, 6);
    m_addTo = new ui::EntryBox(2, 12);
    m_allowances = new ui::EntryBox(1, 3);
    m_periods = new ui::EntryBox(1, 3);
    m_married = new QCheckBox(QStringLiteral("Married"));
    m_purge = new QCheckBox(QStringLiteral("&Purge Employee"));
    for (QCheckBox* c : {m_futa, m_hold, m_married, m_purge}) ui::SetAccessibleName(c, c->text());

    auto* name = new QGridLayout;
    ui::AddLabelled(name, 0, 0, QStringLiteral("Name"), m_lookup, 2);
    name->addWidget(m_numberLabel, 1, 1);
    AddPair(name, 2, QStringLiteral("&First/Last Name"), m_first, QStringLiteral("First Name"),
            m_last, QStringLiteral("Last Name"));
    ui::AddLabelled(name, 3, 0, QStringLiteral("Street"), m_street, 2);
    ui::AddLabelled(name, 4, 0, QStringLiteral("City, State"), m_city, 2);
    AddPair(name, 5, QStringLiteral("Zipcode/Phone"), m_zip, QStringLiteral("Zipcode"), m_phone,
            QStringLiteral("Phone"));
    ui::AddLabelled(name, 6, 0, QStringLiteral("Social Security No."), m_ssn);

    auto* pay = new QGridLayout;
    AddPair(pay, 0, QStringLiteral("&Start/End Date"), m_start, QStringLiteral("Start Date"), m_end,
            QStringLiteral("End Date"));
    AddPair(pay, 1, QStringLiteral("Pay Rate/Commission"), m_payRate, QStringLiteral("Pay Rate"),
            m_commission, QStringLiteral("Commission"));
    AddPair(pay, 2, QStringLiteral("Deductions 1,2"), m_deductions[0],
            QStringLiteral("Deduction 1"), m_deductions[1], QStringLiteral("Deduction 2"));
    AddPair(pay, 3, QStringLiteral("Deductions 3,4"), m_deductions[2],
            QStringLiteral("Deduction 3"), m_deductions[3], QStringLiteral("Deduction 4"));
    AddPair(pay, 4, QStringLiteral("Employee Benefits $"), m_benefits[0],
            QStringLiteral("Benefit 1"), m_benefits[1], QStringLiteral("Benefit 2"));
    pay->addWidget(m_futa, 5, 1);
    pay->addWidget(m_hold, 6, 1);
    m_vacationLabel = ui::AddLabelled(pay, 7, 0, QStringLiteral("Decimal% [ .##]"), m_vacationRate);

    auto* tax = new QGridLayout;
    ui::AddLabelled(tax, 0, 0, QStringLiteral("Add to Withholding"), m_addTo);
    ui::AddLabelled(tax, 1, 0, QStringLiteral("Number of Withholding Allowances"), m_allowances);
    ui::AddLabelled(tax, 2, 0, QStringLiteral("No. Of Pay Periods"), m_periods);
    tax->addWidget(m_married, 3, 1);

    m_tabs = new QTabWidget;
    ui::SetAccessibleName(m_tabs, QStringLiteral("Employee Data"));
    m_tabs->addTab(Page(name), QStringLiteral("Name/Address"));
    m_tabs->addTab(Page(pay), QStringLiteral("Payroll Data"));
    m_tabs->addTab(Page(tax), QStringLiteral("Tax Data"));

    auto* save = ui::MakeCommandButton(QStringLiteral("&Save "));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_purge);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout;
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    connect(m_lookup, &ui::LookupBox::left, this, &EmployeeScreen::lookupLeft);
    connect(m_lookup, &ui::LookupBox::picked, this, [this](int, const QString& line) {
        const std::int16_t no = LookupLineEmployee(line.toLatin1().toStdString());
        if (no != 0) showEmployee(no);
    });
    connect(m_hold, &QCheckBox::toggled, this, [this](bool on) {
        m_vacationLabel->setVisible(on);
        m_vacationRate->setVisible(on);
    });
    // Negative pay figures are refused as they are left; "Add to Withholding" may be negative.
    for (ui::EntryBox* box : {m_payRate, m_commission, m_vacationRate}) {
        connect(box, &ui::EntryBox::left, this, [box] {
            if (box->value() >= 0) return;
            box->beep();
            box->selectAll();
            box->setFocus();
        });
    }
    connect(save, &QPushButton::clicked, this, &EmployeeScreen::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void EmployeeScreen::setTips() {
    setTip(m_lookup->entry(),
           QStringLiteral(" Enter employee number or up to 5 letters of last name"));
    setTip(m_lookup->pickList(), QStringLiteral(" Click to select"));
    setTip(m_numberLabel, QStringLiteral(" Employee number"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_first, m_last, m_street, m_city, m_zip, m_phone, m_ssn})
        setTip(w, QStringLiteral(" Enter employee data"));
    setTip(m_futa, QStringLiteral(" Include or exclude FUTA in calculations"));
    setTip(m_purge, QStringLiteral(" Click for subsequent purging in [Setup],[Purge Records]"));
    setTip(m_hold, QStringLiteral(" Click to enable deduction and accrual of vacation pay"));
    setTip(m_vacationRate, QStringLiteral(" Decimal percentage of pay to withhold"));
    setTip(m_start, QStringLiteral(" Employee hiring, termination date"));
    setTip(m_end, QStringLiteral(" Employee hiring, termination date"));
    setTip(m_payRate, QStringLiteral(" Standard rate of pay"));
    setTip(m_commission, QStringLiteral(" Standard commission or advance on commission"));
    for (QWidget* w : m_deductions)
        setTip(w, QStringLiteral(
                      " Employee pay deductions. See [Setup],[Default Settings] for names"));
    for (QWidget* w : m_benefits)
        setTip(w, QStringLiteral(
                      " Employee taxable benefits. See [Setup],[Default Settings] for names"));
    setTip(m_periods, QStringLiteral(" Number of pay periods within a year"));
    setTip(m_addTo, QStringLiteral(" Tax calculation data"));
    setTip(m_allowances, QStringLiteral(" Tax calculation data"));
    setTip(m_tabs, QStringLiteral(" Enter all data before saving"));
}

void EmployeeScreen::clearScreen() {
    for (ui::EntryBox* b : findChildren<ui::EntryBox*>()) b->clear();
    for (QCheckBox* c : {m_futa, m_hold, m_married, m_purge}) c->setChecked(false);
    m_vacationLabel->setVisible(false);
    m_vacationRate->setVisible(false);
    m_lookup->clear();
    m_shown = store::EmployeeRecord{};
    m_recordNo = 0;
    m_tabs->setCurrentIndex(0);
    if (m_mode == EmployeeScreenMode::Add) {
        m_lookup->setEnabled(false);
        showNextNumber();
        m_first->setFocus();
    } else {
        m_number = 0;
        ui::SetValueText(m_numberLabel, QString());
        m_lookup->entry()->setFocus();
    }
}

void EmployeeScreen::showNextNumber() {
    m_number = NextEmployeeNumber(m_store);
    ui::SetValueText(m_numberLabel, QStringLiteral("No. %1").arg(m_number));
}

void EmployeeScreen::lookupLeft() {
    const std::string typed = m_lookup->entry()->trimmedLatin1();
    if (typed.empty()) return;
    const std::vector<std::string> lines = EmployeeLookup(m_store, typed);
    m_lookup->setPickLines(lines);
    if (lines.size() == 1 && LookupLineEmployee(typed) != 0) {
        showEmployee(LookupLineEmployee(lines.front()));
    } else if (!lines.empty()) {
        m_lookup->focusPickList();
    }
}

void EmployeeScreen::showEmployee(std::int16_t employeeNo) {
    store::EmployeeRecord r;
    int recordNo = 0;
    if (!FindEmployee(m_store, employeeNo, &r, &recordNo)) return;
    m_shown = r;
    m_recordNo = recordNo;
    m_number = r.employeeNo;
    const EmployeeForm f = FormFromEmployee(r);
    ui::SetValueText(m_numberLabel, QStringLiteral("No. %1").arg(m_number));
    m_first->setLatin1Text(f.firstName);
    m_last->setLatin1Text(f.lastName);
    m_street->setLatin1Text(f.street);
    m_city->setLatin1Text(f.city);
    m_zip->setLatin1Text(f.zipCode);
    m_phone->setLatin1Text(f.phone);
    m_ssn->setLatin1Text(f.socialSecurityNo);
    m_start->setLatin1Text(f.startDate);
    m_end->setLatin1Text(f.endDate);
    m_payRate->setText(PlainNumber(f.payRate));
    m_commission->setText(PlainNumber(f.commission));
    for (std::size_t i = 0; i < 4; ++i) m_deductions[i]->setText(PlainNumber(f.deductions[i]));
    for (std::size_t i = 0; i < 2; ++i) m_benefits[i]->setText(PlainNumber(f.benefits[i]));
    m_futa->setChecked(f.includeFuta);
    m_hold->setChecked(f.holdVacationPay);
    m_vacationLabel->setVisible(f.holdVacationPay);
    m_vacationRate->setVisible(f.holdVacationPay);
    m_vacationRate->setText(PlainNumber(f.vacationPayRate));
    m_addTo->setText(PlainNumber(f.addToWithholding));
    m_allowances->setText(PlainNumber(f.allowances));
    m_periods->setText(PlainNumber(f.payPeriods));
    m_married->setChecked(f.married);
    m_purge->setChecked(f.purge);
}

EmployeeForm EmployeeScreen::readForm() const {
    EmployeeForm f;
    f.employeeNo = m_number;
    f.firstName = m_first->latin1Text();
    f.lastName = m_last->latin1Text();
    f.street = m_street->latin1Text();
    f.city = m_city->latin1Text();
    f.zipCode = m_zip->latin1Text();
    f.phone = m_phone->latin1Text();
    f.socialSecurityNo = m_ssn->latin1Text();
    f.startDate = m_start->latin1Text();
    f.endDate = m_end->latin1Text();
    f.payRate = m_payRate->value();
    f.commission = m_commission->value();
    for (std::size_t i = 0; i < 4; ++i) f.deductions[i] = m_deductions[i]->value();
    for (std::size_t i = 0; i < 2; ++i) f.benefits[i] = m_benefits[i]->value();
    f.includeFuta = m_futa->isChecked();
    f.holdVacationPay = m_hold->isChecked();
    f.vacationPayRate = m_vacationRate->value();
    f.addToWithholding = m_addTo->value();
    f.allowances = m_allowances->value();
    f.payPeriods = m_periods->value();
    f.married = m_married->isChecked();
    f.purge = m_purge->isChecked();
    return f;
}

void EmployeeScreen::focusRefused(EmployeeFocus focus) {
    struct Place {
        EmployeeFocus focus;
        int tab;
        QWidget* box;
    };
    const Place places[] = {{EmployeeFocus::LastName, 0, m_last},
                            {EmployeeFocus::PayPeriods, 2, m_periods},
                            {EmployeeFocus::PayRate, 1, m_payRate},
                            {EmployeeFocus::Commission, 1, m_commission},
                            {EmployeeFocus::VacationRate, 1, m_vacationRate},
                            {EmployeeFocus::Allowances, 2, m_allowances}};
    for (const Place& p : places) {
        if (p.focus != focus) continue;
        m_tabs->setCurrentIndex(p.tab);
        p.box->setFocus();
    }
}

void EmployeeScreen::save() {
    m_start->complete();
    m_end->complete();
    if (m_mode == EmployeeScreenMode::Edit && m_recordNo == 0) {
        m_store.messages().beep();
        m_lookup->entry()->setFocus();
        return;
    }
    const EmployeeForm form = readForm();
    const EmployeeSaveResult r = m_mode == EmployeeScreenMode::Add
                                     ? AddEmployee(m_store, form)
                                     : SaveEmployee(m_store, m_recordNo, m_shown, form);
    if (!r.saved) {
        focusRefused(r.focus);
        return;
    }
    reportDone(QStringLiteral("Employee %1 %2 saved")
                   .arg(form.employeeNo)
                   .arg(ui::Latin1(store::Trim(form.lastName))));
    clearScreen();
}

PayrollDefaultsScreen::PayrollDefaultsScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Payroll Defaults"));
    setObjectName(QStringLiteral("Payroll Defaults"));
    for (auto& box : m_numbers) box = new ui::EntryBox(2, 10);
    for (auto& box : m_deductionNames) box = new ui::EntryBox(0, 20);
    for (auto& box : m_benefitNames) box = new ui::EntryBox(0, 20);
    m_benefitNames[1]->setMaxLength(19);

    // The three tabs share the caption "Tax Rate [.###]": each box is named with its tab, so
    // that no two controls share a name.
    struct Row {
        int tab;
        int field;
        const char* caption;
        const char* name;
        const char* tip;
    };
    static constexpr Row kRows[] = {
        {0, 0, "Tax Rate [.###]", "Social Security Tax Rate [.###]",
         " Social security tax rate (decimal percentage of wage)"},
        {0, 1, "Wage Base", "Wage Base", " Maximum wage that is subject to taxation"},
        {0, 2, "Employer 's Contrib [.###]", "Employer 's Contrib [.###]",
         " Employer's rate (decimal percentage of wage)"},
        {1, 3, "Tax Rate [.###]", "Medicare Tax Rate [.###]",
         " Medicare tax rate (decimal percentage)"},
        {1, 4, "Employer's Contrib. [.###]", "Employer's Contrib. [.###]",
         " Employer's medicare tax rate (decimal percentage of wage)"},
        {2, 5, "Tax Rate [.###]", "Unemployment Tax Rate [.###]", " Employer's FUTA rate"},
        {2, 6, "Federal Wage Base", "Federal Wage Base", " Maximum wages subject to tax"},
        {2, 7, "State Tax Rate [.###]", "State Tax Rate [.###]", " State unemployment tax rate"},
        {2, 8, "State Wage Base", "State Wage Base", " State maximum wage subject to tax"},
        {2, 9, "Maximum Credit [.###]", "Maximum Credit [.###]",
         " Maximum FUTA state credit allowance (decimal percentage)"},
    };
    std::array<QGridLayout*, 4> grids{};
    for (auto& g : grids) g = new QGridLayout;
    for (const Row& row : kRows) {
        QGridLayout* g = grids[static_cast<std::size_t>(row.tab)];
        ui::EntryBox* box = m_numbers[static_cast<std::size_t>(row.field)];
        ui::AddLabelled(g, QString::fromLatin1(row.caption), box);
        ui::SetAccessibleName(box, QString::fromLatin1(row.name));
        setTip(box, QString::fromLatin1(row.tip));
    }
    QGridLayout* names = grids[3];
    names->addWidget(new QLabel(QStringLiteral(" &Deductions (Names)")), 0, 0, 1, 2);
    for (std::size_t i = 0; i < 4; ++i) {
        ui::AddLabelled(names, static_cast<int>(i) + 1, 0, QString::number(i + 1),
                        m_deductionNames[i]);
        ui::SetAccessibleName(m_deductionNames[i], QStringLiteral("Deduction Name %1").arg(i + 1));
        setTip(m_deductionNames[i], QStringLiteral(" Names of deductions (prints on pay stub)"));
    }
    names->addWidget(new QLabel(QStringLiteral(" &Taxable Benefits (Names)")), 5, 0, 1, 2);
    for (std::size_t i = 0; i < 2; ++i) {
        ui::AddLabelled(names, static_cast<int>(i) + 6, 0, QString::number(i + 1),
                        m_benefitNames[i]);
        ui::SetAccessibleName(m_benefitNames[i], QStringLiteral("Benefit Name %1").arg(i + 1));
    }
    // The group captions carry accelerators: each focuses its first box.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral(" &Deductions (Names)"))
            label->setBuddy(m_deductionNames[0]);
        if (label->text() == QStringLiteral(" &Taxable Benefits (Names)"))
            label->setBuddy(m_benefitNames[0]);
    }

    auto* tabs = m_tabs = new QTabWidget;
    ui::SetAccessibleName(tabs, QStringLiteral("Payroll Default Settings"));
    const char* tabNames[] = {"Social Security", "Medicare Tax", "Unemployment Tax",
                              "&Deductions/Benefits"};
    for (std::size_t i = 0; i < 4; ++i)
        tabs->addTab(Page(grids[i]), QString::fromLatin1(tabNames[i]));

    const PayrollDefaults d = DefaultsFromSettings(store.settings);
    for (std::size_t i = 0; i < kDefaultsNumbers.size(); ++i) {
        const double v = d.*kDefaultsNumbers[i];
        m_numbers[i]->setText(v == 0 ? QString() : QString::number(static_cast<float>(v)));
    }
    for (std::size_t i = 0; i < 4; ++i) m_deductionNames[i]->setLatin1Text(d.deductionNames[i]);
    for (std::size_t i = 0; i < 2; ++i) m_benefitNames[i]->setLatin1Text(d.benefitNames[i]);

    auto* save = ui::MakeCommandButton(QStringLiteral("&Save"));
    auto* buttons = ui::RightButtonRow({save});
    auto* layout = new QVBoxLayout;
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);
    connect(save, &QPushButton::clicked, this, &PayrollDefaultsScreen::save);
    m_numbers[0]->setFocus();
}

void PayrollDefaultsScreen::save() {
    PayrollDefaults d;
    for (std::size_t i = 0; i < kDefaultsNumbers.size(); ++i)
        d.*kDefaultsNumbers[i] = m_numbers[i]->value();
    for (std::size_t i = 0; i < 4; ++i) d.deductionNames[i] = m_deductionNames[i]->latin1Text();
    for (std::size_t i = 0; i < 2; ++i) d.benefitNames[i] = m_benefitNames[i]->latin1Text();
    const DefaultsSaveResult r = SavePayrollDefaults(m_store, d);
    if (r.refusedField >= 0) {
        static constexpr int kTabOfField[] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 2};
        m_tabs->setCurrentIndex(kTabOfField[r.refusedField]);
        m_numbers[static_cast<std::size_t>(r.refusedField)]->setFocus();
        return;
    }
    if (!r.saved) return;
    reportDone(QStringLiteral("Payroll defaults saved"));
    accept();
}

void OpenEmployeeRecord(store::DataStore& store, QWidget* parent, EmployeeScreenMode mode) {
    if (mode == EmployeeScreenMode::Edit && store.recount(store::FileId::Employees) == 0) {
        store::Tell(store.messages(), "No Records on File!", "Attention", store::Icon::Warning);
        return;
    }
    EmployeeScreen screen(store, mode, parent);
    screen.exec();
}

void OpenPayrollDefaults(store::DataStore& store, QWidget* parent) {
    PayrollDefaultsScreen screen(store, parent);
    screen.exec();
}

}  // namespace payroll::screens
