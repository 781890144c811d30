#include "payables/payablelines.h"

#include <cmath>
#include <vector>

#include "ledger/ledger.h"
#include "payables/chequeface.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"

namespace payables {

bool IsAirlineClass(std::string_view supplierClass) {
    const std::string c = store::Trim(supplierClass);
    return c == "A" || c == "R";
}

bool IsOfficeClass(std::string_view supplierClass) {
    const std::string c = store::Trim(supplierClass);
    return c == "O" || c == "E";
}

bool IsForeignSupplier(const store::SupplierRecord& supplier) {
    return store::Trim(supplier.foreignCurrency) == "Y";
}

store::ChequeAccount ChequeAccountOf(const store::SupplierRecord& supplier) {
    return IsForeignSupplier(supplier) ? store::ChequeAccount::Fod : store::ChequeAccount::Usd;
}

std::int16_t DefaultExpenseAccount(std::string_view supplierClass) {
    static constexpr struct {
        char letter;
        std::int16_t account;
    } kAccounts[] = {{'A', 505}, {'B', 510}, {'C', 525}, {'R', 515},
                     {'H', 530}, {'I', 520}, {'M', 545}, {'T', 540}};
    const std::string c = store::Trim(supplierClass);
    if (c.size() != 1) return 0;
    for (const auto& a : kAccounts) {
        if (a.letter == c[0]) return a.account;
    }
    return 0;
}

bool AfterYearEnd(const store::SettingsRecord& settings, std::string_view date) {
    return store::DateToDayNumber(date) > settings.yearEndDate;
}

bool AfterSetYearEnd(const store::SettingsRecord& settings, std::string_view date) {
    return settings.yearEndDate > 10 && AfterYearEnd(settings, date);
}

std::string PostingDate(const store::DataStore& store, std::string_view date) {
    if (store::NumericValue(date) == 0) return store::TodayText(store.clock());
    return std::string(date);
}

double ClearedBalance(double balance) { return std::fabs(balance) < kZeroBalance ? 0.0 : balance; }

std::optional<std::int16_t> ReadChequeNumber(std::string_view text) {
    const std::string t = store::Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    std::int64_t value = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        value = value * 10 + (t[i] - '0');
        if (value > 32767) return std::nullopt;
    }
    if (negative || value <= 0) return std::int16_t{0};
    return static_cast<std::int16_t>(value);
}

std::string PrintedNumber(std::int32_t number) {
    return (number < 0 ? "" : " ") + std::to_string(number) + " ";
}

store::ReportStatus PrintWithReprint(store::Messages& messages,
                                     const std::function<store::ReportStatus()>& printCopy) {
    store::ReportStatus last;
    for (;;) {
        last = printCopy();
        if (!last.ok()) {
            std::string text = kChequeNotPrintedMessage;
            if (!last.message().empty()) text += "\n" + last.message();
            store::Tell(messages, text, "Attention", store::Icon::Warning);
        }
        if (messages.ask("Reprint?", "Attention!", store::Icon::Question, store::Buttons::YesNo) !=
            store::Answer::Yes) {
            return last;
        }
    }
}

std::optional<TransactionSupplier> TransactionSupplierOf(const store::DataStore& store,
                                                         std::int16_t supplierNo) {
    TransactionSupplier s;
    if (supplierNo == 0 || !store::FindSupplier(store, supplierNo, &s.record, &s.recordNo)) {
        return std::nullopt;
    }
    s.foreign = IsForeignSupplier(s.record);
    s.chequeNo = store::NextChequeNumber(store, ChequeAccountOf(s.record));
    s.accountNo = DefaultExpenseAccount(s.record.supplierClass);
    return s;
}

bool CheckTransactionSupplier(store::DataStore& store, std::int16_t supplierNo) {
    store::SupplierRecord r;
    if (supplierNo != 0 && store::FindSupplier(store, supplierNo, &r)) return true;
    store::Tell(store.messages(), "Enter a Supplier!", "Attention", store::Icon::Warning);
    return false;
}

namespace {

std::string SupplierName(const store::SupplierRecord& s) { return store::TrimRight(s.name); }

// Lines 1-4: the purchase.
ledger::Entry PurchaseEntry(const store::PayableRecord& line, const store::SupplierRecord& supplier,
                            std::int16_t expenseAccount, double taxDebit, double rate,
                            const std::string& date, std::int16_t journalNo) {
    ledger::Entry e;
    e.date = date;
    e.entryCode = "Q";
    e.description = SupplierName(supplier);
    e.reference = store::TrimRight(line.reference);
    e.chequeNo = line.chequeNo;
    e.journalNo = journalNo;
    const double a = line.amount;
    const bool foreign = IsForeignSupplier(supplier);
    e.add(foreign ? kPayablesFod : kPayablesUsd, a, ledger::Side::Credit);
    const bool bankOrPayables = expenseAccount == kBankFodHolding || expenseAccount == kPayablesFod;
    if (foreign) {
        const double variance = bankOrPayables ? taxDebit * rate : line.homeAmount - a;
        e.add(kExchangeVariance, variance, ledger::Side::Credit);
    }
    double expense = a - taxDebit;
    if (foreign) expense = bankOrPayables ? a : line.homeAmount - taxDebit * rate;
    e.add(expenseAccount, expense, ledger::Side::Debit);
    if (taxDebit != 0)
        e.add(kTaxCredits, foreign ? taxDebit * rate : taxDebit, ledger::Side::Debit);
    return e;
}

// Lines 5-6: the payment of a "Print Check" or "No Check" line.
ledger::Entry PaymentEntry(const store::PayableRecord& line, const store::SupplierRecord& supplier,
                           const std::string& date, std::int16_t journalNo) {
    ledger::Entry e;
    e.date = date;
    e.entryCode = "Q";
    e.description = SupplierName(supplier);
    e.reference = std::to_string(line.chequeNo);
    e.chequeNo = line.chequeNo;
    e.journalNo = journalNo;
    const bool foreign = IsForeignSupplier(supplier);
    std::int16_t bank = kBankTrustHolding;
    if (foreign) {
        bank = kBankFodHolding;
    } else if (IsOfficeClass(supplier.supplierClass)) {
        bank = kBankGeneralHolding;
    }
    e.add(bank, line.amount, ledger::Side::Credit);
    e.add(foreign ? kPayablesFod : kPayablesUsd, line.amount, ledger::Side::Debit);
    return e;
}

void ShowError(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

}  // namespace

namespace {

// What the checks of a transaction found: the supplier and the line to write.
struct CheckedTransaction {
    store::SupplierRecord supplier;
    int supplierRecordNo = 0;
    bool airline = false;
    double rate = 0;
    store::PayableRecord line;
    bool pays = false;  // "Print Check" or "No Check": the line is paid at once
    bool printCheck = false;
};

// The box checks, in the order the screen takes them; false after a refusal (told or beeped).
bool CheckTransactionForm(store::DataStore& store, const PayablesTransaction& form,
                          TransactionResult& result, CheckedTransaction& t) {
    store::Messages& messages = store.messages();
    if (!ledger::ConfirmArchivePosting(store)) return false;
    if (form.amount == 0) {
        messages.beep();
        result.focus = TransactionFocus::Amount;
        return false;
    }
    if (form.supplierNo == 0) {
        messages.beep();
        result.focus = TransactionFocus::Supplier;
        return false;
    }
    if (form.accountNo == 0) {
        store::Tell(messages, "Select Account", "Attention", store::Icon::Warning);
        return false;
    }
    if (!store::FindSupplier(store, form.supplierNo, &t.supplier, &t.supplierRecordNo)) {
        store::Tell(messages, "Supplier Record Not Found!", "Attention", store::Icon::Warning);
        return false;
    }
    t.airline = IsAirlineClass(t.supplier.supplierClass);
    if (t.airline && store::NumericValue(form.reference) == 0) {
        store::Tell(messages, "Enter A Ticket Reference Number", "Attention", store::Icon::Warning);
        return false;
    }
    const std::optional<std::int16_t> typedCheque = ReadChequeNumber(form.chequeText);
    if (!typedCheque) {
        messages.beep();
        result.focus = TransactionFocus::ChequeNumber;
        return false;
    }
    const bool foreign = IsForeignSupplier(t.supplier);
    if (foreign && !CheckFodRate(store)) return false;
    t.rate = foreign ? static_cast<double>(store.settings.fodRate) : 0.0;

    // The line, cleared first.
    store::PayableRecord& line = t.line;
    const bool noCheck = form.option == ChequeOption::NoCheck;
    line.status = noCheck ? (t.airline ? kStatusAirlineClosed : kStatusClosed)
                          : (t.airline ? kStatusAirlineOpen : kStatusOpen);
    line.description = form.description;
    line.reference = form.reference;
    line.chequeNo = *typedCheque > 0 ? *typedCheque
                                     : store::NextChequeNumber(store, ChequeAccountOf(t.supplier));
    line.amount = form.amount;
    line.baseCost = form.amount;
    line.balance = form.amount;
    line.taxAmount = static_cast<float>(form.taxDebit);
    line.invoiceNo = 1;
    line.entryDate = PostingDate(store, form.date);
    line.supplierNo = t.supplier.supplierNo;
    line.supplierName = t.supplier.name;
    line.foreignCurrency = foreign ? "Y" : "N";
    line.supplierClass = t.supplier.supplierClass;
    line.spareCode = "   ";
    if (foreign) line.homeAmount = form.amount * t.rate;
    t.pays = form.option != ChequeOption::HoldCheck;
    t.printCheck = form.option == ChequeOption::PrintCheck;
    return true;
}

// Room in the payables file and the journal for everything the transaction writes.
store::Status CheckTransactionRoom(store::DataStore& store, const PayablesTransaction& form,
                                   const CheckedTransaction& t) {
    store::RecordFile& payables = store.file(store::FileId::Payables);
    store.recount(store::FileId::Payables);
    if (!payables.hasRoom(1)) return store::Status::Error(store::NoRoomMessage(payables.name()));
    ledger::Entry all = PurchaseEntry(t.line, t.supplier, form.accountNo, form.taxDebit, t.rate,
                                      t.line.entryDate, 0);
    if (t.pays) {
        const ledger::Entry payment = PaymentEntry(t.line, t.supplier, t.line.entryDate, 0);
        all.lines.insert(all.lines.end(), payment.lines.begin(), payment.lines.end());
    }
    return ledger::CheckJournalRoom(store, all.lines);
}

// The purchase: the line, the supplier's totals and the purchase entry, into the open batch.
store::Status WritePurchase(store::DataStore& store, const PayablesTransaction& form,
                            CheckedTransaction& t, TransactionResult& result) {
    const std::string& date = t.line.entryDate;
    const std::int16_t purchaseJournal = store::AdvanceJournalNumber(store);
    store::RecordFile& payables = store.file(store::FileId::Payables);
    if (store::Status s = payables.appendRecord(t.line, &result.recordNo); !s) return s;
    store.setCount(store::FileId::Payables, result.recordNo);
    t.supplier.totalPurchases += t.line.amount;
    t.supplier.balance += t.line.amount;
    if (AfterSetYearEnd(store.settings, date)) t.supplier.nextYearPurchases += t.line.amount;
    if (store::Status s =
            store.file(store::FileId::Suppliers).writeRecord(t.supplierRecordNo, t.supplier);
        !s) {
        return s;
    }
    return ledger::PostEntry(store, PurchaseEntry(t.line, t.supplier, form.accountNo, form.taxDebit,
                                                  t.rate, date, purchaseJournal));
}

// The payment of a "Print Check" or "No Check" line: the line closed (a printed cheque), the
// supplier's totals, the payment entry and the cheque counter, into the open batch.
store::Status WritePayment(store::DataStore& store, CheckedTransaction& t,
                           const TransactionResult& result) {
    store::PayableRecord& line = t.line;
    const std::string date = line.entryDate;
    if (t.printCheck) {
        // Read back through the batch: the line as it stands is what is closed and printed.
        store::RecordFile& payables = store.file(store::FileId::Payables);
        if (store::Status s = payables.readRecord(result.recordNo, &line); !s) return s;
        line.status = t.airline ? kStatusAirlineClosed : kStatusPaid;
        if (AfterYearEnd(store.settings, line.entryDate)) line.status = kStatusPaidNextYear;
        line.paidMark = "X";
        line.agentMark = "X";
        line.balance = 0;
        if (store::Status s = payables.writeRecord(result.recordNo, line); !s) return s;
    }
    t.supplier.totalPaid += line.amount;
    t.supplier.balance = ClearedBalance(t.supplier.balance - line.amount);
    if (AfterSetYearEnd(store.settings, date)) t.supplier.nextYearPurchases -= line.amount;
    if (store::Status s =
            store.file(store::FileId::Suppliers).writeRecord(t.supplierRecordNo, t.supplier);
        !s) {
        return s;
    }
    const std::int16_t paymentJournal = store::AdvanceJournalNumber(store);
    if (store::Status s =
            ledger::PostEntry(store, PaymentEntry(line, t.supplier, date, paymentJournal));
        !s) {
        return s;
    }
    if (t.printCheck && line.amount > kSmallestCheque) {
        return store::StoreChequeNumber(store, ChequeAccountOf(t.supplier), line.chequeNo);
    }
    return store::Status::Ok();
}

}  // namespace

TransactionResult PostPayablesTransaction(store::DataStore& store, const PayablesTransaction& form,
                                          store::ReportSink& sink) {
    TransactionResult result;
    CheckedTransaction t;
    if (!CheckTransactionForm(store, form, result, t)) return result;
    result.status = CheckTransactionRoom(store, form, t);
    if (!result.status) {
        ShowError(store, result.status);
        return result;
    }

    // The purchase and the payment are one commit; the cheque prints only after it.
    store::Transaction tx(store);
    result.status = WritePurchase(store, form, t, result);
    if (result.status && t.pays) result.status = WritePayment(store, t, result);
    if (result.status) result.status = tx.commit();
    if (!result.status) {
        tx.abandon();
        ShowError(store, result.status);
        result.recordNo = 0;
        return result;
    }
    result.posted = true;
    result.chequeNo = t.line.chequeNo;

    if (t.printCheck && t.line.amount > kSmallestCheque) {
        result.printStatus = PrintWithReprint(store.messages(), [&] {
            const store::ReportStatus s =
                PrintDirectCheque(store, t.supplier, t.line, t.line.chequeNo, sink);
            result.printed = result.printed || s.ok();
            return s;
        });
    }
    return result;
}

std::string DirectChequeItemLine(const store::PayableRecord& line) {
    return std::string(6, ' ') + store::FixedWidth(line.entryDate, 8) + " " +
           store::FixedWidth(line.reference, 10) + "  " + store::FormatAmount(line.amount, 9) +
           PrintedNumber(line.invoiceNo) + " " + store::FixedWidth(line.description, 22);
}

store::ReportStatus PrintDirectCheque(const store::DataStore& store,
                                      const store::SupplierRecord& supplier,
                                      const store::PayableRecord& line, std::int16_t chequeNo,
                                      store::ReportSink& sink) {
    const store::SettingsRecord& settings = store.settings;
    const int height = ChequePageHeight(settings);
    int top = 0;
    if (height != store::kPageHeight) {
        const store::Status s = ChequeTopMargin(settings, &top);
        if (!s) return store::ReportStatus::Failed(s.message());
    }
    store::ReportStatus opened = sink.open("Check", height);
    if (!opened) return opened;
    ChequeFace face;
    face.payee = {supplier.name, supplier.street, supplier.street2, supplier.city,
                  supplier.zipCode};
    face.date = line.entryDate;
    face.amount = line.amount;
    face.chequeNumber = chequeNo;
    const store::Status s = PrintChequeFace(sink, settings, face);
    if (!s) {
        (void)sink.end();
        return store::ReportStatus::Failed(s.message());
    }
    const std::string number = PrintedNumber(chequeNo);
    const std::string name = store::TrimRight(supplier.name);
    const std::string item = DirectChequeItemLine(line);
    if (height == store::kPageHeight) {
        sink.placeLine(21, 66, number);
        sink.placeLine(22, 1,
                       std::string(4, ' ') + store::FixedWidth(name, 36) + std::string(6, ' ') +
                           line.entryDate);
        sink.placeLine(24, 1, item);
        sink.placeLine(42, 1, item);
    } else {
        sink.placeLine(top + 20, 71, number);
        sink.placeLine(top + 23, 1,
                       std::string(6, ' ') + store::FixedWidth(name, 40) + std::string(6, ' ') +
                           line.entryDate);
        sink.placeLine(top + 26, 1, item);
    }
    return sink.end();
}

}  // namespace payables
