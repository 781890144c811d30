#pragma once

// The "Payroll Detail" screen (`pdt`) of the pay list, and the date screen of the payroll detail
// purge.

#include "payroll/paylist.h"
#include "ui/screen.h"

class QComboBox;
class QRadioButton;

namespace store {
class ReportSink;
}

namespace ui {
class DateBox;
class LookupBox;
}  // namespace ui

namespace payroll::screens {

class PayListScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit PayListScreen(store::DataStore& store, QWidget* parent = nullptr);
    // Tests read the list from a capture sink instead of the display window or printer.
    void setSinkOverride(store::ReportSink* sink) { m_sinkOverride = sink; }
    void run();

  private:
    store::DataStore& m_store;
    store::ReportSink* m_sinkOverride = nullptr;
    std::int16_t m_employeeNo = 0;
    ui::DateBox *m_start = nullptr, *m_end = nullptr;
    QRadioButton *m_display = nullptr, *m_print = nullptr;
    QComboBox* m_which = nullptr;
    ui::LookupBox* m_employee = nullptr;
};

class PayrollPurgeScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit PayrollPurgeScreen(store::DataStore& store, QWidget* parent = nullptr);
    void run();

  private:
    store::DataStore& m_store;
    ui::DateBox* m_end = nullptr;
};

}  // namespace payroll::screens
