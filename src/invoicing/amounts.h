#pragma once

// The arithmetic of an invoice's detail lines, as pure functions: what a typed unit commission
// stands for, and the selling, cost and markup-tax totals of a line. Posting and the screen's
// checks both use these, so a figure is computed one way only.

#include <cstdint>
#include <string_view>

#include "store/records/invoicerecord.h"

namespace invoicing {

// What the "Unit C&ommission" value means. A typed value of 1 or more is an amount per unit, a
// value from 0.01 up to below 1 is a rate of the unit base cost, and a value within 0.01 of 0 is
// no commission. A value loaded from a stored invoice is always an amount (the stored field
// holds amounts), however small, until the user types into the box again.
enum class CommissionEntry { Typed, StoredAmount };

// The commission per unit, as an amount. A negative typed value is refused at entry; given here
// it counts as no commission.
double UnitCommissionAmount(double commission, double unitBaseCost, CommissionEntry entry);

// The screen's check of a typed commission: true (a beep, no message) when the commission per
// unit is at least half of the unit base cost.
bool CommissionAtLeastHalf(double commission, double unitBaseCost);

// Selling total, cost total and markup tax of one invoice line (`ctr` the commission tax rate).
struct LineTotals {
    double selling = 0;        // (unitFare + unitTax1 + unitTax2) x pax
    double cost = 0;           // (unitCost + unitTax1 + unitTax2) x pax
    double markupTax = 0;      // (selling - cost) x ctr when commTaxFlag is "Y"
    double commission = 0;     // unitCommission x pax
    double commissionTax = 0;  // commission x ctr when commTaxFlag is "Y"
    double card = 0;           // unitCard x pax
};
LineTotals TotalsOfLine(const store::InvoiceLine& line, double ctr);

// The figures of a stored invoice that an edit posts its differences against.
struct OldLine {
    double commission = 0, commissionTax = 0, amount = 0, balance = 0, card = 0;
    double baseCost = 0, baseFare = 0, stdFare = 0, tax1 = 0, tax2 = 0, markupTax = 0;
};
OldLine OldLineOf(const store::InvoiceLine& line, double ctr);

struct OldTotals {
    double total = 0, paid = 0, tax = 0, feeWithoutTax = 0, salesBase = 0, discountBase = 0;
    double cardTotal = 0, cash = 0;
};
OldTotals OldTotalsOf(const store::InvoiceRecord& invoice, double ctr);

// The leading number of a text the way boxes are read (see store::NumericValue).
double ValueOf(std::string_view text);

// Every digit and every "." of a service description, in order, read as a number ("VISA FEE
// 25.00" gives 25). 0 when there are none.
double FeeFromDescription(std::string_view description);

// True when a ten-digit (or shorter) ticket text is a number, with its value.
bool TicketValue(std::string_view reference, std::int64_t* value);

// Amounts within [-0.005, 0.005) count as 0 on payables lines.
double RoundSmall(double value);

}  // namespace invoicing
