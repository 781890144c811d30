#pragma once

// The receipts screen (`rtr`, "Receivables Transactions - Cash Only"): one receipt at a time,
// posted at once. Every rule and message is the core's (receivables/receipts.h); the screen
// moves values between its boxes and those operations.
//
// Beside "Invoice #" the screen shows the balance owing of the client's invoice in that box
// ("Balance Owing"). A receipt larger than that balance asks kOverpaymentQuestion before it is
// posted; No posts nothing and puts the focus on "Total Am't".

#include <cstdint>

#include "receivables/receipts.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace receivables::screens {

inline constexpr int kReceiptsHelpTopic = 20;
inline constexpr const char* kReceiptsCaption = "Receivables Transactions - Cash Only";

// %1 the receipt, %2 the balance owing, %3 the invoice number.
inline constexpr const char* kOverpaymentQuestion =
    "The receipt of %1 is more than the %2 owing on invoice %3.\nPost it anyway?";

class ReceiptsScreen : public ui::Screen {
    Q_OBJECT
  public:
    ReceiptsScreen(store::DataStore& store, std::int16_t mainClientNo = 0,
                   std::int32_t mainInvoiceNo = 0, QWidget* parent = nullptr);

    // The account the account list shows (0 when none).
    std::int16_t chosenAccount() const { return m_accountNo; }
    // The result of the last "Pos&t".
    const ReceiptResult& lastResult() const { return m_last; }

    ReceiptForm form() const;
    void post();

  private:
    void build();
    void setTips();
    void clientLeft();
    void clientPicked(const QString& line);
    void accountLeft();
    void accountPicked(const QString& line);
    void showAccount(std::int16_t accountNo, const std::string& line);
    void currencyChosen();
    void amountEdited();
    void invoiceLeft();
    void chequeLeft();
    void showJournalNumber(std::int16_t number);
    void clearAfterPosting();
    void showOwing();
    bool confirmOverpayment();

    store::DataStore& m_store;
    std::int16_t m_accountNo = 0;
    ReceiptResult m_last;

    ui::DateBox* m_date = nullptr;
    ui::LookupBox* m_client = nullptr;
    ui::LookupBox* m_account = nullptr;
    QComboBox* m_currency = nullptr;
    QComboBox* m_bank = nullptr;
    QComboBox* m_method = nullptr;
    ui::EntryBox* m_amount = nullptr;
    ui::EntryBox* m_tax = nullptr;
    ui::EntryBox* m_invoice = nullptr;
    ui::EntryBox* m_cheque = nullptr;
    ui::EntryBox* m_description = nullptr;
    QLabel* m_journal = nullptr;
    QLineEdit* m_owing = nullptr;
    QPushButton* m_post = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_calculator = nullptr;
    QPushButton* m_calendar = nullptr;
};

}  // namespace receivables::screens
