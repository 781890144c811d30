#pragma once

// The tax remittance screen (`pmt`) in its two modes: "Payroll Remittance" and "Commission Tax
// Payable". "&Display" shows the period's totals; "&Post" pays them through
// payroll::PostRemittance and closes the screen.

#include <array>

#include "payroll/screens/payrollscreens.h"
#include "payroll/taxremittance.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;

namespace store {
class ReportSink;
}

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace payroll::screens {

class TaxRemittanceScreen : public ui::Screen {
    Q_OBJECT
  public:
    TaxRemittanceScreen(store::DataStore& store, RemittanceScreenMode mode,
                        QWidget* parent = nullptr);

    void setSinkOverride(store::ReportSink* sink) { m_sinkOverride = sink; }
    const RemittanceTotals& totals() const { return m_totals; }
    const RemittanceResult& lastResult() const { return m_lastResult; }

    void display();
    void post();

  private:
    void payeeLeft();
    void payeePicked(int number);
    void showPanels(const std::vector<std::string>& texts);

    store::DataStore& m_store;
    RemittanceMode m_mode;
    RemittanceTotals m_totals;
    RemittanceResult m_lastResult;
    std::int16_t m_payeeNo = 0;
    store::ReportSink* m_sinkOverride = nullptr;

    ui::LookupBox* m_payee = nullptr;
    std::array<QLabel*, 4> m_panels{};
    ui::DateBox *m_accountDate = nullptr, *m_start = nullptr, *m_end = nullptr;
    QComboBox* m_chequeOption = nullptr;
    ui::EntryBox* m_cheque = nullptr;
};

}  // namespace payroll::screens
