#include "payroll/screens/paylistscreen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "payroll/employees.h"
#include "payroll/screens/payrollscreens.h"
#include "store/datastore.h"
#include "ui/datebox.h"
#include "ui/displaywindow.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"

namespace payroll::screens {

PayListScreen::PayListScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Payroll Detail"));
    setObjectName(QStringLiteral("Payroll Detail"));
    setAsksBeforeDiscarding(false);  // a report: nothing typed here is work to keep
    m_start = new ui::DateBox(store.clock());
    m_end = new ui::DateBox(store.clock());
    m_display = new QRadioButton(QStringLiteral("&Display"));
    m_print = new QRadioButton(QStringLiteral("&Print"));
    ui::SetAccessibleName(m_display, m_display->text());
    ui::SetAccessibleName(m_print, m_print->text());
    auto* group = new QButtonGroup(this);
    group->addButton(m_display);
    group->addButton(m_print);
    m_display->setChecked(true);
    m_which = new QComboBox;
    m_which->addItems({QStringLiteral("All "), QStringLiteral("Single ")});
    ui::SetAccessibleName(m_which, QStringLiteral("Employees"));
    m_employee = new ui::LookupBox(15, 4);
    m_employee->setCaption(QStringLiteral("Employee"));

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("&Start Date"), m_start);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("&End Date"), m_end);
    auto* options = new QHBoxLayout;
    options->addWidget(m_display);
    options->addWidget(m_print);
    grid->addLayout(options, 2, 1);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("Employees"), m_which);
    QLabel* employeeLabel = ui::AddLabelled(grid, 4, 0, QStringLiteral("Employee"), m_employee);
    grid->setAlignment(employeeLabel, Qt::AlignLeft | Qt::AlignTop);
    employeeLabel->setVisible(false);
    m_employee->setVisible(false);

    auto* go = ui::MakeCommandButton(QStringLiteral("&Continue"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = ui::RightButtonRow({go, exit});
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTip(m_employee->entry(),
           QStringLiteral(" Enter employee number or up to 5 letters of last name"));
    setTip(m_employee->pickList(), QStringLiteral(" Click to select from list"));
    setTip(m_start, QStringLiteral(" Enter date parameters"));
    setTip(m_end, QStringLiteral(" Enter date parameters"));
    setTip(m_display, QStringLiteral(" Select data display or data print"));
    setTip(m_print, QStringLiteral(" Select data display or data print"));
    setTip(m_which, QStringLiteral(" Select detail for all employees or individual"));

    connect(m_which, &QComboBox::currentIndexChanged, this, [this, employeeLabel](int index) {
        employeeLabel->setVisible(index == 1);
        m_employee->setVisible(index == 1);
    });
    connect(m_employee, &ui::LookupBox::left, this, [this] {
        const std::string typed = m_employee->entry()->trimmedLatin1();
        if (typed.empty()) return;
        const std::vector<std::string> lines = EmployeeLookup(m_store, typed);
        m_employee->setPickLines(lines);
        const std::int16_t no = LookupLineEmployee(typed);
        if (no != 0 && lines.size() == 1) {
            m_employeeNo = no;
        } else if (!lines.empty()) {
            m_employee->focusPickList();
        }
    });
    connect(m_employee, &ui::LookupBox::picked, this, [this](int, const QString& line) {
        const std::int16_t no = LookupLineEmployee(line.toLatin1().toStdString());
        if (no == 0 || !FindEmployee(m_store, no, nullptr)) return;
        m_employeeNo = no;
        m_employee->entry()->setText(QString::number(no));
    });
    connect(go, &QPushButton::clicked, this, &PayListScreen::run);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_start->setFocus();
}

void PayListScreen::run() {
    m_start->complete();
    m_end->complete();
    PayListRequest request;
    request.startDate = m_start->latin1Text();
    request.endDate = m_end->latin1Text();
    request.allEmployees = m_which->currentIndex() == 0;
    request.employeeNo = m_employeeNo;
    request.print = m_print->isChecked();
    if (m_sinkOverride) {
        (void)WritePayList(m_store, request, *m_sinkOverride);
    } else if (request.print) {
        ui::PrinterSink printer(m_store.messages(), this);
        (void)WritePayList(m_store, request, printer);
    } else {
        // The list stays up after this screen is closed: it belongs to the window below.
        auto* window = new ui::DisplayWindow(parentWidget());
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!WritePayList(m_store, request, *window).ok()) delete window;
    }
}

PayrollPurgeScreen::PayrollPurgeScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Payroll Detail Purge"));
    setObjectName(QStringLiteral("Payroll Detail Purge"));
    setAsksBeforeDiscarding(false);
    m_end = new ui::DateBox(store.clock());
    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("&End Date"), m_end);
    auto* go = ui::MakeCommandButton(QStringLiteral("&Continue"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = ui::RightButtonRow({go, exit});
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);
    setTip(m_end, QStringLiteral(" Enter date parameters"));
    connect(go, &QPushButton::clicked, this, &PayrollPurgeScreen::run);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    m_end->setFocus();
}

void PayrollPurgeScreen::run() {
    m_end->complete();
    const PayrollPurgeResult r = PurgePayrollDetail(m_store, m_end->latin1Text());
    if (!r.purged) return;
    reportDone(QStringLiteral("Payroll detail purged: %1 pays kept").arg(r.paysKept));
    accept();
}

void OpenPayList(store::DataStore& store, QWidget* parent) {
    PayListScreen screen(store, parent);
    screen.exec();
}

void OpenPayrollPurge(store::DataStore& store, QWidget* parent) {
    PayrollPurgeScreen screen(store, parent);
    screen.exec();
}

}  // namespace payroll::screens
