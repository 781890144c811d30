#pragma once

// The master files as CSV tables for spreadsheets and scripts: clients, suppliers, invoices and
// payables lines, one row per record in file order, a header row first, amounts as plain
// numbers to the cent, dates as YYYY-MM-DD (blank when none), text trimmed, UTF-8, rows ended by
// CR LF. Card numbers and expiry dates are left out: a table of them would be one more copy of
// them outside the books.

#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/status.h"

namespace cli {

struct TableExport {
    const char* name;  // "clients"
    const char* file;  // "cli.dta"
    const char* what;  // for the help
};
const std::vector<TableExport>& TableExports();
const TableExport* FindTableExport(std::string_view name);

// Reads the export's file once and writes its table into `out`.
store::Status ExportTable(store::DataStore& store, const TableExport& table, std::string* out);

}  // namespace cli
