#include "ui/lookupbox.h"

#include <QKeyEvent>
#include <QListWidget>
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

LookupBox::LookupBox(QWidget* parent) : LookupBox(kDefaultNameWidth, kDefaultRows, parent) {}

LookupBox::LookupBox(int maxLength, int visibleRows, QWidget* parent)
    : QWidget(parent),
      m_entry(new EntryBox(0, maxLength, this)),
      m_list(new QListWidget(this)),
      m_visibleRows(std::max(visibleRows, 1)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_entry);
    layout->addWidget(m_list);

    // Pick-list lines are columns of numbers, names and amounts: they need the fixed font.
    m_list->setFont(FixedFont(9));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int rowHeight = m_list->fontMetrics().height() + 2;
    m_list->setFixedHeight(rowHeight * m_visibleRows + 2 * m_list->frameWidth() + 4);
    m_list->installEventFilter(this);
    setFocusProxy(m_entry);

    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_entry, &EntryBox::left, this, &LookupBox::left);
}

void LookupBox::setPickLines(const std::vector<std::string>& lines) {
    m_list->clear();
    QStringList texts;
    texts.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines) {
        texts << QString::fromLatin1(line.data(), qsizetype(line.size()));
    }
    m_list->addItems(texts);
    if (!texts.isEmpty()) m_list->setCurrentRow(0);
}

void LookupBox::clearPickList() { m_list->clear(); }

void LookupBox::clear() {
    m_entry->clear();
    m_list->clear();
}

int LookupBox::pickCount() const { return m_list->count(); }

std::string LookupBox::pickLine(int row) const {
    const QListWidgetItem* item = m_list->item(row);
    return item ? item->text().toLatin1().toStdString() : std::string();
}

bool LookupBox::pickRow(int row) {
    if (row < 0 || row >= m_list->count()) return false;
    m_list->setCurrentRow(row);
    choose(row);
    return true;
}

bool LookupBox::pickNumber(int number) {
    for (int row = 0; row < m_list->count(); ++row) {
        if (store::PickLineNumber(pickLine(row)) == number) return pickRow(row);
    }
    return false;
}

void LookupBox::focusPickList() {
    if (m_list->count() > 0 && m_list->currentRow() < 0) m_list->setCurrentRow(0);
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
            if (m_list->currentRow() >= 0) choose(m_list->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LookupBox::choose(int row) {
    const std::string line = pickLine(row);
    if (row < 0 || row >= m_list->count()) return;
    emit picked(int(store::PickLineNumber(line)),
                QString::fromLatin1(line.data(), qsizetype(line.size())));
}

}  // namespace ui
