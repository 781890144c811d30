#include "store/screens/accesscodescreen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/datastore.h"
#include "store/settingsform.h"
#include "ui/entrybox.h"
#include "ui/help.h"

namespace store::screens {

AccessCodeScreen::AccessCodeScreen(DataStore& store, QWidget* parent)
    : ui::Screen(store, parent),
      m_store(store),
      m_code(new ui::EntryBox(0, settings_widths::kAccessCode)) {
    setWindowTitle(QString::fromLatin1(kAccessCodeCaption));
    setObjectName(QStringLiteral("keyc"));
    setHelpTopic(ui::kHelpAccessCode);
    // A wrong code is no work to keep.
    setAsksBeforeDiscarding(false);

    m_code->setEchoMode(QLineEdit::Password);
    m_code->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    auto* form = new QFormLayout;
    ui::AddLabelled(form, QStringLiteral("Access Code"), m_code);

    QPushButton* go = ui::MakeButton(QStringLiteral("&Continue"));
    QPushButton* exit = ui::MakeButton(QStringLiteral("E&xit"));
    go->setDefault(true);
    exit->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &AccessCodeScreen::tryCode);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = ui::RightButtonRow({go, exit});

    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(16, 16, 16, 12);
    outer->setSpacing(12);
    outer->addLayout(form);
    outer->addLayout(buttons);
    setBodyLayout(outer);
    m_code->setFocus();
}

void AccessCodeScreen::tryCode() {
    const bool right = AccessCodeMatches(m_code->latin1Text(), m_store.settings.accessCode);
    m_code->clear();
    if (right) {
        accept();
        return;
    }
    Tell(m_store.messages(), kWrongAccessCode, "Attention", Icon::Warning);
    m_code->setFocus();
}

}  // namespace store::screens
