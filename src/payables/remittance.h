#pragma once

// The supplier remittance advice: sent to a supplier whom the client paid directly, it lists the
// invoice lines picked, what was sold, the commission due to the agency and the tax on it, and
// claims the total as "Amount due from you...". It only reads records.

#include <cstdint>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/records/settingsrecord.h"
#include "store/records/supplierrecord.h"
#include "store/reportsink.h"

namespace payables {

// One entry of the screen's supplier list: it stands for one detail line of the invoice.
struct RemittanceEntry {
    int line = 0;  // 0..5: the invoice detail line the entry was made from
    std::int16_t supplierNo = 0;
    std::string text;  // the number with a leading blank, two spaces, the name (32)
};

// One entry per detail line, in line order, whose supplierNo is above 0 and is on file.
std::vector<RemittanceEntry> RemittanceEntries(const store::DataStore& store,
                                               const store::InvoiceRecord& invoice);

// The supplier number of a list entry: the value of its first five characters.
std::int16_t EntrySupplierNo(const std::string& entryText);

// The figures of one detail line, n = pax: Base = unitCost x n, Taxes = (unitTax1 + unitTax2)
// x n, Comm = unitCommission x n, Tax = Comm x the commission tax rate when the line's
// commTaxFlag is "Y" (else 0), Net Due = Comm + Tax; `paidDirect` when unitCard is above 0.
struct RemittanceFigures {
    double base = 0;
    double taxes = 0;
    double comm = 0;
    double tax = 0;
    double netDue = 0;
    bool paidDirect = false;
};
RemittanceFigures LineFigures(const store::InvoiceLine& line, double commissionTaxRate);

// A text printed on the advice: blank when its trimmed form sorts before "1" (empty, or
// beginning with a blank, a punctuation mark or "0"); else the text as stored.
std::string AdviceText(const std::string& text);

struct RemittanceAdvice {
    const store::InvoiceRecord* invoice = nullptr;
    const store::SupplierRecord* supplier = nullptr;  // the addressee
    std::vector<int> lines;  // the detail lines (0..5) of the entries picked, in list order
    std::string consultant;  // "Consultant"
};

// Prints the advice: a page of `pageHeight` line positions (60; 42 on the 7-inch form), lines
// addressed from position 6 on; at position pageHeight - 1 a new page starts with an empty
// line and the advice goes on at position 1. A picked line prints when its supplierNo is above
// 0 and its unitStdFare above 0.01. The reference and passenger name stand in columns 4 to 35
// (a passenger name longer than 20 characters goes on with its rest on the line below, beside
// Taxes) and the "*" mark in column 36, so the four amounts from column 37 stand under their
// headings. Stored records are not changed. The caller holds the busy pointer.
store::ReportStatus PrintRemittanceAdvice(const store::SettingsRecord& settings,
                                          const RemittanceAdvice& advice, store::ReportSink& sink,
                                          int pageHeight = store::kPageHeight);

// The advice as an HTML page, for "&Email" on the Supplier Remittance screen: the same lines
// and figures as the printed advice, in the frame the documents share (store/htmlpage.h), every
// value escaped. "" without an invoice or supplier.
std::string RemittancePage(const store::SettingsRecord& settings, const RemittanceAdvice& advice);

// "Supplier Remittance: " and the invoice number.
std::string RemittanceMailSubject(std::int32_t invoiceNo);

}  // namespace payables
