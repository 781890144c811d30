#pragma once

// The payroll screens as the main window opens them. Each opens modal over `parent` and returns
// when it is closed.

class QWidget;

namespace store {
class DataStore;
}

namespace payroll::screens {

enum class EmployeeScreenMode { Add, Edit };
enum class RemittanceScreenMode { Payroll, CommissionTax };

// "Employee Record" (`prl`), from "&Payroll" > "&Add Record" or "&Edit Record". Edit mode with
// no employee on file shows "No Records on File!" and opens nothing.
void OpenEmployeeRecord(store::DataStore& store, QWidget* parent, EmployeeScreenMode mode);
// "Payroll Defaults", from "Se&tup" > "&Payroll Default Settings".
void OpenPayrollDefaults(store::DataStore& store, QWidget* parent);
// "Payroll Transactions" (`prp`), from "&Payroll" > "&Transactions".
void OpenPayrollTransactions(store::DataStore& store, QWidget* parent);
// "Payroll Remittance" or "Commission Tax Payable" (`pmt`), from "&Payroll" > "&Remittance" and
// "&Supplier" > "Sales Ta&x Payment".
void OpenTaxRemittance(store::DataStore& store, QWidget* parent, RemittanceScreenMode mode);
// "Payroll Detail" (`pdt`), from "&Payroll" > "&Display/Print" > "&List Pays".
void OpenPayList(store::DataStore& store, QWidget* parent);
// The payroll detail purge's date, from "&Maintenance" > "Purge &Detail Files" >
// "Pa&yroll Detail".
void OpenPayrollPurge(store::DataStore& store, QWidget* parent);

}  // namespace payroll::screens
