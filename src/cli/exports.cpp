#include "cli/exports.h"

#include <cstdio>

#include "store/coding.h"
#include "store/dates.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/reportoutput.h"
#include "store/reportrequest.h"

namespace cli {

namespace {

std::string Amount(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    return s == "-0.00" ? "0.00" : s;
}

std::string Rate(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string Text(const std::string& value) { return store::Trim(value); }

std::string Date(const std::string& value) {
    std::string iso;
    return store::IsoDate(value, &iso) ? iso : std::string();
}

std::string Currency(const std::string& flag) { return flag == "Y" ? "FOD" : "USD"; }

class Table {
  public:
    explicit Table(std::vector<std::string> headings) { m_out = store::CsvRow(headings); }
    void row(const std::vector<std::string>& cells) { m_out += store::CsvRow(cells); }
    std::string take() { return store::Latin1ToUtf8(m_out); }

  private:
    std::string m_out;
};

store::Status Clients(store::DataStore& store, std::string* out) {
    Table t({"Client No", "Name", "Class", "Type", "Agent No", "Street", "Street 2", "City", "Zip",
             "Phone", "Fax", "Email", "Balance", "Total Purchases", "Total Paid",
             "Next Year Purchases", "Last Year Purchases", "Prior Year Purchases", "Purge Mark"});
    const store::Status s = store::ForEachRecord<store::ClientRecord>(
        store.file(store::FileId::Clients), [&](int, const store::ClientRecord& c) {
            if (c.clientNo == 0) return;
            t.row({std::to_string(c.clientNo), Text(c.name), Text(c.clientClass),
                   std::to_string(c.clientType), std::to_string(c.agentNo), Text(c.street),
                   Text(c.street2), Text(c.city), Text(c.zipCode), Text(c.phone), Text(c.fax),
                   Text(c.email), Amount(c.balance), Amount(c.totalPurchases), Amount(c.totalPaid),
                   Amount(c.nextYearPurchases), Amount(c.lastYearPurchases),
                   Amount(c.priorYearPurchases), Text(c.purgeMark)});
        });
    if (s) *out = t.take();
    return s;
}

store::Status Suppliers(store::DataStore& store, std::string* out) {
    Table t({"Supplier No",
             "Name",
             "Class",
             "Currency",
             "Street",
             "Street 2",
             "City",
             "Zip",
             "Phone",
             "Phone 2",
             "Email",
             "Tax Number",
             "Commission Rate",
             "Commission Tax",
             "Balance",
             "Total Purchases",
             "Total Paid",
             "Next Year Purchases",
             "Last Year Purchases",
             "Prior Year Purchases",
             "Purge Mark"});
    const store::Status s = store::ForEachRecord<store::SupplierRecord>(
        store.file(store::FileId::Suppliers), [&](int, const store::SupplierRecord& r) {
            if (r.supplierNo == 0) return;
            t.row({std::to_string(r.supplierNo),
                   Text(r.name),
                   Text(r.supplierClass),
                   Currency(r.foreignCurrency),
                   Text(r.street),
                   Text(r.street2),
                   Text(r.city),
                   Text(r.zipCode),
                   Text(r.phone),
                   Text(r.phone2),
                   Text(r.email),
                   Text(r.taxNumber),
                   Rate(r.commissionRate),
                   Text(r.commissionTax),
                   Amount(r.balance),
                   Amount(r.totalPurchases),
                   Amount(r.totalPaid),
                   Amount(r.nextYearPurchases),
                   Amount(r.lastYearPurchases),
                   Amount(r.priorYearPurchases),
                   Text(r.purgeMark)});
        });
    if (s) *out = t.take();
    return s;
}

store::Status Invoices(store::DataStore& store, std::string* out) {
    Table t({"Invoice No",    "Edit",
             "Invoice Date",  "Accounting Date",
             "Due Date",      "Depart Date",
             "Return Date",   "Client No",
             "Name",          "Client Class",
             "Agent No",      "Currency",
             "From",          "To",
             "Invoice Total", "Amount Paid",
             "Balance Owing", "Cash Received",
             "Service Fee",   "Tax Total",
             "Paid Mark"});
    const store::Status s = store::ForEachRecord<store::InvoiceRecord>(
        store.file(store::FileId::Invoices), [&](int, const store::InvoiceRecord& i) {
            if (i.invoiceNo == 0) return;
            t.row({std::to_string(i.invoiceNo),
                   Text(i.editLetter),
                   Date(i.invoiceDate),
                   Date(i.accountingDate),
                   Date(i.dueDate),
                   Date(i.departDate),
                   Date(i.returnDate),
                   std::to_string(i.clientNo),
                   Text(i.invoiceName),
                   Text(i.clientClass),
                   std::to_string(i.agentNo),
                   Currency(i.foreignCurrency),
                   Text(i.travelFrom),
                   Text(i.travelTo),
                   Amount(i.invoiceTotal),
                   Amount(i.amountPaid),
                   Amount(i.balanceOwing),
                   Amount(i.cashReceived),
                   Amount(i.serviceFee),
                   Amount(i.taxTotal),
                   Text(i.paidMark)});
        });
    if (s) *out = t.take();
    return s;
}

store::Status Payables(store::DataStore& store, std::string* out) {
    Table t({"Record",        "Entry Date",     "Invoice No",  "Client No",   "Supplier No",
             "Supplier Name", "Supplier Class", "Reference",   "Description", "Currency",
             "Amount",        "Home Amount",    "Balance",     "Base Cost",   "Commission",
             "Tax 1",         "Tax 2",          "Card Amount", "Passengers",  "Departure Date",
             "Status",        "Paid Mark",      "Card Paid",   "Cheque No"});
    const store::Status s = store::ForEachRecord<store::PayableRecord>(
        store.file(store::FileId::Payables), [&](int recordNo, const store::PayableRecord& p) {
            if (p.supplierNo == 0 && p.invoiceNo == 0 && Text(p.entryDate).empty()) return;
            const auto departure = static_cast<std::int32_t>(p.departureDay);
            t.row({std::to_string(recordNo),
                   Date(p.entryDate),
                   std::to_string(p.invoiceNo),
                   std::to_string(p.clientNo),
                   std::to_string(p.supplierNo),
                   Text(p.supplierName),
                   Text(p.supplierClass),
                   Text(p.reference),
                   Text(p.description),
                   Currency(p.foreignCurrency),
                   Amount(p.amount),
                   Amount(p.homeAmount),
                   Amount(p.balance),
                   Amount(p.baseCost),
                   Amount(p.commission),
                   Amount(p.tax1),
                   Amount(p.tax2),
                   Amount(p.cardAmount),
                   std::to_string(p.paxCount),
                   departure > 0 ? Date(store::DayNumberToDate(departure)) : std::string(),
                   Text(p.status),
                   Text(p.paidMark),
                   Text(p.cardPaid),
                   std::to_string(p.chequeNo)});
        });
    if (s) *out = t.take();
    return s;
}

}  // namespace

const std::vector<TableExport>& TableExports() {
    static const std::vector<TableExport> tables = {
        {"clients", "rcv.dta", "every client record"},
        {"suppliers", "pyb.dta", "every supplier record"},
        {"invoices", "inv.dta", "every invoice (its header figures)"},
        {"payables", "pyd.dta", "every payables line"},
    };
    return tables;
}

const TableExport* FindTableExport(std::string_view name) {
    for (const TableExport& t : TableExports()) {
        if (name == t.name) return &t;
    }
    return nullptr;
}

store::Status ExportTable(store::DataStore& store, const TableExport& table, std::string* out) {
    const std::string name = table.name;
    if (name == "clients") return Clients(store, out);
    if (name == "suppliers") return Suppliers(store, out);
    if (name == "invoices") return Invoices(store, out);
    return Payables(store, out);
}

}  // namespace cli
