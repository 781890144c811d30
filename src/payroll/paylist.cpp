#include "payroll/paylist.h"

#include <array>
#include <map>
#include <vector>

#include "payroll/pays.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/messages.h"
#include "store/records/employeerecord.h"
#include "store/records/payrecord.h"
#include "store/reportrequest.h"

namespace payroll {

namespace {

using Columns = std::array<double, 6>;  // GROSS, TAX, MED, SI, MSC, NET

Columns ColumnsOf(const store::PayRecord& p) {
    double deductions = 0;
    for (double d : p.deductions) deductions += d;
    return {p.grossPay + p.commission, p.withholdingTax, p.medicareTax,
            p.socialSecurityTax,       deductions,       p.netPay};
}

std::string ColumnText(const Columns& c) {
    static constexpr std::array<int, 6> kWidths{11, 10, 10, 9, 9, 11};
    std::string text;
    for (std::size_t i = 0; i < c.size(); ++i) text += store::FormatAmount(c[i], kWidths[i]);
    return text;
}

void AddTo(Columns& total, const Columns& c) {
    for (std::size_t i = 0; i < c.size(); ++i) total[i] += c[i];
}

// Every pay of prd.dta in file order, in one pass; a failed read says why.
store::Status ReadPays(const store::DataStore& store, std::vector<store::PayRecord>* pays) {
    pays->clear();
    return store::ForEachRecord<store::PayRecord>(
        store.file(store::FileId::PayRecords),
        [&](int, const store::PayRecord& p) { pays->push_back(p); });
}

}  // namespace

store::ReportStatus WritePayList(const store::DataStore& store, const PayListRequest& request,
                                 store::ReportSink& sink) {
    const std::int32_t start = store::DateToDayNumber(request.startDate);
    const std::int32_t end = store::DateToDayNumber(request.endDate);
    // The pays of the period by employee, in file order, from one reading of prd.dta.
    std::map<std::int16_t, std::vector<store::PayRecord>> byEmployee;
    std::vector<store::PayRecord> all;
    if (store::Status s = ReadPays(store, &all); !s)
        return store::ReportStatus::Failed(s.message());
    for (store::PayRecord& p : all) {
        const std::int32_t day = store::DateToDayNumber(p.payDate);
        if (start <= day && day <= end && day != 0)
            byEmployee[p.employeeNo].push_back(std::move(p));
    }

    if (store::ReportStatus s = sink.open("Pay List"); !s) return s;
    const bool print = request.print;
    const std::string columns =
        " PAY DATE       GROSS       TAX       MED       SI      MSC        NET ";
    if (print) {
        for (int i = 0; i < 3; ++i) sink.printLine("");
        sink.printLine(store::ReportLine().bold(
            "     PAYROLL: " + store::TrimRight(store.settings.agencyName) + "  " +
            request.startDate + " TO " + request.endDate + " " + store::TodayText(store.clock())));
        sink.printLine(store::ReportLine().bold("    " + columns));
    } else {
        sink.printLine(columns);
    }
    sink.printLine("");

    Columns report{};
    const store::RecordFile& employees = store.file(store::FileId::Employees);
    for (int no = 1; no <= employees.count(); ++no) {
        store::EmployeeRecord e;
        if (!employees.readRecord(no, &e) || e.employeeNo < 100) continue;
        if (!request.allEmployees && e.employeeNo != request.employeeNo) continue;
        sink.printLine(std::string(print ? "    " : "") + " " + std::to_string(e.employeeNo) + " " +
                       store::TrimRight(e.firstName) + " " + store::FixedWidth(e.lastName, 15));
        Columns total{};
        for (const store::PayRecord& p : byEmployee[e.employeeNo]) {
            const Columns c = ColumnsOf(p);
            if (p.grossPay != 0)
                sink.printLine((print ? "     " : " ") + p.payDate + " " + ColumnText(c));
            AddTo(total, c);
        }
        if (total[0] != 0) {
            sink.printLine(std::string(print ? 14 : 10, ' ') + ColumnText(total));
            sink.printLine("");
        }
        AddTo(report, total);
        if (!request.allEmployees) break;
    }
    if (request.allEmployees) {
        if (print) {
            sink.printLine(store::ReportLine().bold("     TOTAL    " + ColumnText(report)));
        } else {
            sink.printLine("     TOTAL" + ColumnText(report));
        }
    }
    return sink.end();
}

PayrollPurgeResult PurgePayrollDetail(store::DataStore& store, const std::string& purgeDate) {
    PayrollPurgeResult result;
    store::Messages& messages = store.messages();
    const std::int32_t p = store::DateToDayNumber(purgeDate);
    const std::int32_t yearEnd = store.settings.yearEndDate;
    if (yearEnd > 1000 && yearEnd < p) {
        store::Tell(messages, "Date Exceeds Year-End", "Attention!", store::Icon::Error);
        return result;
    }
    if (messages.ask("This Will Purge Previous Year's Pays!\nPrint Reports and T4's Before "
                     "Proceeding",
                     "Attention!", store::Icon::Error,
                     store::Buttons::OkCancel) != store::Answer::Ok) {
        return result;
    }
    store::BusyPointer busy(messages);
    const std::string year = std::to_string(store.clock().today().year % 100 + 100).substr(1);
    auto yearOf = [](const std::string& date) {
        const std::string d = store::TrimRight(date);
        return d.size() >= 2 ? d.substr(d.size() - 2) : d;
    };

    // A pay that cannot be read is never purged by being left out: nothing is written then.
    std::vector<store::PayRecord> all;
    if (store::Status s = ReadPays(store, &all); !s) {
        result.status = s;
        store::Tell(messages, s.message(), "Attention", store::Icon::Warning);
        return result;
    }
    std::vector<store::PayRecord> kept;
    store::Bytes pays;
    for (store::PayRecord& pay : all) {
        const bool keep =
            yearEnd > 0 ? yearOf(pay.payDate) == year : store::DateToDayNumber(pay.payDate) > p;
        if (!keep) continue;
        store::Bytes b;
        store::Encode(pay, b);
        pays.insert(pays.end(), b.begin(), b.end());
        kept.push_back(std::move(pay));
    }

    // The kept pays of the current year by employee, in file order.
    std::map<std::int16_t, std::vector<const store::PayRecord*>> thisYear;
    if (yearEnd > 0) {
        for (const store::PayRecord& pay : kept)
            if (yearOf(pay.payDate) == year) thisYear[pay.employeeNo].push_back(&pay);
    }
    store::Bytes employees;
    const store::RecordFile& file = store.file(store::FileId::Employees);
    for (int no = 1; no <= file.count(); ++no) {
        store::EmployeeRecord e;
        if (store::Status s = file.readRecord(no, &e); !s) {
            result.status = s;
            break;
        }
        e.ytdNetPay = e.ytdPayPeriods = e.ytdGrossPay = e.ytdSpareAmount = e.ytdWithholding = 0;
        e.ytdMedicare = e.ytdSocialSecurity = e.ytdCommission = 0;
        e.ytdDeductions = {};
        e.ytdTaxableBenefits = {};
        if (const auto it = thisYear.find(e.employeeNo); it != thisYear.end()) {
            for (const store::PayRecord* pay : it->second) AddPayToTotals(e, *pay);
        }
        store::Bytes b;
        store::Encode(e, b);
        employees.insert(employees.end(), b.begin(), b.end());
    }
    if (result.status) {
        store::Transaction tx(store);
        store::ReplaceWholeFile(store, store::FileId::PayRecords, std::move(pays), ".bak");
        store::ReplaceWholeFile(store, store::FileId::Employees, std::move(employees), ".bak");
        result.status = tx.commit();
    }
    if (!result.status) {
        store::Tell(messages, result.status.message(), "Attention", store::Icon::Warning);
        return result;
    }
    store.recount(store::FileId::PayRecords);
    store.recount(store::FileId::Employees);
    result.purged = true;
    result.paysKept = static_cast<int>(kept.size());
    return result;
}

}  // namespace payroll
