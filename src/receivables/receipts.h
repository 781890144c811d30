#pragma once

// Client receipts: money received from a client, by cheque or in cash, against an invoice or
// credited to any ledger account, in the home currency (USD) or the second currency (FOD).
// A posting appends one ReceiptRecord to rcd.dta, updates the client's totals, applies the
// amount to the invoice when one is given, takes the next journal number and posts one balanced
// journal entry through the ledger.
//
// Symbols: A = amount received (tax included), T = its tax part, r = the settings' fodRate (one
// FOD is worth r home units), H = the receipt's home-currency value (A, or A x r for FOD).
//
// Every message the user is to see is shown here through the store's Messages; the screen only
// moves values between its boxes and these operations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger.h"
#include "store/datastore.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/receiptrecord.h"
#include "store/status.h"

namespace receivables {

// The system accounts a receipt posts to.
inline constexpr std::int16_t kTrustHolding = 100;      // "BANK-TRUST HOLDING"
inline constexpr std::int16_t kFodHolding = 101;        // "BANK-FOD HOLDING"
inline constexpr std::int16_t kGeneralHolding = 104;    // "BANK-GENERAL HOLDING"
inline constexpr std::int16_t kExchangeVariance = 110;  // "EXCHANGE VARIANCE"
inline constexpr std::int16_t kReceivableUsd = 120;     // "ACCOUNTS RECEIVABLE USD"
inline constexpr std::int16_t kReceivableFod = 121;     // "ACCOUNTS RECEIVABLE FOD"
inline constexpr std::int16_t kTaxPayable = 265;        // "TAX PAYABLE"

// Invoice numbers start here; a smaller "Invoice #" applies the receipt to no invoice.
inline constexpr std::int32_t kFirstInvoiceNo = 1000;
// The invoiceNo of a receipt applied to no invoice.
inline constexpr std::int32_t kNoInvoice = 1;

// Balances within this distance of zero are cleared to 0.
inline constexpr double kZeroBalance = 0.005;

enum class ReceiptBank { General, Trust };
enum class ReceiptMethod { Check, Cash };

// The boxes of the receipts screen, read into values.
struct ReceiptForm {
    std::string date;            // "Date"; a text whose value is 0 means today
    std::string clientText;      // "Client /Agent"
    std::string accountText;     // "Account "
    std::int16_t accountNo = 0;  // the account the account list shows; 0 when none
    bool foreign = false;        // currency " FOD" (else " USD")
    ReceiptBank bank = ReceiptBank::General;
    ReceiptMethod method = ReceiptMethod::Check;
    double amount = 0;           // "Total Am't"
    double taxAmount = 0;        // "Comm Tax"
    std::int32_t invoiceNo = 0;  // "Invoice #"
    std::int32_t chequeNo = 0;   // "Check #"
    std::string description;     // "Description"
};

// Where the screen puts the focus after a posting that did not go through.
enum class ReceiptFocus { Stay, Account, InvoiceNo };

struct ReceiptResult {
    store::Status status;  // a file error; already shown to the user
    bool posted = false;   // the receipt is filed and posted: empty the boxes
    ReceiptFocus focus = ReceiptFocus::Stay;
    store::ReceiptRecord receipt;  // what was appended to rcd.dta
    std::int16_t journalNo = 0;    // the entry's journal number
};

inline constexpr const char* kEnterRateMessage = "Enter the FD Exchange Rate in Default Settings!";

// "Pos&t":
// 1. ConfirmArchivePosting; Cancel ends.
// 2. An account box that is empty or 0 beeps; the focus goes to it.
// 3. An "Invoice #" below 1 asks "Enter Invoice Number?" (Yes/No, title "Attention"); Yes sends
//    the focus to "Invoice #", No goes on with no invoice.
// 4. The client of the client box must be on file ("Client Record Not Found!").
// 5. The account of the account list must be chosen ("Select Account").
// 6. An "Invoice #" of 1000 or more must be an invoice of this client ("Invoice Not Found!",
//    title "Attention!"), else nothing is written.
// 7. A conversion with the FOD rate (a FOD receipt, or a USD receipt on a FOD invoice) is refused
//    while the rate is 0 or less (kEnterRateMessage, title "Attention"); room in rcd.dta and in
//    the journal is checked. Nothing has been written when any of these refuses.
// 8. The ReceiptRecord is appended, the client's totals change by H, the invoice (if any) takes
//    the amount in its own currency, the journal number advances and the entry is posted.
ReceiptResult PostReceipt(store::DataStore& store, const ReceiptForm& form);

// The invoice a receipt is to be applied to, as the screen shows it beside "Invoice #".
struct OwingInvoice {
    std::int32_t invoiceNo = 0;
    double balanceOwing = 0;  // in the invoice's own currency
    bool foreign = false;     // a FOD invoice
};
// The invoice `invoiceNo` (1000 or more) when it is on file and billed to the client of the
// client box; nothing otherwise.
std::optional<OwingInvoice> FindOwingInvoice(store::DataStore& store, std::string_view clientText,
                                             std::int32_t invoiceNo);
// Whether a receipt of `form` pays more than the invoice owes: its amount in the invoice's
// currency (AppliedAmount) is more than kZeroBalance above the balance owing. False while a
// conversion has no rate (the posting refuses that itself).
bool ReceiptOverpays(const ReceiptForm& form, const OwingInvoice& invoice, double rate);

// The ReceiptRecord a posting files for the form, with the client and the rate given.
store::ReceiptRecord BuildReceipt(const store::DataStore& store, const ReceiptForm& form,
                                  const store::ClientRecord& client);

// The amount applied to an invoice, in the invoice's currency: A in the same currency, A x r for
// a FOD receipt on a USD invoice, A / r for a USD receipt on a FOD invoice.
double AppliedAmount(double amount, bool receiptForeign, bool invoiceForeign, double rate);

// Applies X to the invoice: cash received and amount paid grow by X, the balance owing falls by
// X; a balance within kZeroBalance of zero becomes 0 and the paid mark "X", else a blank mark.
void ApplyToInvoice(store::InvoiceRecord& invoice, double applied);

// Changes the client's totals for a receipt of home value H dated `receiptDate`: totalPaid += H;
// sales agents ("S") and class "M" have totalPurchases += H, the others balance -= H (cleared
// within kZeroBalance); a date after a year-end date above 10 adds H to nextYearPurchases.
void ApplyToClient(store::ClientRecord& client, double homeValue, std::string_view receiptDate,
                   std::int32_t yearEndDate);

// The journal entry of a receipt (journal number 0: PostReceipt puts the number on the first
// line). `invoice` is the invoice the receipt is applied to, or null. Lines of amounts within
// ±0.003 are left out and negative amounts go to the other side as their absolute value.
//
// The entry always balances in home-currency terms: the FOD holding and receivable accounts
// take FOD amounts, and 110 "EXCHANGE VARIANCE" takes the difference. Two cases differ from the
// plain table of lines for that reason (with A = 110.00, T = 10.00, r = 1.40):
// - a USD receipt on a FOD invoice credits 110 with (A - T) - (A - T) / r = 28.57, not
//   A - A / r = 31.43, which would leave the entry 2.86 (T - T / r) heavier on the credit side;
// - a FOD receipt on a FOD invoice debits 110 with T x r - T = 4.00, as a FOD receipt to 121 or
//   101 without an invoice does, since 265 takes the tax in home units (14.00) while 121 takes
//   A - T in FOD units.
ledger::Entry BuildReceiptEntry(const store::ReceiptRecord& receipt, const ReceiptForm& form,
                                const store::InvoiceRecord* invoice, double rate);

// --- Box rules of the receipts screen ---

// The client box on leaving: a number of three or more characters is looked up ("Client Not
// Found", title "Attention", when it is not on file: the box is emptied and keeps the focus);
// letters give the lines of the client name pick list; anything else does nothing.
struct ReceiptClientLookup {
    enum class Kind { Nothing, Found, NotFound, List };
    Kind kind = Kind::Nothing;
    store::ClientRecord record;
    std::vector<std::string> lines;
};
ReceiptClientLookup ReadReceiptClientBox(store::DataStore& store, std::string_view typed);

// The client number a pick-list line stands for: the value of its first four characters.
std::int16_t ClientLineNumber(std::string_view line);

// After the currency list is left: the account box text it is to hold, when the box is empty or
// holds 120 or 121 (121 for FOD, 120 for USD); nothing otherwise.
std::optional<std::int16_t> AccountForCurrency(std::string_view accountText, bool foreign);

// "Invoice #" on leaving: more than five characters keeps the last five (and beeps).
struct TrimmedBox {
    std::string text;
    bool beep = false;
};
TrimmedBox TrimInvoiceBox(std::string_view typed);

// "Check #" on leaving: the digits must make a number that fits the cheque number fields of
// the receipt and the journal line (0 to 2147483647). Empty reads as 0.
std::optional<std::int32_t> ReadChequeNumber(std::string_view typed);

// The "Jrn #" box: the settings are read again from disk (another copy of the program may have
// advanced the counter) and the number the next entry will get is returned (the counter holds
// the last number used).
std::int16_t RefreshJournalNumber(store::DataStore& store);

// What the screen shows when it opens, from the main window's client and invoice numbers.
struct ReceiptDefaults {
    std::string date;            // today
    std::int16_t clientNo = 0;   // 0 when the main window's client is not on file
    std::int32_t invoiceNo = 0;  // 0 unless an invoice of 1000 or more is on file
    std::int16_t accountNo = kReceivableUsd;
    std::string accountLine;  // the account list's line for 120 ("" when missing)
};
ReceiptDefaults OpenReceiptDefaults(store::DataStore& store, std::int16_t mainClientNo,
                                    std::int32_t mainInvoiceNo);

}  // namespace receivables
