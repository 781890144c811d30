#pragma once

// The receipt the receivables tests post: a USD cheque of 110.00 with 10.00 tax against invoice
// 1001 of client 100.

#include "receivables/receipts.h"

namespace receivables::testing {

inline ReceiptForm ChequeAgainstInvoice1001() {
    ReceiptForm f;
    f.date = "10-01-26";
    f.clientText = "100";
    f.accountText = "120";
    f.accountNo = 120;
    f.amount = 110;
    f.taxAmount = 10;
    f.invoiceNo = 1001;
    f.chequeNo = 555;
    f.description = "  CHEQUE RECEIVED ";
    return f;
}

}  // namespace receivables::testing
