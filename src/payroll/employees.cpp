#include "payroll/employees.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "store/coding.h"
#include "store/commit.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"

namespace payroll {

bool FindEmployee(const store::DataStore& store, std::int16_t employeeNo,
                  store::EmployeeRecord* record, int* recordNo) {
    const store::RecordFile& file = store.file(store::FileId::Employees);
    const int n = file.count();
    for (int no = 1; no <= n; ++no) {
        store::EmployeeRecord r;
        if (!file.readRecord(no, &r) || r.employeeNo != employeeNo) continue;
        if (record) *record = r;
        if (recordNo) *recordNo = no;
        return true;
    }
    return false;
}

std::vector<std::string> EmployeeLookup(const store::DataStore& store, std::string_view typed) {
    const double value = store::NumericValue(typed);
    if (value >= 1 && value < 100) return {};
    std::vector<std::string> lines = store::EmployeePickList(store, typed);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::int16_t LookupLineEmployee(std::string_view line) {
    const double value = store::NumericValue(line.substr(0, std::min<std::size_t>(4, line.size())));
    return value >= 100 && value <= 32767 ? static_cast<std::int16_t>(value) : 0;
}

std::int16_t NextEmployeeNumber(const store::DataStore& store) {
    std::set<int> used;
    const store::RecordFile& file = store.file(store::FileId::Employees);
    for (int no = 1; no <= file.count(); ++no) {
        store::EmployeeRecord r;
        if (file.readRecord(no, &r)) used.insert(r.employeeNo);
    }
    int next = 100;
    while (used.count(next) && next < 32767) ++next;
    return static_cast<std::int16_t>(next);
}

EmployeeForm FormFromEmployee(const store::EmployeeRecord& r) {
    EmployeeForm f;
    f.employeeNo = r.employeeNo;
    f.firstName = store::Trim(r.firstName);
    f.lastName = store::Trim(r.lastName);
    f.street = store::Trim(r.street);
    f.city = store::Trim(r.city);
    f.zipCode = store::Trim(r.zipCode);
    f.phone = store::Trim(r.phone);
    f.socialSecurityNo = store::Trim(r.socialSecurityNo);
    f.startDate = store::Trim(r.startDate);
    f.endDate = store::Trim(r.endDate);
    f.payRate = r.payRate;
    f.commission = r.standardCommission;
    f.deductions = r.deductions;
    f.benefits = r.taxableBenefits;
    f.includeFuta = store::Trim(r.includeFuta) == "Y";
    f.holdVacationPay = store::Trim(r.holdVacationPay) == "Y";
    f.vacationPayRate = r.vacationPayRate;
    f.addToWithholding = r.addToWithholding;
    f.allowances = r.withholdingAllowances;
    f.payPeriods = r.payPeriods;
    f.married = store::Trim(r.married) == "Y";
    f.purge = store::Trim(r.purgeMark) == "X";
    return f;
}

namespace {

std::int16_t Rounded(double v) {
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

std::string Cut(const std::string& text, std::size_t width) {
    return store::Trim(text).substr(0, width);
}

}  // namespace

void ApplyEmployeeForm(const EmployeeForm& f, store::EmployeeRecord& r) {
    r.employeeNo = f.employeeNo;
    r.firstName = Cut(f.firstName, 10);
    r.lastName = Cut(f.lastName, 15);
    r.street = Cut(f.street, 25);
    r.city = Cut(f.city, 25);
    r.zipCode = Cut(f.zipCode, 11);
    r.phone = Cut(f.phone, 12);
    r.socialSecurityNo = Cut(f.socialSecurityNo, 11);
    r.startDate = Cut(f.startDate, 8);
    r.endDate = Cut(f.endDate, 8);
    r.payRate = f.payRate;
    r.standardCommission = f.commission;
    r.deductions = f.deductions;
    r.taxableBenefits = f.benefits;
    r.includeFuta = f.includeFuta ? "Y" : "N";
    r.holdVacationPay = f.holdVacationPay ? "Y" : "N";
    r.vacationPayRate = f.vacationPayRate;
    r.addToWithholding = f.addToWithholding;
    r.withholdingAllowances = Rounded(f.allowances);
    r.payPeriods = Rounded(f.payPeriods);
    r.married = f.married ? "Y" : "N";
    r.purgeMark = f.purge ? "X" : " ";
}

EmployeeFocus CheckEmployeeForm(const EmployeeForm& f) {
    const std::string last = store::Trim(f.lastName);
    if (last < "A") return EmployeeFocus::LastName;
    if (std::round(f.payPeriods) < 1) return EmployeeFocus::PayPeriods;
    if (f.payRate < 0) return EmployeeFocus::PayRate;
    if (f.commission < 0) return EmployeeFocus::Commission;
    if (f.vacationPayRate < 0) return EmployeeFocus::VacationRate;
    if (f.allowances < 0) return EmployeeFocus::Allowances;
    return EmployeeFocus::None;
}

namespace {

void ShowFailure(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

bool Refused(store::DataStore& store, const EmployeeForm& form, EmployeeSaveResult& result) {
    result.focus = CheckEmployeeForm(form);
    if (result.focus == EmployeeFocus::None) return false;
    store.messages().beep();
    return true;
}

}  // namespace

EmployeeSaveResult AddEmployee(store::DataStore& store, const EmployeeForm& form) {
    EmployeeSaveResult result;
    if (Refused(store, form, result)) return result;
    store::RecordFile& file = store.file(store::FileId::Employees);
    if (!file.hasRoom(1)) {
        result.status = store::Status::Error(store::NoRoomMessage(file.name()));
        ShowFailure(store, result.status);
        return result;
    }
    store::EmployeeRecord r;
    EmployeeForm f = form;
    if (f.employeeNo < 100 || FindEmployee(store, f.employeeNo, nullptr))
        f.employeeNo = NextEmployeeNumber(store);
    ApplyEmployeeForm(f, r);
    store::Transaction tx(store);
    result.status = file.appendRecord(r, &result.recordNo);
    if (result.status) result.status = tx.commit();
    if (!result.status) {
        tx.abandon();
        ShowFailure(store, result.status);
        result.recordNo = 0;
        return result;
    }
    store.setCount(store::FileId::Employees, result.recordNo);
    result.saved = true;
    return result;
}

EmployeeSaveResult SaveEmployee(store::DataStore& store, int recordNo,
                                const store::EmployeeRecord& shown, const EmployeeForm& form) {
    EmployeeSaveResult result;
    if (Refused(store, form, result)) return result;
    store::RecordFile& file = store.file(store::FileId::Employees);
    if (recordNo < 1 || recordNo > file.count()) {
        store::Tell(store.messages(), "Bad Selection", "Attention", store::Icon::Warning);
        return result;
    }
    store::EmployeeRecord r = shown;
    ApplyEmployeeForm(form, r);
    store::Transaction tx(store);
    result.status = file.writeRecord(recordNo, r);
    if (result.status) result.status = tx.commit();
    if (!result.status) {
        tx.abandon();
        ShowFailure(store, result.status);
        return result;
    }
    result.saved = true;
    result.recordNo = recordNo;
    return result;
}

PayrollDefaults DefaultsFromSettings(const store::SettingsRecord& s) {
    PayrollDefaults d;
    d.socialSecurityRate = s.socialSecurityRate;
    d.socialSecurityWageBase = s.socialSecurityWageBase;
    d.employerSocialSecurityRate = s.employerSocialSecurityRate;
    d.medicareRate = s.medicareRate;
    d.employerMedicareRate = s.employerMedicareRate;
    d.futaRate = s.federalUnemploymentRate;
    d.futaWageBase = s.federalUnemploymentWageBase;
    d.stateRate = s.stateUnemploymentRate;
    d.stateWageBase = s.stateWageBase;
    d.maximumCredit = s.maximumStateCredit;
    for (std::size_t i = 0; i < 4; ++i) d.deductionNames[i] = store::TrimRight(s.deductionNames[i]);
    for (std::size_t i = 0; i < 2; ++i) d.benefitNames[i] = store::TrimRight(s.benefitNames[i]);
    return d;
}

DefaultsSaveResult SavePayrollDefaults(store::DataStore& store, const PayrollDefaults& d) {
    DefaultsSaveResult result;
    for (std::size_t i = 0; i < kDefaultsNumbers.size(); ++i) {
        const double v = d.*kDefaultsNumbers[i];
        if (v < 0 || !std::isfinite(v)) {
            store.messages().beep();
            result.refusedField = static_cast<int>(i);
            return result;
        }
    }
    // Other screens may have moved a counter since this screen opened: what is on disk wins for
    // every field this screen does not show.
    (void)store.rereadSettings();
    // The batch opens before the shared settings change, so a failed save puts them back.
    store::Transaction tx(store);
    store::SettingsRecord& s = store.settings;
    s.socialSecurityRate = static_cast<float>(d.socialSecurityRate);
    s.socialSecurityWageBase = static_cast<float>(d.socialSecurityWageBase);
    s.employerSocialSecurityRate = static_cast<float>(d.employerSocialSecurityRate);
    s.medicareRate = static_cast<float>(d.medicareRate);
    s.employerMedicareRate = static_cast<float>(d.employerMedicareRate);
    s.federalUnemploymentRate = static_cast<float>(d.futaRate);
    s.federalUnemploymentWageBase = static_cast<float>(d.futaWageBase);
    s.stateUnemploymentRate = static_cast<float>(d.stateRate);
    s.stateWageBase = static_cast<float>(d.stateWageBase);
    s.maximumStateCredit = static_cast<float>(d.maximumCredit);
    for (std::size_t i = 0; i < 4; ++i) s.deductionNames[i] = store::TrimLeft(d.deductionNames[i]);
    s.benefitNames[0] = store::TrimLeft(d.benefitNames[0]);
    s.benefitNames[1] = store::TrimLeft(d.benefitNames[1]).substr(0, 19);
    result.status = store.saveSettings();
    if (result.status) result.status = tx.commit();
    if (!result.status) {
        tx.abandon();
        ShowFailure(store, result.status);
        return result;
    }
    result.saved = true;
    return result;
}

}  // namespace payroll
