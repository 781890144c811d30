#pragma once

// The Refund Cheque screen (`rfd`, "Refund Cheque"), opened after an invoice edit that lowered
// the cash received: the payee, the amount and its currency, the cheque method "No Check" (a
// cheque written by hand, only recorded) or "Check" (printed), "&Check #" and "&Ok". It posts
// nothing to the ledger.

#include <functional>
#include <memory>

#include "invoicing/refund.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;

namespace store {
class ReportSink;
}
namespace ui {
class EntryBox;
}

namespace invoicing::screens {

class RefundScreen : public ui::Screen {
    Q_OBJECT
  public:
    RefundScreen(store::DataStore& store, const Refund& refund, QWidget* parent = nullptr);

    // Where a printed cheque goes (the printer unless tests give another sink).
    void setSinkFactory(std::function<std::unique_ptr<store::ReportSink>()> factory);

    void ok();

  private:
    void methodChosen();

    store::DataStore& m_store;
    Refund m_refund;
    ui::EntryBox* m_payee = nullptr;
    QLabel* m_amount = nullptr;
    QComboBox* m_method = nullptr;
    QLabel* m_chequeLabel = nullptr;
    ui::EntryBox* m_chequeNo = nullptr;
    std::function<std::unique_ptr<store::ReportSink>()> m_sinkFactory;
};

}  // namespace invoicing::screens
