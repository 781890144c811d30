// The driver's own checks: a message box that nobody expected, or that shows something else,
// fails the test that met it; printed documents are kept with their pages.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>

#include "store/coding.h"
#include "store/formats.h"
#include "store/testing/tempdir.h"
#include "ui/displaywindow.h"
#include "ui/qtmessages.h"
#include "ui/testing/driver.h"
#include "ui/testing/pdfpages.h"

namespace ui::testing {
namespace {

using store::Answer;
using store::Buttons;
using store::Icon;

TEST(Driver, AnswersExpectedBoxesAndFailsOnOthers) {
    Driver driver;
    QtMessages messages;
    QMainWindow window;
    window.show();
    driver.setMainWindow(&window);

    driver.expectBox("Quit Program?", "", Icon::Question, Answer::No);
    EXPECT_EQ(messages.ask("Quit Program?", "", Icon::Question, Buttons::YesNo), Answer::No);
    driver.answerNextBox(Answer::Cancel);
    EXPECT_EQ(messages.ask("Anything", "T", Icon::Error, Buttons::OkCancel), Answer::Cancel);
    ASSERT_EQ(driver.boxes().size(), 2u);
    EXPECT_EQ(driver.boxes()[1].title, "T");
    EXPECT_EQ(driver.boxes()[1].icon, Icon::Error);

    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = messages.ask("Surprise", "", Icon::Warning, Buttons::YesNo),
                            "unexpected");
    EXPECT_EQ(answer, Answer::No);  // its escape button
    EXPECT_NONFATAL_FAILURE(
        {
            driver.expectBox("Saved", "Attention", Icon::Information, Answer::Ok);
            messages.ask("Saved", "Attention!", Icon::Information, Buttons::Ok);
        },
        "has the title \"Attention!\"");
    EXPECT_NONFATAL_FAILURE(driver.chooseMenu("&Nowhere > &Else"), "no menu entry");
    EXPECT_EQ(driver.pendingBoxes(), 0);
}

TEST(Printouts, KeepEveryDocumentWithItsPages) {
    Printouts printouts;
    {
        auto sink = printouts.factory()();
        ASSERT_TRUE(sink->open("Ledger Detail", store::kPageHeight, 2).ok());
        sink->printLine(store::ReportLine().bold("TITLE").plain(" one"));
        sink->printLine("two");
        sink->printLine("three");  // the page limit of 2 was reached: a new page
        sink->placeLine(10, 5, "placed");
        ASSERT_TRUE(sink->end().ok());
    }
    store::ReportSink* given = printouts.sink();
    ASSERT_TRUE(given->open("Cheque", store::kShortPageHeight).ok());
    given->placeLine(3, 40, "100.00");
    given->setColumns({{"Amount", 40, 6, store::ColumnKind::Amount}});
    given->printDetail(std::string(39, ' ') + "200.00");
    ASSERT_TRUE(given->end().ok());

    ASSERT_EQ(printouts.count(), 2);
    const store::CaptureSink& report = printouts.document(0);
    EXPECT_EQ(report.caption(), "Ledger Detail");
    ASSERT_EQ(report.pages().size(), 2u);
    EXPECT_EQ(report.lineAt(0, 0), "TITLE one");
    EXPECT_TRUE(report.pages()[0].lines[0].line.runs[0].bold);
    EXPECT_EQ(report.lineAt(1, 1), "three");
    EXPECT_EQ(report.lineAt(1, 10), "    placed");
    EXPECT_TRUE(report.ended());
    ASSERT_NE(printouts.last(), nullptr);
    EXPECT_EQ(printouts.last()->pageHeight(), store::kShortPageHeight);
    EXPECT_EQ(printouts.last()->lineAt(0, 3), std::string(39, ' ') + "100.00");
    // Detail lines and columns are kept as the report said them.
    ASSERT_EQ(printouts.last()->columnSets().size(), 1u);
    EXPECT_EQ(printouts.last()->columnSets()[0][0].heading, "Amount");
    EXPECT_EQ(printouts.last()->pages()[0].lines.back().columnSet, 0);
    EXPECT_EQ(printouts.last()->pages()[0].lines.front().columnSet, -1);
}

// Rows of a CSV text: cells split at commas, quoted cells unquoted.
std::vector<QStringList> ParseCsv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            row << cell;
            cell.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    return rows;
}

// "Save as PDF..." and "Save as CSV..." of the display window, through their buttons and file
// dialogs: the PDF has the pages a printer gets, the CSV one row per detail line whose amounts
// add up to the printed total.
TEST(DisplayWindow, SavesThePrintedPagesAsPdfAndTheDetailLinesAsCsv) {
    store::testing::TempDir dir;
    Driver driver;
    DisplayWindow display;
    ASSERT_TRUE(display.open("Invoice Aging").ok());
    display.printLine(
        store::ReportLine().bold("INVOICE DATE     CLIENT                    AMOUNT"));
    display.setColumns({{"Invoice", 1, 7, store::ColumnKind::Number},
                        {"Date", 9, 8, store::ColumnKind::Date},
                        {"Client", 18, 20, store::ColumnKind::Text},
                        {"Amount", 38, 12, store::ColumnKind::Amount}});
    double total = 0;
    for (int i = 0; i < 130; ++i) {
        const double amount = i == 7 ? -1234.5 : 10.25 * i + 1;
        total += amount;
        const std::string client =
            i == 3 ? "CAF\xc9 \"LE NID\", INC" : "CLIENT " + std::to_string(i);
        display.printDetail(std::to_string(1000 + i) + "    " + (i % 2 ? "05-01-26" : "31-12-95") +
                            " " + store::FixedWidth(client, 20) + store::FormatAmount(amount, 12));
    }
    display.printLine(
        store::ReportLine().underline(std::string(37, ' ') + store::FormatAmount(total, 12)));
    ASSERT_TRUE(display.end().ok());
    driver.drive(&display);

    const QString pdf = QString::fromStdString(dir.file("aging.pdf"));
    const QString csv = QString::fromStdString(dir.file("aging.csv"));
    for (const QString& path : {pdf, csv}) {
        driver.onNextDialog([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            // The name typed into the file name box, as a user types it.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            static_cast<QDialog*>(files)->accept();
        });
        driver.press(path == pdf ? QStringLiteral("Save as &PDF...")
                                 : QStringLiteral("Save as C&SV..."));
    }

    // 132 lines at 58 a page: three pages, the second and third opening with an empty line.
    const std::vector<PdfPage> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(display.pages().pages().size(), 3u);
    EXPECT_DOUBLE_EQ(pages[0].height, 792);
    const std::vector<PdfTextLine> first = pages[0].lines();
    ASSERT_FALSE(first.empty());
    EXPECT_NEAR(first[0].baseline, 9, 0.5);
    EXPECT_TRUE(first[0].glyphs[0].font.contains(QStringLiteral("Bold")));
    EXPECT_TRUE(first[1].text.startsWith(QStringLiteral("1000    31-12-95 CLIENT 0  ")));

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QStringList> rows = ParseCsv(QString::fromUtf8(file.readAll()));
    ASSERT_EQ(rows.size(), 131u);
    EXPECT_EQ(rows[0], QStringList({"Invoice", "Date", "Client", "Amount"}));
    EXPECT_EQ(rows[1], QStringList({"1000", "1995-12-31", "CLIENT 0", "1.00"}));
    EXPECT_EQ(rows[2], QStringList({"1001", "2026-01-05", "CLIENT 1", "11.25"}));
    EXPECT_EQ(rows[4][2], QStringLiteral("CAF\u00c9 \"LE NID\", INC"));
    EXPECT_EQ(rows[8][3], QStringLiteral("-1234.50"));
    double sum = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 4) << r;
        bool ok = false;
        sum += rows[r][3].toDouble(&ok);
        EXPECT_TRUE(ok) << rows[r][3].toStdString();
    }
    EXPECT_EQ(QString::number(sum, 'f', 2).toStdString(),
              store::Trim(store::FormatAmount(total, 12)));
}

}  // namespace
}  // namespace ui::testing
