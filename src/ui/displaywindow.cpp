#include "ui/displaywindow.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "store/coding.h"
#include "store/dates.h"
#include "ui/fixedfont.h"
#include "ui/printersink.h"
#include "ui/qtmessages.h"
#include "ui/screen.h"

namespace ui {

namespace {

constexpr int kMargin = 4;

int LineLength(const store::ReportLine& line) {
    int n = 0;
    for (const store::TextRun& r : line.runs) n += int(r.text.size());
    return n;
}

}  // namespace

class DisplayLinesModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(m_lines.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(m_lines.size())) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            return Latin1(m_lines[std::size_t(index.row())].text());
        }
        return {};
    }

    const store::ReportLine& lineAt(int row) const { return m_lines[std::size_t(row)]; }
    int widestLine() const { return m_widest; }

    void clear() {
        beginResetModel();
        m_lines.clear();
        m_widest = 0;
        endResetModel();
    }

    void place(int position, int column, const store::ReportLine& line) {
        const int count = int(m_lines.size());
        if (position >= count) {
            beginInsertRows(QModelIndex(), count, position);
            m_lines.resize(std::size_t(position) + 1);
            m_lines.back() = column == 1 ? line : OverlayLine({}, column, line);
            endInsertRows();
        } else {
            store::ReportLine& at = m_lines[std::size_t(position)];
            at = OverlayLine(at, column, line);
            const QModelIndex changed = index(position);
            emit dataChanged(changed, changed);
        }
        m_widest = std::max(m_widest, LineLength(m_lines[std::size_t(position)]));
    }

  private:
    std::vector<store::ReportLine> m_lines;
    int m_widest = 0;
};

namespace {

// Paints a report line run by run in the view's fixed font, every character in its column.
class RunDelegate : public QStyledItemDelegate {
  public:
    RunDelegate(const DisplayLinesModel* model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const store::ReportLine& line = m_model->lineAt(index.row());
        const QFont base = option.font;
        const QFontMetricsF fm(base);
        const qreal charWidth = fm.horizontalAdvance(QLatin1Char('M'));
        const qreal baseline = opt.rect.top() + (opt.rect.height() - fm.height()) / 2 + fm.ascent();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        int offset = 0;
        for (const store::TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            QFont f = base;
            f.setBold(run.bold);
            f.setUnderline(run.underline);
            painter->setFont(f);
            painter->drawText(QPointF(opt.rect.left() + kMargin + offset * charWidth, baseline),
                              Latin1(run.text));
            offset += int(run.text.size());
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QFontMetricsF fm(option.font);
        const int chars = std::max(kDisplayWidth, m_model->widestLine());
        return {int(2 * kMargin + chars * fm.horizontalAdvance(QLatin1Char('M'))) + 1,
                int(fm.height()) + 2};
    }

  private:
    const DisplayLinesModel* m_model;
};

}  // namespace

DisplayWindow::DisplayWindow(QWidget* parent)
    : QDialog(parent), m_model(new DisplayLinesModel(this)), m_view(new QListView(this)) {
    setObjectName(QStringLiteral("Display"));
    setWindowTitle(QString::fromLatin1(kDefaultDisplayCaption));
    setSizeGripEnabled(true);
    setWindowModality(Qt::ApplicationModal);

    m_view->setObjectName(QStringLiteral("Report Lines"));
    m_view->setAccessibleName(QStringLiteral("Report Lines"));
    m_view->setFont(FixedFont(9));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new RunDelegate(m_model, m_view));
    m_view->setUniformItemSizes(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addStretch();
    const auto button = [&](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString::fromLatin1(name));
        // Enter in the list is no command to save.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("Save as &PDF...", "Save as PDF..."), &QPushButton::clicked, this, [this] {
        save(QStringLiteral("Save as PDF"), QStringLiteral("PDF files (*.pdf)"),
             QStringLiteral("pdf"), &DisplayWindow::savePdf);
    });
    connect(button("Save as C&SV...", "Save as CSV..."), &QPushButton::clicked, this, [this] {
        save(QStringLiteral("Save as CSV"), QStringLiteral("CSV files (*.csv)"),
             QStringLiteral("csv"), &DisplayWindow::saveCsv);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    // The pages a printer would get are kept beside the list.
    setCopy(&m_pages);

    // Wide enough for a display layout of about 100 characters, within the screen.
    const QFontMetrics fm(m_view->font());
    QSize want(fm.horizontalAdvance(QLatin1Char('M')) * 102 + 40, fm.height() * 36);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        want = want.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(want);
}

DisplayWindow::~DisplayWindow() = default;

int DisplayWindow::lineCount() const { return m_model->rowCount(); }

QString DisplayWindow::lineText(int row) const {
    if (row < 0 || row >= lineCount()) return {};
    return Latin1(m_model->lineAt(row).text());
}

store::ReportLine DisplayWindow::line(int row) const {
    if (row < 0 || row >= lineCount()) return {};
    return m_model->lineAt(row);
}

store::ReportStatus DisplayWindow::doOpen(const std::string& caption, int) {
    m_model->clear();
    setWindowTitle(caption.empty() ? QString::fromLatin1(kDefaultDisplayCaption) : Latin1(caption));
    return store::ReportStatus::Ok();
}

store::ReportStatus DisplayWindow::doPlace(int position, int column,
                                           const store::ReportLine& line) {
    m_model->place(position, column, line);
    return store::ReportStatus::Ok();
}

store::ReportStatus DisplayWindow::doNewPage() { return store::ReportStatus::Ok(); }

store::ReportStatus DisplayWindow::doEnd() {
    // The view caches one row's size; lay the rows out again so the widest line sets it.
    m_view->doItemsLayout();
    m_view->scrollToTop();
    if (m_showOnEnd) {
        show();
        raise();
        activateWindow();
    }
    return store::ReportStatus::Ok();
}

void DisplayWindow::save(const QString& caption, const QString& filter, const QString& suffix,
                         bool (DisplayWindow::*write)(const QString&, QString*)) {
    QFileDialog dialog(this, caption);
    dialog.setObjectName(caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString error;
    if (!(this->*write)(dialog.selectedFiles().first(), &error)) {
        QtMessages fallback;
        store::Messages* messages = MessagesFor(this);
        store::Tell(messages ? *messages : fallback, error.toStdString(), "Attention",
                    store::Icon::Warning);
    }
}

namespace {

bool CannotWrite(const QString& path, const QString& why, QString* error) {
    if (error) *error = QStringLiteral("%1 could not be written: %2").arg(path, why);
    return false;
}

}  // namespace

bool DisplayWindow::savePdf(const QString& path, QString* error) {
    // The printer back end would report a file it cannot open as a printer fault.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return CannotWrite(path, probe.errorString(), error);
    probe.close();
    QtMessages fallback;
    store::Messages* messages = MessagesFor(this);
    PrinterSink printer(messages ? *messages : fallback, this);
    printer.setPdfOutput(path);
    const store::CaptureSink& report = m_pages;
    if (!printer.open(report.caption(), report.pageHeight(), store::kPageLimit)) {
        return CannotWrite(path, QString::fromStdString(printer.status().message()), error);
    }
    for (std::size_t page = 0; page < report.pages().size(); ++page) {
        if (page > 0) printer.newPage();
        for (const store::PlacedLine& p : report.pages()[page].lines) {
            printer.placeLine(p.position, p.column, p.line);
        }
    }
    const store::ReportStatus s = printer.end();
    if (!s.ok()) return CannotWrite(path, QString::fromStdString(s.message()), error);
    return true;
}

bool DisplayWindow::saveCsv(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return CannotWrite(path, file.errorString(), error);
    }
    const QByteArray csv = QString::fromLatin1(ReportCsv(m_pages)).toUtf8();
    if (file.write(csv) != csv.size() || !file.flush()) {
        return CannotWrite(path, file.errorString(), error);
    }
    return true;
}

namespace {

std::string Trimmed(const std::string& text) { return store::Trim(text); }

// A printed amount as a plain number: "1,234.56-", "(1,234.56)", "-1234.56 CR" and "$12.00"
// read as their values with a point and a leading minus; false when it is no number.
bool PlainNumber(const std::string& printed, std::string* out) {
    std::string digits;
    bool negative = false;
    bool seenDigit = false;
    std::string text = Trimmed(printed);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "CR") == 0) {
        negative = true;
        text = Trimmed(text.substr(0, text.size() - 2));
    }
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            seenDigit = true;
        } else if (c == '.') {
            if (digits.find('.') != std::string::npos) return false;
            digits += c;
        } else if (c == '-' || c == '(' || c == ')') {
            negative = true;
        } else if (c != ',' && c != '$' && c != ' ' && c != '+') {
            return false;
        }
    }
    if (!seenDigit) return false;
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    if (digits.back() == '.') digits.pop_back();
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    *out = (negative && !zero ? "-" : "") + digits;
    return true;
}

// A printed date dd-mm-yy (or dd/mm/yy) as YYYY-MM-DD, with the books' century rule.
bool IsoDate(const std::string& printed, std::string* out) {
    std::string text = Trimmed(printed);
    for (char& c : text) {
        if (c == '/' || c == '.') c = '-';
    }
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return false;
    const std::int32_t n = store::DateToDayNumber(text);
    const int year = n / 420;
    const int month = (n % 420) / 32;
    const int day = (n % 420) % 32;
    if (n <= 0 || month < 1 || month > 12 || day < 1) return false;
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year, month, day);
    *out = iso;
    return true;
}

std::string CsvCell(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvCell(cells[i]);
    }
    return row + "\r\n";
}

std::string Cell(const std::string& text, const store::ReportColumn& column) {
    const std::size_t from = std::size_t(std::max(column.column, 1) - 1);
    const std::string printed =
        from < text.size() ? Trimmed(text.substr(from, std::size_t(std::max(column.width, 0))))
                           : std::string();
    std::string value;
    switch (column.kind) {
        case store::ColumnKind::Amount:
        case store::ColumnKind::Number:
            if (PlainNumber(printed, &value)) return value;
            break;
        case store::ColumnKind::Date:
            if (IsoDate(printed, &value)) return value;
            break;
        case store::ColumnKind::Text:
            break;
    }
    return printed;
}

}  // namespace

std::string ReportCsv(const store::CaptureSink& report) {
    const auto& sets = report.columnSets();
    bool anyDetail = false;
    for (const store::CapturedPage& page : report.pages()) {
        for (const store::PlacedLine& p : page.lines) anyDetail = anyDetail || p.columnSet >= 0;
    }
    std::string out;
    if (!anyDetail) {
        out = CsvRow({"Line"});
        for (std::size_t page = 0; page < report.pages().size(); ++page) {
            int last = -1;
            for (const store::PlacedLine& p : report.pages()[page].lines) {
                last = std::max(last, p.position);
            }
            for (int position = 0; position <= last; ++position) {
                const std::string line = store::TrimRight(report.lineAt(page, position));
                if (!Trimmed(line).empty()) out += CsvRow({line});
            }
        }
        return out;
    }
    const auto headings = [](const std::vector<store::ReportColumn>& columns) {
        std::vector<std::string> row;
        for (const store::ReportColumn& c : columns) row.push_back(c.heading);
        if (row.empty()) row.push_back("Line");
        return row;
    };
    int header = -1;
    for (const store::CapturedPage& page : report.pages()) {
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const int set = page.lines[i].columnSet;
            if (set < 0 || std::size_t(set) >= sets.size()) continue;
            if (header < 0) {
                header = set;
                out += CsvRow(headings(sets[std::size_t(set)]));
            }
            const store::PlacedLine& p = page.lines[i];
            const std::string line = std::string(std::size_t(p.column - 1), ' ') + p.line.text();
            std::vector<std::string> cells;
            for (const store::ReportColumn& c : sets[std::size_t(set)])
                cells.push_back(Cell(line, c));
            if (sets[std::size_t(set)].empty()) cells.push_back(store::TrimRight(line));
            out += CsvRow(cells);
        }
    }
    return out;
}

store::ReportLine OverlayLine(const store::ReportLine& base, int column,
                              const store::ReportLine& line) {
    struct Cell {
        char c = ' ';
        bool bold = false;
        bool underline = false;
    };
    std::vector<Cell> cells;
    for (const store::TextRun& r : base.runs) {
        for (char c : r.text) cells.push_back({c, r.bold, r.underline});
    }
    std::size_t at = std::size_t(std::max(column, 1) - 1);
    for (const store::TextRun& r : line.runs) {
        for (char c : r.text) {
            if (cells.size() <= at) cells.resize(at + 1);
            cells[at++] = {c, r.bold, r.underline};
        }
    }
    store::ReportLine out;
    for (const Cell& cell : cells) {
        if (out.runs.empty() || out.runs.back().bold != cell.bold ||
            out.runs.back().underline != cell.underline) {
            out.runs.push_back({std::string(), cell.bold, cell.underline});
        }
        out.runs.back().text += cell.c;
    }
    return out;
}

}  // namespace ui
