#include "invoicing/posting.h"

#include <cmath>
#include <optional>
#include <vector>

#include "invoicing/amounts.h"
#include "ledger/ledger.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/receiptrecord.h"

namespace invoicing {

namespace {

using ledger::PostingLine;
using ledger::Side;

constexpr const char* kNoName = "NO NAME ENTERED";

std::string First(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, std::min(n, text.size())));
}

bool NearZero(double v) { return std::fabs(v) < 0.005; }

// The lines of one journal entry as the save builds them: the entry code of each posting is the
// code in force when it is added, and the cheque number once the payment has set it.
struct EntryBuilder {
    std::string date, description, reference;
    std::string* code = nullptr;  // the save's entry code, shared by every entry
    std::int32_t chequeNo = 0;
    std::vector<PostingLine> lines;

    void add(std::int16_t account, double amount, Side side) {
        if (std::fabs(amount) <= ledger::kPostingThreshold) return;
        PostingLine l;
        l.accountNo = account;
        l.amount = std::fabs(amount);
        l.side = amount >= 0 ? side : ledger::Opposite(side);
        l.date = date;
        l.entryCode = *code;
        l.description = description;
        l.reference = reference;
        l.chequeNo = chequeNo;
        lines.push_back(l);
    }
};

struct LinePlan {
    store::PayableRecord payable;
    std::vector<PostingLine> entry;
};

struct ClientChange {
    double total = 0, paid = 0;
};

struct Plan {
    store::InvoiceRecord invoice;
    std::vector<LinePlan> lines;
    std::vector<PostingLine> invoiceEntry;
    ClientChange client;
    std::optional<store::ReceiptRecord> receipt;
    double refund = 0;
};

struct SaveContext {
    store::DataStore& store;
    InvoiceForm& form;
    store::ClientRecord client;
    bool isNew = false;
    std::string date;  // D, the accounting date of the whole posting
    std::int32_t dayNumber = 0;
    double ctr = 0, fr = 0;
};

void BillFromClient(store::InvoiceRecord& inv, const store::ClientRecord& c) {
    inv.invoiceName = store::Trim(c.name);
    inv.billStreet = c.street;
    inv.billStreet2 = c.street2;
    inv.billCity = First(c.city, 21);
    inv.billZip = c.zipCode;
}

void BillFromPassengerScreen(store::InvoiceRecord& inv, const std::optional<BilledParty>& boxes,
                             const store::ClientRecord& c) {
    const BilledParty b = boxes.value_or(BilledParty{});
    const bool corporate = c.clientClass == "C";
    auto pick = [&](const std::string& box, const std::string& fromClient) {
        return corporate && store::Trim(box).empty() ? fromClient : box;
    };
    inv.invoiceName = store::Trim(pick(b.name, c.name));
    inv.billStreet = pick(b.street, c.street);
    inv.billStreet2 = pick(b.street2, c.street2);
    inv.billCity = First(pick(b.city, c.city), 21);
    inv.billZip = pick(b.zip, c.zipCode);
    inv.billPhone = pick(b.phone, c.phone);
}

// Steps 7 to 16 of the save: the invoice record as it is to be posted.
store::InvoiceRecord CollectInvoice(SaveContext& cx, double* oldCash, double* refund) {
    InvoiceForm& form = cx.form;
    const store::ClientRecord& client = cx.client;
    store::InvoiceRecord inv = cx.isNew ? store::InvoiceRecord{} : form.invoice;
    if (cx.isNew) inv.invoiceNo = form.proposedNo;
    inv.saveKind = cx.isNew ? "N" : "E";
    inv.cardNumber1 = form.cardNumber1;
    inv.cardNumber2 = form.cardNumber2;
    inv.clientNo = client.clientNo;
    if (!BilledByPassenger(client)) inv.invoiceName = store::Trim(client.name);
    if (store::Trim(inv.invoiceName).empty()) inv.invoiceName = kNoName;
    inv.agentNo = static_cast<std::int16_t>(ValueOf(form.agentText));
    inv.billPhone = client.phone;
    inv.foreignCurrency = form.foreign ? "Y" : "N";
    inv.clientClass = client.clientClass;

    inv.invoiceDate = store::Trim(form.invoiceDate).empty() ? cx.date : form.invoiceDate;
    inv.dueDate = store::Trim(form.dueDate).empty() ? inv.invoiceDate : form.dueDate;
    inv.departDate = store::Trim(form.departDate).empty() ? inv.dueDate : form.departDate;
    inv.returnDate = form.returnDate;
    inv.accountingDate = cx.date;

    *oldCash = cx.isNew ? 0 : form.invoice.cashReceived;
    inv.cashReceived = static_cast<float>(ValueOf(form.totalCash));
    *refund = !cx.isNew && *oldCash > inv.cashReceived ? *oldCash - inv.cashReceived : 0;

    if (cx.isNew) {
        if (BilledByPassenger(client))
            BillFromPassengerScreen(inv, form.passengerScreen, client);
        else
            BillFromClient(inv, client);
    } else {
        inv.editLetter = form.editLetter;
        if (!BilledByPassenger(client)) BillFromClient(inv, client);
    }
    if (form.billedNameChange && form.passengerScreen) {
        BillFromPassengerScreen(inv, form.passengerScreen, client);
    }
    inv.agentRateText = form.agentRateText;
    if (store::Trim(inv.invoiceName).empty()) inv.invoiceName = kNoName;
    inv.passengers = form.passengers;
    inv.travelFrom = form.travelFrom;
    inv.travelTo = form.travelTo;
    inv.serviceIndex = form.serviceIndex;
    store::BlankInvoiceReservedMarks(inv);
    return inv;
}

std::string ReferenceOf(const store::InvoiceRecord& inv) { return std::to_string(inv.invoiceNo); }

// Who is paid the agent's share and at which rates.
struct AgentShare {
    bool hasAgent = false;           // "Agent" holds a number
    store::ClientRecord rateRecord;  // the agent's client record, else the invoice's client
    double typedRate = 0;            // "Agent Comm "
    bool rateTyped = false;          // it differs from the client's regular rate
    double totalsRate = 0;           // the rate of the invoice's own share; 0 without an agent

    // The rate of a line's share: the typed rate, else the record's rate for the supplier class.
    double lineRate(std::string_view supplierClass) const {
        double rate = supplierClass == "I" ? rateRecord.insuranceRate : rateRecord.regularRate;
        if (rateTyped) rate = typedRate;
        return rate;
    }
};

// What the detail lines add up to, for the invoice as a whole.
struct LineSums {
    double selling = 0, cost = 0, markupTax = 0;  // the lines' totals (TotalsOfLine)
    double commissionTax = 0, card = 0;           // the lines' commission tax and card payments
    // An edit made before the agent was paid: the change of commission on insurance lines and
    // on the others.
    double insuranceChange = 0, otherChange = 0;
};

// One line's amounts as it posts them: the line totals, less the stored line's on an edit, in
// the supplier's currency from the conversion on.
struct LineAmounts {
    double baseCost = 0, tax1 = 0, tax2 = 0, stdFare = 0, baseFare = 0, card = 0;
    double commission = 0, taxAmount = 0, amount = 0, balance = 0;
    double cardInInvoiceCurrency = 0;  // `card` before the conversion
    double homeAmount = 0;             // a FOD supplier's amount in home currency
    double agentCommission = 0, homeAgent = 0;
};

// What the invoice as a whole posts: its totals, less the stored invoice's on an edit.
struct InvoiceChange {
    double total = 0, paid = 0, cash = 0, tax = 0, feeWithoutTax = 0;
    double salesBase = 0, discountBase = 0;
    double receiptCard = 0;  // the lines' card payments less the stored invoice's
};

// The rate record of the agent's share.
AgentShare AgentShareOf(const SaveContext& cx, const store::InvoiceRecord& inv) {
    AgentShare a;
    a.hasAgent = ValueOf(cx.form.agentText) > 0;
    a.rateRecord = cx.client;
    if (a.hasAgent && cx.form.agentClientNo != 0) {
        store::ClientRecord agent;
        if (store::FindClient(cx.store, cx.form.agentClientNo, &agent)) a.rateRecord = agent;
    }
    a.typedRate = ValueOf(inv.agentRateText);
    a.rateTyped = std::fabs(a.typedRate - cx.client.regularRate) > 0.0005;
    a.totalsRate = a.hasAgent ? a.rateRecord.regularRate : 0;
    return a;
}

// Detail line `k` of pyx, stamped with the invoice it is posted for.
store::PayableRecord ScratchLineOf(const SaveContext& cx, const store::InvoiceRecord& inv, int k) {
    store::PayableRecord p;
    if (!ReadScratchLine(cx.store, k + 1, &p).ok()) p = store::PayableRecord{};
    p.departureDay = store::DateToDayNumber(inv.departDate);
    p.invoiceNo = inv.invoiceNo;
    p.description = First(store::Trim(inv.invoiceName), 22);
    p.clientNo = inv.clientNo;
    if (k == 0) p.entryDate = cx.date;
    return p;
}

// The invoice's line takes the pyx line's unit values; its other fields are kept.
void StoreUnitValues(const store::PayableRecord& p, CommissionEntry entry, store::InvoiceLine& L) {
    L.unitCost = static_cast<float>(p.baseCost);
    L.unitFare = static_cast<float>(p.baseFare);
    L.unitStdFare = static_cast<float>(p.stdFare);
    L.pax = p.paxCount;
    L.unitCommission = static_cast<float>(UnitCommissionAmount(p.commission, p.baseCost, entry));
    L.supplierNo = p.supplierNo;
    L.cardPaid = p.cardPaid;
    L.unitTax1 = static_cast<float>(p.tax1);
    L.unitTax2 = p.tax2;
    L.reference = p.reference;
    L.commTaxFlag = p.commTaxFlag;
    L.unitCard = p.cardAmount;
    L.conjMark = First(p.conjunctionMark, 4);
}

// Line totals, from the unit values as the invoice stores them; they are added to `sums`.
LineAmounts LineTotalsOf(const store::InvoiceLine& L, double ctr, LineSums& sums) {
    const LineTotals lt = TotalsOfLine(L, ctr);
    sums.selling += lt.selling;
    sums.cost += lt.cost;
    sums.markupTax += lt.markupTax;

    const double n = L.pax;
    LineAmounts a;
    a.baseCost = n * L.unitCost;
    a.tax1 = n * L.unitTax1;
    a.tax2 = n * L.unitTax2;
    a.stdFare = n * L.unitStdFare;
    a.baseFare = n * L.unitFare;
    a.card = lt.card;
    a.commission = lt.commission;
    a.taxAmount = lt.commissionTax;
    a.amount = a.baseCost + a.tax1 + a.tax2 - a.commission - a.taxAmount;
    a.balance = a.amount - a.card;
    sums.commissionTax += a.taxAmount;
    sums.card += a.card;
    return a;
}

// An edit posts differences: the stored line's amounts come off.
void TakeOffStoredLine(const OldLine& o, LineAmounts& a) {
    a.baseCost -= o.baseCost;
    a.baseFare -= o.baseFare;
    a.stdFare -= o.stdFare;
    a.commission -= o.commission;
    a.balance -= o.balance;
    a.amount -= o.amount;
    a.taxAmount -= o.commissionTax;
    a.card -= o.card;
    a.tax1 -= o.tax1;
    a.tax2 -= o.tax2;
}

// A line in the other currency than its invoice is converted at the FOD rate `fr`; a FOD
// supplier's line gets its amount in home currency. The results are rounded as posted.
void ConvertLine(bool supF, bool invF, double fr, LineAmounts& a) {
    a.cardInInvoiceCurrency = a.card;
    if (supF && invF) {
        a.homeAmount = a.amount * fr;
    } else if (supF && !invF) {
        a.homeAmount = a.amount;
        a.card /= fr;
        a.amount /= fr;
        a.balance /= fr;
        a.commission /= fr;
    } else if (!supF && invF) {
        a.card *= fr;
        a.amount *= fr;
        a.balance *= fr;
        a.commission *= fr;
    }
    a.balance = RoundSmall(a.balance);
    a.amount = RoundSmall(a.amount);
    a.commission = RoundSmall(a.commission);
    if (NearZero(a.taxAmount)) a.taxAmount = 0;
}

// The pyx record becomes the payables line, with the amounts it posts.
void StoreLineAmounts(const store::InvoiceRecord& inv, const LineAmounts& a,
                      store::PayableRecord& p) {
    if (store::Trim(p.reference).empty()) p.reference = ReferenceOf(inv);
    p.amount = a.amount;
    p.balance = a.balance;
    p.commission = a.commission;
    p.cardAmount = static_cast<float>(a.card);
    p.taxAmount = static_cast<float>(a.taxAmount);
    p.homeAmount = a.homeAmount;
    p.baseCost = a.baseCost;
    p.baseFare = a.baseFare;
    p.stdFare = a.stdFare;
    p.tax1 = a.tax1;
    p.tax2 = static_cast<float>(a.tax2);
    p.agentCommission = a.agentCommission;
}

// The line's journal entry: the balance owed to the supplier, the cost of sales, the client's
// card payment, the exchange variance and the agent's share.
std::vector<PostingLine> LineEntry(const store::PayableRecord& p, const store::InvoiceRecord& inv,
                                   const LineAmounts& a, double fr, const std::string& date,
                                   std::string& code) {
    const bool supF = p.foreignCurrency == "Y";
    const bool invF = inv.foreignCurrency == "Y";
    EntryBuilder e;
    e.date = date;
    e.description = store::Trim(p.supplierName);
    e.reference = store::Trim(p.reference);
    e.code = &code;
    e.add(supF ? accounts::kPayableFod : accounts::kPayableUsd, a.balance, Side::Credit);
    e.add(CostAccountOf(p.supplierClass), supF ? a.homeAmount : a.amount, Side::Debit);
    e.add(invF ? accounts::kReceivableFod : accounts::kReceivableUsd, a.cardInInvoiceCurrency,
          Side::Credit);
    if (supF) {
        code = "Q";
        e.add(accounts::kExchangeVariance,
              invF ? a.amount * fr - a.amount : a.balance * fr - a.balance, Side::Credit);
    }
    if (!supF && invF) {
        const double cardPart = a.amount - a.balance;
        e.add(accounts::kExchangeVariance, cardPart - cardPart / fr, Side::Credit);
    }
    e.description = store::Trim(inv.invoiceName);
    if (supF) {
        e.add(accounts::kCommissionHoldingFod, a.agentCommission, Side::Credit);
        e.add(accounts::kExchangeVariance, a.homeAgent - a.agentCommission, Side::Credit);
    } else {
        e.add(accounts::kCommissionHoldingUsd, a.homeAgent, Side::Credit);
    }
    e.add(accounts::kAgentCommissions, a.homeAgent, Side::Debit);
    return e.lines;
}

// Takes the supplier's currency, class and name onto a payables line; false when the supplier
// is not on file.
bool TakeSupplier(const store::DataStore& store, store::PayableRecord& p) {
    store::SupplierRecord sup;
    if (p.supplierNo == 0 || !store::FindSupplier(store, p.supplierNo, &sup)) return false;
    p.foreignCurrency = sup.foreignCurrency;
    p.supplierClass = sup.supplierClass;
    p.supplierName = sup.name;
    return true;
}

// The payables line and journal entry of amounts `a` (in the invoice's currency) on line `p`'s
// supplier, if they post anything. On an edit made before the agent was paid the commission
// counts as a change of the agent's share.
std::optional<LinePlan> LinePosting(const SaveContext& cx, const AgentShare& agent,
                                    const std::string& lineDate, const store::InvoiceRecord& inv,
                                    store::PayableRecord p, LineAmounts a, LineSums& sums,
                                    std::string& code) {
    p.agentMark = "N";
    if (!cx.isNew && cx.form.invoice.agentCommissionMark == "N") {
        (p.supplierClass == "I" ? sums.insuranceChange : sums.otherChange) += a.commission;
    }

    const bool supF = p.foreignCurrency == "Y";
    ConvertLine(supF, inv.foreignCurrency == "Y", cx.fr, a);

    const bool ticketed = p.supplierClass == "A" || p.supplierClass == "R";
    p.status = ticketed ? "B" : (a.balance != 0 ? "Y" : "N");

    if (agent.hasAgent) {
        a.agentCommission = a.commission * agent.lineRate(p.supplierClass);
        a.homeAgent = supF ? a.agentCommission * cx.fr : a.agentCommission;
    }

    if (a.amount == 0 && a.balance == 0 && a.commission == 0) return std::nullopt;

    StoreLineAmounts(inv, a, p);
    return LinePlan{p, LineEntry(p, inv, a, cx.fr, lineDate, code)};
}

// The stored line `old` taken back in full from its supplier: the payables line `p` of the
// edit, carrying the stored line's supplier and values.
store::PayableRecord StoredLineOnItsSupplier(const SaveContext& cx, store::PayableRecord p,
                                             const store::InvoiceLine& old) {
    p.supplierNo = old.supplierNo;
    TakeSupplier(cx.store, p);
    p.paxCount = old.pax;
    p.reference = old.reference;
    p.commTaxFlag = old.commTaxFlag;
    p.cardPaid = old.cardPaid;
    p.conjunctionMark = old.conjMark;
    return p;
}

// Detail line `k`: the invoice's line from pyx, and the payables lines and journal entries it
// posts. An edit posts the difference to the stored line; when the line's supplier changed, the
// stored line is taken back in full from the old supplier and the whole line posts to the new
// one, so neither supplier is left owed the other's amount. `code` is the save's entry code.
void PlanLine(const SaveContext& cx, const AgentShare& agent, const std::string& lineDate, int k,
              store::InvoiceRecord& inv, LineSums& sums, std::string& code,
              std::vector<LinePlan>& out) {
    store::PayableRecord p = ScratchLineOf(cx, inv, k);
    StoreUnitValues(p, cx.form.commissionEntry[k], inv.lines[k]);
    LineAmounts a = LineTotalsOf(inv.lines[k], cx.ctr, sums);
    TakeSupplier(cx.store, p);

    auto add = [&](std::optional<LinePlan> plan) {
        if (plan) out.push_back(std::move(*plan));
    };
    if (!cx.isNew) {
        const store::InvoiceLine& old = cx.form.invoice.lines[k];
        const OldLine stored = OldLineOf(old, cx.ctr);
        const bool supplierChanged = old.supplierNo != 0 && old.supplierNo != p.supplierNo &&
                                     !store::IsEmptyLine(inv.lines[k]);
        if (supplierChanged) {
            LineAmounts back;
            TakeOffStoredLine(stored, back);
            add(LinePosting(cx, agent, lineDate, inv, StoredLineOnItsSupplier(cx, p, old), back,
                            sums, code));
        } else {
            TakeOffStoredLine(stored, a);
        }
    }
    add(LinePosting(cx, agent, lineDate, inv, p, a, sums, code));
}

// The invoice as a whole: its totals, and what it posts.
InvoiceChange InvoiceTotals(const SaveContext& cx, const LineSums& sums, double oldCash,
                            store::InvoiceRecord& inv) {
    const double F = ValueOf(cx.form.totalService);
    const double feeTax = F - F / (1 + cx.ctr);
    const double Fn = F - feeTax;
    inv.serviceFee = static_cast<float>(F);
    inv.taxTotal = sums.commissionTax + sums.markupTax + feeTax;
    inv.invoiceTotal = sums.selling + F;
    InvoiceChange c;
    c.salesBase = sums.selling - inv.taxTotal + feeTax;
    c.discountBase = sums.cost - sums.selling + sums.markupTax;
    inv.amountPaid = inv.cashReceived + sums.card;
    inv.balanceOwing = inv.invoiceTotal - inv.amountPaid;
    const OldTotals old = cx.isNew ? OldTotals{} : OldTotalsOf(cx.form.invoice, cx.ctr);
    c.receiptCard = sums.card - old.cardTotal;

    c.total = inv.invoiceTotal;
    c.paid = inv.amountPaid;
    c.cash = inv.cashReceived;
    c.tax = inv.taxTotal;
    c.feeWithoutTax = Fn;
    if (!cx.isNew) {
        c.total -= old.total;
        c.paid -= old.paid;
        c.cash -= oldCash;
        c.tax -= old.tax;
        c.feeWithoutTax -= old.feeWithoutTax;
        c.salesBase -= old.salesBase;
        c.discountBase -= old.discountBase;
        if (NearZero(c.cash)) c.cash = 0;
        if (NearZero(c.total)) c.total = 0;
    }
    return c;
}

// The receipt for what the client paid with the invoice, when that changed.
std::optional<store::ReceiptRecord> ReceiptOf(const SaveContext& cx,
                                              const store::InvoiceRecord& inv,
                                              const InvoiceChange& c) {
    if (NearZero(c.paid)) return std::nullopt;
    const bool invF = inv.foreignCurrency == "Y";
    store::ReceiptRecord r;
    r.amount = c.paid;
    r.cashAmount = static_cast<float>(c.cash);
    r.cardAmount = static_cast<float>(c.receiptCard);
    r.homeAmount = invF ? c.paid * cx.fr : 0;
    r.foreignCurrency = inv.foreignCurrency;
    r.receiptDate = cx.date;
    r.clientNo = inv.clientNo;
    r.invoiceNo = inv.invoiceNo;
    r.clientClass = inv.clientClass;
    r.description = First(store::Trim(inv.invoiceName), 25);
    return r;
}

// The invoice's journal entry: the receivable, the payment into the bank, the exchange variance
// of a FOD invoice, revenue, tax, discounts, service charges and the agent's share at
// `agentRate`. The payment method sets the entry code.
std::vector<PostingLine> InvoiceEntry(const SaveContext& cx, const store::InvoiceRecord& inv,
                                      const InvoiceChange& c, double agentRate, std::string& code) {
    const InvoiceForm& form = cx.form;
    const bool invF = inv.foreignCurrency == "Y";
    const double fr = cx.fr;
    const double x = invF ? fr : 1;
    EntryBuilder e;
    e.date = cx.date;
    e.description = store::Trim(inv.invoiceName);
    e.reference = ReferenceOf(inv);
    e.code = &code;
    const std::int16_t receivable = invF ? accounts::kReceivableFod : accounts::kReceivableUsd;
    e.add(receivable, c.total - c.paid, Side::Debit);
    e.add(receivable, c.receiptCard, Side::Debit);
    std::int16_t bank = invF ? accounts::kBankFodHolding : accounts::kBankHolding;
    if (c.cash != 0) {
        switch (form.payment) {
            case PaymentMethod::Cheque:
                code = "Q";
                e.chequeNo = static_cast<std::int32_t>(ValueOf(form.chequeNoText));
                break;
            case PaymentMethod::Cash:
                code = "C";
                break;
            case PaymentMethod::DebitCredit:
                code = "D";
                if (!invF) bank = accounts::kBankDebitCredit;
                break;
            case PaymentMethod::CreditCard:
                break;
        }
    }
    e.add(bank, c.cash, Side::Debit);
    if (invF) e.add(accounts::kExchangeVariance, c.total * fr - c.total, Side::Debit);
    e.add(accounts::kTourRevenues, (c.salesBase + c.discountBase) * x, Side::Credit);
    e.add(accounts::kTaxPayable, c.tax * x, Side::Credit);
    e.add(accounts::kClientDiscounts, c.discountBase * x, Side::Debit);
    e.add(accounts::kServiceCharges, c.feeWithoutTax * x, Side::Credit);
    const double agentTotal = (c.feeWithoutTax - c.discountBase) * agentRate * x;
    e.add(invF ? accounts::kCommissionHoldingFod : accounts::kCommissionHoldingUsd, agentTotal,
          Side::Credit);
    e.add(accounts::kAgentCommissions, agentTotal, Side::Debit);
    return e.lines;
}

// Finishing: the paid mark, and the agent commission mark (with an edit's commission change
// when the agent was not paid yet).
void FinishInvoice(const SaveContext& cx, const LineSums& sums, store::InvoiceRecord& inv) {
    if (NearZero(inv.balanceOwing)) {
        inv.paidMark = "X";
        inv.balanceOwing = 0;
    } else {
        inv.paidMark = "";
    }
    const store::InvoiceRecord& old = cx.form.invoice;
    if (cx.isNew) {
        if (inv.agentNo != 0) inv.agentCommissionMark = "Y";
    } else if (old.agentCommissionMark == "N" &&
               (std::fabs(sums.insuranceChange) > ledger::kPostingThreshold ||
                std::fabs(sums.otherChange) > ledger::kPostingThreshold)) {
        inv.insuranceCommissionAdjust += static_cast<float>(sums.insuranceChange);
        inv.otherCommissionAdjust += static_cast<float>(sums.otherChange);
        inv.agentCommissionMark = "Z";
    }
}

// PostInvoice without writing anything: every record and journal line the save will write.
Plan PlanPosting(SaveContext& cx, store::InvoiceRecord inv, double oldCash) {
    const store::DataStore& store = cx.store;
    const std::int32_t yearEnd = store.settings.yearEndDate;
    const std::string lineDate =
        yearEnd > 10 && cx.dayNumber < yearEnd - 420 ? store::TodayText(store.clock()) : cx.date;
    const AgentShare agent = AgentShareOf(cx, inv);

    Plan plan;
    std::string code;  // the entry code: empty at the start of every save
    LineSums sums;
    for (int k = 0; k < kDetailLines; ++k) {
        PlanLine(cx, agent, lineDate, k, inv, sums, code, plan.lines);
    }

    const InvoiceChange change = InvoiceTotals(cx, sums, oldCash, inv);
    const double k = inv.foreignCurrency == "Y" ? cx.fr : 1;
    plan.client.total = change.total * k;
    plan.client.paid = change.paid * k;
    plan.receipt = ReceiptOf(cx, inv, change);
    if (inv.cashReceived != 0) {
        static constexpr const char* kMethodMarks[] = {"Y", "N", " ", "D"};
        inv.paymentMethod = kMethodMarks[static_cast<int>(cx.form.payment)];
    }
    plan.invoiceEntry = InvoiceEntry(cx, inv, change, agent.totalsRate, code);
    FinishInvoice(cx, sums, inv);
    plan.invoice = inv;
    return plan;
}

// The checks that must pass before anything is written.
bool CheckBeforeWriting(SaveContext& cx, const Plan& plan) {
    store::DataStore& store = cx.store;
    auto refuse = [&](const std::string& text) {
        store::Tell(store.messages(), text, "Attention", store::Icon::Warning);
        return false;
    };
    bool needsRate = cx.form.foreign;
    for (int k = 0; k < kDetailLines; ++k) {
        store::PayableRecord p;
        if (!ReadScratchLine(store, k + 1, &p).ok()) continue;
        if (p.baseCost == 0 && p.commission == 0 && p.baseFare == 0) continue;
        store::SupplierRecord sup;
        if (p.supplierNo == 0 || !store::FindSupplier(store, p.supplierNo, &sup)) {
            return refuse("Supplier Of Detail " + std::to_string(k + 1) +
                          " Not On File! Nothing Was Saved");
        }
        if (sup.foreignCurrency == "Y") needsRate = true;
    }
    // An edit posts differences: a line emptied on the screen still converts what it takes
    // back from its FOD supplier.
    for (const LinePlan& l : plan.lines) {
        if (l.payable.foreignCurrency == "Y") needsRate = true;
    }
    if (needsRate && !(cx.fr > 0)) {
        return refuse("FOD Rate Must Be Above 0! Enter It Under Setup. Nothing Was Saved");
    }
    struct Need {
        store::FileId id;
        int records;
    };
    const Need needs[] = {
        {store::FileId::Invoices, cx.isNew ? 1 : 0},
        {store::FileId::Payables, static_cast<int>(plan.lines.size())},
        {store::FileId::Receipts, plan.receipt ? 1 : 0},
    };
    for (const Need& n : needs) {
        const store::RecordFile& f = store.file(n.id);
        if (n.records > 0 && !f.hasRoom(n.records)) return refuse(store::NoRoomMessage(f.name()));
    }
    std::vector<PostingLine> all;
    for (const LinePlan& l : plan.lines) all.insert(all.end(), l.entry.begin(), l.entry.end());
    all.insert(all.end(), plan.invoiceEntry.begin(), plan.invoiceEntry.end());
    const store::Status room = ledger::CheckJournalRoom(store, all);
    if (!room) return refuse(room.message());
    return true;
}

store::Status PostEntryWithNumber(store::DataStore& store, std::vector<PostingLine> lines) {
    const std::int16_t journalNo = store::AdvanceJournalNumber(store);
    if (!lines.empty()) lines.front().journalNo = journalNo;
    return ledger::PostEntry(store, lines);
}

// Writes the plan into the open batch; the first failure is returned and the caller drops the
// batch.
store::Status Execute(SaveContext& cx, Plan& plan) {
    store::DataStore& store = cx.store;
    store::Status first;
    auto keep = [&](const store::Status& s) {
        if (!s && first.ok()) first = s;
    };
    const std::int32_t yearEnd = store.settings.yearEndDate;
    const bool nextYear = yearEnd > 10 && cx.dayNumber > yearEnd;

    for (LinePlan& l : plan.lines) {
        store::RecordFile& pyd = store.file(store::FileId::Payables);
        keep(pyd.appendRecord(l.payable));
        store.recount(store::FileId::Payables);
        store::SupplierRecord sup;
        int supRecord = 0;
        if (store::FindSupplier(store, l.payable.supplierNo, &sup, &supRecord)) {
            sup.totalPurchases += l.payable.amount;
            sup.totalPaid += l.payable.cardAmount;
            sup.balance = RoundSmall(sup.totalPurchases - sup.totalPaid);
            if (std::fabs(sup.balance) < 0.005) sup.balance = 0;
            if (nextYear) sup.nextYearPurchases += l.payable.amount;
            keep(store.file(store::FileId::Suppliers).writeRecord(supRecord, sup));
        }
        keep(PostEntryWithNumber(store, l.entry));
    }

    const std::int16_t journalNo = store::AdvanceJournalNumber(store);
    store::ClientRecord client;
    int clientRecord = 0;
    if (store::FindClient(store, cx.client.clientNo, &client, &clientRecord)) {
        client.purgeMark = "";
        client.totalPurchases += plan.client.total;
        client.totalPaid += plan.client.paid;
        client.balance += plan.client.total - plan.client.paid;
        if (std::fabs(client.balance) < 0.005) client.balance = 0;
        if (nextYear) client.nextYearPurchases += plan.client.total;
        keep(store.file(store::FileId::Clients).writeRecord(clientRecord, client));
    }
    if (plan.receipt) {
        keep(store.file(store::FileId::Receipts).appendRecord(*plan.receipt));
        store.recount(store::FileId::Receipts);
    }
    if (!plan.invoiceEntry.empty()) plan.invoiceEntry.front().journalNo = journalNo;
    keep(ledger::PostEntry(store, plan.invoiceEntry));

    const store::InvoiceRecord& inv = plan.invoice;
    if (cx.isNew) {
        keep(store::AddIndexedRecord(store, store::IndexKind::Invoices, inv, inv.invoiceNo,
                                     store::Trim(inv.invoiceName)));
    } else {
        keep(store::UpdateIndexedRecord(store, store::IndexKind::Invoices, cx.form.recordNo, inv,
                                        store::Trim(inv.invoiceName)));
    }
    store.recount(store::FileId::Invoices);
    return first;
}

}  // namespace

std::int16_t CostAccountOf(std::string_view supplierClass) {
    static constexpr struct {
        const char* cls;
        std::int16_t account;
    } kAccounts[] = {{"A", 505}, {"B", 510}, {"R", 515}, {"I", 520},
                     {"C", 525}, {"H", 530}, {"T", 540}};
    for (const auto& a : kAccounts) {
        if (supplierClass == a.cls) return a.account;
    }
    return 545;
}

SaveOutcome SaveInvoice(store::DataStore& store, InvoiceForm& form, int currentLine,
                        const LineBoxes& onScreen) {
    SaveOutcome out;
    store::Messages& m = store.messages();
    if (!ledger::ConfirmArchivePosting(store, ledger::ArchivePrompt::DataPath)) return out;

    const bool lineEmpty =
        onScreen.baseCost == 0 && onScreen.commission == 0 && onScreen.baseFare == 0;
    if (lineEmpty && ValueOf(form.totalCash) == 0 && ValueOf(form.totalService) == 0) {
        store::Tell(m, "No Values Entered", "Attention", store::Icon::Warning);
        return out;
    }
    if (ScratchFileExists(store)) {
        out.status = StoreDetailLine(store, form, currentLine, onScreen);
        if (!out.status) return out;
    }
    SaveContext cx{store, form, {}, false, {}, 0, 0, 0};
    if (form.clientNo == 0 || !store::FindClient(store, form.clientNo, &cx.client)) {
        store::Tell(m, "Enter Client", "Attention", store::Icon::Warning);
        return out;
    }
    const bool underWay = form.state == FormState::New || form.state == FormState::Edit;
    if (underWay && m.ask("Save Current Invoice?", "Attention!", store::Icon::Question,
                          store::Buttons::OkCancel) != store::Answer::Ok) {
        return out;
    }
    if (form.state == FormState::Saved) {
        m.beep();
        return out;
    }
    if (!underWay) return out;

    cx.isNew = form.state == FormState::New;
    cx.ctr = store.settings.commissionTaxRate;
    cx.fr = store.settings.fodRate;
    cx.date = ValueOf(form.acctDate) == 0 ? store::TodayText(store.clock()) : form.acctDate;
    cx.dayNumber = store::DateToDayNumber(cx.date);
    // The books are this copy's alone (their lock), so the invoice index in memory is never
    // behind its files and is not read again here.
    if (cx.isNew) store.recount(store::FileId::Invoices);

    double oldCash = 0, refund = 0;
    const store::InvoiceRecord inv = CollectInvoice(cx, &oldCash, &refund);
    Plan plan = PlanPosting(cx, inv, oldCash);
    if (!CheckBeforeWriting(cx, plan)) return out;

    // The number, the payables, receipts, client and supplier totals, the journal and the
    // invoice itself are one commit: all of it is on file, or none of it.
    store::Transaction tx(store);
    store::Status posted =
        cx.isNew ? store::StoreInvoiceNumber(store, plan.invoice.invoiceNo) : store::Status::Ok();
    if (posted) posted = Execute(cx, plan);
    if (posted) {
        posted = tx.commit();
    } else {
        tx.abandon();
    }
    if (!posted) {
        out.status = store::Status::Error(posted.message() + " The invoice was not saved.");
        return out;
    }

    out.saved = true;
    out.invoiceNo = plan.invoice.invoiceNo;
    out.refundAmount = refund;
    form.invoice = plan.invoice;
    form.state = FormState::Saved;
    form.cardNumber1.clear();
    form.cardNumber2.clear();
    form.totalCash.clear();
    form.passengerScreen.reset();
    form.billedNameChange = false;
    (void)DeleteScratchFile(store);
    return out;
}

}  // namespace invoicing
