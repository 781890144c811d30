#pragma once

// Employee records (prl.dta) and the payroll defaults of the settings: the employee look-up that
// every payroll screen shares, the next free employee number, the Employee Record screen's save
// in add and edit mode, and the Payroll Defaults screen's save.
//
// Saves check first, then write in one commit: nothing is written when a check refuses, and a
// failed commit is shown to the user (its message names the file) and leaves the screen's boxes
// as they were.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/employeerecord.h"
#include "store/status.h"

namespace payroll {

// An employee by number; false when no record holds it.
bool FindEmployee(const store::DataStore& store, std::int16_t employeeNo,
                  store::EmployeeRecord* record, int* recordNo = nullptr);

// The employee look-up of a typed text: empty lists nothing; a number of 100 or more lists that
// employee; "XX" every employee; letters the employees whose last name (leading blanks removed)
// begins with them, exactly as typed; a number from 1 to 99 nothing. Lines read number, " ",
// last name (15), " ", first name (10), sorted as text.
std::vector<std::string> EmployeeLookup(const store::DataStore& store, std::string_view typed);

// The employee number of a look-up line (its first 4 characters); 0 below 100.
std::int16_t LookupLineEmployee(std::string_view line);

// The smallest number from 100 up that no employee holds.
std::int16_t NextEmployeeNumber(const store::DataStore& store);

// The boxes of the Employee Record screen.
struct EmployeeForm {
    std::int16_t employeeNo = 0;
    std::string firstName, lastName, street, city, zipCode, phone, socialSecurityNo;
    std::string startDate, endDate;
    double payRate = 0;
    double commission = 0;
    std::array<double, 4> deductions{};
    std::array<double, 2> benefits{};
    bool includeFuta = false;
    bool holdVacationPay = false;
    double vacationPayRate = 0;
    double addToWithholding = 0;  // may be negative
    double allowances = 0;
    double payPeriods = 0;
    bool married = false;
    bool purge = false;
};

EmployeeForm FormFromEmployee(const store::EmployeeRecord& record);
// The record with the form's fields over `record`'s: texts trimmed and cut to their widths,
// allowances and pay periods rounded, flags "Y"/"N" (purge "X"/blank). The fields the screen
// does not show (year-to-date totals, holiday balance, paid this year) stay as they are.
void ApplyEmployeeForm(const EmployeeForm& form, store::EmployeeRecord& record);

// Where the screen's cursor goes after a refused save.
enum class EmployeeFocus {
    None,
    LastName,
    PayPeriods,
    PayRate,
    Commission,
    VacationRate,
    Allowances
};

struct EmployeeSaveResult {
    store::Status status;  // a failed commit, already shown
    bool saved = false;
    EmployeeFocus focus = EmployeeFocus::None;
    int recordNo = 0;
};

// The save checks, in order, each with a beep: a last name that sorts before "A" (empty, a digit
// or a sign first); pay periods below 1 (the pay calculation divides by them); a negative pay
// rate, commission, vacation rate or number of allowances.
EmployeeFocus CheckEmployeeForm(const EmployeeForm& form);

// Add mode: a cleared record with the form (every year-to-date total and the holiday balance 0)
// appended to prl.dta under the form's number, or the next free number when that one is taken.
EmployeeSaveResult AddEmployee(store::DataStore& store, const EmployeeForm& form);
// Edit mode: the record shown (read from `recordNo`) rewritten in place with the form; its
// year-to-date totals are kept.
EmployeeSaveResult SaveEmployee(store::DataStore& store, int recordNo,
                                const store::EmployeeRecord& shown, const EmployeeForm& form);

// The Payroll Defaults screen's boxes: the ten rates and wage bases and the six names.
struct PayrollDefaults {
    double socialSecurityRate = 0, socialSecurityWageBase = 0, employerSocialSecurityRate = 0;
    double medicareRate = 0, employerMedicareRate = 0;
    double futaRate = 0, futaWageBase = 0, stateRate = 0, stateWageBase = 0, maximumCredit = 0;
    std::array<std::string, 4> deductionNames;
    std::array<std::string, 2> benefitNames;
};
PayrollDefaults DefaultsFromSettings(const store::SettingsRecord& settings);

// The ten rates and wage bases in the order of the screen's boxes (refusedField counts in it).
inline constexpr std::array<double PayrollDefaults::*, 10> kDefaultsNumbers = {
    &PayrollDefaults::socialSecurityRate,
    &PayrollDefaults::socialSecurityWageBase,
    &PayrollDefaults::employerSocialSecurityRate,
    &PayrollDefaults::medicareRate,
    &PayrollDefaults::employerMedicareRate,
    &PayrollDefaults::futaRate,
    &PayrollDefaults::futaWageBase,
    &PayrollDefaults::stateRate,
    &PayrollDefaults::stateWageBase,
    &PayrollDefaults::maximumCredit};

struct DefaultsSaveResult {
    store::Status status;  // a failed commit, already shown
    bool saved = false;
    int refusedField = -1;  // a negative number: its index in kDefaultsNumbers
};
// Writes the defaults into the settings record (names left-justified in their fields) and saves
// it. A negative rate or wage base is refused with a beep; nothing is written then.
DefaultsSaveResult SavePayrollDefaults(store::DataStore& store, const PayrollDefaults& defaults);

}  // namespace payroll
