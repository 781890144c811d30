#include "ui/masterrecordscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "store/messages.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/totalspanel.h"

namespace ui {

std::vector<MasterField> MasterAddress(const QString& headTip, std::vector<MasterField> own) {
    using Place = MasterField::Place;
    std::vector<MasterField> rows{
        {QStringLiteral("Name"), 0, 32, Place::Wide, headTip},
        {QStringLiteral("Street"), 0, 25, Place::Wide, headTip},
        {QStringLiteral("Street 2"), 0, 25, Place::Below, headTip},
        {QStringLiteral("City"), 0, 25, Place::Wide, headTip},
        {QStringLiteral("Zip Code"), 0, 11, Place::Narrow, headTip},
    };
    rows.insert(rows.end(), std::make_move_iterator(own.begin()),
                std::make_move_iterator(own.end()));
    return rows;
}

MasterRecordScreen::MasterRecordScreen(store::DataStore& store, MasterScreenLayout layout,
                                       bool editing, QWidget* parent)
    : Screen(store, parent), m_store(store), m_layout(std::move(layout)), m_editing(editing) {
    setWindowTitle(m_layout.title);
    setObjectName(m_layout.title);
    setHelpTopic(m_layout.helpTopic);
}

void MasterRecordScreen::build() {
    QWidget* b = body();
    m_lookup = new LookupBox(5, 4, b);
    m_lookup->setFixedWidth(m_lookup->pickList()->fontMetrics().horizontalAdvance(
        QString(m_layout.lookupWidth, QLatin1Char('N'))));
    m_number = new QLabel(b);
    SetAccessibleName(m_number, QStringLiteral("Number"));
    SetValueText(m_number, QStringLiteral("No."));
    m_number->setFont(FixedFont(10));
    for (const QString& caption : m_layout.topButtons) {
        m_topButtons << MakeCommandButton(caption, b);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(m_layout.lookupCaption, m_lookup), 0, Qt::AlignTop);
    top->addWidget(m_lookup, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(m_number, 0, Qt::AlignTop);
    for (QPushButton* button : m_topButtons) top->addWidget(button, 0, Qt::AlignTop);

    auto* address = new QGroupBox(QStringLiteral("Address"), b);
    auto* grid = new QGridLayout;
    SetGroupLayout(address, grid);
    int row = 0;
    for (const MasterField& f : m_layout.address) {
        auto* box = new EntryBox(f.mode, f.width, b);
        m_fields.push_back(box);
        switch (f.place) {
            case MasterField::Place::Wide:
                AddLabelled(grid, row++, 0, f.caption, box, 2);
                break;
            case MasterField::Place::Narrow:
                AddLabelled(grid, row++, 0, f.caption, box);
                break;
            case MasterField::Place::Beside:
                SetAccessibleName(box, f.caption);
                grid->addWidget(box, row - 1, 2, Qt::AlignLeft);
                break;
            case MasterField::Place::Below:
                SetAccessibleName(box, f.caption);
                grid->addWidget(box, row++, 1, 1, 2);
                break;
        }
    }
    if (!m_layout.addressButtons.isEmpty()) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (const QString& caption : m_layout.addressButtons) {
            m_addressButtons << MakeCommandButton(caption, b);
            buttons->addWidget(m_addressButtons.back());
        }
        grid->addLayout(buttons, row, 0, 1, 3);
    }
    grid->setColumnStretch(1, 1);

    m_purge = new QCheckBox(m_layout.purgeCaption, b);
    SetAccessibleName(m_purge, m_purge->text());

    const TotalsPanel panel = MakeTotalsPanel(b);
    m_totals = panel.totals;
    m_amount = panel.amount;
    m_totalButton = panel.totalButton;
    m_balanceButton = panel.balanceButton;

    auto* side = new QVBoxLayout;
    buildSide(side, m_purge);
    side->addWidget(panel.box);
    side->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(address, 3);
    middle->addLayout(side, 2);

    m_save = MakeCommandButton(m_layout.saveCaption, b);
    m_exit = MakeCommandButton(QStringLiteral("E&xit"), b);
    auto* buttons = RightButtonRow({m_save, m_exit});

    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    m_lookup->setEnabled(m_editing);
    panel.overridePanel->setVisible(m_editing && m_store.settings.stationNumber == 0);

    connect(m_lookup, &LookupBox::left, this, &MasterRecordScreen::leaveLookUp);
    connect(m_lookup, &LookupBox::picked, this, [this](int, const QString& line) { picked(line); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_totalButton, &QPushButton::clicked, this,
            [this] { totalsOverride(store::TotalsOverride::Purchases); });
    connect(m_balanceButton, &QPushButton::clicked, this,
            [this] { totalsOverride(store::TotalsOverride::Balance); });

    QList<QWidget*> order{m_lookup->entry(), m_lookup->pickList()};
    for (EntryBox* box : m_fields) order << box;
    for (QPushButton* button : m_addressButtons) order << button;
    order << sideTabOrder();
    order << m_purge << m_amount << m_totalButton << m_balanceButton << m_save << m_exit;
    for (QPushButton* button : m_topButtons) order << button;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    setTip(m_lookup->entry(), m_layout.lookupTip);
    setTip(m_lookup->pickList(), m_layout.pickTip);
    if (!m_layout.numberTip.isEmpty()) setTip(m_number, m_layout.numberTip);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_layout.address[i].tip.isEmpty()) setTip(m_fields[i], m_layout.address[i].tip);
    }
    setTip(m_purge, m_layout.purgeTip);
    setTip(m_totals, m_layout.totalsTip);
    setTip(m_amount, m_layout.amountTip);
    setTip(m_totalButton, m_layout.totalButtonTip);
    setTip(m_balanceButton, m_layout.balanceButtonTip);
}

void MasterRecordScreen::open(std::int16_t currentNo) {
    if (!m_editing) {
        resetRecord();
        m_recordNo = 0;
        const int next = nextNumber();
        SetValueText(m_number,
                     next > 0 ? Latin1(store::NumberCaption(next)) : QStringLiteral("No."));
        showEmptyForm();
        showTotals();
        m_fields.front()->setFocus();
        return;
    }
    int recordNo = 0;
    if (currentNo > 0 && findNumber(currentNo, &recordNo)) {
        showRecord(recordNo);
        m_lookup->entry()->setText(QString::number(currentNo));
    } else {
        showEmptyForm();
    }
}

std::string MasterRecordScreen::addressText(std::size_t index) const {
    return m_fields.at(index)->latin1Text();
}

void MasterRecordScreen::setAddressText(std::size_t index, const std::string& text) {
    m_fields.at(index)->setLatin1Text(text);
}

QPushButton* MasterRecordScreen::button(const QString& caption) const {
    for (const QList<QPushButton*>* list : {&m_addressButtons, &m_topButtons}) {
        for (QPushButton* b : *list) {
            if (b->text() == caption) return b;
        }
    }
    return nullptr;
}

void MasterRecordScreen::showRecord(int recordNo) {
    m_recordNo = recordNo;
    SetValueText(m_number, Latin1(store::NumberCaption(shownNumber())));
    showRecordForm();
    showTotals();
    recordShown();
}

void MasterRecordScreen::savedNew(int number) {
    resetRecord();
    showEmptyForm();
    showTotals();
    SetValueText(m_number, Latin1(store::NumberCaption(number)) + QLatin1String(kSavedNumberMark));
    m_fields.front()->setFocus();
}

bool MasterRecordScreen::focusGoingToSave() const {
    return m_save && QApplication::focusWidget() == m_save;
}

void MasterRecordScreen::focusRefused(QWidget* box) {
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
}

void MasterRecordScreen::showTotals() {
    QStringList lines;
    for (const std::string& line : totalsLines()) lines << Latin1(line);
    SetValueText(m_totals, lines.join(QLatin1Char('\n')));
}

void MasterRecordScreen::leaveLookUp() {
    const MasterLookup found = lookUp(m_lookup->entry()->latin1Text());
    switch (found.kind) {
        case MasterLookup::Kind::Found:
            m_lookup->clearPickList();
            showRecord(found.recordNo);
            break;
        case MasterLookup::Kind::List:
            m_lookup->setPickLines(found.lines);
            m_lookup->focusPickList();
            break;
        case MasterLookup::Kind::NotFound:
            if (m_layout.clearLookupWhenNotFound) {
                m_lookup->entry()->clear();
                m_lookup->entry()->setFocus();
            }
            break;
        case MasterLookup::Kind::Nothing:
            break;
    }
}

void MasterRecordScreen::picked(const QString& line) {
    const MasterLookup found = pick(line.toLatin1().toStdString());
    if (found.kind != MasterLookup::Kind::Found) return;
    showRecord(found.recordNo);
    m_lookup->entry()->setText(QString::number(shownNumber()));
}

void MasterRecordScreen::totalsOverride(store::TotalsOverride which) {
    if (!overrideTotals(which, m_amount->latin1Text())) return;
    m_amount->clear();
    showTotals();
}

bool MayOpenMasterRecords(store::DataStore& store, store::FileId file, bool editing) {
    if (!store.filesOpen()) {
        store::Tell(store.messages(), store::kWrongPathMessage, "Attention", store::Icon::Warning);
        return false;
    }
    if (editing && store.recount(file) == 0) {
        store::Tell(store.messages(), store::kNoRecordsMessage, "Attention", store::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace ui
