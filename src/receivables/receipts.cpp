#include "receivables/receipts.h"

#include <cmath>
#include <limits>

#include "ledger/ledger.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/accountrecord.h"

namespace receivables {

using ledger::Side;
using store::Answer;
using store::Buttons;
using store::DataStore;
using store::FileId;
using store::Icon;
using store::Status;

namespace {

bool IsYes(std::string_view mark) { return mark == "Y"; }

bool IsBlankOrZero(std::string_view text) {
    return store::Trim(text).empty() || store::NumericValue(text) == 0;
}

std::int16_t ClientNumberOf(std::string_view text) {
    const double v = store::NumericValue(text);
    if (!(v >= 1 && v <= std::numeric_limits<std::int16_t>::max())) return 0;
    return static_cast<std::int16_t>(v);
}

ReceiptResult Failed(DataStore& store, Status s) {
    store::Tell(store.messages(), s.message(), "Attention", Icon::Warning);
    ReceiptResult r;
    r.status = std::move(s);
    return r;
}

}  // namespace

store::ReceiptRecord BuildReceipt(const DataStore& store, const ReceiptForm& form,
                                  const store::ClientRecord& client) {
    store::ReceiptRecord r;
    r.amount = form.amount;
    r.taxAmount = static_cast<float>(form.taxAmount);
    r.description = std::string(store::Trim(form.description)).substr(0, 25);
    r.foreignCurrency = form.foreign ? "Y" : "N";
    const std::string date(store::Trim(form.date));
    r.receiptDate = store::NumericValue(date) == 0 ? store::TodayText(store.clock()) : date;
    r.invoiceNo = form.invoiceNo < 1 ? kNoInvoice : form.invoiceNo;
    r.homeAmount = form.foreign ? form.amount * static_cast<double>(store.settings.fodRate) : 0;
    r.clientNo = client.clientNo;
    r.cashAmount = static_cast<float>(form.amount);
    r.chequeNo = form.chequeNo;
    r.clientClass = client.clientClass;
    return r;
}

std::optional<OwingInvoice> FindOwingInvoice(store::DataStore& store, std::string_view clientText,
                                             std::int32_t invoiceNo) {
    const std::int16_t clientNo = ClientNumberOf(clientText);
    store::InvoiceRecord invoice;
    if (clientNo == 0 || invoiceNo < kFirstInvoiceNo ||
        !store::FindInvoice(store, invoiceNo, &invoice) || invoice.clientNo != clientNo) {
        return std::nullopt;
    }
    return OwingInvoice{invoice.invoiceNo, invoice.balanceOwing, IsYes(invoice.foreignCurrency)};
}

bool ReceiptOverpays(const ReceiptForm& form, const OwingInvoice& invoice, double rate) {
    if (form.foreign != invoice.foreign && !(rate > 0)) return false;
    const double applied = AppliedAmount(form.amount, form.foreign, invoice.foreign, rate);
    return applied > invoice.balanceOwing + kZeroBalance;
}

double AppliedAmount(double amount, bool receiptForeign, bool invoiceForeign, double rate) {
    if (receiptForeign == invoiceForeign) return amount;
    return receiptForeign ? amount * rate : amount / rate;
}

void ApplyToInvoice(store::InvoiceRecord& invoice, double applied) {
    invoice.cashReceived = static_cast<float>(invoice.cashReceived + applied);
    invoice.amountPaid += applied;
    invoice.balanceOwing -= applied;
    if (std::fabs(invoice.balanceOwing) < kZeroBalance) {
        invoice.balanceOwing = 0;
        invoice.paidMark = "X";
    } else {
        invoice.paidMark = " ";
    }
}

void ApplyToClient(store::ClientRecord& client, double homeValue, std::string_view receiptDate,
                   std::int32_t yearEndDate) {
    client.totalPaid += homeValue;
    if (client.clientClass == "S" || client.clientClass == "M") {
        client.totalPurchases += homeValue;
    } else {
        client.balance -= homeValue;
    }
    if (std::fabs(client.balance) < kZeroBalance) client.balance = 0;
    if (yearEndDate > 10 && store::DateToDayNumber(receiptDate) > yearEndDate) {
        client.nextYearPurchases += homeValue;
    }
}

ledger::Entry BuildReceiptEntry(const store::ReceiptRecord& receipt, const ReceiptForm& form,
                                const store::InvoiceRecord* invoice, double r) {
    ledger::Entry e;
    e.date = receipt.receiptDate;
    e.entryCode = form.method == ReceiptMethod::Cash ? "C" : "Q";
    e.description = receipt.description;
    e.reference = std::to_string(receipt.invoiceNo);
    e.chequeNo = receipt.chequeNo;
    e.journalNo = 0;

    const double a = receipt.amount;
    const double t = form.taxAmount;
    const bool foreign = IsYes(receipt.foreignCurrency);
    const std::string classCode = receipt.clientClass.empty() ? " " : receipt.clientClass;

    const std::int16_t bank = foreign                           ? kFodHolding
                              : form.bank == ReceiptBank::Trust ? kTrustHolding
                                                                : kGeneralHolding;
    e.add(bank, a, Side::Debit);

    // Lines posted with the client's class letter as their entry code from the variance line on.
    bool classCoded = false;
    auto addVariance = [&](double amount, Side side, bool withClassCode) {
        if (e.add(kExchangeVariance, amount, side) && withClassCode) {
            e.lines.back().entryCode = classCode;
        }
        classCoded = withClassCode;
    };

    if (invoice != nullptr) {
        const bool invoiceForeign = IsYes(invoice->foreignCurrency);
        if (!foreign && !invoiceForeign) {
            e.add(kReceivableUsd, a - t, Side::Credit);
        } else if (foreign && invoiceForeign) {
            e.add(kReceivableFod, a - t, Side::Credit);
            addVariance(t * r - t, Side::Debit, true);
        } else if (!foreign && invoiceForeign) {
            e.add(kReceivableFod, (a - t) / r, Side::Credit);
            addVariance((a - t) - (a - t) / r, Side::Credit, false);
        } else {
            e.add(kReceivableUsd, (a - t) * r, Side::Credit);
            addVariance(a * r - a, Side::Debit, false);
        }
    } else if (!foreign) {
        e.add(form.accountNo, a - t, Side::Credit);
    } else if (form.accountNo != kReceivableFod && form.accountNo != kFodHolding) {
        e.add(form.accountNo, (a - t) * r, Side::Credit);
        addVariance(a * r - a, Side::Debit, true);
    } else {
        e.add(form.accountNo, a - t, Side::Credit);
        addVariance(t * r - t, Side::Debit, true);
    }

    if (e.add(kTaxPayable, foreign ? t * r : t, Side::Credit) && classCoded) {
        e.lines.back().entryCode = classCode;
    }
    return e;
}

ReceiptResult PostReceipt(DataStore& store, const ReceiptForm& form) {
    ReceiptResult result;
    store::Messages& messages = store.messages();

    if (!ledger::ConfirmArchivePosting(store)) return result;

    if (IsBlankOrZero(form.accountText)) {
        messages.beep();
        result.focus = ReceiptFocus::Account;
        return result;
    }

    ReceiptForm f = form;
    if (f.invoiceNo < 1) {
        const Answer a =
            messages.ask("Enter Invoice Number?", "Attention", Icon::Question, Buttons::YesNo);
        if (a == Answer::Yes) {
            result.focus = ReceiptFocus::InvoiceNo;
            return result;
        }
        f.invoiceNo = kNoInvoice;
    }

    store::ClientRecord client;
    int clientRecordNo = 0;
    const std::int16_t clientNo = ClientNumberOf(f.clientText);
    if (clientNo == 0 || !store::FindClient(store, clientNo, &client, &clientRecordNo)) {
        store::Tell(messages, "Client Record Not Found!", "Attention");
        return result;
    }

    if (f.accountNo == 0) {
        store::Tell(messages, "Select Account", "Attention");
        result.focus = ReceiptFocus::Account;
        return result;
    }

    store::InvoiceRecord invoice;
    int invoiceRecordNo = 0;
    const bool applied = f.invoiceNo >= kFirstInvoiceNo;
    if (applied && (!store::FindInvoice(store, f.invoiceNo, &invoice, &invoiceRecordNo) ||
                    invoice.clientNo != client.clientNo)) {
        store::Tell(messages, "Invoice Not Found!", "Attention!");
        return result;
    }

    const double rate = static_cast<double>(store.settings.fodRate);
    const bool converts = f.foreign || (applied && IsYes(invoice.foreignCurrency));
    if (converts && !(rate > 0)) {
        store::Tell(messages, kEnterRateMessage, "Attention", Icon::Warning);
        return result;
    }

    store::ReceiptRecord receipt = BuildReceipt(store, f, client);
    ledger::Entry entry = BuildReceiptEntry(receipt, f, applied ? &invoice : nullptr, rate);

    store::RecordFile& receipts = store.file(FileId::Receipts);
    if (!receipts.hasRoom(1)) {
        return Failed(store, Status::Error(store::NoRoomMessage(receipts.name())));
    }
    if (Status s = ledger::CheckJournalRoom(store, entry.lines); !s) return Failed(store, s);

    // The receipt, the client's totals, the invoice's payment and the journal entry are one
    // commit.
    store::Transaction tx(store);
    int receiptNo = 0;
    if (Status s = receipts.appendRecord(receipt, &receiptNo); !s) return Failed(store, s);
    store.setCount(FileId::Receipts, receiptNo);

    const double home = f.foreign ? receipt.homeAmount : receipt.amount;
    ApplyToClient(client, home, receipt.receiptDate, store.settings.yearEndDate);
    if (Status s = store.file(FileId::Clients).writeRecord(clientRecordNo, client); !s) {
        return Failed(store, s);
    }

    if (applied) {
        ApplyToInvoice(invoice, AppliedAmount(receipt.amount, f.foreign,
                                              IsYes(invoice.foreignCurrency), rate));
        if (Status s = store.file(FileId::Invoices).writeRecord(invoiceRecordNo, invoice); !s) {
            return Failed(store, s);
        }
    }

    const std::int16_t journalNo = store::AdvanceJournalNumber(store);
    if (!entry.lines.empty()) entry.lines.front().journalNo = journalNo;
    if (Status s = ledger::PostEntry(store, entry); !s) return Failed(store, s);
    if (Status s = tx.commit(); !s) return Failed(store, s);

    result.posted = true;
    result.receipt = receipt;
    result.journalNo = journalNo;
    return result;
}

ReceiptClientLookup ReadReceiptClientBox(DataStore& store, std::string_view typed) {
    ReceiptClientLookup r;
    const std::string text(store::Trim(typed));
    if (text.empty()) return r;
    if (store::IsNumberText(text)) {
        if (text.size() < 3) return r;
        const std::int16_t no = ClientNumberOf(text);
        if (no != 0 && store::FindClient(store, no, &r.record)) {
            r.kind = ReceiptClientLookup::Kind::Found;
            return r;
        }
        store::Tell(store.messages(), "Client Not Found", "Attention");
        r.kind = ReceiptClientLookup::Kind::NotFound;
        return r;
    }
    r.kind = ReceiptClientLookup::Kind::List;
    r.lines = store::ClientPickList(store, text);
    return r;
}

std::int16_t ClientLineNumber(std::string_view line) { return ClientNumberOf(line.substr(0, 4)); }

std::optional<std::int16_t> AccountForCurrency(std::string_view accountText, bool foreign) {
    const std::string text(store::Trim(accountText));
    if (!text.empty() && text != "120" && text != "121") return std::nullopt;
    return foreign ? kReceivableFod : kReceivableUsd;
}

TrimmedBox TrimInvoiceBox(std::string_view typed) {
    if (typed.size() <= 5) return {std::string(typed), false};
    return {std::string(typed.substr(typed.size() - 5)), true};
}

std::optional<std::int32_t> ReadChequeNumber(std::string_view typed) {
    const std::string text(store::Trim(typed));
    if (text.empty()) return 0;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t RefreshJournalNumber(DataStore& store) {
    (void)store.rereadSettings();
    return store::PeekJournalNumber(store);
}

ReceiptDefaults OpenReceiptDefaults(DataStore& store, std::int16_t mainClientNo,
                                    std::int32_t mainInvoiceNo) {
    ReceiptDefaults d;
    d.date = store::TodayText(store.clock());
    store::ClientRecord client;
    if (mainClientNo != 0 && store::FindClient(store, mainClientNo, &client)) {
        d.clientNo = mainClientNo;
    }
    store::InvoiceRecord invoice;
    if (mainInvoiceNo >= kFirstInvoiceNo && store::FindInvoice(store, mainInvoiceNo, &invoice)) {
        d.invoiceNo = mainInvoiceNo;
    }
    store::AccountRecord account;
    if (store::FindAccount(store, kReceivableUsd, &account)) {
        d.accountLine = ledger::AccountChooserLine(account);
    }
    return d;
}

}  // namespace receivables
