#include "cli/reports.h"

#include "ledger/accountingreports.h"
#include "payables/reports.h"
#include "payroll/paylist.h"
#include "receivables/reports.h"

namespace cli {

namespace {

ReportKind Kind(const char* name, const char* code, const char* menuPath) {
    ReportKind k;
    k.name = name;
    k.code = code;
    k.menuPath = menuPath;
    return k;
}

std::vector<ReportKind> MakeReports() {
    const Chooser basis{
        "basis",
        "Date Basis",
        ChooserField::Option,
        {{"invoice", "Inv Date"}, {"due", "Due Date"}, {"departure", "Dep't Date"}}};
    const Chooser records{
        "listing",
        "Listing",
        ChooserField::Option,
        {{"all", " All Records"}, {"active", " Active Only"}, {"balances", " Balances"}}};
    std::vector<ReportKind> r;

    ReportKind k = Kind("invoice-listings", "INV1", "Client > Display/Print > Invoice Listings");
    k.dates = DateUse::Both;
    k.currency = true;
    k.party = PartyUse::Client;
    k.choosers = {basis,
                  {"scope",
                   "Selection",
                   ChooserField::Selection,
                   {{"all", "List All"}, {"client", "By Client"}, {"agent", "By Agent "}}},
                  {"order",
                   "Order",
                   ChooserField::Order,
                   {{"alphabetical", "Alphabetical"}, {"numerical", "Numerical"}}}};
    k.run = receivables::InvoiceListings;
    r.push_back(k);

    k = Kind("invoice-aging", "INV", "Client > Display/Print > Invoice Aging");
    k.dates = DateUse::EndOnly;
    k.currency = true;
    k.choosers = {{"spread",
                   "Aging Spread",
                   ChooserField::Option,
                   {{"30", "30 60 90 "}, {"20", "20 40 60 "}, {"10", "10 20 30 "}}}};
    k.run = receivables::InvoiceAging;
    r.push_back(k);

    k = Kind("client-receipts", "DET", "Client > Display/Print > Client Receipts");
    k.dates = DateUse::Both;
    k.party = PartyUse::Client;
    k.choosers = {{"listing",
                   "Listing",
                   ChooserField::Option,
                   {{"date", "By Date"}, {"client", "By Client"}}}};
    k.run = receivables::ClientReceipts;
    r.push_back(k);

    k = Kind("client-records", "CLI", "Client > Display/Print > Client Records");
    k.choosers = {records};
    k.run = receivables::ClientRecordsReport;
    r.push_back(k);

    k = Kind("corporate-summary", "COR", "Client > Display/Print > Corporate Summary");
    k.dates = DateUse::Both;
    k.currency = true;
    k.party = PartyUse::Corporate;
    k.choosers = {basis};
    k.run = receivables::CorporateSummary;
    r.push_back(k);

    k = Kind("supplier-records", "SUP", "Supplier > Display/Print > Supplier Records");
    k.currency = true;
    k.choosers = {records};
    k.run = payables::SupplierRecordsReport;
    r.push_back(k);

    k = Kind("supplier-payments", "SUD", "Supplier > Display/Print > Supplier Payments");
    k.dates = DateUse::Both;
    k.currency = true;
    k.party = PartyUse::Supplier;
    k.choosers = {{"status",
                   "Status",
                   ChooserField::Option,
                   {{"balances", " Balances"}, {"paid", " Paid Up"}, {"cheques", " All Cheques"}}},
                  {"suppliers",
                   "Suppliers",
                   ChooserField::Selection,
                   {{"all", " All Suppliers"}, {"one", " One Supplier"}}},
                  {"basis",
                   "Date Basis",
                   ChooserField::Order,
                   {{"account", " Acc't Date"}, {"departure", " Depart Date"}}}};
    k.run = payables::SupplierPayments;
    r.push_back(k);

    k = Kind("commission-breakdown", "", "Supplier > Display/Print > Commission Breakdown");
    k.dates = DateUse::Both;
    k.run = [](store::DataStore& store, const store::ReportRequest& request,
               store::ReportSink& sink) {
        payables::CommissionBreakdown b;
        store::Status s =
            payables::BuildCommissionBreakdown(store, request.startDate, request.endDate, &b);
        if (!s) return s;
        if (request.print)
            return payables::PrintBreakdown(b, request.startDate, request.endDate, sink);
        // The screen lists these lines under its boxes.
        if (!sink.open("Commission Breakdown")) return ledger::SinkStatus(sink.status());
        for (const std::string& line : payables::BreakdownDisplayLines(b)) sink.printLine(line);
        return ledger::SinkStatus(sink.end());
    };
    r.push_back(k);

    k = Kind("account-listing", "", "Accounting > Display/Print > Account Listing");
    k.run = [](store::DataStore& store, const store::ReportRequest&, store::ReportSink& sink) {
        return ledger::ListOfAccounts(store, sink);
    };
    k.displayed = false;
    r.push_back(k);

    k = Kind("general-ledger", "L", "Accounting > Display/Print > General Ledger");
    k.dates = DateUse::Both;
    k.accounts = true;
    k.run = ledger::GeneralLedgerReport;
    r.push_back(k);

    k = Kind("journal", "J", "Accounting > Display/Print > General Journal");
    k.dates = DateUse::Both;
    k.run = ledger::GeneralJournal;
    r.push_back(k);

    k = Kind("income-statement", "P", "Accounting > Display/Print > Income Statement");
    k.month = true;
    k.run = ledger::IncomeStatement;
    r.push_back(k);

    k = Kind("balance-sheet", "B", "Accounting > Display/Print > Balance Sheet");
    k.month = true;
    k.run = ledger::BalanceSheet;
    r.push_back(k);

    k = Kind("pay-list", "", "Payroll > Display/Print > List Pays");
    k.dates = DateUse::Both;
    k.party = PartyUse::Employee;
    k.run = [](store::DataStore& store, const store::ReportRequest& request,
               store::ReportSink& sink) {
        payroll::PayListRequest list;
        list.startDate = request.startDate;
        list.endDate = request.endDate;
        list.allEmployees = request.clientNo <= 0;
        list.employeeNo = request.clientNo;
        list.print = request.print;
        return ledger::SinkStatus(payroll::WritePayList(store, list, sink));
    };
    r.push_back(k);
    return r;
}

}  // namespace

const std::vector<ReportKind>& Reports() {
    static const std::vector<ReportKind> reports = MakeReports();
    return reports;
}

const ReportKind* FindReport(std::string_view name) {
    for (const ReportKind& k : Reports()) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

}  // namespace cli
