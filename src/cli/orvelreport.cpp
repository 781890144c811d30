#include "cli/orvelreport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "cli/exports.h"
#include "cli/ledgerexport.h"
#include "cli/reports.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/clientrecord.h"
#include "store/records/settingsrecord.h"
#include "store/reportoutput.h"

#ifndef ORVEL_VERSION
#define ORVEL_VERSION "0"
#endif

namespace cli {

namespace {

// The last day a date of the books can name: their years run from 1990 to 2089.
constexpr const char* kLastDay = "31-12-89";

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A command-line mistake (exit 2) or a failure of the run (exit 1).
struct Failure {
    std::string message;
    int exitCode = 1;
};

// The message boxes a report would show become the run's error: the text is kept, a question
// is answered No (or Cancel), nothing waits for a user.
class CollectedMessages : public store::Messages {
  public:
    store::Answer ask(const std::string& text, const std::string&, store::Icon,
                      store::Buttons buttons) override {
        if (!m_texts.empty()) m_texts += " ";
        m_texts += store::Trim(text);
        switch (buttons) {
            case store::Buttons::Ok:
                return store::Answer::Ok;
            case store::Buttons::OkCancel:
                return store::Answer::Cancel;
            case store::Buttons::YesNo:
                return store::Answer::No;
        }
        return store::Answer::Ok;
    }
    void beep() override {}
    void setBusy(bool) override {}
    void status(const std::string&) override {}
    const std::string& texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

  private:
    std::string m_texts;
};

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A date of the command line as the date boxes hold it (dd-mm-yy): YYYY-MM-DD, or anything the
// box completes (dd-mm-yy, 5JAN26, D for today).
std::optional<std::string> ParseDate(const std::string& typed, const store::Clock& clock) {
    std::string text = typed;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const int year = std::atoi(text.substr(0, 4).c_str());
        if (year < 1990 || year > 2089) return std::nullopt;
        text = text.substr(8, 2) + "-" + text.substr(5, 2) + "-" + text.substr(2, 2);
    }
    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty()) return std::nullopt;
    const store::CompletedDate done = store::CompleteDate(upper, clock);
    if (done.beep || done.text.size() != 8) return std::nullopt;
    // The day must exist in its month.
    std::string iso;
    if (!store::IsoDate(done.text, &iso)) return std::nullopt;
    const int day = std::atoi(done.text.substr(0, 2).c_str());
    const int month = std::atoi(done.text.substr(3, 2).c_str());
    const int year = std::atoi(iso.substr(0, 4).c_str());
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    return done.text;
}

struct Parsed {
    std::string books;
    std::string name;
    std::map<std::string, std::string> options;  // "--from" -> value
};

// Options that take a value; every option does.
Failure Usage(const std::string& message) { return {message + " (see orvel-report --help)", 2}; }

std::optional<Failure> Split(const std::vector<std::string>& args, Parsed* p) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) == 0) {
            std::string flag = a, value;
            const std::size_t eq = a.find('=');
            if (eq != std::string::npos) {
                flag = a.substr(0, eq);
                value = a.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return Usage("the option " + a + " needs a value");
            }
            if (p->options.count(flag)) return Usage("the option " + flag + " is given twice");
            p->options[flag] = value;
        } else {
            words.push_back(a);
        }
    }
    if (words.size() < 2) return Usage("name the books folder and a report");
    if (words.size() > 2) return Usage("unexpected argument \"" + words[2] + "\"");
    p->books = words[0];
    p->name = words[1];
    return std::nullopt;
}

// Takes an option's value out of the parsed ones.
std::optional<std::string> Take(Parsed& p, const std::string& flag) {
    const auto it = p.options.find(flag);
    if (it == p.options.end()) return std::nullopt;
    std::string value = it->second;
    p.options.erase(it);
    return value;
}

std::string ListText() {
    std::string out;
    for (const ReportKind& k : Reports()) {
        std::string name = k.name;
        name.resize(22, ' ');
        out += name + k.menuPath + "\n";
    }
    for (const TableExport& t : TableExports()) {
        std::string name = t.name;
        name.resize(22, ' ');
        out += name + "CSV of " + t.what + " (" + t.file + ")\n";
    }
    return out;
}

std::string OptionsOf(const ReportKind& k) {
    std::string out;
    if (k.dates == DateUse::Both) out += " [--from DATE]";
    if (k.dates != DateUse::None) out += " [--to DATE]";
    if (k.currency) out += " [--currency usd|fod]";
    if (k.party == PartyUse::Client) out += " [--client N]";
    if (k.party == PartyUse::Corporate) out += " --client N";
    if (k.party == PartyUse::Supplier) out += " [--supplier N]";
    if (k.party == PartyUse::Employee) out += " [--employee N]";
    if (k.accounts) out += " [--from-account N] [--to-account N]";
    if (k.month) out += " [--month JAN..DEC]";
    for (const Chooser& c : k.choosers) {
        out += " [--" + std::string(c.flag) + " ";
        for (std::size_t i = 0; i < c.choices.size(); ++i) {
            out += (i ? "|" : "") + std::string(c.choices[i].word);
        }
        out += "]";
    }
    return out;
}

// Where a commit's log may be: the data folder's (as DataStore::dataPathOf places it) and the
// working folder's. False when the settings cannot be read.
bool LogPaths(const std::string& books, std::vector<std::string>* out) {
    store::RecordFile settingsFile;
    store::SettingsRecord settings;
    const std::string work = books + "/";
    if (!settingsFile.openToRead(work + "dfl.dta", store::SettingsRecord::kLength) ||
        settingsFile.count() == 0 || !settingsFile.readRecord(1, &settings)) {
        return false;
    }
    const std::string dataDir = store::NormaliseDataPath(settings.dataPath);
    const std::string workLog = work + store::kLogName;
    const std::string dataLog = dataDir.empty()          ? workLog
                                : dataDir.front() == '/' ? dataDir + store::kLogName
                                                         : work + dataDir + store::kLogName;
    *out = {dataLog};
    if (dataLog != workLog) out->push_back(workLog);
    return true;
}

// True when `path` names a file of the books: a .dta, lock or log file in the books folder or
// the data folder its settings name. orvel-report writes only its output, never over the books.
bool IsBooksFile(const std::string& books, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const std::string ext = target.extension().string();
    if (ext != ".dta" && ext != ".lck" && ext != ".lock" && ext != ".log") return false;
    std::vector<fs::path> folders = {fs::weakly_canonical(fs::absolute(books, ec), ec)};
    std::vector<std::string> logs;
    if (LogPaths(books, &logs)) {
        folders.push_back(fs::weakly_canonical(fs::path(logs.front()).parent_path(), ec));
    }
    for (const fs::path& folder : folders) {
        if (target.parent_path() == folder) return true;
    }
    return false;
}

struct Output {
    std::string bytes;
    std::vector<std::string> warnings;  // each one line on the error stream, the run goes on
};

// A record file that ends in part of a record (an interrupted write): its whole records are
// read, the rest is named, as the program names it at start-up.
std::vector<std::string> PartialRecords(const store::DataStore& store) {
    std::vector<std::string> out;
    for (const store::FileSpec& f : store::kDataFiles) {
        std::int64_t size = 0;
        if (!store.file(f.id).diskSize(&size)) continue;
        const std::int64_t rest = size % static_cast<std::int64_t>(f.recordLength);
        if (rest == 0) continue;
        out.push_back(std::string("warning: ") + store.dataPathOf(f.name) +
                      " ends in part of a record (" + std::to_string(rest) +
                      " bytes after record " +
                      std::to_string(size / static_cast<std::int64_t>(f.recordLength)) +
                      "); those bytes are not read");
    }
    return out;
}

std::optional<Failure> Execute(Parsed& p, const RunOptions& options, Output* result) {
    if (!IsFolder(p.books)) return Failure{"there is no books folder " + p.books};
    const ReportKind* report = FindReport(p.name);
    const TableExport* table = report ? nullptr : FindTableExport(p.name);
    if (!report && !table) {
        return Usage("there is no report \"" + p.name + "\"; orvel-report BOOKS list lists them");
    }
    const std::string format = Lower(Take(p, "--format").value_or(table ? "csv" : "text"));
    const bool pdf = format == "pdf";
    if (pdf && report && !options.writePdf) {
        return Failure{
            "--format pdf is not built into this orvel-report (it is built with the "
            "desktop program)",
            2};
    }
    const bool ledgerFormat = format == "ledger";
    if (table ? format != "csv"
              : !(format == "text" || format == "csv" || pdf ||
                  (ledgerFormat && p.name == "journal"))) {
        return Usage("the format \"" + format + "\" is not one of " + p.name + "'s (" +
                     (table                 ? std::string("csv")
                      : p.name == "journal" ? std::string("text, csv, ledger")
                                            : std::string("text, csv")) +
                     ")");
    }
    const std::optional<std::string> output = Take(p, "--output");
    if (output && IsBooksFile(p.books, *output)) {
        return Usage("--output " + *output + " is a file of the books; name another file");
    }

    CollectedMessages messages;
    store::DataStore probe(p.books, messages);
    if (options.today) probe.clock().setToday(*options.today);
    store::ReportRequest request;
    if (report && !ledgerFormat) {
        request.kind = report->code;
        request.month = probe.clock().today().month;
        const auto date = [&](const char* flag, std::string* into) -> std::optional<Failure> {
            const auto v = Take(p, flag);
            if (!v) return std::nullopt;
            const auto d = ParseDate(*v, probe.clock());
            if (!d)
                return Usage("the date \"" + *v + "\" of " + flag +
                             " is no date (dd-mm-yy or YYYY-MM-DD)");
            *into = *d;
            return std::nullopt;
        };
        if (report->dates == DateUse::Both) {
            if (auto f = date("--from", &request.startDate)) return f;
        }
        if (report->dates != DateUse::None) {
            if (auto f = date("--to", &request.endDate)) return f;
        }
        // A left-out date is the whole range, not the screen's blank box (a blank end lists
        // nothing there). --from stays blank: every report of a range reads a blank start as
        // the first day there is. --to becomes the last day the books' dates can hold; the
        // aging's one date becomes today, as the screen's box completes "D".
        if (report->dates == DateUse::Both && request.endDate.empty()) request.endDate = kLastDay;
        if (report->dates == DateUse::EndOnly && request.endDate.empty()) {
            request.endDate = store::TodayText(probe.clock());
        }
        if (report->currency) {
            if (const auto c = Take(p, "--currency")) {
                const std::string v = Lower(*c);
                if (v != "usd" && v != "fod")
                    return Usage("--currency is usd or fod, not \"" + *c + "\"");
                request.foreignCurrency = v == "fod";
            }
        }
        for (const Chooser& c : report->choosers) {
            const auto v = Take(p, std::string("--") + c.flag);
            if (!v) continue;
            int index = -1;
            for (std::size_t i = 0; i < c.choices.size(); ++i) {
                if (Lower(*v) == c.choices[i].word) index = int(i);
            }
            if (index < 0) {
                std::string words;
                for (const Choice& ch : c.choices)
                    words += (words.empty() ? "" : ", ") + std::string(ch.word);
                return Usage("--" + std::string(c.flag) + " is one of " + words + ", not \"" + *v +
                             "\"");
            }
            (c.field == ChooserField::Option      ? request.option
             : c.field == ChooserField::Selection ? request.selection
                                                  : request.order) = index;
        }
        const char* partyFlag = report->party == PartyUse::Supplier   ? "--supplier"
                                : report->party == PartyUse::Employee ? "--employee"
                                                                      : "--client";
        if (report->party != PartyUse::None) {
            if (const auto v = Take(p, partyFlag)) {
                const auto n = store::WholeNumberValue(*v);
                if (!n || *n <= 0)
                    return Usage(std::string(partyFlag) + " takes a number, not \"" + *v + "\"");
                request.clientNo = *n;
            }
        }
        if (report->accounts) {
            if (const auto v = Take(p, "--from-account")) request.startAccount = store::Trim(*v);
            if (const auto v = Take(p, "--to-account")) request.endAccount = store::Trim(*v);
        }
        if (report->month) {
            if (const auto v = Take(p, "--month")) {
                std::string upper;
                for (char ch : *v)
                    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                int month = 0;
                for (int i = 0; i < 12; ++i) {
                    if (upper == kMonths[i]) month = i + 1;
                }
                if (month == 0) return Usage("--month is JAN..DEC, not \"" + *v + "\"");
                request.month = month;
            }
        }
        const bool partyNeeded = report->party == PartyUse::Corporate ||
                                 (report->code == std::string("INV1") && request.selection > 0);
        if (partyNeeded && request.clientNo <= 0) {
            return Usage(std::string("the report ") + report->name + " needs " + partyFlag +
                         " N here");
        }
    }
    if (!p.options.empty()) {
        return Usage("the option " + p.options.begin()->first + " is not one of " + p.name + "'s");
    }

    // The log of a commit: in the data folder the settings name, and in the working folder.
    std::vector<std::string> logs;
    if (!LogPaths(p.books, &logs)) {
        const store::Status s = store::OpenBooksToRead(probe);
        if (!s) return Failure{s.message()};
        return Failure{"The settings file of " + p.books + " cannot be read."};
    }

    std::string bytes;
    // One run of the report or export on books opened to read.
    const auto produce = [&](store::DataStore& store) -> store::Status {
        store::Status r = store::Status::Ok();
        result->warnings = PartialRecords(store);
        if (table) return ExportTable(store, *table, &bytes);
        if (ledgerFormat) return ExportLedgerJournal(store, &bytes);
        store::ReportRequest req = request;
        if (req.kind == "INV1" && req.clientNo > 0) {
            store::ClientRecord c;
            if (store::FindClient(store, req.clientNo, &c)) req.agentNo = c.agentNo;
        }
        if (pdf) {
            // The printed form, paged as the printer gets it.
            req.print = true;
            store::CaptureSink pages;
            r = report->run(store, req, pages);
            if (!r) return r;
            if (!messages.texts().empty()) return store::Status::Error(messages.texts());
            std::string why;
            if (!options.writePdf(pages, &bytes, &why)) return store::Status::Error(why);
            return store::Status::Ok();
        }
        store::DisplayLinesSink sink(/*keepPages=*/format == "csv" || !report->displayed);
        r = report->run(store, req, sink);
        if (!r) return r;
        if (!messages.texts().empty()) return store::Status::Error(messages.texts());
        if (format == "csv") {
            bytes = store::Latin1ToUtf8(store::ReportCsv(sink.pages()));
        } else if (report->displayed) {
            bytes = store::Latin1ToUtf8(sink.text());
        } else {
            bytes = store::Latin1ToUtf8(sink.pages().text());
            if (!bytes.empty()) bytes += '\n';
        }
        return store::Status::Ok();
    };
    const store::Status s = ReadConsistently(
        logs,
        [&]() -> store::Status {
            messages.clear();
            store::DataStore store(p.books, messages);
            if (options.today) store.clock().setToday(*options.today);
            store::Status r = store::OpenBooksToRead(store);
            if (!r) return r;
            r = produce(store);
            // An index the run used and could not load fails the run, as a file it read would
            // (what the run made of the index left blank is not shown).
            if (!store.deferredIndexStatus()) return store.deferredIndexStatus();
            return r;
        },
        options.guard);
    if (!s) return Failure{s.message()};
    if (output) {
        std::ofstream file(*output, std::ios::binary | std::ios::trunc);
        if (file) file.write(bytes.data(), std::streamsize(bytes.size()));
        if (file) file.flush();
        if (!file) return Failure{*output + " could not be written: " + std::strerror(errno)};
        result->bytes.clear();
    } else {
        result->bytes = std::move(bytes);
    }
    return std::nullopt;
}

}  // namespace

std::string HelpText() {
    std::string out =
        "Usage: orvel-report BOOKS REPORT [options]\n"
        "       orvel-report BOOKS list\n"
        "       orvel-report --help | --version\n"
        "\n"
        "Runs a report of Orvel for Travel on the books in the folder BOOKS (the folder the\n"
        "program works in) without the desktop. The books are only read: no file is written and\n"
        "no lock is taken, so the program may be running on them.\n"
        "\n"
        "Options of every report:\n"
        "  --format text|csv|pdf\n"
        "                      text: the lines the display window shows (the default);\n"
        "                      csv: the display window's table; pdf: the printed pages\n"
        "                      (best with --output FILE). The journal also takes\n"
        "                      --format ledger: the general ledger for ledger and hledger.\n"
        "  --output FILE       write to FILE instead of the standard output\n"
        "Dates are dd-mm-yy or YYYY-MM-DD. Left out, --from is the first day there is and --to\n"
        "the last the books can hold (31-12-89: 2089), so a report lists everything; for\n"
        "invoice-aging a left-out --to is today.\n"
        "--currency is usd or fod. A report's choosers take the words shown; left out, each is\n"
        "the first entry, as the selection screen opens.\n"
        "\n"
        "Reports:\n";
    for (const ReportKind& k : Reports()) {
        out += "  " + std::string(k.name) + OptionsOf(k) + "\n      " + k.menuPath;
        if (!k.displayed) out += " (printed only: its text is the printed pages')";
        out += "\n";
    }
    out += "\nExports (CSV, one row per record):\n";
    for (const TableExport& t : TableExports()) {
        out += "  " + std::string(t.name) + "\n      " + t.what + " (" + t.file + ")\n";
    }
    out +=
        "\nAn error is one line on the standard error; the exit status is 1, or 2 for a\n"
        "mistake in the command line.\n";
    return out;
}

int RunOrvelReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const RunOptions& options) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << HelpText();
            return 0;
        }
        if (a == "--version") {
            out << "orvel-report " << ORVEL_VERSION << "\n";
            return 0;
        }
    }
    Parsed p;
    if (args.size() == 2 && args[1] == "list") {
        if (!IsFolder(args[0])) {
            err << "orvel-report: there is no books folder " << args[0] << "\n";
            return 1;
        }
        out << ListText();
        return 0;
    }
    std::optional<Failure> f = Split(args, &p);
    Output result;
    if (!f) f = Execute(p, options, &result);
    if (f) {
        std::string line = f->message;
        for (char& c : line) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        err << "orvel-report: " << store::Latin1ToUtf8(line) << "\n";
        return f->exitCode;
    }
    for (const std::string& w : result.warnings) err << "orvel-report: " << w << "\n";
    out << result.bytes;
    out.flush();
    return out ? 0 : 1;
}

}  // namespace cli
