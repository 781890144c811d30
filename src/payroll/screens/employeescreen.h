#pragma once

// The Employee Record screen (`prl`, three tabs) and the Payroll Defaults screen (four tabs).
// Each reads its boxes into a form of payroll/employees.h and calls one save of the core.

#include <array>

#include "payroll/employees.h"
#include "payroll/screens/payrollscreens.h"
#include "store/records/employeerecord.h"
#include "ui/screen.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace payroll::screens {

inline constexpr int kEmployeeHelpTopic = 160;

class EmployeeScreen : public ui::Screen {
    Q_OBJECT
  public:
    EmployeeScreen(store::DataStore& store, EmployeeScreenMode mode, QWidget* parent = nullptr);

    void save();
    // The record shown (edit mode), 0 when none.
    int shownRecordNo() const { return m_recordNo; }

  private:
    void build();
    void setTips();
    void clearScreen();
    void showNextNumber();
    void lookupLeft();
    void showEmployee(std::int16_t employeeNo);
    EmployeeForm readForm() const;
    void focusRefused(EmployeeFocus focus);

    store::DataStore& m_store;
    EmployeeScreenMode m_mode;
    store::EmployeeRecord m_shown;
    int m_recordNo = 0;
    std::int16_t m_number = 0;

    QTabWidget* m_tabs = nullptr;
    ui::LookupBox* m_lookup = nullptr;
    QLabel* m_numberLabel = nullptr;
    ui::EntryBox *m_first = nullptr, *m_last = nullptr, *m_street = nullptr, *m_city = nullptr;
    ui::EntryBox *m_zip = nullptr, *m_phone = nullptr, *m_ssn = nullptr;
    ui::DateBox *m_start = nullptr, *m_end = nullptr;
    ui::EntryBox *m_payRate = nullptr, *m_commission = nullptr;
    std::array<ui::EntryBox*, 4> m_deductions{};
    std::array<ui::EntryBox*, 2> m_benefits{};
    QCheckBox *m_futa = nullptr, *m_hold = nullptr, *m_married = nullptr, *m_purge = nullptr;
    QLabel* m_vacationLabel = nullptr;
    ui::EntryBox* m_vacationRate = nullptr;
    ui::EntryBox *m_addTo = nullptr, *m_allowances = nullptr, *m_periods = nullptr;
};

class PayrollDefaultsScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit PayrollDefaultsScreen(store::DataStore& store, QWidget* parent = nullptr);
    void save();

  private:
    store::DataStore& m_store;
    QTabWidget* m_tabs = nullptr;
    std::array<ui::EntryBox*, 10> m_numbers{};  // in the order of PayrollDefaults
    std::array<ui::EntryBox*, 4> m_deductionNames{};
    std::array<ui::EntryBox*, 2> m_benefitNames{};
};

}  // namespace payroll::screens
