#pragma once

// orvel-report: the program's reports and exports from the command line, without the desktop.
//
//   orvel-report --help | --version
//   orvel-report BOOKS list
//   orvel-report BOOKS REPORT [--from DATE] [--to DATE] [--currency usd|fod] [report options]
//                             [--format text|csv|pdf|ledger] [--output FILE]
//
// BOOKS is the folder the program works in (the one holding dfl.dta). The books are opened for
// reading only (store::OpenBooksToRead): no record, index or lock file is written, and a running
// program is no obstacle; each run is kept consistent with the program's commits by
// ReadConsistently. text is the display window's lines, csv the display window's table, pdf the
// printed form's pages (the report run with "&Print" chosen), ledger
// (the journal only) a journal for ledger and hledger; the master-file exports are csv.
// Everything is built in memory and written only once the run succeeded. An error is one line
// "orvel-report: ..." on the error stream, exit status 1 (2 for a wrong command line).

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/readguard.h"
#include "store/dates.h"
#include "store/reportsink.h"

namespace cli {

struct RunOptions {
    std::optional<store::CivilDate> today;  // else the system's date
    GuardPlan guard;
    // --format pdf: the printed pages as PDF bytes (false and `error` when they cannot be
    // made); unset, pdf is refused. The executable sets it where it is built with Qt Gui.
    std::function<bool(const store::CaptureSink&, std::string* out, std::string* error)> writePdf;
};

// `args` without the program's name.
int RunOrvelReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const RunOptions& options = {});

// The text of --help.
std::string HelpText();

}  // namespace cli
