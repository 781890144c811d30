#include "backup/screens/backupscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include "backup/backupfiles.h"
#include "store/backupplaces.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "ui/entrybox.h"

namespace backup::screens {

namespace {

constexpr int kHelpBackup = 260;

QString FolderText(const std::string& folder) {
    return folder.empty() ? QStringLiteral("(folder not set: Setup > Default Settings)")
                          : QString::fromLocal8Bit(folder.c_str());
}

// "2026-01-15 10:42:07" from the books' clock and the time of day.
std::string NowText(const store::DataStore& store) {
    const store::CivilDate d = store.clock().today();
    const QString text = QDate(d.year, d.month, d.day).toString(QStringLiteral("yyyy-MM-dd")) +
                         QLatin1Char(' ') +
                         QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    return text.toStdString();
}

}  // namespace

BackupScreen::BackupScreen(store::DataStore& store, BackupMode mode, std::function<void()> restored,
                           QWidget* parent)
    : ui::Screen(store, parent), m_store(store), m_mode(mode), m_restored(std::move(restored)) {
    const bool saving = mode == BackupMode::Save;
    setWindowTitle(saving ? QStringLiteral("Save Data Files")
                          : QStringLiteral("Restore Data Files"));
    setObjectName(QStringLiteral("sav"));
    setHelpTopic(kHelpBackup);
    setAsksBeforeDiscarding(false);
    const store::BackupPlaces places = store::ReadBackupPlaces(store);
    m_first = places.first;
    m_second = places.second;

    auto* group = new QGroupBox(saving ? QStringLiteral("Destination") : QStringLiteral("Source"));
    ui::SetAccessibleName(group, group->title());
    m_driveA = new QRadioButton(QStringLiteral("&Drive [A]"));
    m_driveD = new QRadioButton(QStringLiteral("D&rive [D]"));
    m_other = new QRadioButton(QStringLiteral("&Other"));
    for (QRadioButton* r : {m_driveA, m_driveD, m_other}) ui::SetAccessibleName(r, r->text());
    auto* folderA = new QLabel;
    auto* folderD = new QLabel;
    folderA->setAccessibleName(QStringLiteral("Drive [A] Folder"));
    folderD->setAccessibleName(QStringLiteral("Drive [D] Folder"));
    ui::SetValueText(folderA, FolderText(m_first));
    ui::SetValueText(folderD, FolderText(m_second));
    m_path = new ui::EntryBox(4, 200);
    m_pathLabel = ui::MakeLabel(QStringLiteral("Pat&h"), m_path);
    auto* grid = new QGridLayout;
    grid->addWidget(m_driveA, 0, 0);
    grid->addWidget(folderA, 0, 1);
    grid->addWidget(m_driveD, 1, 0);
    grid->addWidget(folderD, 1, 1);
    grid->addWidget(m_other, 2, 0);
    grid->addWidget(m_pathLabel, 3, 0);
    grid->addWidget(m_path, 3, 1);
    grid->setColumnStretch(1, 1);
    ui::SetGroupLayout(group, grid);

    m_compress = new QCheckBox(saving ? QStringLiteral("Compress") : QStringLiteral("Expand"));
    ui::SetAccessibleName(m_compress, m_compress->text());
    m_compress->setChecked(true);

    auto* layout = new QVBoxLayout;
    layout->addWidget(group);
    layout->addWidget(m_compress);
    if (!saving) {
        m_list = new QListWidget;
        auto* label = ui::MakeLabel(QStringLiteral("&Backups (newest first)"), m_list);
        layout->addWidget(label);
        layout->addWidget(m_list, 1);
        setTip(m_list, QStringLiteral(" Select the backup to restore"));
    }
    m_progress = new QProgressBar;
    ui::SetAccessibleName(m_progress, QStringLiteral("Progress"));
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    m_continue = ui::MakeCommandButton(QStringLiteral("&Continue"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = ui::RightButtonRow({m_continue, exit});
    layout->addLayout(buttons);
    setBodyLayout(layout);

    const QString placeTip = saving ? QStringLiteral(" Select drive for file destination")
                                    : QStringLiteral(" Select drive containing files");
    for (QRadioButton* r : {m_driveA, m_driveD, m_other}) setTip(r, placeTip);
    setTip(m_path, QStringLiteral(" Enter Full Path - [/dir/dir/]"));

    for (QRadioButton* r : {m_driveA, m_driveD, m_other})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) placeChanged();
        });
    connect(m_path, &ui::EntryBox::left, this, &BackupScreen::refreshList);
    connect(m_compress, &QCheckBox::toggled, this, &BackupScreen::refreshList);
    connect(m_continue, &QPushButton::clicked, this,
            saving ? &BackupScreen::runSave : &BackupScreen::runRestore);
    connect(exit, &QPushButton::clicked, this, &BackupScreen::reject);

    m_driveA->setChecked(true);
    placeChanged();
    m_driveA->setFocus();
}

std::string BackupScreen::place() const {
    if (m_driveA->isChecked()) return m_first;
    if (m_driveD->isChecked()) return m_second;
    return m_path->trimmedText().toLocal8Bit().toStdString();
}

void BackupScreen::placeChanged() {
    const bool other = m_other->isChecked();
    m_path->setVisible(other);
    m_pathLabel->setVisible(other);
    refreshList();
}

void BackupScreen::refreshList() {
    if (!m_list) return;
    m_list->clear();
    m_folders.clear();
    const std::string where = place();
    if (where.empty()) return;
    for (const BackupInfo& b : ListBackups(where)) {
        if (b.manifest.compressed != m_compress->isChecked()) continue;
        m_list->addItem(
            QString::fromStdString(b.manifest.date) +
            (b.manifest.compressed ? QStringLiteral("  compressed") : QStringLiteral("  plain")));
        m_folders.append(QString::fromLocal8Bit(b.folder.c_str()));
    }
    if (m_list->count() > 0) m_list->setCurrentRow(0);
}

void BackupScreen::runSave() {
    store::Messages& messages = m_store.messages();
    const std::string where = place();
    if (where.empty()) {
        messages.beep();
        return;
    }
    std::string folder;
    store::Status s;
    {
        store::BusyPointer busy(messages);
        s = SaveBackup(
            m_store, where, m_compress->isChecked(), NowText(m_store),
            [this](std::uint64_t done, std::uint64_t total) {
                m_progress->setValue(total ? static_cast<int>(done * 1000 / total) : 1000);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            &folder);
    }
    if (!s) {
        store::Tell(messages, s.message(), "Attention", store::Icon::Warning);
        reject();
        return;
    }
    reportDone(
        QStringLiteral("Data files saved in %1").arg(QString::fromLocal8Bit(folder.c_str())));
    accept();
}

void BackupScreen::runRestore() {
    store::Messages& messages = m_store.messages();
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_folders.size()) {
        messages.beep();
        return;
    }
    CheckedBackup checked;
    store::Status s;
    {
        store::BusyPointer busy(messages);
        s = CheckBackup(
            m_folders[row].toLocal8Bit().toStdString(), &checked,
            [this](std::uint64_t done, std::uint64_t total) {
                m_progress->setValue(total ? static_cast<int>(done * 1000 / total) : 1000);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    }
    if (!s) {
        store::Tell(messages, s.message(), "Attention", store::Icon::Warning);
        return;
    }
    std::string summary;
    for (const std::string& line : BackupSummary(checked)) summary += line + "\n";
    store::Tell(messages, summary, "Restore Data Files", store::Icon::Information);
    if (messages.ask("Replace Current Files with Backups?", "Attention!", store::Icon::Error,
                     store::Buttons::OkCancel) != store::Answer::Ok ||
        messages.ask("Are You Sure?", "Attention", store::Icon::Error, store::Buttons::OkCancel) !=
            store::Answer::Ok) {
        return;
    }
    {
        store::BusyPointer busy(messages);
        s = RestoreBackup(m_store, checked);
    }
    if (!s) {
        store::Tell(messages, s.message(), "Attention", store::Icon::Warning);
        return;
    }
    if (m_restored) m_restored();
    reportDone(QStringLiteral("Data files restored from the backup of %1")
                   .arg(QString::fromStdString(checked.manifest.date)));
    accept();
}

void OpenBackupScreen(store::DataStore& store, BackupMode mode, std::function<void()> restored,
                      QWidget* parent) {
    BackupScreen screen(store, mode, std::move(restored), parent);
    screen.exec();
}

}  // namespace backup::screens
