#pragma once

// The Client Profile screen (`pro`, "Client Profile"): the passengers of a client, one profile's
// boxes and its four lists with "Add" and "Del", the comments, and the commands "&Delete",
// "&Clear", "Sa&ve" and "E&xit". The rules and the writes are travel/profile.h's.

#include <array>
#include <functional>
#include <string>

#include "travel/profile.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace ui {
class EntryBox;
}

namespace travel::screens {

inline constexpr int kProfileHelpTopic = 20;

class ProfileScreen : public ui::Screen {
    Q_OBJECT
  public:
    ProfileScreen(store::DataStore& store, std::int16_t clientNo,
                  std::function<void(const std::string&)> cardChosen = {},
                  QWidget* parent = nullptr);

    int currentRecordNo() const { return m_recordNo; }

    bool save();
    void deleteProfile();
    void clearScreen();
    void choosePassenger();
    void addPassenger();

  public slots:
    void reject() override;

  private:
    void build();
    void showPassengers(const ProfileOpening& opening);
    void showProfile(const ProfileForm& form);
    void emptyBoxes();
    ProfileForm form() const;
    void addToList(std::size_t list);
    void deleteFromList(std::size_t list);

    store::DataStore& m_store;
    std::int16_t m_clientNo = 0;
    std::function<void(const std::string&)> m_cardChosen;
    int m_recordNo = 0;  // the current profile, 0 for none
    bool m_saved = false;

    QComboBox* m_passenger = nullptr;
    QLabel* m_clientLabel = nullptr;
    QLabel* m_classLabel = nullptr;
    ui::EntryBox* m_phone = nullptr;
    ui::EntryBox* m_birthDate = nullptr;
    ui::EntryBox* m_passport = nullptr;
    ui::EntryBox* m_seat = nullptr;
    ui::EntryBox* m_misc = nullptr;
    std::array<QComboBox*, 4> m_lists{};
    QPlainTextEdit* m_comments = nullptr;
};

}  // namespace travel::screens
