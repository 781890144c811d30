#include "ui/lookupbox.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

#include "store/lookup.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/screen.h"

namespace ui {
namespace {

constexpr int kDefaultNameWidth = 32;
constexpr int kDefaultRows = 4;

}  // namespace

// The list's rows: the lines of a PickLines, each made when the view asks for it.
class LookupBox::PickModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(store::PickLines lines) {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }
    std::string line(int row) const {
        return row < 0 ? std::string() : m_lines.line(static_cast<std::size_t>(row));
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
            return {};
        }
        const std::string text = line(index.row());
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }

  private:
    store::PickLines m_lines;
};

LookupBox::LookupBox(QWidget* parent) : LookupBox(kDefaultNameWidth, kDefaultRows, parent) {}

LookupBox::LookupBox(int maxLength, int visibleRows, QWidget* parent)
    : QWidget(parent),
      m_entry(new EntryBox(0, maxLength, this)),
      m_list(new QListView(this)),
      m_model(new PickModel(this)),
      m_visibleRows(std::max(visibleRows, 1)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_entry);
    layout->addWidget(m_list);

    m_list->setModel(m_model);
    // Pick-list lines are columns of numbers, names and amounts: they need the fixed font.
    m_list->setFont(FixedFont(9));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int rowHeight = m_list->fontMetrics().height() + 2;
    m_list->setFixedHeight(rowHeight * m_visibleRows + 2 * m_list->frameWidth() + 4);
    m_list->installEventFilter(this);
    setFocusProxy(m_entry);

    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    connect(m_entry, &EntryBox::left, this, &LookupBox::left);
}

void LookupBox::setPickLines(const std::vector<std::string>& lines) {
    setPickLines(store::PickLines(lines));
}

void LookupBox::setPickLines(store::PickLines lines) {
    m_model->setLines(std::move(lines));
    if (m_model->rowCount() > 0) m_list->setCurrentIndex(m_model->index(0));
}

void LookupBox::clearPickList() { m_model->setLines({}); }

void LookupBox::clear() {
    m_entry->clear();
    clearPickList();
}

int LookupBox::pickCount() const { return m_model->rowCount(); }

std::string LookupBox::pickLine(int row) const { return m_model->line(row); }

bool LookupBox::pickRow(int row) {
    if (row < 0 || row >= pickCount()) return false;
    m_list->setCurrentIndex(m_model->index(row));
    choose(row);
    return true;
}

bool LookupBox::pickNumber(int number) {
    for (int row = 0; row < pickCount(); ++row) {
        if (store::PickLineNumber(pickLine(row)) == number) return pickRow(row);
    }
    return false;
}

void LookupBox::focusPickList() {
    if (pickCount() > 0 && !m_list->currentIndex().isValid()) {
        m_list->setCurrentIndex(m_model->index(0));
    }
    m_list->setFocus(Qt::OtherFocusReason);
}

void LookupBox::setCaption(const QString& caption) {
    const QString name = CleanCaption(caption);
    setObjectName(name + QStringLiteral(" Lookup"));
    m_entry->setObjectName(name);
    m_entry->setAccessibleName(name);
    m_list->setObjectName(name + QStringLiteral(" List"));
    m_list->setAccessibleName(name + QStringLiteral(" List"));
}

bool LookupBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_list->currentIndex().isValid()) choose(m_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LookupBox::choose(int row) {
    const std::string line = pickLine(row);
    if (row < 0 || row >= pickCount()) return;
    emit picked(int(store::PickLineNumber(line)),
                QString::fromLatin1(line.data(), qsizetype(line.size())));
}

}  // namespace ui
