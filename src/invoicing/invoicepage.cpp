#include "invoicing/invoicepage.h"

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/htmlpage.h"
#include "store/lookup.h"
#include "store/records/supplierrecord.h"

namespace invoicing {

namespace {

using store::html::Escape;

std::string Nbsp(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "&nbsp;";
    return out;
}

std::string Amount(double value) { return store::Trim(store::FormatAmount(value, 10)); }

std::string Cell(const std::string& text, bool right, bool bold = false) {
    return std::string("<td") + (right ? " align=\"right\"" : "") + ">" + store::html::kCellFont +
           (bold ? "<b>" + text + "</b>" : text) + "</font></td>";
}

// A row of the detail table: a label across the first columns and an amount under TOTAL.
std::string TotalRow(const std::string& label, double value, bool bold = false) {
    return "<tr>" + Cell(label, false, bold) + "<td></td><td></td><td></td><td></td>" +
           Cell(Amount(value), true, bold) + "</tr>";
}

}  // namespace

std::string InvoiceMailSubject(std::int32_t invoiceNo) {
    return "Invoice Number: " + std::to_string(invoiceNo);
}

std::string InvoicePage(store::DataStore& store, const InvoicePrintRequest& request) {
    store::InvoiceRecord inv;
    if (!store::FindInvoice(store, request.invoiceNo, &inv)) return {};
    const store::SettingsRecord& set = store.settings;
    const InvoiceFigures f = FiguresOf(inv);
    const std::string letter = inv.editLetter >= "A" ? store::Trim(inv.editLetter) : "";

    std::string p = store::html::PageStart("Invoice");
    p += store::html::HeadingFont() + Escape(store::Trim(set.agencyName)) + Nbsp(6) +
         "INVOICE: " + std::to_string(inv.invoiceNo) + Escape(letter) + store::html::kHeadingEnd;
    p += "<b>" + Escape(store::Trim(inv.invoiceName)) + Nbsp(8) +
         "INVOICE DATE: " + Escape(store::ShortDate(inv.invoiceDate)) + "</b>";

    p += store::html::Table();
    for (std::size_t pair = 0; pair < 4; ++pair) {
        const std::string first = store::Trim(inv.passengers[2 * pair]);
        if (store::html::Blank(first)) continue;
        p += store::html::Row("FOR: ", first + "  " + store::Trim(inv.passengers[2 * pair + 1]));
    }
    p += "</table><p>";

    p += store::html::Table("60%");
    p += store::html::Row("TRAVEL FROM:  ", store::Trim(inv.travelFrom),
                          "TO: ", store::Trim(inv.travelTo));
    p += store::html::Row("TRAVEL DATES: ", store::ShortDate(inv.departDate),
                          "TO: ", store::ShortDate(inv.returnDate));
    p += "</table><p>";

    p += store::html::Table();
    p += "<tr>" + Cell("SUPPLIER", false, true) + Cell("TICKET/REF", false, true) +
         Cell("NUM", true, true) + Cell("FARE", true, true) + Cell("TAX", true, true) +
         Cell("TOTAL", true, true) + "</tr>";
    for (const store::InvoiceLine& l : inv.lines) {
        store::SupplierRecord sup;
        if (l.supplierNo <= 0 || !(l.unitStdFare > 0.01f) ||
            !store::FindSupplier(store, l.supplierNo, &sup)) {
            continue;
        }
        const double tax = static_cast<double>(l.unitTax1) + l.unitTax2;
        const double total = (static_cast<double>(l.unitStdFare) + tax) * l.pax;
        p += "<tr>" + Cell(Escape(store::Trim(store::FixedWidth(sup.name, 28))), false) +
             Cell(Escape(store::Trim(l.reference)), false) + Cell(std::to_string(l.pax), true) +
             Cell(Amount(l.unitStdFare), true) + Cell(Amount(tax), true) +
             Cell(Amount(total), true) + "</tr>";
    }
    if (inv.serviceFee != 0) p += TotalRow(Escape(ServiceLineText(store, inv)), inv.serviceFee);
    p += TotalRow("TOTAL", f.total, true);
    if (f.taxIncluded > 1) p += TotalRow("INCLUDES TAX OF:", f.taxIncluded);
    if (f.discount > 1) {
        p += TotalRow("DISCOUNT", f.discount);
        p += TotalRow("TOTAL COST", f.totalCost);
    }
    p += TotalRow("LESS PAYMENTS RECEIVED", inv.amountPaid);
    if (inv.cashReceived > 0) {
        const char* label = inv.paymentMethod == "Y"   ? "PAID BY CHEQUE"
                            : inv.paymentMethod == "N" ? "PAID BY CASH"
                            : inv.paymentMethod == "D" ? "PAID BY DEBIT/CREDIT"
                                                       : "";
        if (*label) p += TotalRow(label, inv.cashReceived);
    }
    if (f.cardTotal > 0) p += TotalRow("PAID BY CREDIT CARD", f.cardTotal);
    p += TotalRow("BALANCE OWING", inv.balanceOwing, true);
    p += "</table>";

    for (const std::string& comment : request.comments) {
        const std::string text = store::Trim(comment);
        if (!text.empty()) p += "<br>" + store::html::EscapeLines(text);
    }
    if (inv.balanceOwing > 0.005 && inv.dueDate != inv.invoiceDate) {
        p += "<p><b>BALANCE DUE ON DATE: " + Escape(store::ShortDate(inv.dueDate)) + "</b>";
    }
    p += "<p>";
    const std::string consultant = store::Trim(request.consultant);
    if (!consultant.empty()) p += "<b>CONSULTANT: " + Escape(consultant) + "</b><br>";
    p += "<b>" + Escape(store::Trim(set.agencyName)) + "</b><br>";
    p += "<b>TEL: " + Escape(store::Trim(set.agencyPhone)) +
         " Fax: " + Escape(store::Trim(set.agencyFax)) + "</b>";
    p += store::html::kPageEnd;
    return p;
}

}  // namespace invoicing
