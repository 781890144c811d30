#include "invoicing/screens/passengerscreen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/entrybox.h"

namespace invoicing::screens {

PassengerScreen::PassengerScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent) {
    setWindowTitle("Passenger Detail");
    setObjectName("pas");
    setHelpTopic(30);
    auto* grid = new QGridLayout;
    const int widths[] = {32, 25, 25, 21, 11, 12};
    for (int i = 0; i < 6; ++i) m_boxes[i] = new ui::EntryBox(i == 5 ? 0 : 4, widths[i]);
    ui::AddLabelled(grid, 0, 0, "&Name", m_boxes[0], 2);
    ui::AddLabelled(grid, 1, 0, "Street", m_boxes[1], 2);
    ui::SetAccessibleName(m_boxes[2], "Second Street");
    grid->addWidget(m_boxes[2], 2, 1, 1, 2);
    ui::AddLabelled(grid, 3, 0, "City", m_boxes[3], 2);
    ui::AddLabelled(grid, 4, 0, "Pcode/ Phone", m_boxes[4]);
    ui::SetAccessibleName(m_boxes[4], "Pcode");
    ui::SetAccessibleName(m_boxes[5], "Phone");
    grid->addWidget(m_boxes[5], 4, 2);
    grid->addWidget(new QLabel("Use Lastname/Firstname Format"), 5, 1, 1, 2);
    QPushButton* cont = ui::MakeButton("&Continue");
    cont->setDefault(true);
    grid->addWidget(cont, 6, 2, Qt::AlignRight);
    setBodyLayout(grid);
    setTip(m_boxes[5], " Posts passenger data to invoice");
    setTip(body(), " Passenger for agent/corporate invoice");
    connect(cont, &QPushButton::clicked, this, [this]() {
        hide();
        emit continued();
    });
}

void PassengerScreen::start(const BilledParty* shown) {
    const BilledParty b = shown ? *shown : BilledParty{};
    const std::string values[] = {b.name, b.street, b.street2, b.city, b.zip, b.phone};
    for (int i = 0; i < 6; ++i) m_boxes[i]->setLatin1Text(store::TrimRight(values[i]));
    m_boxes[0]->setFocus();
}

BilledParty PassengerScreen::boxes() const {
    return {m_boxes[0]->latin1Text(), m_boxes[1]->latin1Text(), m_boxes[2]->latin1Text(),
            m_boxes[3]->latin1Text(), m_boxes[4]->latin1Text(), m_boxes[5]->latin1Text()};
}

}  // namespace invoicing::screens
