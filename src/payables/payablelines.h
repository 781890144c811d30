#pragma once

// The payables detail lines of pyd.dta: the status letters that carry a line from invoice to
// cheque, the rules shared by the screens that pay suppliers (supplier currency and cheque
// counter, default expense account, year-end test, FOD rate, cheque-number box), and the posting
// of the Accounts Payable Transactions screen: a payable entered by hand that is held for the
// cheque run ("Hold Check"), recorded as paid outside the system ("No Check") or paid at once
// with a printed cheque ("Print Check").
//
// Lifecycle of a line: written "Y" (or "B" for an airline or railway supplier, "N" when nothing
// is owed) by the invoice posting or by this screen; a "Y" line is paid in full or in part by the
// cheque run (paid in full it becomes "N", or "W" after the year end, with balance 0; paid in
// part it stays "Y" with the reduced balance); a "B" line is closed by the airline settlement; a
// "Print Check" line is closed at once ("T", "C" or "W").
//
// Operations tell the user what they refuse (texts and titles are the program's own) and return
// what the screen is to do.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ledger/posting.h"
#include "store/counters.h"
#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payables {

// Status letters of PayableRecord::status.
inline constexpr const char* kStatusOpen = "Y";           // to be paid by the cheque run
inline constexpr const char* kStatusAirlineOpen = "B";    // open, settled through ARC
inline constexpr const char* kStatusClosed = "N";         // nothing to pay by cheque
inline constexpr const char* kStatusAirlineClosed = "C";  // closed airline or railway line
inline constexpr const char* kStatusPaid = "T";           // paid by cheque; payment record
inline constexpr const char* kStatusPaidNextYear = "W";   // paid after the year-end date
inline constexpr const char* kStatusMiscIncome = "M";     // commission receivable
inline constexpr const char* kStatusMiscDeleted = "X";    // miscellaneous income deleted

// sourceCode of payment records to "O" and "E" class suppliers.
inline constexpr std::int16_t kOfficeSourceCode = 100;

// Amounts within this distance of zero count as zero when a balance is tested or cleared.
inline constexpr double kZeroBalance = 0.005;
// A cheque is printed only for an amount above this.
inline constexpr double kSmallestCheque = 0.01;

// Ledger accounts of the payables postings.
inline constexpr std::int16_t kBankTrustHolding = 100;
inline constexpr std::int16_t kBankFodHolding = 101;
inline constexpr std::int16_t kBankGeneralHolding = 104;
inline constexpr std::int16_t kExchangeVariance = 110;
inline constexpr std::int16_t kPayablesUsd = 220;
inline constexpr std::int16_t kPayablesFod = 221;
inline constexpr std::int16_t kTaxCredits = 266;

// Airline and railway suppliers (class "A" or "R") are settled through ARC.
bool IsAirlineClass(std::string_view supplierClass);
// Office suppliers (class "O" or "E") are paid from the general bank account.
bool IsOfficeClass(std::string_view supplierClass);
// `foreignCurrency` "Y": the supplier is paid in the second currency (FOD).
bool IsForeignSupplier(const store::SupplierRecord& supplier);
// The cheque counter of the supplier's currency.
store::ChequeAccount ChequeAccountOf(const store::SupplierRecord& supplier);

// The supplier-cost account a class posts to: "A" 505, "B" 510, "C" 525, "R" 515, "H" 530,
// "I" 520, "M" 545, "T" 540; 0 for any other class.
std::int16_t DefaultExpenseAccount(std::string_view supplierClass);

// True when the date's DayNumber is after the settings' year-end date.
bool AfterYearEnd(const store::SettingsRecord& settings, std::string_view date);
// The same, counted only when a year-end date is set (above 10), as the supplier's
// nextYearPurchases is kept.
bool AfterSetYearEnd(const store::SettingsRecord& settings, std::string_view date);

// The date a posting uses: the text itself, or today when its value is 0 (blank).
std::string PostingDate(const store::DataStore& store, std::string_view date);

// A line's or a payment's amount held as a supplier total: 0 within kZeroBalance.
double ClearedBalance(double balance);

// The FOD rate check of every posting in FOD (ledger/posting.h).
using ledger::CheckFodRate;
using ledger::kFodRateMessage;

// The value of a cheque-number box: blank or a value not above 0 reads 0 (the counter of the
// supplier's currency is used); digits that do not fit the 16-bit cheque field give nothing:
// the box refuses them (beep) instead of wrapping them into another number.
std::optional<std::int16_t> ReadChequeNumber(std::string_view text);

// The number printed "as a number": one blank before and one after.
std::string PrintedNumber(std::int32_t number);

// Prints one cheque with `printCopy` and asks "Reprint?" (title "Attention!", Yes/No) until No.
// A copy that was not printed (printer failure, dialog cancelled) is reported first with
// kChequeNotPrintedMessage; the books are already posted, so Yes prints the same cheque again.
// Returns the status of the last copy.
inline constexpr const char* kChequeNotPrintedMessage =
    "Check Not Printed! The payment is posted; answer Yes to Reprint? to print the check again.";
store::ReportStatus PrintWithReprint(store::Messages& messages,
                                     const std::function<store::ReportStatus()>& printCopy);

// ---- Accounts Payable Transactions (screen ptr) ----

enum class ChequeOption { PrintCheck = 0, HoldCheck = 1, NoCheck = 2 };
inline constexpr std::array<const char*, 3> kChequeOptions{"Print Check", "Hold Check", "No Check"};

// The boxes of the screen as read at "&Post".
struct PayablesTransaction {
    std::string date;             // "Date"; blank means today
    std::int16_t supplierNo = 0;  // supplier box
    std::int16_t accountNo = 0;   // "Account", the expense account E
    ChequeOption option = ChequeOption::NoCheck;
    std::string chequeText;   // "Check#"
    double amount = 0;        // "Total Am't", tax included
    std::string reference;    // "Reference"
    double taxDebit = 0;      // "Comm Tax Debit"
    std::string description;  // "Description"
};

// The supplier of the screen: its cheque number and default account.
struct TransactionSupplier {
    store::SupplierRecord record;
    int recordNo = 0;
    bool foreign = false;
    std::int16_t chequeNo = 0;   // next cheque number of its currency, for "Check#"
    std::int16_t accountNo = 0;  // default expense account, 0 for none
};
std::optional<TransactionSupplier> TransactionSupplierOf(const store::DataStore& store,
                                                         std::int16_t supplierNo);

// Typing into "Total Am't": the supplier box must hold a supplier on file, else
// "Enter a Supplier!" (title "Attention") and false.
bool CheckTransactionSupplier(store::DataStore& store, std::int16_t supplierNo);

enum class TransactionFocus { Stay, Amount, Supplier, ChequeNumber };

struct TransactionResult {
    store::Status status;  // a file error; already shown to the user
    bool posted = false;   // the screen empties its boxes
    TransactionFocus focus = TransactionFocus::Stay;
    int recordNo = 0;                 // the line appended to pyd.dta
    std::int16_t chequeNo = 0;        // the line's cheque number
    bool printed = false;             // a cheque was printed (at least one copy)
    store::ReportStatus printStatus;  // of the last copy printed
};

// "&Post". In order:
// 1. ConfirmArchivePosting; Cancel ends.
// 2. Refusals: amount 0 (beep, focus Amount); supplier 0 (beep, focus Supplier); account 0
//    ("Select Account"); supplier not on file ("Supplier Record Not Found!"); a class "A" or "R"
//    supplier with a reference whose value is 0 ("Enter A Ticket Reference Number"); a
//    "Check#" that does not fit (beep, focus ChequeNumber); a foreign-currency supplier while
//    the FOD rate is not above 0 (kFodRateMessage). Titles "Attention".
// 3. Room for the line in pyd.dta and for every journal line is checked before anything is
//    written.
// 4. The line: status "N" for "No Check", else "Y" ("C" and "B" for an airline or railway
//    supplier); amount, baseCost and balance the amount; taxAmount the tax; invoiceNo 1;
//    chequeNo "Check#" or the counter of the supplier's currency; homeAmount amount x rate for
//    a foreign-currency supplier.
// 5. journalNumber advances; the line is appended; the supplier's purchases and balance grow
//    (nextYearPurchases after a set year end); the purchase lines are posted (entry code "Q",
//    reference the line's reference, the new journal number on the first line).
// 6. "Hold Check" ends here. "Print Check" closes the line as paid ("T", "C" for an airline or
//    railway supplier, "W" after the year end; paidMark and agentMark "X", balance 0).
//    "Print Check" and "No Check" pay the supplier (totalPaid, balance, nextYearPurchases),
//    advance journalNumber again and post the payment lines (bank credit, payables debit;
//    reference the cheque number).
// 7. "Print Check" with an amount above 0.01: the cheque counter becomes the number + 1 (100
//    above 32000), then the cheque is printed on `sink` (font7) with PrintWithReprint. The
//    books are complete before the printer is asked, so a failed print leaves nothing half
//    done and the cheque can be printed again.
TransactionResult PostPayablesTransaction(store::DataStore& store, const PayablesTransaction& form,
                                          store::ReportSink& sink);

// The cheque of the screen: the face for the supplier with the line's date, amount and the
// cheque number, and its stub with the single item line. Opens and ends the sink.
store::ReportStatus PrintDirectCheque(const store::DataStore& store,
                                      const store::SupplierRecord& supplier,
                                      const store::PayableRecord& line, std::int16_t chequeNo,
                                      store::ReportSink& sink);

// The stub's item line of a direct cheque: 6 spaces, entryDate, a space, reference, 2 spaces,
// the amount right-aligned in 9, the invoice number as a number, a space, the description.
std::string DirectChequeItemLine(const store::PayableRecord& line);

}  // namespace payables
