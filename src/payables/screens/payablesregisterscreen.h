#pragma once

// The Payables Register screen (`chq`): pick a supplier, click its open lines into the bottom
// list (in full, or in part with "&Part Payment"), choose the payment method and "&Accept". The
// screen shows a payables::ChequeRun and calls its operations; the rules, the postings and the
// messages are the core's (payables/chequerun.h). Closing the screen without accepting puts the
// part payments back.

#include "payables/chequerun.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace store {
class ReportSink;
}

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace payables::screens {

inline constexpr int kPayablesRegisterHelpTopic = 100;

class PayablesRegisterScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit PayablesRegisterScreen(store::DataStore& store, QWidget* parent = nullptr);
    ~PayablesRegisterScreen() override;

    // Cheques go to this sink instead of the printer (tests, a PDF copy). Not owned.
    void setChequeSink(store::ReportSink* sink) { m_sinkOverride = sink; }

    const ChequeRun& run() const { return m_run; }
    const ChequeRunResult& lastResult() const { return m_lastResult; }

    void done(int result) override;

  private:
    void build();
    void setTips();
    void supplierLeft();
    void choose(int supplierNo);
    void topClicked(int row);
    void bottomClicked(int row);
    void deleteLine();
    void redo();
    void chequeLeft();
    void accept();
    void refresh();

    store::DataStore& m_store;
    ChequeRun m_run;
    ChequeRunResult m_lastResult;
    store::ReportSink* m_sinkOverride = nullptr;
    bool m_left = false;

    ui::DateBox* m_date = nullptr;
    ui::LookupBox* m_supplierBox = nullptr;
    QComboBox* m_dateOption = nullptr;
    QListWidget* m_top = nullptr;
    QListWidget* m_bottom = nullptr;
    ui::EntryBox* m_part = nullptr;
    ui::EntryBox* m_cheque = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_total = nullptr;
};

}  // namespace payables::screens
