// The payroll's menu items: employees, the payroll defaults, pays, the tax remittances of
// payroll deductions and of the commission tax, the pay list and the payroll detail purge.

#include "app/commands.h"
#include "app/mainwindow.h"
#include "payroll/payroll.h"
#include "store/datastore.h"

namespace app {

void WirePayrollCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    using payroll::screens::EmployeeScreenMode;
    using payroll::screens::RemittanceScreenMode;
    window.setCommand(QStringLiteral("&Payroll > &Add Record"), [&store, &window] {
        payroll::screens::OpenEmployeeRecord(store, &window, EmployeeScreenMode::Add);
    });
    window.setCommand(QStringLiteral("&Payroll > &Edit Record"), [&store, &window] {
        payroll::screens::OpenEmployeeRecord(store, &window, EmployeeScreenMode::Edit);
    });
    window.setCommand(QStringLiteral("Se&tup > &Payroll Default Settings"),
                      [&store, &window] { payroll::screens::OpenPayrollDefaults(store, &window); });
    window.setCommand(QStringLiteral("&Payroll > &Transactions"), [&store, &window] {
        payroll::screens::OpenPayrollTransactions(store, &window);
    });
    window.setCommand(QStringLiteral("&Payroll > &Remittance"), [&store, &window] {
        payroll::screens::OpenTaxRemittance(store, &window, RemittanceScreenMode::Payroll);
    });
    window.setCommand(QStringLiteral("&Supplier > Sales Ta&x Payment"), [&store, &window] {
        payroll::screens::OpenTaxRemittance(store, &window, RemittanceScreenMode::CommissionTax);
    });
    window.setCommand(QStringLiteral("&Payroll > &Display/Print > &List Pays"),
                      [&store, &window] { payroll::screens::OpenPayList(store, &window); });
    window.setCommand(QStringLiteral("&Maintenance > Purge &Detail Files > Pa&yroll Detail"),
                      [&store, &window] { payroll::screens::OpenPayrollPurge(store, &window); });
}

}  // namespace app
