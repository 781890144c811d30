#pragma once

// The Accounts Payable Transactions screen (`ptr`): a payable that did not come from an invoice,
// held for the cheque run ("Hold Check"), recorded as paid ("No Check") or paid at once with a
// printed cheque ("Print Check"). The screen reads its boxes into a PayablesTransaction and
// posts it with payables::PostPayablesTransaction; the rules and messages are the core's.

#include <cstdint>
#include <optional>

#include "payables/payablelines.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace store {
class ReportSink;
}

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace payables::screens {

inline constexpr int kPayablesTransactionsHelpTopic = 20;

class PayablesTransactionsScreen : public ui::Screen {
    Q_OBJECT
  public:
    PayablesTransactionsScreen(store::DataStore& store, std::int16_t currentSupplierNo = 0,
                               QWidget* parent = nullptr);
    ~PayablesTransactionsScreen() override;

    // Cheques go to this sink instead of the printer (tests, a PDF copy). Not owned.
    void setChequeSink(store::ReportSink* sink) { m_sinkOverride = sink; }

    std::int16_t supplierNo() const;
    const TransactionResult& lastResult() const { return m_lastResult; }

  private:
    void build();
    void setTips();
    void supplierLeft();
    void supplierPicked(int number);
    void showSupplier(const TransactionSupplier& supplier);
    void accountLeft();
    void accountPicked(const QString& line);
    void amountEdited();
    void chequeLeft();
    void showJournalNumber();
    void post();
    void clearBoxes();

    store::DataStore& m_store;
    std::optional<TransactionSupplier> m_supplier;
    std::int16_t m_accountNo = 0;
    TransactionResult m_lastResult;
    store::ReportSink* m_sinkOverride = nullptr;

    ui::DateBox* m_date = nullptr;
    ui::LookupBox* m_supplierBox = nullptr;
    ui::LookupBox* m_accountBox = nullptr;
    QComboBox* m_currency = nullptr;
    QRadioButton* m_options[3] = {nullptr, nullptr, nullptr};
    ui::EntryBox* m_cheque = nullptr;
    ui::EntryBox* m_amount = nullptr;
    ui::EntryBox* m_reference = nullptr;
    ui::EntryBox* m_tax = nullptr;
    ui::EntryBox* m_description = nullptr;
    QLabel* m_journal = nullptr;
    QPushButton* m_post = nullptr;
};

}  // namespace payables::screens
