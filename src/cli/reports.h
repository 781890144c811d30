#pragma once

// The reports of the program as the command line names them: one entry per report with its
// name, the report kind its selection screen hands on, the boxes of that screen it uses and the
// core function that writes it. orvel-report reads this table for its help, its options and its
// runs, and the desktop program wires its report menu items from it (menu path, kind, core
// function); it holds no Qt, so any front end may use it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/reportrequest.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace cli {

// A chooser of the selection screen: its command-line option (without "--"), the screen's
// caption of it, the request field it sets and its entries in the screen's order. Each entry has
// the word the command line takes and the screen's text of it.
enum class ChooserField { Option, Selection, Order };
struct Choice {
    const char* word;
    const char* entry;
};
struct Chooser {
    const char* flag;
    const char* caption;
    ChooserField field;
    std::vector<Choice> choices;
};

// Which of the screen's other boxes the report uses.
enum class DateUse { None, EndOnly, Both };
enum class PartyUse { None, Client, Corporate, Supplier, Employee };

using ReportRun = std::function<store::Status(store::DataStore&, const store::ReportRequest&,
                                              store::ReportSink&)>;

struct ReportKind {
    const char* name = "";      // the command line's name, "invoice-aging"
    const char* code = "";      // the request's kind, "INV"; "" for a report without a selection
    const char* menuPath = "";  // the program's menu item (captions without "&"), for the help
    DateUse dates = DateUse::None;
    bool currency = false;  // --currency usd|fod
    PartyUse party = PartyUse::None;
    bool accounts = false;  // --from-account, --to-account
    bool month = false;     // --month JAN..DEC
    std::vector<Chooser> choosers;
    ReportRun run;
    // False for a report the program only prints (its text is the printed pages').
    bool displayed = true;
};

// Every report, in the order of the program's menus.
const std::vector<ReportKind>& Reports();
// The report named `name`, or null.
const ReportKind* FindReport(std::string_view name);

}  // namespace cli
