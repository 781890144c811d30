#include "payroll/taxremittance.h"

#include "ledger/ledger.h"
#include "payables/chequeface.h"
#include "payables/payablelines.h"
#include "payroll/pays.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/payrecord.h"
#include "store/reportrequest.h"

namespace payroll {

namespace {

bool InPeriod(std::string_view date, std::int32_t start, std::int32_t end) {
    const std::int32_t day = store::DateToDayNumber(date);
    return start <= day && day <= end;
}

// The employer's share as the pays post it: the employee's amount x employer / employee rate.
double WithEmployerShare(double employee, float employeeRate, float employerRate) {
    if (employeeRate == 0) return employee;
    return employee + employee * (double(employerRate) / double(employeeRate));
}

}  // namespace

RemittanceTotals RemittanceTotalsOf(const store::DataStore& store, RemittanceMode mode,
                                    std::int32_t start, std::int32_t end) {
    RemittanceTotals t;
    t.start = start;
    t.end = end;
    if (mode == RemittanceMode::CommissionTax) {
        (void)store::ForEachRecord<store::JournalRecord>(
            store.file(store::FileId::Journal), [&](int, const store::JournalRecord& j) {
                if (j.accountNo != kTaxPayable || j.taxStatus == kTaxPaidStatus ||
                    !InPeriod(j.entryDate, start, end)) {
                    return;
                }
                t.totalTax += j.creditAmount;
                t.taxCredit += j.debitAmount;
            });
        t.balance = t.totalTax - t.taxCredit;
        return t;
    }
    double ss = 0, med = 0;
    (void)store::ForEachRecord<store::PayRecord>(
        store.file(store::FileId::PayRecords), [&](int, const store::PayRecord& p) {
            if (store::Trim(p.unremitted) != "Y" || !InPeriod(p.payDate, start, end)) return;
            t.withholding += p.withholdingTax;
            med += p.medicareTax;
            ss += p.socialSecurityTax;
        });
    const store::SettingsRecord& s = store.settings;
    t.medicare = WithEmployerShare(med, s.medicareRate, s.employerMedicareRate);
    t.socialSecurity = WithEmployerShare(ss, s.socialSecurityRate, s.employerSocialSecurityRate);
    t.total = t.withholding + t.medicare + t.socialSecurity;
    return t;
}

std::vector<std::string> RemittancePanels(RemittanceMode mode, const RemittanceTotals& t) {
    using store::FormatAmount;
    if (mode == RemittanceMode::CommissionTax) {
        return {" TOTAL TAX:  " + FormatAmount(t.totalTax, 8),
                " TAX CREDIT: " + FormatAmount(t.taxCredit, 8),
                " BALANCE:    " + FormatAmount(t.balance, 8)};
    }
    return {"      SI : " + FormatAmount(t.socialSecurity, 9),
            "      MED: " + FormatAmount(t.medicare, 9),
            "      TAX: " + FormatAmount(t.withholding, 9),
            "      TOT: " + FormatAmount(t.total, 9)};
}

RemittanceDisplay DisplayRemittance(store::DataStore& store, RemittanceMode mode,
                                    const std::string& startDate, const std::string& endDate) {
    RemittanceDisplay d;
    if (store::NumericValue(startDate) == 0) {
        store.messages().beep();
        d.focus = RemittanceFocus::StartDate;
        return d;
    }
    if (store::NumericValue(endDate) == 0) {
        store.messages().beep();
        d.focus = RemittanceFocus::EndDate;
        return d;
    }
    d.totals = RemittanceTotalsOf(store, mode, store::DateToDayNumber(startDate),
                                  store::DateToDayNumber(endDate));
    d.totals.startText = startDate;
    d.totals.endText = endDate;
    d.panels = RemittancePanels(mode, d.totals);
    return d;
}

namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::vector<std::string> AmountLines(RemittanceMode mode, const RemittanceTotals& t) {
    using store::FormatAmount;
    if (mode == RemittanceMode::CommissionTax) {
        return {"TOTAL TAX:    " + FormatAmount(t.totalTax, 8),
                "TAX CREDITS:  " + FormatAmount(t.taxCredit, 8),
                "BALANCE:      " + Blanks(13) + FormatAmount(t.balance, 8)};
    }
    return {"SOCIAL INSURANCE:       " + FormatAmount(t.socialSecurity, 9),
            "MEDICAL:                " + FormatAmount(t.medicare, 9),
            "INCOME TAX:             " + FormatAmount(t.withholding, 9),
            "TOTAL:                           " + FormatAmount(t.total, 9)};
}

ledger::Entry RemittanceEntry(RemittanceMode mode, const store::SupplierRecord& payee,
                              const RemittanceTotals& t, const std::string& date,
                              std::int16_t chequeNo, std::int16_t journalNo) {
    ledger::Entry e;
    e.date = date;
    e.entryCode = "Q";
    e.description = store::FixedWidth(payee.name, 32);
    e.reference = std::to_string(chequeNo);
    e.chequeNo = chequeNo;
    e.journalNo = journalNo;
    using ledger::Side;
    if (mode == RemittanceMode::Payroll) {
        e.add(kBankGeneralHolding, t.total, Side::Credit);
        e.add(kSocialSecurityPayable, t.socialSecurity, Side::Debit);
        e.add(kMedicarePayable, t.medicare, Side::Debit);
        e.add(kEmployeeTaxesPayable, t.withholding, Side::Debit);
    } else {
        e.add(kBankTrustHolding, t.balance, Side::Credit);
        if (e.add(kTaxPayable, t.balance, Side::Debit)) e.lines.back().taxStatus = kTaxPaidStatus;
    }
    return e;
}

// Marks the source lines of the period as paid, in the open batch.
store::Status MarkRemitted(store::DataStore& store, RemittanceMode mode,
                           const RemittanceTotals& t) {
    if (mode == RemittanceMode::Payroll) {
        store::RecordFile& pays = store.file(store::FileId::PayRecords);
        for (int no = 1; no <= pays.count(); ++no) {
            store::PayRecord p;
            if (store::Status s = pays.readRecord(no, &p); !s) return s;
            if (!InPeriod(p.payDate, t.start, t.end) || store::Trim(p.unremitted) == "N") continue;
            p.unremitted = "N";
            if (store::Status s = pays.writeRecord(no, p); !s) return s;
        }
        return store::Status::Ok();
    }
    store::RecordFile& journal = store.file(store::FileId::Journal);
    store::Status written = store::Status::Ok();
    const store::Status read = store::ForEachRecord<store::JournalRecord>(
        journal, [&](int no, const store::JournalRecord& line) {
            if (!written || line.accountNo != kTaxPayable || line.taxStatus == kTaxPaidStatus ||
                !InPeriod(line.entryDate, t.start, t.end)) {
                return;
            }
            store::JournalRecord j = line;
            j.taxStatus = kTaxPaidStatus;
            written = journal.writeRecord(no, j);
        });
    return read ? written : read;
}

void ShowFailure(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

}  // namespace

store::Status PlaceRemittanceCheque(store::ReportSink& sink, const store::SettingsRecord& settings,
                                    RemittanceMode mode, const store::SupplierRecord& payee,
                                    const RemittanceTotals& t, const std::string& date,
                                    std::int16_t chequeNo) {
    const bool eleven = payables::ChequePageHeight(settings) == store::kPageHeight;
    int top = 0;
    if (!eleven) {
        if (store::Status s = payables::ChequeTopMargin(settings, &top); !s) return s;
    }
    payables::ChequeFace face;
    face.payee = {payee.name, payee.street, payee.street2, payee.city, payee.zipCode};
    face.date = date;
    face.amount = t.amount(mode);
    face.chequeNumber = chequeNo;
    if (store::Status s = payables::PrintChequeFace(sink, settings, face); !s) return s;
    const std::string number = payables::PrintedNumber(chequeNo);
    const std::string name = store::TrimRight(payee.name);
    const std::string period =
        Blanks(6) +
        (mode == RemittanceMode::CommissionTax ? "TAX REMITTANCE FOR PERIOD: "
                                               : "REMITTANCE FOR PERIOD: ") +
        t.startText + " to " + t.endText;
    int line = 0;
    if (eleven) {
        sink.placeLine(20, 1, Blanks(65) + number);
        sink.placeLine(21, 1, Blanks(5) + store::FixedWidth(name, 36) + Blanks(6) + date);
        sink.placeLine(23, 1, period);
        line = 25;
    } else {
        sink.placeLine(top + 19, 1, Blanks(70) + number);
        sink.placeLine(top + 21, 1,
                       Blanks(6) + store::FixedWidth(payee.name, 32) + "   ACCOUNT: " +
                           store::Trim(settings.businessNumber) + Blanks(4) + date);
        sink.placeLine(top + 23, 1, period);
        line = top + 25;
    }
    for (const std::string& a : AmountLines(mode, t)) sink.placeLine(line++, 1, Blanks(6) + a);
    return store::Status::Ok();
}

RemittanceResult PostRemittance(store::DataStore& store, RemittanceMode mode,
                                const RemittanceForm& form, const RemittanceTotals& totals,
                                store::ReportSink& sink) {
    RemittanceResult result;
    store::Messages& messages = store.messages();
    if (messages.ask("Ok To Process?", "", store::Icon::Question, store::Buttons::YesNo) !=
        store::Answer::Yes) {
        return result;
    }
    store::SupplierRecord payee;
    int payeeRecordNo = 0;
    if (form.payeeNo == 0 || !store::FindSupplier(store, form.payeeNo, &payee, &payeeRecordNo)) {
        messages.beep();
        result.focus = RemittanceFocus::Payee;
        return result;
    }
    const std::optional<std::int16_t> typed = payables::ReadChequeNumber(form.chequeText);
    if (!typed) {
        messages.beep();
        result.focus = RemittanceFocus::Cheque;
        return result;
    }
    store::BusyPointer busy(messages);
    const std::string date = payables::PostingDate(store, form.accountDate);
    const std::int16_t limit =
        mode == RemittanceMode::Payroll ? kPayChequeWrapAbove : store::kChequeWrapAbove;
    std::int16_t n = *typed;
    if (n > limit) n = store::kFirstChequeNumber;
    if (n == 0) n = store::NextChequeNumber(store, store::ChequeAccount::Usd);
    result.chequeNo = n;
    const store::SettingsRecord& settings = store.settings;

    if (form.printCheck) {
        store::ReportStatus opened = sink.open("Check", payables::ChequePageHeight(settings));
        if (!opened) {
            if (opened.outcome() == store::ReportOutcome::Failed)
                store::Tell(messages, opened.message(), "Attention", store::Icon::Warning);
            return result;
        }
        if (store::Status s = PlaceRemittanceCheque(sink, settings, mode, payee, totals, date, n);
            !s) {
            ShowFailure(store, s);
            return result;
        }
    }

    store::RecordFile& payables = store.file(store::FileId::Payables);
    if (!payables.hasRoom(1)) {
        result.status = store::Status::Error(store::NoRoomMessage(payables.name()));
    } else {
        result.status =
            ledger::CheckJournalRoom(store, RemittanceEntry(mode, payee, totals, date, n, 0).lines);
    }
    if (!result.status) {
        ShowFailure(store, result.status);
        return result;
    }

    const double amount = totals.amount(mode);
    store::Transaction tx(store);
    store::PayableRecord line;
    line.entryDate = date;
    line.reference = mode == RemittanceMode::Payroll ? "DEDUCTIONS" : "TAX PAID";
    line.balance = amount;
    line.supplierName = payee.name;
    line.supplierNo = payee.supplierNo;
    line.paidMark = " ";
    line.status = payables::kStatusPaid;
    line.sourceCode = payables::kOfficeSourceCode;
    line.foreignCurrency = "N";
    line.chequeNo = n;
    result.status = payables.appendRecord(line, &result.payableRecordNo);
    if (result.status)
        result.status = store::StoreChequeNumber(store, store::ChequeAccount::Usd, n, limit);
    if (result.status) result.journalNo = store::AdvanceJournalNumber(store);
    if (result.status) {
        payee.totalPurchases += amount;
        payee.totalPaid += amount;
        result.status = store.file(store::FileId::Suppliers).writeRecord(payeeRecordNo, payee);
    }
    if (result.status) result.status = MarkRemitted(store, mode, totals);
    if (result.status)
        result.status = ledger::PostEntry(
            store, RemittanceEntry(mode, payee, totals, date, n, result.journalNo));
    if (result.status) result.status = tx.commit();
    if (!result.status) {
        tx.abandon();
        ShowFailure(store, result.status);
        result.journalNo = 0;
        result.payableRecordNo = 0;
        return result;
    }
    store.setCount(store::FileId::Payables, result.payableRecordNo);
    result.posted = true;

    if (form.printCheck) {
        result.printed = sink.end().ok();
        while (messages.ask("Reprint?", "", store::Icon::Question, store::Buttons::YesNo) ==
               store::Answer::Yes) {
            if (!sink.open("Check", payables::ChequePageHeight(settings))) continue;
            (void)PlaceRemittanceCheque(sink, settings, mode, payee, totals, date, n);
            result.printed = sink.end().ok() || result.printed;
        }
    }
    return result;
}

}  // namespace payroll
