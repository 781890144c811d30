#pragma once

// The Bank Reconciliation screen (`bnk`): choose the bank and the statement date, "Dis&play "
// the holding account's open lines, click the ones the statement shows into the bottom list and
// "&Accept" them: printed, and in the final modes marked reconciled and transferred to the
// deposit account. The rules and postings are the core's (ledger/bankreconciliation.h).

#include "ledger/bankreconciliation.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace ui {
class DateBox;
}

namespace ledger::screens {

inline constexpr int kBankReconciliationHelpTopic = 220;

class BankReconciliationScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit BankReconciliationScreen(store::DataStore& store, QWidget* parent = nullptr);
    ~BankReconciliationScreen() override;

    // The list goes to this sink instead of the printer (tests). Not owned.
    void setReportSink(store::ReportSink* sink) { m_sinkOverride = sink; }
    const BankReconciliation& reconciliation() const { return m_rec; }
    const ReconciliationResult& lastResult() const { return m_lastResult; }

  private:
    void build();
    void setTips();
    void display();
    void accept();
    void refresh();

    store::DataStore& m_store;
    BankReconciliation m_rec;
    ReconciliationResult m_lastResult;
    store::ReportSink* m_sinkOverride = nullptr;

    QComboBox* m_bank = nullptr;
    QComboBox* m_mode = nullptr;
    ui::DateBox* m_ending = nullptr;
    ui::DateBox* m_depositDate = nullptr;
    QListWidget* m_top = nullptr;
    QListWidget* m_bottom = nullptr;
    QLabel* m_selected = nullptr;
    QLabel* m_holding = nullptr;
    QLabel* m_deposit = nullptr;
    QLabel* m_count = nullptr;
};

}  // namespace ledger::screens
