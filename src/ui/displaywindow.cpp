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

}  // namespace ui
