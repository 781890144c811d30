#pragma once

// Saving an invoice and posting it. A save stores the InvoiceRecord and posts it: one payables
// line and one journal entry per detail line, then the client's totals, a receipt for what was
// paid at once and a journal entry for the invoice as a whole. An edit posts only the
// differences from the invoice as stored.
//
// Nothing is written before every check has passed: each non-empty line's supplier is on file,
// the FOD rate is above 0 when the invoice needs a conversion, and every file the save appends
// to (inv.dta, pyd.dta, rcd.dta, acd.dta) has room.
//
// Every journal entry the save posts balances by itself. The payment a client made to a supplier
// by card leaves the receivable through the line's entry (a credit to 120 or 121 in the
// invoice's currency) and the invoice's entry debits the receivable with the same card total, so
// the receivable ends at total less paid, as the client owes it. The exchange variance of a line
// in the other currency than its invoice follows from that: for a FOD supplier on a home-currency
// invoice it is taken on the balance owed to the supplier, for a home-currency supplier on a FOD
// invoice it is the card part less that part in FOD.

#include <cstdint>
#include <string>

#include "invoicing/invoiceform.h"
#include "store/datastore.h"
#include "store/status.h"

namespace invoicing {

// Accounts the save posts to.
namespace accounts {
inline constexpr std::int16_t kBankHolding = 100;
inline constexpr std::int16_t kBankFodHolding = 101;
inline constexpr std::int16_t kBankDebitCredit = 107;
inline constexpr std::int16_t kExchangeVariance = 110;
inline constexpr std::int16_t kReceivableUsd = 120;
inline constexpr std::int16_t kReceivableFod = 121;
inline constexpr std::int16_t kPayableUsd = 220;
inline constexpr std::int16_t kPayableFod = 221;
inline constexpr std::int16_t kCommissionHoldingUsd = 240;
inline constexpr std::int16_t kCommissionHoldingFod = 241;
inline constexpr std::int16_t kTaxPayable = 265;
inline constexpr std::int16_t kServiceCharges = 450;
inline constexpr std::int16_t kTourRevenues = 460;
inline constexpr std::int16_t kClientDiscounts = 470;
inline constexpr std::int16_t kAgentCommissions = 670;
}  // namespace accounts

// The cost-of-sales account of a supplier class: "A" 505, "B" 510, "R" 515, "I" 520, "C" 525,
// "H" 530, "T" 540, any other 545.
std::int16_t CostAccountOf(std::string_view supplierClass);

struct SaveOutcome {
    bool saved = false;          // the invoice was written and posted
    std::int32_t invoiceNo = 0;  // its number
    double refundAmount = 0;     // an edit lowered the cash: the refund cheque screen opens
    store::Status status;        // a file error met while posting
};

// " &Save ": the whole command, from the archive question to the commit. Everything it writes
// is one commit (see store/commit.h): a failure leaves the books as they were, `saved` false and
// `status` naming the file and what failed, with the form still under way.
// `onScreen` is the detail line the screen shows as line `currentLine`; it is stored into pyx
// first (StoreDetailLine) while a new invoice or an edit is under way. Questions
// and refusals go to the user through the store's Messages. On success the form is left in the
// saved state (a second save beeps and does nothing) and pyx is deleted.
SaveOutcome SaveInvoice(store::DataStore& store, InvoiceForm& form, int currentLine,
                        const LineBoxes& onScreen);

}  // namespace invoicing
