#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cli/exports.h"
#include "cli/ledgerexport.h"
#include "cli/orvelreport.h"
#include "cli/readguard.h"
#include "cli/reports.h"
#include "cli/testing/clibooks.h"
#include "ledger/ledgercheck.h"
#include "ledger/yearend.h"
#include "store/commit.h"
#include "store/records/accountrecord.h"
#include "store/testing/booksfixture.h"

namespace cli {
namespace {

struct Result {
    int exit = 0;
    std::string out;
    std::string err;
};

RunOptions FastOptions() {
    RunOptions o;
    o.today = store::CivilDate{15, 1, 2026};
    o.guard.attempts = 3;
    o.guard.firstWaitMs = 1;
    return o;
}

Result Cmd(std::vector<std::string> args, const RunOptions& options = FastOptions()) {
    std::ostringstream out, err;
    Result r;
    r.exit = RunOrvelReport(args, out, err, options);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& store = books.open();
        testing::FillBooks(store);
    }
    const std::string& dir() const { return books.dir.path(); }
    store::testing::Books books;
};

// Every mistake is one line on the error stream, a non-zero exit and nothing on the output.
TEST_F(Cli, ErrorsAreOneLineAndAnExitStatus) {
    const struct {
        std::vector<std::string> args;
        int exit;
        const char* says;
    } cases[] = {
        {{"/no/such/books", "journal"}, 1, "there is no books folder /no/such/books"},
        {{"/no/such/books", "list"}, 1, "there is no books folder"},
        {{dir(), "trial-balance"}, 2, "there is no report \"trial-balance\""},
        {{dir(), "journal", "--from", "31-02-26"}, 2, "the date \"31-02-26\" of --from is no date"},
        {{dir(), "journal", "--to", "2026-13-01"}, 2, "is no date"},
        {{dir(), "journal", "--format", "xml"}, 2, "the format \"xml\" is not one of journal's"},
        {{dir(), "balance-sheet", "--format", "ledger"}, 2, "is not one of balance-sheet's"},
        {{dir(), "clients", "--format", "text"}, 2, "(csv)"},
        {{dir(), "clients", "--format", "pdf"}, 2, "(csv)"},
        {{dir(), "journal", "--format", "pdf"}, 2, "not built into this orvel-report"},
        {{dir(), "invoice-aging", "--spread", "45"}, 2, "--spread is one of 30, 20, 10"},
        {{dir(), "client-records", "--from", "01-01-26"}, 2, "the option --from is not one of"},
        {{dir(), "corporate-summary"}, 2, "needs --client N"},
        {{dir(), "journal", "--to"}, 2, "needs a value"},
        {{dir(), "clients", "--output", dir() + "/rcv.dta"}, 2, "is a file of the books"},
        {{dir(), "journal", "--output", dir() + "/./orvel.log"}, 2, "is a file of the books"},
        {{dir()}, 2, "name the books folder and a report"},
        {{dir(), "invoice-listings", "--scope", "client", "--client", "999"},
         1,
         "Select a Client!"},
    };
    for (const auto& c : cases) {
        const Result r = Cmd(c.args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.exit, c.exit);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("orvel-report: ", 0), 0u);
        EXPECT_NE(r.err.find(c.says), std::string::npos);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
    }
}

TEST_F(Cli, BooksThatCannotBeReadAreNamed) {
    store::testing::TempDir empty;
    Result r = Cmd({empty.path(), "journal"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("dfl.dta"), std::string::npos) << r.err;

    books.store->closeAll();
    std::filesystem::resize_file(books.file("dfl.dta"), 10);
    r = Cmd({dir(), "journal"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("dfl.dta"), std::string::npos) << r.err;
}

// An index is read only by a run that uses it: one that cannot be read fails that run with its
// name, and leaves a report that looks nothing up alone.
TEST_F(Cli, AnIndexThatCannotBeReadFailsOnlyTheRunsUsingIt) {
    books.store->closeAll();
    std::filesystem::remove(books.file("rcs.dta"));
    std::filesystem::create_directory(books.file("rcs.dta"));
    Result r = Cmd({dir(), "client-records", "--listing", "all"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("rcs.dta"), std::string::npos) << r.err;
    r = Cmd({dir(), "journal", "--from", "01-01-26", "--to", "31-12-26"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out, "");
}

// A file cut in the middle of a record is read up to its last whole record and named.
TEST_F(Cli, APartialLastRecordIsNamed) {
    books.store->closeAll();
    std::ofstream(books.file("rcv.dta"), std::ios::binary | std::ios::app) << "ABC";
    const Result r = Cmd({dir(), "clients"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_NE(r.out.find("\r\n101,BAKER CORP,"), std::string::npos);
    EXPECT_EQ(r.err, "orvel-report: warning: " + books.file("rcv.dta") +
                         " ends in part of a record (3 bytes after record 2); those bytes are not "
                         "read\n");
}

TEST_F(Cli, HelpAndListNameEveryReportAndExport) {
    const Result help = Cmd({"--help"});
    const Result list = Cmd({dir(), "list"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_EQ(list.exit, 0);
    for (const ReportKind& k : Reports()) {
        EXPECT_NE(help.out.find(std::string("\n  ") + k.name), std::string::npos) << k.name;
        EXPECT_NE(list.out.find(std::string(k.name) + " "), std::string::npos) << k.name;
        for (const Chooser& c : k.choosers) {
            EXPECT_NE(help.out.find(std::string("--") + c.flag), std::string::npos);
        }
    }
    for (const TableExport& t : TableExports()) {
        EXPECT_NE(list.out.find(t.name), std::string::npos);
    }
    EXPECT_NE(help.out.find("--format ledger"), std::string::npos);
}

// The chooser words of the table stand for the screen's entries in the screen's order: the
// request gets the index of the word.
TEST_F(Cli, ChooserWordsAndDatesReachTheReport) {
    const Result fromTo = Cmd({dir(), "journal", "--from", "2026-01-11", "--to", "13-01-26"});
    ASSERT_EQ(fromTo.exit, 0) << fromTo.err;
    EXPECT_NE(fromTo.out.find("AGENT COMMISSION"), std::string::npos);
    EXPECT_EQ(fromTo.out.find("INVOICE 1001"), std::string::npos);
    EXPECT_EQ(fromTo.out.find("FOD RECEIPT"), std::string::npos);

    const Result all = Cmd({dir(), "client-records", "--listing", "all"});
    const Result balances = Cmd({dir(), "client-records", "--listing=balances"});
    ASSERT_EQ(all.exit, 0) << all.err;
    ASSERT_EQ(balances.exit, 0) << balances.err;
    EXPECT_NE(all.out.find("ADAMS/JOHN"), std::string::npos);
}

// A left-out --from is the first day there is and a left-out --to the last, so every report of
// a range lists from its first item to its last; the aging's left-out date is today.
TEST_F(Cli, LeftOutDatesAreTheWholeRange) {
    const struct {
        std::vector<std::string> args;
        std::vector<const char*> shows;
        std::vector<const char*> leavesOut;
    } cases[] = {
        {{"journal"}, {"UNNUMBERED", "INVOICE 1001", "CORRECTION", "FROM  TO 31-12-89"}, {}},
        {{"journal", "--from", "12-01-26"}, {"AGENT COMMISSION", "CORRECTION"}, {"INVOICE 1001"}},
        {{"journal", "--to", "11-01-26"}, {"UNNUMBERED", "INVOICE 1001"}, {"AGENT COMMISSION"}},
        {{"general-ledger", "--from-account", "100", "--to-account", "100"},
         {"UNNUMBERED", "TAX PAID"},
         {}},
        {{"invoice-listings"}, {"1001", "1002"}, {}},
        {{"client-receipts"}, {"ADAMS"}, {}},
        {{"supplier-payments"}, {"AIR NORTH"}, {}},
        {{"invoice-aging"}, {"FOR DATE 15-01-26", "1001", "1002"}, {}},
        {{"invoice-aging", "--to", "11-01-26"}, {"1001"}, {"1002"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {dir()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Cmd(args);
        SCOPED_TRACE(r.out);
        ASSERT_EQ(r.exit, 0) << r.err;
        for (const char* text : c.shows) EXPECT_NE(r.out.find(text), std::string::npos) << text;
        for (const char* text : c.leavesOut) EXPECT_EQ(r.out.find(text), std::string::npos) << text;
    }
}

TEST_F(Cli, OutputFileAndCsv) {
    const std::string path = books.file("journal.csv");
    const Result r = Cmd({dir(), "journal", "--from", "01-01-26", "--to", "31-12-26", "--format",
                          "csv", "--output", path});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string csv = ReadFile(path);
    EXPECT_EQ(csv.find("\r\n"), csv.find('\n') - 1);
    EXPECT_NE(csv.find("INVOICE 1001"), std::string::npos);
    std::filesystem::remove(path);

    const Result bad = Cmd({dir(), "journal", "--output", "/no/such/folder/out.txt"});
    EXPECT_EQ(bad.exit, 1);
    EXPECT_NE(bad.err.find("/no/such/folder/out.txt could not be written"), std::string::npos);
}

// ---- The master files as CSV --------------------------------------------------------------

TEST_F(Cli, MasterFilesAsCsv) {
    const Result clients = Cmd({dir(), "clients"});
    ASSERT_EQ(clients.exit, 0) << clients.err;
    EXPECT_EQ(clients.out.substr(0, clients.out.find("\r\n")),
              "Client No,Name,Class,Type,Agent No,Street,Street 2,City,Zip,Phone,Fax,Email,"
              "Balance,Total Purchases,Total Paid,Next Year Purchases,Last Year Purchases,"
              "Prior Year Purchases,Purge Mark");
    EXPECT_NE(
        clients.out.find("\r\n100,ADAMS/JOHN,I,0,0,,,\"SPRINGFIELD, IL\",,,,,500.00,1000.00,"),
        std::string::npos)
        << clients.out;
    EXPECT_NE(clients.out.find("\r\n101,BAKER CORP,C,"), std::string::npos);
    EXPECT_EQ(clients.out.find("4111"), std::string::npos);  // no card numbers

    const Result suppliers = Cmd({dir(), "suppliers"});
    EXPECT_NE(suppliers.out.find("\r\n201,EURO TOURS,T,FOD,"), std::string::npos) << suppliers.out;
    const Result invoices = Cmd({dir(), "invoices"});
    EXPECT_NE(invoices.out.find("\r\n1001,,2026-01-10,2026-01-10,2026-02-10,2026-03-01,,100,"
                                "ADAMS/JOHN,I,0,USD,,,1000.00,500.00,500.00,"),
              std::string::npos)
        << invoices.out;
    const Result payables = Cmd({dir(), "payables"});
    EXPECT_NE(payables.out.find("\r\n1,2026-01-10,1001,100,200,AIR NORTH,A,\"TKT 1, 2\","
                                "\"FLIGHT \"\"YYZ\"\"\",USD,300.00,0.00,300.00,320.00,20.00,"),
              std::string::npos)
        << payables.out;
}

// ---- The ledger export ---------------------------------------------------------------------

TEST(LedgerAccountName, TypeNumberAndAName) {
    EXPECT_EQ(LedgerAccountName("A", 100, "BANK-TRUST HOLDING"), "Assets:100 BANK-TRUST HOLDING");
    EXPECT_EQ(LedgerAccountName("L", 220, " PAYABLE:USD   NOW "),
              "Liabilities:220 PAYABLE-USD NOW");
    EXPECT_EQ(LedgerAccountName("Q", 359, "X;Y"), "Equity:359 X,Y");
    EXPECT_EQ(LedgerAccountName("R", 460, ""), "Revenues:460");
    EXPECT_EQ(LedgerAccountName("E", 670, "A\xC9"), "Expenses:670 A\xC3\x89");
    EXPECT_EQ(LedgerAccountName(" ", 999, "SUSPENSE"), "Unclassified:999 SUSPENSE");
}

TEST_F(Cli, LedgerJournalEntries) {
    const Result r = Cmd({dir(), "journal", "--format", "ledger"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto has = [&](const std::string& text) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
    };
    // Balances from before the journal come first, on the earliest journal line's date.
    has("\n2026-01-05 Opening Balances\n"
        "    Assets:100 BANK-TRUST HOLDING  5000.00\n"
        "    Equity:359 RETAINED EARNINGS  -5000.00\n\n");
    // Lines without a journal number make an entry of their own.
    has("\n2026-01-05 UNNUMBERED | REF\n"
        "    Assets:104 BANK-GENERAL HOLDING  40.00\n"
        "    Assets:100 BANK-TRUST HOLDING  -40.00\n\n");
    // The sub account's line once, under its totals account; the totals account's copy of it
    // (with the same journal number) neither starts an entry nor counts twice.
    has("\n2026-01-14 (3) TAX PAID | REF\n"
        "    Liabilities:250 PAYROLL REMITTANCE:231 SOCIAL SECURITY PAYABLE  70.00\n"
        "    Assets:100 BANK-TRUST HOLDING  -70.00\n\n");
    has("    Assets:101 BANK-FOD HOLDING  200.00  ; FOD 200.00 at 1.2500 = 250.00 home\n");
    // The single-sided adjustment is balanced against an equity account of its own.
    has("\n2026-01-20 (5) CORRECTION | ADJUST ACC\n"
        "    Expenses:505 AIRLINE COS  25.10\n"
        "    Equity:Balance Adjustments  -25.10\n");
    EXPECT_EQ(r.out.find("Liabilities:250 PAYROLL REMITTANCE  70.00"), std::string::npos);
    EXPECT_EQ(r.out.find(":360"), std::string::npos);
}

// hledger's balance report of a journal file, `range` its -b/-e options: every account's
// balance by its number (the number leading the name's last part; a totals account includes
// its sub accounts) and the balance of each top-level account without a number.
struct HledgerBalances {
    std::map<int, double> byAccount;
    std::map<std::string, double> byRoot;
};

HledgerBalances RunHledger(const std::string& journal, const std::string& range = "") {
    HledgerBalances out;
    const std::string command =
        "hledger -f '" + journal + "' balance --tree --no-elide -N -O csv " + range + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return out;
    std::string csv;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) csv.append(chunk, n);
    EXPECT_EQ(::pclose(pipe), 0) << csv;

    // "Assets:100 BANK-TRUST HOLDING","4740.00"
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 5 || line.front() != '"' || line.rfind("\"account\"", 0) == 0) continue;
        const std::size_t close = line.find("\",\"");
        EXPECT_NE(close, std::string::npos) << line;
        if (close == std::string::npos) continue;
        const std::string name = line.substr(1, close - 1);
        const double amount = std::stod(line.substr(close + 3));
        const std::size_t colon = name.rfind(':');
        if (colon == std::string::npos) {
            out.byRoot[name] = amount;
        } else if (std::isdigit(static_cast<unsigned char>(name[colon + 1]))) {
            out.byAccount[std::atoi(name.c_str() + colon + 1)] = amount;
        }
    }
    return out;
}

bool HaveHledger() { return std::system("hledger --version >/dev/null 2>&1") == 0; }

// A balance in the books' sign (debit-natural for assets and expenses, credit-natural for the
// rest) from hledger's (debits positive).
double Booked(int accountNo, double hledger) {
    const bool debitNatural = (accountNo >= 100 && accountNo < 200) || accountNo >= 500;
    return debitNatural ? hledger : -hledger;
}

// What an independent tool makes of the export: hledger's balance of every account, sub
// accounts inside their totals accounts, is the account's balance in acc.dta; account 360 is
// what hledger's revenues and expenses leave.
TEST_F(Cli, HledgerBalancesAreTheBooksBalances) {
    if (!HaveHledger()) GTEST_SKIP() << "hledger is not installed";
    const std::string journal = books.file("books.journal");
    const Result r = Cmd({dir(), "journal", "--format", "ledger", "--output", journal});
    ASSERT_EQ(r.exit, 0) << r.err;
    const HledgerBalances h = RunHledger(journal);
    std::filesystem::remove(journal);

    int compared = 0;
    double earnings = 0;
    const store::Status s = store::ForEachRecord<store::AccountRecord>(
        books.store->file(store::FileId::Accounts), [&](int, const store::AccountRecord& a) {
            const double booked =
                a.accountType == "A" || a.accountType == "E" ? a.balance : -a.balance;
            if (a.accountNo == 360) {
                earnings = booked;
                return;
            }
            EXPECT_NEAR(h.byAccount.count(a.accountNo) ? h.byAccount.at(a.accountNo) : 0, booked,
                        0.005)
                << "account " << a.accountNo;
            ++compared;
        });
    ASSERT_TRUE(s.ok());
    EXPECT_GE(compared, 40);
    const auto of = [&](int n) { return h.byAccount.count(n) ? h.byAccount.at(n) : 0.0; };
    const auto root = [&](const char* n) { return h.byRoot.count(n) ? h.byRoot.at(n) : 0.0; };
    EXPECT_NEAR(earnings, root("Revenues") + root("Expenses") + of(360), 0.005);
    EXPECT_NEAR(of(460), -1000, 0.005);
    EXPECT_NEAR(of(250), 70, 0.005);
    EXPECT_NEAR(of(100), 4740, 0.005);
}

// The books of the command-line tests after a year closed: the fiscal year to 30-06-25 had
// revenue, costs and wages (a sub account's line among them) and was closed by the year end; the
// year to 30-06-26 (January is fiscal period 7) has the tests' entries of January 2026, posted
// before the close, then an entry in December (fiscal period 6), a second fiscal month of
// entries (February: more revenue, supplier costs, wages with a sub account's line, an FOD
// payment) and a line in March after both statements' months.
class Statements : public Cli {
  protected:
    void SetUp() override {
        store::DataStore& store = books.open();
        store.settings.yearEndDate = store::DateToDayNumber("30-06-25");
        testing::FillBooks(store, /*carryIntoYear=*/true);
        testing::PostJournalEntry(store, "10-12-24", "INVOICE 900",
                                  {{120, 700}, {460, -500}, {450, -200}});
        testing::PostJournalEntry(store, "15-01-25", "TOUR COST", {{540, 300}, {100, -300}});
        testing::PostJournalEntry(store, "10-02-25", "WAGES", {{660, 100}, {233, -20}, {104, -80}});
        store::Transaction close(store);
        ASSERT_TRUE(ledger::StageYearEnd(store, false).ok());
        ASSERT_TRUE(close.commit().ok());
        ASSERT_EQ(store.settings.yearEndDate, store::DateToDayNumber("30-06-26"));

        testing::PostJournalEntry(store, "10-12-25", "INVOICE 999", {{120, 80}, {440, -80}});
        testing::PostJournalEntry(store, "10-02-26", "INVOICE 1003",
                                  {{120, 600}, {460, -450}, {450, -150}});
        testing::PostJournalEntry(store, "15-02-26", "SUPPLIER BILL", {{540, 300}, {220, -300}});
        testing::PostJournalEntry(store, "20-02-26", "WAGES",
                                  {{660, 200}, {233, -30}, {104, -170}});
        testing::PostJournalEntry(store, "25-02-26", "FOD PAYMENT", {{241, 80}, {101, -80}});
        testing::PostJournalEntry(store, "05-03-26", "LATE BILL", {{505, 10}, {100, -10}});
    }
};

// One account line of a statement as the display window shows it: the number and the figures.
struct StatementLine {
    int accountNo = 0;
    std::vector<double> figures;
};

// The account lines of `text`: the account number in `numberAt` (4 characters), then
// `count` figures of 11 characters from `figuresAt`, `step` apart.
std::vector<StatementLine> AccountLines(const std::string& text, std::size_t numberAt,
                                        std::size_t figuresAt, std::size_t step, int count) {
    std::vector<StatementLine> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < figuresAt + (count - 1) * step + 11) continue;
        const std::string number = store::Trim(line.substr(numberAt, 4));
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
            line[numberAt + 4] != ' ')
            continue;
        StatementLine l;
        l.accountNo = std::stoi(number);
        for (int i = 0; i < count; ++i) {
            const std::string figure = store::Trim(line.substr(figuresAt + i * step, 11));
            l.figures.push_back(figure.empty() ? 0 : std::stod(figure));
        }
        out.push_back(l);
    }
    return out;
}

// hledger's figures for one fiscal month of one year: the month, the fiscal year to the month's
// end, and every balance at the month's end.
struct HledgerMonth {
    HledgerBalances month, year, toDate;
    double of(const HledgerBalances& h, int n) const {
        const auto it = h.byAccount.find(n);
        return it == h.byAccount.end() ? 0.0 : it->second;
    }
    // Revenue less expenses of the fiscal year, as account 360 holds it (its own opening too).
    double earnings() const {
        const auto root = [&](const char* n) {
            const auto it = year.byRoot.find(n);
            return it == year.byRoot.end() ? 0.0 : it->second;
        };
        return -(root("Revenues") + root("Expenses")) - of(toDate, 360);
    }
};

HledgerMonth HledgerFigures(const std::string& journal, const std::string& yearBegins,
                            const std::string& begins, const std::string& ends) {
    return {RunHledger(journal, "-b " + begins + " -e " + ends),
            RunHledger(journal, "-b " + yearBegins + " -e " + ends),
            RunHledger(journal, "-e " + ends)};
}

// Our Income Statement and Balance Sheet against hledger's balances of the exported journal,
// account by account, for two fiscal months, this year's columns and last year's (the year
// closed). The Income
// Statement's MONTH is the calendar month (hledger -b/-e of that month), its YTD the fiscal year
// (from 1 July) to the month's end; the Balance Sheet's YTD is the balance at the month's end
// (the whole journal up to it: the balance carried into the year is in its first month).
// Account 360 is the fiscal year's revenue less expenses. Every account hledger finds a balance
// for is on the statement.
TEST_F(Statements, AgreeWithHledgerAccountByAccount) {
    const std::string journal = books.file("books.journal");
    const Result exported = Cmd({dir(), "journal", "--format", "ledger", "--output", journal});
    ASSERT_EQ(exported.exit, 0) << exported.err;
    // The closed year's revenue and expenses go back to zero into 359 on its year-end date; the
    // balances from before the journal open it, on its earliest date.
    const std::string text = ReadFile(journal);
    EXPECT_NE(text.find("\n2025-06-30 Year End Closing\n"
                        "    Revenues:450 SERVICE CHARGES  200.00\n"
                        "    Revenues:460 TOUR REVENUES  500.00\n"
                        "    Expenses:540 TOUR COS  -300.00\n"
                        "    Expenses:660 EMPLOYEE WAGES  -100.00\n"
                        "    Equity:359 RETAINED EARNINGS  -300.00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n2024-12-10 Opening Balances\n"), std::string::npos);
    if (!HaveHledger()) GTEST_SKIP() << "hledger is not installed";

    // The statements leave sub accounts out: their totals accounts include them.
    std::set<int> subAccounts;
    ASSERT_TRUE(
        store::ForEachRecord<store::AccountRecord>(books.store->file(store::FileId::Accounts),
                                                   [&](int, const store::AccountRecord& a) {
                                                       if (a.accountKind == "S")
                                                           subAccounts.insert(a.accountNo);
                                                   })
            .ok());
    EXPECT_TRUE(subAccounts.count(233));
    const auto shown = [&](const std::set<int>& listed, const HledgerBalances& h, int from,
                           int to) {
        for (const auto& [n, amount] : h.byAccount) {
            if (n >= from && n <= to && !subAccounts.count(n) && std::fabs(amount) >= 0.005) {
                EXPECT_TRUE(listed.count(n)) << "account " << n << " is not listed";
            }
        }
    };

    const struct {
        const char* month;
        const char* begins;
        const char* ends;  // the first day after the month
    } months[] = {{"JAN", "01-01", "02-01"}, {"FEB", "02-01", "03-01"}};
    for (const auto& m : months) {
        SCOPED_TRACE(m.month);
        const HledgerMonth now = HledgerFigures(
            journal, "2025-07-01", std::string("2026-") + m.begins, std::string("2026-") + m.ends);
        const HledgerMonth last = HledgerFigures(
            journal, "2024-07-01", std::string("2025-") + m.begins, std::string("2025-") + m.ends);

        const Result income = Cmd({dir(), "income-statement", "--month", m.month});
        ASSERT_EQ(income.exit, 0) << income.err;
        std::set<int> listed;
        // MONTH, PREV YR, YTD, PREV YR
        for (const StatementLine& l : AccountLines(income.out, 18, 23, 12, 4)) {
            SCOPED_TRACE("income statement, account " + std::to_string(l.accountNo));
            listed.insert(l.accountNo);
            const int n = l.accountNo;
            EXPECT_NEAR(l.figures[0], Booked(n, now.of(now.month, n)), 0.005);
            EXPECT_NEAR(l.figures[1], Booked(n, last.of(last.month, n)), 0.005);
            EXPECT_NEAR(l.figures[2], Booked(n, now.of(now.year, n)), 0.005);
            EXPECT_NEAR(l.figures[3], Booked(n, last.of(last.year, n)), 0.005);
        }
        shown(listed, now.year, 400, 999);
        shown(listed, last.year, 400, 999);
        EXPECT_TRUE(listed.count(450) && listed.count(540));

        const Result sheet = Cmd({dir(), "balance-sheet", "--month", m.month});
        ASSERT_EQ(sheet.exit, 0) << sheet.err;
        listed.clear();
        // YTD, PREV YTD
        for (const StatementLine& l : AccountLines(sheet.out, 31, 38, 14, 2)) {
            SCOPED_TRACE("balance sheet, account " + std::to_string(l.accountNo));
            listed.insert(l.accountNo);
            const int n = l.accountNo;
            EXPECT_NEAR(l.figures[0], n == 360 ? now.earnings() : Booked(n, now.of(now.toDate, n)),
                        0.005);
            EXPECT_NEAR(l.figures[1],
                        n == 360 ? last.earnings() : Booked(n, last.of(last.toDate, n)), 0.005);
        }
        shown(listed, now.toDate, 100, 399);
        shown(listed, last.toDate, 100, 399);
        EXPECT_TRUE(listed.count(250) && listed.count(359) && listed.count(360));
    }
    std::filesystem::remove(journal);
}

// ---- Read only ----------------------------------------------------------------------------

struct FileState {
    std::string bytes;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
};

std::map<std::string, FileState> FolderState(const std::string& dir) {
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        files[entry.path().string()] = {
            ReadFile(entry.path().string()),
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return files;
}

// Every report and export, in every format, while the books are open in a DataStore that holds
// their lock: each runs, and no file of the folder (record, index, settings, lock, log) has
// changed a byte or its modification time; no file was added.
TEST_F(Cli, EveryRunLeavesTheBooksAsTheyWere) {
    ASSERT_TRUE(books.store->lockedOut() == false);
    ASSERT_TRUE(std::filesystem::exists(books.file(store::kLockName)));
    const auto before = FolderState(dir());
    std::vector<std::vector<std::string>> runs;
    for (const ReportKind& k : Reports()) {
        std::vector<std::string> args = {dir(), k.name};
        if (k.party == PartyUse::Corporate) args.insert(args.end(), {"--client", "101"});
        runs.push_back(args);
        args.insert(args.end(), {"--format", "csv"});
        runs.push_back(args);
    }
    runs.push_back({dir(), "journal", "--format", "ledger"});
    for (const TableExport& t : TableExports()) runs.push_back({dir(), t.name});
    for (const auto& args : runs) {
        const Result r = Cmd(args);
        EXPECT_EQ(r.exit, 0) << args[1] << ": " << r.err;
    }
    EXPECT_EQ(FolderState(dir()), before);
}

// Books without their index files: the indexes are built in memory, no file is created.
TEST_F(Cli, MissingIndexFilesAreNotCreated) {
    for (const char* name : {"ini.dta", "ins.dta", "rci.dta", "rcs.dta", "pyi.dta", "pys.dta"}) {
        ASSERT_TRUE(std::filesystem::remove(books.file(name))) << name;
    }
    const auto before = FolderState(dir());
    const Result r = Cmd({dir(), "client-records", "--listing", "all"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_LT(r.out.find("ADAMS/JOHN"), r.out.find("BAKER CORP"));
    EXPECT_EQ(FolderState(dir()), before);
}

TEST_F(Cli, AnUnfinishedCommandInTheLogIsRefused) {
    std::ofstream(books.file(store::kLogName), std::ios::binary) << "a commit in progress";
    const Result r = Cmd({dir(), "journal"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("unfinished command"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(store::kLogName), std::string::npos);
    EXPECT_EQ(r.out, "");
}

// A commit between the two looks at the log (it writes the log and empties it again) makes the
// read run again; a read that fails is not repeated.
TEST(ReadConsistently, ReadsAgainAfterACommitInBetween) {
    store::testing::TempDir dir;
    const std::string log = dir.file("orvel.log");
    std::ofstream(log, std::ios::binary).close();
    GuardPlan plan;
    plan.firstWaitMs = 1;
    int reads = 0;
    const auto commitDuringFirstRead = [&] {
        if (++reads == 1) {
            std::ofstream(log, std::ios::binary) << "entry";
            std::filesystem::resize_file(log, 0);
            // Coarse file times may give the same time back: the inode tells it apart too.
            std::filesystem::remove(log);
            std::ofstream(log, std::ios::binary).close();
        }
        return store::Status::Ok();
    };
    EXPECT_TRUE(ReadConsistently({log}, commitDuringFirstRead, plan).ok());
    EXPECT_EQ(reads, 2);

    reads = 0;
    const auto alwaysCommitting = [&] {
        ++reads;
        std::filesystem::remove(log);
        std::ofstream(log, std::ios::binary).close();
        return store::Status::Ok();
    };
    const store::Status s = ReadConsistently({log}, alwaysCommitting, plan);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("kept changing"), std::string::npos);
    EXPECT_EQ(reads, plan.attempts);

    reads = 0;
    const auto failing = [&] {
        ++reads;
        return store::Status::Error("acd.dta could not be read");
    };
    EXPECT_EQ(ReadConsistently({log}, failing, plan).message(), "acd.dta could not be read");
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace cli
