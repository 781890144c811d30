#pragma once

// The passenger screen `pas` ("Passenger Detail"): the billed party's name and address for an
// invoice of a corporate or agent client, or a new billed party for the invoice being edited.
// "&Continue" hides it with its boxes kept; Escape closes it and the boxes are lost.

#include <array>

#include "invoicing/invoiceform.h"
#include "ui/screen.h"

namespace ui {
class EntryBox;
}

namespace invoicing::screens {

class PassengerScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit PassengerScreen(store::DataStore& store, QWidget* parent = nullptr);

    // Opening: empty boxes, or the billed party given (mode "NAM").
    void start(const BilledParty* shown);
    BilledParty boxes() const;

  signals:
    void continued();

  private:
    std::array<ui::EntryBox*, 6> m_boxes{};
};

}  // namespace invoicing::screens
