// Printed forms and reports read back from the PDF the printer route writes: the paper each
// form sets, every line's baseline at its sixth of an inch, the upright fixed-pitch face and
// the bold face of bold runs. The forms go through the print dialog (printing to a file), the
// font dialog where the report has one and the print preview, as a user prints them.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <cmath>
#include <map>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "payables/chequeface.h"
#include "payables/payablelines.h"
#include "payables/remittance.h"
#include "store/datastore.h"
#include "ui/fixedfont.h"
#include "ui/printersink.h"
#include "ui/testing/pdfpages.h"
#include "ui/testing/printroute.h"

namespace {

using app::testing::ProgramDriver;
using ui::testing::PdfPage;
using ui::testing::PdfTextLine;

store::SettingsRecord Books(bool size11, float topMargin) {
    store::SettingsRecord s;
    s.agencyName = "GLOBE TRAVEL";
    s.agencyStreet = "1 MAIN ST";
    s.agencyCity = "SPRINGFIELD";
    s.yearEndDate = store::DateToDayNumber("31-12-25");
    s.firstStartMark = 365;
    s.chequeSize11 = size11 ? "Y" : "N";
    s.chequeTopMargin = topMargin;
    return s;
}

// One character cell of a printed page: the character and whether it is bold.
struct Cell {
    char c = ' ';
    bool bold = false;
};
using PageCells = std::map<int, std::vector<Cell>>;  // by line position

PageCells Cells(const store::CapturedPage& page) {
    PageCells cells;
    for (const store::PlacedLine& p : page.lines) {
        std::vector<Cell>& row = cells[p.position];
        std::size_t at = std::size_t(p.column - 1);
        for (const store::TextRun& r : p.line.runs) {
            for (char c : r.text) {
                if (row.size() <= at) row.resize(at + 1);
                row[at++] = {c, r.bold};
            }
        }
    }
    return cells;
}

// The PDF at `pdf` holds the pages of `expected` on paper of `width` x `height` points: each
// text line's baseline at 9 pt below the top of its line's sixth of an inch (within half a
// point), each character in its column, in the upright fixed-pitch face, bold where the report
// has it bold, and drawn once.
void ExpectPrinted(const QString& pdf, const store::CaptureSink& expected, double width,
                   double height) {
    QString error;
    const std::vector<PdfPage> pages = ui::testing::ReadPdf(pdf, &error);
    ASSERT_EQ(pages.size(), expected.pages().size()) << error.toStdString();
    const QString face = ui::FixedFontFamily().remove(QLatin1Char(' '));
    int linesChecked = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_NEAR(pages[p].width, width, 0.01);
        EXPECT_NEAR(pages[p].height, height, 0.01);
        const PageCells cells = Cells(expected.pages()[p]);
        for (const PdfTextLine& line : pages[p].lines()) {
            const int n = int(std::lround((line.baseline - ui::kBaselinePoints) / ui::kLinePoints));
            SCOPED_TRACE("line " + std::to_string(n) + ": " + line.text.toStdString());
            EXPECT_NEAR(line.baseline, n * 12.0 + 9.0, 0.5);
            const auto row = cells.find(n);
            ASSERT_NE(row, cells.end());
            for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
                const ui::testing::PdfGlyph& g = line.glyphs[i];
                if (i > 0) {
                    EXPECT_GT(g.x - line.glyphs[i - 1].x, 0.5 * 0.6 * g.size) << "drawn twice";
                }
                const int column = int(std::lround((g.x - ui::kLeftMarginPoints) / (0.6 * g.size)));
                ASSERT_GE(column, 0);
                ASSERT_LT(std::size_t(column), row->second.size());
                const Cell& cell = row->second[std::size_t(column)];
                EXPECT_EQ(g.ch.isSpace() ? ' ' : g.ch.toLatin1(), cell.c) << "column " << column;
                EXPECT_TRUE(g.font.startsWith(face)) << g.font.toStdString();
                EXPECT_EQ(g.font.contains(QStringLiteral("Bold")), cell.bold)
                    << g.font.toStdString() << " at column " << column;
                EXPECT_FALSE(g.slanted);
            }
            ++linesChecked;
        }
        // Every line of the report with a character on it is on the paper.
        int printedLines = 0;
        for (const auto& [position, row] : cells) {
            for (const Cell& c : row) {
                if (c.c != ' ') {
                    ++printedLines;
                    break;
                }
            }
        }
        int linesOnPaper = 0;
        for (const PdfTextLine& line : pages[p].lines()) {
            if (!line.text.trimmed().isEmpty()) ++linesOnPaper;
        }
        EXPECT_EQ(linesOnPaper, printedLines);
    }
    EXPECT_GT(linesChecked, 0);
}

// The sample cheque face from "Print Test Pa&ge" of the main window, on the 11-inch form
// (Letter) and on the 7-inch form with a top margin of two lines.
TEST(PrintedForms, TestPageLandsOnTheFormsPaper) {
    struct Case {
        bool size11;
        float topMargin;
        double height;
    };
    for (const Case c : {Case{true, 0, 792}, Case{false, 2, 504}}) {
        SCOPED_TRACE(c.size11 ? "11 inch" : "7 inch");
        ProgramDriver run;
        run.writeSettings(Books(c.size11, c.topMargin));
        ASSERT_TRUE(run.start());
        const QString pdf = QString::fromStdString(run.file("test-page.pdf"));
        const auto route = ui::testing::PrintToPdf(run, pdf, false);
        run.chooseMenu("Print Test Pa&ge");
        // The cheque sets its own font: no font dialog.
        EXPECT_EQ(route->dialogs, QStringList({"QPrintDialog", "Print Preview"}));
        EXPECT_EQ(route->previewPages, 1);
        store::CaptureSink expected;
        payables::PrintChequeTestPage(run.store(), expected);
        ExpectPrinted(pdf, expected, 612, c.height);
        if (!c.size11) {
            EXPECT_FALSE(expected.lineAt(0, int(c.topMargin) + 1).empty());
        }
        EXPECT_TRUE(run.boxes().empty());
    }
}

// A direct cheque with its stub, a remittance advice and a 60-line report, each through the
// printer route over the main window.
TEST(PrintedForms, ChequeRemittanceAndReportLandOnTheirLines) {
    ProgramDriver run;
    run.writeSettings(Books(false, 3));
    ASSERT_TRUE(run.start());
    store::DataStore& store = run.store();

    store::SupplierRecord supplier;
    supplier.supplierNo = 200;
    supplier.name = "HOTEL DU LAC";
    supplier.street = "9 LAKE RD";
    supplier.city = "GENEVA";
    store::PayableRecord payable;
    payable.supplierNo = 200;
    payable.entryDate = "12-01-26";
    payable.reference = "BILL 77";
    payable.amount = 1234.56;
    payable.invoiceNo = 1;
    payable.description = "ROOMS JANUARY";

    store::InvoiceRecord invoice;
    invoice.invoiceNo = 1234;
    invoice.invoiceName = "SMITH/JOHN";
    invoice.invoiceDate = "05-01-26";
    invoice.lines[1] = {200, 2, 400, 40, 450, 500, 30, 10, "ABC1234567", "Y", 0, "", ""};
    invoice.passengers[1] = "SMITH/JOHN";
    const payables::RemittanceAdvice advice{&invoice, &supplier, {1}, "MARY"};

    // A report of two pages of 60 positions, with bold headings and underlined totals.
    const auto report = [](store::ReportSink& sink) {
        if (!sink.open("Balance Sheet")) return;
        for (int i = 0; i < 70; ++i) {
            if (i % 20 == 0) {
                sink.printLine(
                    store::ReportLine().bold("ACCOUNT").plain("   NAME   ").bold("BALANCE"));
            }
            sink.printLine(store::ReportLine()
                               .plain(std::to_string(1000 + i) + "  CASH  ")
                               .underline(std::to_string(i) + ".00"));
        }
        (void)sink.end();
    };

    struct Form {
        const char* name;
        bool fontDialog;
        double height;
        std::function<void(store::ReportSink&)> print;
    };
    const Form forms[] = {
        {"cheque with stub", false, 504,
         [&](store::ReportSink& sink) {
             (void)payables::PrintDirectCheque(store, supplier, payable, 500, sink);
         }},
        {"cheque with stubs, 11 inch", false, 792,
         [&](store::ReportSink& sink) {
             store.settings.chequeSize11 = "Y";
             (void)payables::PrintDirectCheque(store, supplier, payable, 501, sink);
             store.settings.chequeSize11 = "N";
         }},
        {"remittance advice", true, 792,
         [&](store::ReportSink& sink) {
             (void)payables::PrintRemittanceAdvice(store.settings, advice, sink);
         }},
        {"remittance advice, 7 inch", true, 504,
         [&](store::ReportSink& sink) {
             (void)payables::PrintRemittanceAdvice(store.settings, advice, sink,
                                                   store::kShortPageHeight);
         }},
        {"60-line report", true, 792, report},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const QString pdf = QString::fromStdString(run.file(std::string(form.name) + ".pdf"));
        const auto route = ui::testing::PrintToPdf(run, pdf, form.fontDialog);
        ui::PrinterSink printer(store.messages(), run.window());
        if (!form.fontDialog) printer.setFormFont(QFont(QStringLiteral("Courier New"), 12));
        form.print(printer);
        ASSERT_EQ(route->dialogs.size(), form.fontDialog ? 3 : 2);
        if (form.fontDialog) {
            // The font dialog opens on the upright fixed-pitch face.
            EXPECT_EQ(route->fontOffered.family(), ui::FixedFontFamily());
            EXPECT_EQ(QFontDatabase::styleString(route->fontOffered), QStringLiteral("Regular"));
        }
        store::CaptureSink expected;
        form.print(expected);
        EXPECT_EQ(route->previewPages, int(expected.pages().size()));
        ExpectPrinted(pdf, expected, 612, form.height);
    }
    EXPECT_TRUE(run.boxes().empty());
}

// An oblique choice in the font dialog prints in the upright face of its family; the next
// report's dialog opens on that upright face.
TEST(PrintedForms, ObliqueFontChoiceIsPrintedUpright) {
    ProgramDriver run;
    run.writeSettings(Books(true, 0));
    ASSERT_TRUE(run.start());
    const QString family = QStringLiteral("DejaVu Sans Mono");
    if (!QFontDatabase::hasFamily(family)) GTEST_SKIP() << "no DejaVu Sans Mono here";
    QFont oblique = QFontDatabase::font(family, QStringLiteral("Oblique"), 10);
    const QString pdf = QString::fromStdString(run.file("oblique.pdf"));
    for (int round = 0; round < 2; ++round) {
        const auto route = ui::testing::PrintToPdf(
            run, pdf, true, round == 0 ? std::optional(oblique) : std::nullopt);
        ui::PrinterSink printer(run.store().messages(), run.window());
        ASSERT_TRUE(printer.open("List").ok());
        printer.printLine(store::ReportLine().plain("PLAIN ").bold("BOLD"));
        ASSERT_TRUE(printer.end().ok());
        if (round == 1) {
            EXPECT_EQ(route->fontOffered.family(), family);
            EXPECT_EQ(QFontDatabase::styleString(route->fontOffered), QStringLiteral("Book"));
        }
        const std::vector<PdfPage> pages = ui::testing::ReadPdf(pdf);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].glyphs.size(), 10u);
        for (const ui::testing::PdfGlyph& g : pages[0].glyphs) {
            EXPECT_FALSE(g.slanted);
            EXPECT_FALSE(g.font.contains(QStringLiteral("Oblique"))) << g.font.toStdString();
        }
        EXPECT_EQ(pages[0].glyphs[0].font, QStringLiteral("DejaVuSansMono"));
        EXPECT_EQ(pages[0].glyphs[6].font, QStringLiteral("DejaVuSansMono-Bold"));
    }
}

}  // namespace
