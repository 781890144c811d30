// orvel-report beside the program: each report run from the main window's menus into the
// display window, and the same report run by orvel-report on the same books while the program
// holds them; the text is the window's lines, the CSV the file its "Save as CSV" writes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/mainwindow.h"
#include "app/reportcommands.h"
#include "app/testing/programdriver.h"
#include "cli/orvelreport.h"
#include "cli/pdf/reportpdf.h"
#include "cli/reports.h"
#include "cli/testing/clibooks.h"
#include "payables/screens/breakdownscreen.h"
#include "payroll/employees.h"
#include "payroll/screens/paylistscreen.h"
#include "store/dates.h"
#include "store/records/payrecord.h"
#include "store/records/settingsrecord.h"
#include "store/screens/reportselection.h"
#include "ui/displaywindow.h"
#include "ui/printersink.h"
#include "ui/testing/pdfpages.h"

namespace app {
namespace {

struct Step {
    enum Kind { Type, Choose } kind;
    const char* box;
    const char* value;
};

struct ReportCase {
    const char* menu;
    std::vector<Step> steps;
    std::vector<std::string> args;  // after BOOKS
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program started on books of the year 2026 (year end 31-12-26), filled while it runs.
void StartOnBooks(testing::ProgramDriver& run) {
    store::SettingsRecord settings;
    settings.agencyName = "GLOBE TRAVEL";
    settings.yearEndDate = store::DateToDayNumber("31-12-26");
    settings.firstStartMark = 365;
    run.writeSettings(settings);
    ASSERT_TRUE(run.start());
    cli::testing::FillBooks(run.store());
}

// orvel-report on the program's books with `args` (after BOOKS): its text is `shown`, the display
// window's lines, and its CSV the file the window's "Save as CSV" wrote at `csvPath` (removed).
void ExpectWhatWasShown(testing::ProgramDriver& run, const std::vector<std::string>& args,
                        const std::string& shown, const std::string& csvPath,
                        const cli::RunOptions& options) {
    std::vector<std::string> all = {run.workingDir()};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunOrvelReport(all, out, err, options), 0) << err.str();
    EXPECT_EQ(out.str(), shown);
    all.insert(all.end(), {"--format", "csv"});
    std::ostringstream csv, csvErr;
    ASSERT_EQ(cli::RunOrvelReport(all, csv, csvErr, options), 0) << csvErr.str();
    EXPECT_EQ(csv.str(), ReadFile(csvPath));
    std::remove(csvPath.c_str());
}

TEST(OrvelReport, EveryDisplayedReportAsTheDisplayWindowShowsIt) {
    testing::ProgramDriver run;
    StartOnBooks(run);
    const std::vector<ReportCase> cases = {
        {"&Accounting > &Display/Print > General &Journal",
         {{Step::Type, "Start Date", "01-01-26"}, {Step::Type, "End Date", "31-12-26"}},
         {"journal", "--from", "01-01-26", "--to", "2026-12-31"}},
        {"&Accounting > &Display/Print > General &Ledger",
         {{Step::Type, "Start Date", "01-01-26"},
          {Step::Type, "End Date", "31-01-26"},
          {Step::Type, "Starting Acc't", "100"},
          {Step::Type, "Ending Acc't", "700"}},
         {"general-ledger", "--from", "01-01-26", "--to", "31-01-26", "--from-account", "100",
          "--to-account", "700"}},
        {"&Accounting > &Display/Print > &Income Statement",
         {{Step::Choose, "Month", "JAN"}},
         {"income-statement", "--month", "jan"}},
        {"&Accounting > &Display/Print > &Balance Sheet",
         {{Step::Choose, "Month", "DEC"}},
         {"balance-sheet", "--month", "DEC"}},
        {"&Client  > &Display/Print > &Invoice Listings",
         {{Step::Type, "Start Date", "01-01-26"},
          {Step::Type, "End Date", "31-01-26"},
          {Step::Choose, "Order", "Numerical"}},
         {"invoice-listings", "--from", "01-01-26", "--to", "31-01-26", "--order", "numerical"}},
        {"&Client  > &Display/Print > Invoice &Aging",
         {{Step::Type, "End Date", "31-03-26"}, {Step::Choose, "Aging Spread", "20 40 60 "}},
         {"invoice-aging", "--to", "31-03-26", "--spread", "20"}},
        {"&Client  > &Display/Print > Client &Receipts",
         {{Step::Type, "Start Date", "01-01-26"}, {Step::Type, "End Date", "31-01-26"}},
         {"client-receipts", "--from", "01-01-26", "--to", "31-01-26"}},
        {"&Client  > &Display/Print > &Client Records",
         {{Step::Choose, "Listing", " Balances"}},
         {"client-records", "--listing", "balances"}},
        {"&Client  > &Display/Print > Corporate &Summary",
         {{Step::Type, "Start Date", "01-01-26"},
          {Step::Type, "End Date", "31-01-26"},
          {Step::Type, "Corporate", "101"}},
         {"corporate-summary", "--from", "01-01-26", "--to", "31-01-26", "--client", "101"}},
        {"&Supplier > &Display/Print > &Supplier Records", {}, {"supplier-records"}},
        {"&Supplier > &Display/Print > Supplier &Payments",
         {{Step::Type, "Start Date", "01-01-26"},
          {Step::Type, "End Date", "31-01-26"},
          {Step::Choose, "Date Basis", " Acc't Date"}},
         {"supplier-payments", "--from", "01-01-26", "--to", "31-01-26", "--basis", "account"}},
    };
    int displayed = 0;
    for (const cli::ReportKind& k : cli::Reports()) displayed += k.code[0] != '\0';
    EXPECT_EQ(int(cases.size()), displayed) << "a displayed report without a case";

    cli::RunOptions options;
    options.today = store::CivilDate{15, 1, 2026};
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.args.front());
        run.chooseMenu(QString::fromLatin1(c.menu));
        auto* screen = run.window()->findChild<store::screens::ReportSelectionScreen*>();
        ASSERT_NE(screen, nullptr);
        run.drive(screen);
        // The command line's choosers are the screen's, entry by entry.
        const cli::ReportKind* kind = cli::FindReport(c.args.front());
        ASSERT_NE(kind, nullptr);
        for (const cli::Chooser& chooser : kind->choosers) {
            auto* box = run.find<QComboBox>(QString::fromLatin1(chooser.caption));
            ASSERT_NE(box, nullptr) << chooser.caption;
            EXPECT_TRUE(box->isVisible()) << chooser.caption;
            std::vector<std::string> items, entries;
            for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
            for (const cli::Choice& choice : chooser.choices) entries.push_back(choice.entry);
            EXPECT_EQ(items, entries) << chooser.caption;
        }
        for (const Step& s : c.steps) {
            if (s.kind == Step::Type) {
                run.type(QString::fromLatin1(s.box), QString::fromLatin1(s.value));
                run.leave();
            } else {
                run.choose(QString::fromLatin1(s.box), QString::fromLatin1(s.value));
            }
        }
        run.press("&Continue");
        run.settle();
        auto* display = run.window()->findChild<ui::DisplayWindow*>();
        ASSERT_NE(display, nullptr);
        std::string shown;
        for (int row = 0; row < display->lineCount(); ++row) {
            shown += display->lineText(row).toUtf8().toStdString() + "\n";
        }
        EXPECT_GT(display->lineCount(), 2);
        const std::string csvPath = run.file("shown.csv");
        ASSERT_TRUE(display->saveCsv(QString::fromStdString(csvPath)));

        ExpectWhatWasShown(run, c.args, shown, csvPath, options);

        run.drive(display);
        run.key(Qt::Key_Escape);
        run.settle();
        run.drive(run.window());
    }
}

// The report the program only prints: the text is the printed pages'. The breakdown's text is
// the lines its screen lists.
TEST(OrvelReport, PrintedListAndBreakdownScreen) {
    testing::ProgramDriver run;
    StartOnBooks(run);
    run.window()->findChild<ReportOutput*>()->setPrinterFactory(run.printouts().factory());
    cli::RunOptions options;
    options.today = store::CivilDate{15, 1, 2026};
    const auto cliText = [&](std::vector<std::string> args) {
        args.insert(args.begin(), run.workingDir());
        std::ostringstream out, err;
        EXPECT_EQ(cli::RunOrvelReport(args, out, err, options), 0) << err.str();
        return out.str();
    };

    run.expectBox("Print List of Accounts?", "", store::Icon::Question, store::Answer::Yes);
    run.chooseMenu("&Accounting > &Display/Print > &Account Listing");
    ASSERT_EQ(run.printouts().count(), 1);
    EXPECT_EQ(cliText({"account-listing"}), run.printouts().last()->text() + "\n");

    std::string listed;
    run.onNextDialog([&](QDialog* dialog) {
        auto* screen = qobject_cast<payables::screens::BreakdownScreen*>(dialog);
        ASSERT_NE(screen, nullptr);
        run.type("Start Date", "01-01-26");
        run.leave();
        run.type("End Date", "31-01-26");
        run.leave();
        run.press("&Continue");
        for (int row = 0; row < screen->list()->count(); ++row) {
            listed += screen->list()->item(row)->text().toStdString() + "\n";
        }
        run.press("E&xit");
    });
    run.chooseMenu("&Supplier > &Display/Print > &Commission Breakdown");
    EXPECT_NE(listed.find("TOTAL"), std::string::npos) << listed;
    EXPECT_EQ(cliText({"commission-breakdown", "--from", "01-01-26", "--to", "31-01-26"}), listed);
}

// Two employees and their pays, written as the pay screen writes them: 100 ROSE ASH paid on
// 09-01-26, that pay reversed on 16-01-26 and paid again on 23-01-26; 101 LEE HOLT paid on
// 09-01-26 and 06-02-26.
void AddPays(store::DataStore& store) {
    for (auto [no, first, last] : {std::tuple{100, "ROSE", "ASH"}, {101, "LEE", "HOLT"}}) {
        payroll::EmployeeForm e;
        e.employeeNo = static_cast<std::int16_t>(no);
        e.firstName = first;
        e.lastName = last;
        e.payPeriods = 26;
        ASSERT_TRUE(payroll::AddEmployee(store, e).saved);
    }
    const struct {
        int employee;
        const char* date;
        double gross, tax, medicare, social, deduction;
    } pays[] = {
        {100, "09-01-26", 1000, 120, 14.5, 62, 10},
        {100, "16-01-26", -1000, -120, -14.5, -62, -10},
        {100, "23-01-26", 1200, 150, 17.4, 74.4, 10},
        {101, "09-01-26", 800.25, 90, 11.6, 49.6, 0},
        {101, "06-02-26", 800.25, 90, 11.6, 49.6, 0},
    };
    std::int16_t cheque = 900;
    for (const auto& p : pays) {
        store::PayRecord r;
        r.payDate = p.date;
        r.employeeNo = static_cast<std::int16_t>(p.employee);
        r.grossPay = p.gross;
        r.withholdingTax = p.tax;
        r.medicareTax = p.medicare;
        r.socialSecurityTax = p.social;
        r.deductions = {p.deduction, 0, 0, 0};
        r.netPay = p.gross - p.tax - p.medicare - p.social - p.deduction;
        r.periodMultiplier = 1;
        r.unremitted = "Y";
        r.chequeNo = p.gross < 0 ? 0 : cheque++;
        ASSERT_TRUE(store.file(store::FileId::PayRecords).appendRecord(r).ok());
    }
}

// The pay list of the Payroll Detail screen (its own screen, not the selection screen), for all
// employees and for one, against orvel-report pay-list's text and CSV.
TEST(OrvelReport, PayListAsItsScreenShowsIt) {
    testing::ProgramDriver run;
    StartOnBooks(run);
    AddPays(run.store());
    cli::RunOptions options;
    options.today = store::CivilDate{15, 1, 2026};
    const struct {
        const char* employee;  // "" for all
        std::vector<std::string> args;
        const char* shows;
        const char* leavesOut;
    } cases[] = {
        {"", {"pay-list", "--from", "01-01-26", "--to", "31-01-26"}, "LEE HOLT", "06-02-26"},
        {"101",
         {"pay-list", "--from", "01-01-26", "--to", "28-02-26", "--employee", "101"},
         "06-02-26",
         "ROSE"},
    };
    const std::string csvPath = run.file("shown.csv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::string shown;
        run.onNextDialog([&](QDialog* dialog) {
            ASSERT_NE(qobject_cast<payroll::screens::PayListScreen*>(dialog), nullptr);
            run.type("Start Date", QString::fromStdString(c.args[2]));
            run.leave();
            run.type("End Date", QString::fromStdString(c.args[4]));
            run.leave();
            if (*c.employee) {
                run.choose("Employees", "Single ");
                run.type("Employee", QString::fromLatin1(c.employee));
                run.leave();
            }
            run.press("&Continue");
            run.settle();
            // The list opens in a display window over the screen: read, saved and closed.
            auto* display = run.window()->findChild<ui::DisplayWindow*>();
            ASSERT_NE(display, nullptr);
            for (int row = 0; row < display->lineCount(); ++row) {
                shown += display->lineText(row).toUtf8().toStdString() + "\n";
            }
            ASSERT_TRUE(display->saveCsv(QString::fromStdString(csvPath)));
            run.drive(display);
            run.key(Qt::Key_Escape);
            run.settle();
            run.drive(dialog);
            run.press("E&xit");
        });
        run.chooseMenu("&Payroll > &Display/Print > &List Pays");
        run.settle();
        EXPECT_EQ(run.window()->findChild<ui::DisplayWindow*>(), nullptr);
        EXPECT_NE(shown.find(c.shows), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.leavesOut), std::string::npos) << shown;

        ExpectWhatWasShown(run, c.args, shown, csvPath, options);
        run.drive(run.window());
    }
}

// --format pdf: the pages the printer back end writes for the report with "&Print" chosen, each
// line of text at the same place (in the report font: the program's printer may use a font its
// user chose, which orvel-report does not read).
TEST(OrvelReport, PdfIsThePrintedPages) {
    testing::ProgramDriver run;
    StartOnBooks(run);
    const QString printedPath = QString::fromStdString(run.file("printed.pdf"));
    run.window()->findChild<ReportOutput*>()->setPrinterFactory([&] {
        auto printer = std::make_unique<ui::PrinterSink>(run.store().messages(), run.window());
        printer->setPdfOutput(printedPath);
        return std::unique_ptr<store::ReportSink>(std::move(printer));
    });
    run.chooseMenu("&Accounting > &Display/Print > General &Journal");
    auto* screen = run.window()->findChild<store::screens::ReportSelectionScreen*>();
    ASSERT_NE(screen, nullptr);
    run.drive(screen);
    run.type("Start Date", "01-01-26");
    run.leave();
    run.type("End Date", "31-12-26");
    run.leave();
    run.tick("Print");
    run.press("&Continue");
    run.settle();

    cli::RunOptions options;
    options.today = store::CivilDate{15, 1, 2026};
    options.writePdf = cli::pdf::ReportPdf;
    const std::string cliPath = run.file("cli.pdf");
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunOrvelReport({run.workingDir(), "journal", "--from", "01-01-26", "--to",
                                   "31-12-26", "--format", "pdf", "--output", cliPath},
                                  out, err, options),
              0)
        << err.str();
    QString error;
    const std::vector<ui::testing::PdfPage> printed = ui::testing::ReadPdf(printedPath, &error);
    ASSERT_FALSE(printed.empty()) << error.toStdString();
    const std::vector<ui::testing::PdfPage> made =
        ui::testing::ReadPdf(QString::fromStdString(cliPath), &error);
    ASSERT_EQ(made.size(), printed.size()) << error.toStdString();
    for (std::size_t page = 0; page < made.size(); ++page) {
        EXPECT_NEAR(made[page].width, printed[page].width, 0.01);
        EXPECT_NEAR(made[page].height, printed[page].height, 0.01);
        const auto madeLines = made[page].lines();
        const auto printedLines = printed[page].lines();
        ASSERT_EQ(madeLines.size(), printedLines.size());
        EXPECT_GT(madeLines.size(), 5u);
        for (std::size_t i = 0; i < madeLines.size(); ++i) {
            EXPECT_EQ(madeLines[i].text.toStdString(), printedLines[i].text.toStdString());
            EXPECT_NEAR(madeLines[i].baseline, printedLines[i].baseline, 0.01);
            EXPECT_NEAR(madeLines[i].x, printedLines[i].x, 0.01);
            // The font is the report font; the program's printer may have another chosen.
            ASSERT_FALSE(madeLines[i].glyphs.empty());
            EXPECT_TRUE(madeLines[i].glyphs.front().font.startsWith(QStringLiteral("Liberation")) ||
                        madeLines[i].glyphs.front().font.startsWith(QStringLiteral("Courier")));
        }
    }
}

}  // namespace
}  // namespace app
