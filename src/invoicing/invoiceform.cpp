#include "invoicing/invoiceform.h"

#include <cmath>

#include "invoicing/numbering.h"
#include "store/coding.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"

namespace invoicing {

namespace {

bool ClassIsTicketed(std::string_view supplierClass) {
    return supplierClass == "A" || supplierClass == "R";
}

std::string First(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, std::min(n, text.size())));
}

}  // namespace

bool LineValueRefused(double value) { return value < 0; }

bool BilledByPassenger(const store::ClientRecord& client) {
    return client.clientClass == "C" || client.clientClass == "S";
}

std::optional<ClientChoice> ChooseClient(const store::DataStore& store, InvoiceForm& form,
                                         std::int16_t clientNo) {
    ClientChoice choice;
    if (!store::FindClient(store, clientNo, &choice.client)) return std::nullopt;
    const store::ClientRecord& c = choice.client;
    form.clientNo = c.clientNo;
    if (c.agentNo != 0) choice.agentText = std::to_string(c.agentNo);
    if (c.clientClass == "S") {
        choice.agentRateText = store::Trim(store::FormatRate(c.regularRate, 5));
    }
    choice.openPassengerScreen = form.state == FormState::New && BilledByPassenger(c);
    return choice;
}

std::optional<std::string> ChooseAgent(store::DataStore& store, InvoiceForm& form, int agentNo) {
    store::ClientRecord own;
    const bool haveClient = store::FindClient(store, form.clientNo, &own);
    if (agentNo <= 0 || (haveClient && own.agentNo == agentNo)) return std::nullopt;
    const store::RecordFile& f = store.file(store::FileId::Clients);
    for (int i = 1; i <= f.count(); ++i) {
        store::ClientRecord c;
        if (f.readRecord(i, &c).ok() && c.agentNo == agentNo) {
            form.agentClientNo = c.clientNo;
            return store::Trim(store::FormatRate(c.regularRate, 5));
        }
    }
    store::Tell(store.messages(), "Agent Not Found!", "Attention", store::Icon::Warning);
    return std::nullopt;
}

std::int32_t FormInvoiceNumber(const InvoiceForm& form) {
    return form.state == FormState::Edit || form.invoice.invoiceNo != 0 ? form.invoice.invoiceNo
                                                                        : form.proposedNo;
}

void ClearInvoiceForm(store::DataStore& store, InvoiceForm& form) {
    (void)DeleteScratchFile(store);
    form = InvoiceForm{};
    form.acctDate = store::TodayText(store.clock());
}

bool BeginNewInvoice(store::DataStore& store, InvoiceForm& form) {
    if (store.settings.yearEndDate <= 0) {
        store::Tell(store.messages(), "Enter Program Default Settings Under Setup", "Attention!",
                    store::Icon::Warning);
        return false;
    }
    const std::int32_t proposed = ProposeInvoiceNumber(store);
    ClearInvoiceForm(store, form);
    if (proposed == 0) {
        store::Tell(store.messages(), "Every Invoice Number From 1000 To 9999 Is In Use",
                    "Attention!", store::Icon::Warning);
        return false;
    }
    const store::Status s = CreateScratchFile(store);
    if (!s) {
        store::Tell(store.messages(), s.message(), "Attention!", store::Icon::Warning);
        return false;
    }
    form.state = FormState::New;
    form.proposedNo = proposed;
    form.editLetter = "N";
    return true;
}

bool BeginEditInvoice(store::DataStore& store, InvoiceForm& form, std::int32_t invoiceNo,
                      int* linesInUse) {
    store::InvoiceRecord inv;
    int recordNo = 0;
    if (invoiceNo == 0 || !store::FindInvoice(store, invoiceNo, &inv, &recordNo)) {
        store::Tell(store.messages(), "Select An Invoice!", "Attention!", store::Icon::Warning);
        return false;
    }
    ClearInvoiceForm(store, form);
    store::Status s = CreateScratchFile(store);
    if (!s) {
        store::Tell(store.messages(), s.message(), "Attention!", store::Icon::Warning);
        return false;
    }
    form.state = FormState::Edit;
    form.invoice = inv;
    form.recordNo = recordNo;
    form.clientNo = inv.clientNo;
    form.agentText = inv.agentNo != 0 ? std::to_string(inv.agentNo) : std::string();
    form.invoiceDate = inv.invoiceDate;
    form.dueDate = inv.dueDate;
    form.departDate = inv.departDate;
    form.returnDate = inv.returnDate;
    form.passengers = inv.passengers;
    form.totalCash = inv.cashReceived != 0
                         ? store::Trim(store::FormatAmountSingle(inv.cashReceived, 11))
                         : std::string();
    form.totalService = inv.serviceFee != 0
                            ? store::Trim(store::FormatAmountSingle(inv.serviceFee, 11))
                            : std::string();
    form.travelFrom = inv.travelFrom;
    form.travelTo = inv.travelTo;
    form.editLetter = NextEditLetter(inv.editLetter);
    form.agentRateText = ValueOf(inv.agentRateText) != 0 ? store::Trim(inv.agentRateText) : "";
    form.foreign = inv.foreignCurrency == "Y";
    form.serviceIndex = inv.serviceFee > 0 ? inv.serviceIndex : 0;
    form.cardNumber1 = store::TrimRight(inv.cardNumber1);
    form.cardNumber2 = store::TrimRight(inv.cardNumber2);
    if (inv.paymentMethod == "D")
        form.payment = PaymentMethod::DebitCredit;
    else if (inv.paymentMethod == "Y")
        form.payment = PaymentMethod::Cheque;
    else if (inv.paymentMethod == "N")
        form.payment = PaymentMethod::Cash;
    else
        form.payment = PaymentMethod::CreditCard;
    form.acctDate = store::TodayText(store.clock());

    int last = 0;
    for (int k = 0; k < kDetailLines; ++k) {
        const store::InvoiceLine& line = inv.lines[k];
        store::PayableRecord p;
        p.entryDate = inv.accountingDate;
        p.reference = line.reference;
        p.description = First(store::Trim(inv.invoiceName), 22);
        p.supplierNo = line.supplierNo;
        store::SupplierRecord sup;
        if (line.supplierNo != 0 && store::FindSupplier(store, line.supplierNo, &sup)) {
            p.supplierName = sup.name;
            p.foreignCurrency = sup.foreignCurrency;
            p.supplierClass = sup.supplierClass;
        }
        p.paxCount = line.pax;
        p.baseCost = line.unitCost;
        p.tax1 = line.unitTax1;
        p.tax2 = line.unitTax2;
        p.commission = line.unitCommission;
        p.baseFare = line.unitFare;
        p.stdFare = line.unitStdFare;
        p.cardAmount = line.unitCard;
        p.commTaxFlag = line.commTaxFlag;
        p.conjunctionMark = line.conjMark;
        p.cardPaid = line.cardPaid;
        p.invoiceNo = inv.invoiceNo;
        p.clientNo = inv.clientNo;
        s = WriteScratchLine(store, k + 1, p);
        if (!s) {
            store::Tell(store.messages(), s.message(), "Attention!", store::Icon::Warning);
            return false;
        }
        form.commissionEntry[k] = CommissionEntry::StoredAmount;
        if (!store::IsEmptyLine(line)) last = k + 1;
    }
    if (linesInUse) *linesInUse = last;
    return true;
}

store::Status StoreDetailLine(store::DataStore& store, InvoiceForm& form, int lineNo,
                              const LineBoxes& boxes) {
    if (store::Trim(form.acctDate).empty() || ValueOf(form.acctDate) == 0) {
        form.acctDate = store::TodayText(store.clock());
    }
    store::PayableRecord p;
    p.cardPaid = form.payment == PaymentMethod::CreditCard ? "C" : "";
    p.clientNo = form.clientNo;
    p.invoiceNo = FormInvoiceNumber(form);
    p.reference = store::Trim(boxes.reference).empty() ? std::to_string(p.invoiceNo)
                                                       : store::Trim(boxes.reference);
    store::ClientRecord client;
    std::string description;
    if (form.clientNo != 0 && store::FindClient(store, form.clientNo, &client)) {
        description = store::Trim(client.name);
        if (BilledByPassenger(client) && form.state == FormState::New && form.passengerScreen) {
            description = store::Trim(form.passengerScreen->name);
        }
    }
    p.description = First(description, 22);
    p.entryDate = form.acctDate;
    p.paxCount = boxes.pax;
    p.baseCost = boxes.baseCost;
    p.tax1 = boxes.tax1;
    p.tax2 = static_cast<float>(boxes.tax2);
    p.commission = boxes.commission;
    p.baseFare = boxes.baseFare;
    p.stdFare = boxes.stdFare;
    p.cardAmount = static_cast<float>(boxes.card);
    p.commTaxFlag = boxes.commTaxFlag == "Y" ? "Y" : "N";
    p.conjunctionMark = boxes.conjunction ? "CONJ" : "";
    p.supplierNo = boxes.supplierNo;
    store::SupplierRecord sup;
    const bool found = boxes.supplierNo != 0 && store::FindSupplier(store, boxes.supplierNo, &sup);
    if (found) {
        p.supplierName = sup.name;
        p.foreignCurrency = sup.foreignCurrency;
        p.supplierClass = sup.supplierClass;
    }
    if (lineNo == 1) form.cardNumber1 = boxes.cardNumber;
    if (lineNo == 2) form.cardNumber2 = boxes.cardNumber;
    store::Status s = WriteScratchLine(store, lineNo, p);
    if (!s) return s;
    std::int64_t ticket = 0;
    if (found && ClassIsTicketed(sup.supplierClass) && TicketValue(boxes.reference, &ticket)) {
        s = store::StoreTicketNumber(store, ticket, boxes.conjunction);
    }
    return s;
}

LineBoxes BoxesOfLine(const InvoiceForm& form, int lineNo, const store::PayableRecord& r) {
    LineBoxes b;
    b.supplierNo = r.supplierNo;
    b.pax = r.paxCount;
    b.baseCost = r.baseCost;
    b.tax1 = r.tax1;
    b.tax2 = r.tax2;
    b.card = r.cardAmount;
    b.commission = r.commission;
    b.baseFare = r.baseFare;
    b.stdFare = r.stdFare;
    b.commTaxFlag = r.commTaxFlag == "Y" ? "Y" : "N";
    b.reference = store::Trim(r.reference);
    b.conjunction = store::Trim(r.conjunctionMark) == "CONJ";
    if (lineNo == 1) b.cardNumber = form.cardNumber1;
    if (lineNo == 2) b.cardNumber = form.cardNumber2;
    return b;
}

void CommissionTyped(InvoiceForm& form, int lineNo) {
    if (lineNo >= 1 && lineNo <= kDetailLines) {
        form.commissionEntry[lineNo - 1] = CommissionEntry::Typed;
    }
}

void ApplySupplierToLine(const store::DataStore& store, const store::SupplierRecord& supplier,
                         bool newInvoice, LineBoxes& boxes) {
    boxes.supplierNo = supplier.supplierNo;
    boxes.commTaxFlag = store::Trim(supplier.commissionTax) == "YES" ? "Y" : "N";
    if (!newInvoice) return;
    if (boxes.pax == 0) boxes.pax = 1;
    if (boxes.commission == 0) boxes.commission = supplier.commissionRate;
    if (ClassIsTicketed(supplier.supplierClass) && store::Trim(boxes.reference).empty()) {
        const std::int64_t next = store::NextTicketNumber(store);
        if (next > 0) boxes.reference = std::to_string(next);
    }
}

double UnitTotal(const LineBoxes& b) { return b.baseCost + b.tax1 + b.tax2; }

double RunningStep(const LineBoxes& b, double totalCash, double totalService) {
    return (b.tax1 + b.tax2 + b.baseCost - b.card) * b.pax - totalCash + totalService;
}

bool CurrencyChangeRefused(store::DataStore& store, const InvoiceForm& form, bool foreign) {
    if (form.state != FormState::Edit || form.invoice.invoiceTotal == 0) return false;
    if (foreign == (form.invoice.foreignCurrency == "Y")) return false;
    store::Tell(store.messages(), "Void Invoice Before Changing Currency\nThen Re-Enter Data ",
                "Attention!", store::Icon::Error);
    return true;
}

}  // namespace invoicing
