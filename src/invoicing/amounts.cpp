#include "invoicing/amounts.h"

#include <cmath>
#include <string>

#include "ledger/ledger.h"
#include "store/coding.h"
#include "store/formats.h"

namespace invoicing {

double UnitCommissionAmount(double commission, double unitBaseCost, CommissionEntry entry) {
    if (entry == CommissionEntry::StoredAmount) return commission;
    if (commission >= 1.0) return commission;
    if (commission >= 0.01) return commission * unitBaseCost;
    return 0;
}

bool CommissionAtLeastHalf(double commission, double unitBaseCost) {
    const double perUnit = UnitCommissionAmount(commission, unitBaseCost, CommissionEntry::Typed);
    return perUnit > 0 && perUnit >= unitBaseCost / 2;
}

LineTotals TotalsOfLine(const store::InvoiceLine& line, double ctr) {
    const double n = line.pax;
    LineTotals t;
    t.selling = (double(line.unitFare) + line.unitTax1 + line.unitTax2) * n;
    t.cost = (double(line.unitCost) + line.unitTax1 + line.unitTax2) * n;
    const bool taxed = line.commTaxFlag == "Y";
    t.markupTax = taxed ? (t.selling - t.cost) * ctr : 0;
    t.commission = n * line.unitCommission;
    t.commissionTax = taxed ? t.commission * ctr : 0;
    t.card = n * line.unitCard;
    return t;
}

OldLine OldLineOf(const store::InvoiceLine& line, double ctr) {
    const double n = line.pax;
    const LineTotals t = TotalsOfLine(line, ctr);
    OldLine o;
    o.commission = t.commission;
    o.commissionTax = t.commissionTax;
    o.amount = t.cost - o.commission - o.commissionTax;
    o.balance = o.amount - t.card;
    o.card = o.amount - o.balance;
    o.baseCost = n * line.unitCost;
    o.baseFare = n * line.unitFare;
    o.stdFare = n * line.unitStdFare;
    o.tax1 = n * line.unitTax1;
    o.tax2 = n * line.unitTax2;
    o.markupTax = line.commTaxFlag == "Y" ? (n * line.unitFare - n * line.unitCost) * ctr : 0;
    return o;
}

OldTotals OldTotalsOf(const store::InvoiceRecord& invoice, double ctr) {
    OldTotals o;
    o.total = invoice.invoiceTotal;
    o.paid = invoice.amountPaid;
    o.tax = invoice.taxTotal;
    o.cash = invoice.cashReceived;
    o.feeWithoutTax = invoice.serviceFee / (1 + ctr);
    o.salesBase = o.total - o.tax - o.feeWithoutTax;
    for (const store::InvoiceLine& line : invoice.lines) {
        const double n = line.pax;
        o.discountBase +=
            n * (double(line.unitCost) - line.unitFare) + OldLineOf(line, ctr).markupTax;
        o.cardTotal += n * line.unitCard;
    }
    return o;
}

double ValueOf(std::string_view text) { return store::NumericValue(text); }

double FeeFromDescription(std::string_view description) {
    std::string digits;
    for (char c : description) {
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    }
    return ValueOf(digits);
}

bool TicketValue(std::string_view reference, std::int64_t* value) {
    const std::string t = store::Trim(reference);
    if (t.empty() || t.size() > 18) return false;
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

double RoundSmall(double value) { return (value >= -0.005 && value < 0.005) ? 0 : value; }

}  // namespace invoicing
