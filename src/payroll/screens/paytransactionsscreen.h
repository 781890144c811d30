#pragma once

// The Payroll Transactions screen (`prp`): one pay of one employee. The boxes follow the
// employee chosen; "C&ontinue" hands them to payroll::PostPay, which shows the summary here,
// asks "OK To Continue?" and stores the pay in one commit.

#include <optional>

#include "payroll/pays.h"
#include "store/records/employeerecord.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace store {
class ReportSink;
}

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace payroll::screens {

inline constexpr int kPayrollTransactionsHelpTopic = 170;

class PayTransactionsScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit PayTransactionsScreen(store::DataStore& store, QWidget* parent = nullptr);

    // Tests print the cheque on a capture sink instead of the printer.
    void setSinkOverride(store::ReportSink* sink) { m_sinkOverride = sink; }
    const PayResult& lastResult() const { return m_lastResult; }

    void continuePay();
    void clearScreen();

  private:
    void build();
    void setTips();
    void employeeLeft();
    void chooseEmployee(std::int16_t employeeNo, bool fromList);
    void showHoliday();
    void showJournalNumber();
    void setTotal(double total);
    void chequeLeft();

    store::DataStore& m_store;
    std::optional<store::EmployeeRecord> m_employee;
    store::ReportSink* m_sinkOverride = nullptr;
    PayResult m_lastResult;

    ui::LookupBox* m_employeeBox = nullptr;
    ui::DateBox* m_date = nullptr;
    QLabel* m_holiday = nullptr;
    ui::EntryBox *m_amount = nullptr, *m_commission = nullptr, *m_addAmount = nullptr;
    ui::EntryBox *m_period = nullptr, *m_total = nullptr, *m_cheque = nullptr;
    QCheckBox *m_payHoliday = nullptr, *m_reverse = nullptr;
    QListWidget* m_summary = nullptr;
    QLabel* m_journal = nullptr;
    QComboBox* m_chequeOption = nullptr;
};

}  // namespace payroll::screens
