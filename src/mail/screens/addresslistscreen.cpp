#include "mail/screens/addresslistscreen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "mail/mailinglists.h"
#include "mail/screens/mailscreens.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "ui/fixedfont.h"

namespace mail::screens {

namespace {

// A selection line: the class's text, 30 blanks and its position in the class list.
QString SelectionLine(int position) {
    return QString::fromLatin1(kAddressClasses[static_cast<std::size_t>(position)].text) +
           QString(30, QLatin1Char(' ')) + QString::number(position);
}

int LinePosition(const QString& line) { return line.section(QLatin1Char(' '), -1).toInt(); }

}  // namespace

AddressListScreen::AddressListScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Address Mailing List"));
    setObjectName(QStringLiteral("ssel"));
    setHelpTopic(kAddressListHelpTopic);
    // The screen writes a list; nothing typed here is work to keep.
    setAsksBeforeDiscarding(false);
    QWidget* b = body();
    m_classes = new QListWidget(b);
    for (const AddressClass& c : kAddressClasses) m_classes->addItem(QString::fromLatin1(c.text));
    m_classes->setCurrentRow(0);
    m_chosen = new QListWidget(b);
    m_chosen->setFont(ui::FixedFont(9));
    m_chosen->installEventFilter(this);
    m_total = new QLabel(b);
    m_continue = ui::MakeCommandButton(QStringLiteral("Continue"), b);
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"), b);

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Client C&lass"), m_classes);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("&Selected Classes"), m_chosen);
    ui::AddLabelled(grid, 2, 0, QStringLiteral("Total Clients"), m_total);
    auto* buttons = ui::RightButtonRow({m_continue, m_exit});
    auto* column = new QVBoxLayout;
    column->addLayout(grid, 1);
    column->addLayout(buttons);
    setBodyLayout(column);

    setTip(m_classes, QStringLiteral(" Select Client Class"));
    setTip(m_chosen, QStringLiteral(" Selected Clients. To Remove, highlight and click {Delete}"));
    setTip(m_total, QStringLiteral(" Total clients in data file"));
    setTip(m_continue, QStringLiteral(" Create file"));

    // Enter (or a double click) adds the class; so does a single click, once, whether or not the
    // style takes a click for an activation.
    connect(m_classes, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!m_classes->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick))
            addClass(m_classes->row(item));
    });
    connect(m_classes, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { addClass(m_classes->row(item)); });
    connect(m_continue, &QPushButton::clicked, this, &AddressListScreen::proceed);
    connect(m_exit, &QPushButton::clicked, this, &AddressListScreen::reject);
}

void AddressListScreen::addClass(int position) {
    if (position < 0 || position >= static_cast<int>(kAddressClasses.size())) return;
    m_chosen->addItem(SelectionLine(position));
}

bool AddressListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chosen && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            const QList<QListWidgetItem*> selected = m_chosen->selectedItems();
            QListWidgetItem* item = selected.isEmpty() ? m_chosen->currentItem() : selected.first();
            if (item) delete m_chosen->takeItem(m_chosen->row(item));
            return true;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

void AddressListScreen::proceed() {
    if (m_chosen->count() == 0) {
        m_store.messages().beep();
        m_classes->setFocus();
        return;
    }
    std::vector<int> classes;
    for (int row = 0; row < m_chosen->count(); ++row) {
        classes.push_back(LinePosition(m_chosen->item(row)->text()));
    }
    ListResult result;
    store::Status s;
    {
        store::BusyPointer busy(m_store.messages());
        s = WriteAddressList(m_store, classes, &result);
    }
    if (!s.ok()) {
        store::Tell(m_store.messages(), s.message() + " The list was not created.", "Attention",
                    store::Icon::Warning);
        return;
    }
    ui::SetValueText(m_total, QString::number(result.count));
    store::Tell(m_store.messages(), "File " + result.file + " Created", "Attention",
                store::Icon::Warning);
}

void OpenAddressMailingList(store::DataStore& store, QWidget* parent) {
    AddressListScreen screen(store, parent);
    screen.exec();
}

void ProduceClientEmailFile(store::DataStore& store) {
    if (store.messages().ask("Produce Client File?", "Attention", store::Icon::Question,
                             store::Buttons::YesNo) != store::Answer::Yes)
        return;
    ListResult result;
    store::Status s;
    {
        store::BusyPointer busy(store.messages());
        s = WriteClientTot(store, &result);
    }
    if (!s.ok()) {
        store::Tell(store.messages(), s.message() + " The file was not completed.", "Attention",
                    store::Icon::Warning);
        return;
    }
    if (result.count == 0) store.messages().beep();
    store::Tell(store.messages(), "File Completed", "Attention", store::Icon::Warning);
}

}  // namespace mail::screens
