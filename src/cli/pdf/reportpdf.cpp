#include "cli/pdf/reportpdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace cli::pdf {

namespace {

constexpr double kLinePoints = 12;
constexpr double kBaselinePoints = 9;
constexpr double kLeftMarginPoints = 18;
constexpr double kFontPoints = 10;

QFont ReportFont() {
    QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (const char* name : {"Courier New", "Liberation Mono"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(name))) {
            family = QString::fromLatin1(name);
            break;
        }
    }
    QFont font(family);
    font.setPointSizeF(kFontPoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

QPageSize PaperFor(int pageHeight) {
    if (pageHeight == store::kShortPageHeight) {
        return QPageSize(QSizeF(8.5, 7), QPageSize::Inch, QStringLiteral("8 1/2 x 7 in"),
                         QPageSize::ExactMatch);
    }
    return QPageSize(QPageSize::Letter);
}

}  // namespace

bool ReportPdf(const store::CaptureSink& report, std::string* out, std::string* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromLatin1(report.caption()));
        writer.setPageLayout(QPageLayout(PaperFor(report.pageHeight()), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *error = "the PDF could not be started";
            return false;
        }
        const double pixelsPerPoint = writer.resolution() / 72.0;
        QFont regular = ReportFont();
        QFont bold = regular;
        bold.setWeight(QFont::Bold);
        const double charWidth =
            QFontMetricsF(regular, &writer).horizontalAdvance(QLatin1Char('M'));
        const double left = kLeftMarginPoints * pixelsPerPoint;
        for (std::size_t page = 0; page < report.pages().size(); ++page) {
            if (page > 0 && !writer.newPage()) {
                *error = "a page of the PDF could not be started";
                return false;
            }
            for (const store::PlacedLine& p : report.pages()[page].lines) {
                const double baseline =
                    (p.position * kLinePoints + kBaselinePoints) * pixelsPerPoint;
                const double x = left + (p.column - 1) * charWidth;
                int offset = 0;
                for (const store::TextRun& run : p.line.runs) {
                    if (run.text.empty()) continue;
                    QFont f = run.bold ? bold : regular;
                    f.setUnderline(run.underline);
                    painter.setFont(f);
                    painter.drawText(QPointF(x + offset * charWidth, baseline),
                                     QString::fromLatin1(run.text));
                    offset += int(run.text.size());
                }
            }
        }
        if (!painter.end()) {
            *error = "the PDF could not be finished";
            return false;
        }
    }
    out->assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

bool ReportPdfStartingQt(const store::CaptureSink& report, std::string* out, std::string* error) {
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "orvel-report";
        static char* argv[] = {name, nullptr};
        // Left to the end of the process: destroyed among the static objects after main(), Qt's
        // own would be gone before it.
        new QGuiApplication(argc, argv);
    }
    return ReportPdf(report, out, error);
}

}  // namespace cli::pdf
