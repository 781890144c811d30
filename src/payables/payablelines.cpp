#include "payables/payablelines.h"

#include <cmath>
#include <vector>

#include "ledger/posting.h"
#include "payables/chequeface.h"
#include "store/coding.h"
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
    if (ledger::NumericValue(date) == 0) return store::TodayText(store.clock());
    return std::string(date);
}

double ClearedBalance(double balance) { return std::fabs(balance) < kZeroBalance ? 0.0 : balance; }

bool CheckFodRate(store::DataStore& store) {
    const float rate = store.settings.fodRate;
    if (std::isfinite(rate) && rate > 0) return true;
    store::Tell(store.messages(), kFodRateMessage, "Attention", store::Icon::Warning);
    return false;
}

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

TransactionResult PostPayablesTransaction(store::DataStore& store, const PayablesTransaction& form,
                                          store::ReportSink& sink) {
    TransactionResult result;
    store::Messages& messages = store.messages();
    if (!ledger::ConfirmArchivePosting(store)) return result;
    if (form.amount == 0) {
        messages.beep();
        result.focus = TransactionFocus::Amount;
        return result;
    }
    if (form.supplierNo == 0) {
        messages.beep();
        result.focus = TransactionFocus::Supplier;
        return result;
    }
    if (form.accountNo == 0) {
        store::Tell(messages, "Select Account", "Attention", store::Icon::Warning);
        return result;
    }
    store::SupplierRecord supplier;
    int supplierRecordNo = 0;
    if (!store::FindSupplier(store, form.supplierNo, &supplier, &supplierRecordNo)) {
        store::Tell(messages, "Supplier Record Not Found!", "Attention", store::Icon::Warning);
        return result;
    }
    const bool airline = IsAirlineClass(supplier.supplierClass);
    if (airline && ledger::NumericValue(form.reference) == 0) {
        store::Tell(messages, "Enter A Ticket Reference Number", "Attention", store::Icon::Warning);
        return result;
    }
    const std::optional<std::int16_t> typedCheque = ReadChequeNumber(form.chequeText);
    if (!typedCheque) {
        messages.beep();
        result.focus = TransactionFocus::ChequeNumber;
        return result;
    }
    const bool foreign = IsForeignSupplier(supplier);
    if (foreign && !CheckFodRate(store)) return result;
    const double rate = foreign ? static_cast<double>(store.settings.fodRate) : 0.0;

    // The line, cleared first.
    store::PayableRecord line;
    const bool noCheck = form.option == ChequeOption::NoCheck;
    line.status = noCheck ? (airline ? kStatusAirlineClosed : kStatusClosed)
                          : (airline ? kStatusAirlineOpen : kStatusOpen);
    line.description = form.description;
    line.reference = form.reference;
    line.chequeNo =
        *typedCheque > 0 ? *typedCheque : store::NextChequeNumber(store, ChequeAccountOf(supplier));
    line.amount = form.amount;
    line.baseCost = form.amount;
    line.balance = form.amount;
    line.taxAmount = static_cast<float>(form.taxDebit);
    line.invoiceNo = 1;
    line.entryDate = PostingDate(store, form.date);
    line.supplierNo = supplier.supplierNo;
    line.supplierName = supplier.name;
    line.foreignCurrency = foreign ? "Y" : "N";
    line.supplierClass = supplier.supplierClass;
    line.spareCode = "   ";
    if (foreign) line.homeAmount = form.amount * rate;

    const bool pays = form.option != ChequeOption::HoldCheck;
    const std::string date = line.entryDate;

    // Room in both files before anything is written.
    store::RecordFile& payables = store.file(store::FileId::Payables);
    store.recount(store::FileId::Payables);
    if (!payables.hasRoom(1)) {
        result.status = store::Status::Error(store::NoRoomMessage(payables.name()));
        ShowError(store, result.status);
        return result;
    }
    {
        ledger::Entry all =
            PurchaseEntry(line, supplier, form.accountNo, form.taxDebit, rate, date, 0);
        if (pays) {
            const ledger::Entry payment = PaymentEntry(line, supplier, date, 0);
            all.lines.insert(all.lines.end(), payment.lines.begin(), payment.lines.end());
        }
        result.status = ledger::CheckJournalRoom(store, all.lines);
        if (!result.status) {
            ShowError(store, result.status);
            return result;
        }
    }

    const std::int16_t purchaseJournal = store::AdvanceJournalNumber(store);
    result.status = payables.appendRecord(line, &result.recordNo);
    if (!result.status) {
        ShowError(store, result.status);
        return result;
    }
    store.setCount(store::FileId::Payables, result.recordNo);
    result.chequeNo = line.chequeNo;

    supplier.totalPurchases += line.amount;
    supplier.balance += line.amount;
    if (AfterSetYearEnd(store.settings, date)) supplier.nextYearPurchases += line.amount;
    result.status = store.file(store::FileId::Suppliers).writeRecord(supplierRecordNo, supplier);
    if (result.status) {
        result.status =
            ledger::PostEntry(store, PurchaseEntry(line, supplier, form.accountNo, form.taxDebit,
                                                   rate, date, purchaseJournal));
    }
    if (!result.status) {
        ShowError(store, result.status);
        return result;
    }
    if (!pays) {
        result.posted = true;
        return result;
    }

    const bool printCheck = form.option == ChequeOption::PrintCheck;
    if (printCheck) {
        // Re-read: the line as it stands in the file is what is closed and printed.
        result.status = payables.readRecord(result.recordNo, &line);
        if (result.status) {
            line.status = airline ? kStatusAirlineClosed : kStatusPaid;
            if (AfterYearEnd(store.settings, line.entryDate)) line.status = kStatusPaidNextYear;
            line.paidMark = "X";
            line.agentMark = "X";
            line.balance = 0;
            result.status = payables.writeRecord(result.recordNo, line);
        }
        if (!result.status) {
            ShowError(store, result.status);
            return result;
        }
    }

    supplier.totalPaid += line.amount;
    supplier.balance = ClearedBalance(supplier.balance - line.amount);
    if (AfterSetYearEnd(store.settings, date)) supplier.nextYearPurchases -= line.amount;
    result.status = store.file(store::FileId::Suppliers).writeRecord(supplierRecordNo, supplier);
    if (result.status) {
        const std::int16_t paymentJournal = store::AdvanceJournalNumber(store);
        result.status =
            ledger::PostEntry(store, PaymentEntry(line, supplier, date, paymentJournal));
    }
    if (!result.status) {
        ShowError(store, result.status);
        return result;
    }
    result.posted = true;

    if (printCheck && line.amount > kSmallestCheque) {
        result.status = store::StoreChequeNumber(store, ChequeAccountOf(supplier), line.chequeNo);
        if (!result.status) ShowError(store, result.status);
        result.printStatus = PrintWithReprint(messages, [&] {
            const store::ReportStatus s =
                PrintDirectCheque(store, supplier, line, line.chequeNo, sink);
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
