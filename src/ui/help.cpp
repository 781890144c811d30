#include "ui/help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The help pages are a resource of this static library; it must be registered by hand.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace ui {
namespace {

class HelpViewer : public QDialog {
  public:
    HelpViewer() {
        setWindowTitle(QStringLiteral("Orvel for Travel Help"));
        setObjectName(QStringLiteral("Help"));
        setAttribute(Qt::WA_QuitOnClose, false);
        setSizeGripEnabled(true);

        m_browser = new QTextBrowser(this);
        m_browser->setObjectName(QStringLiteral("Help Text"));
        m_browser->setAccessibleName(QStringLiteral("Help Text"));
        m_browser->setOpenExternalLinks(true);

        auto* buttons = new QDialogButtonBox(this);
        QPushButton* contents =
            buttons->addButton(QStringLiteral("&Contents"), QDialogButtonBox::ActionRole);
        QPushButton* back =
            buttons->addButton(QStringLiteral("&Back"), QDialogButtonBox::ActionRole);
        QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
        contents->setObjectName(QStringLiteral("Contents"));
        back->setObjectName(QStringLiteral("Back"));
        close->setObjectName(QStringLiteral("Close"));
        back->setEnabled(false);
        connect(contents, &QPushButton::clicked, this, [this] { showTopic(kHelpContents); });
        connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_browser, 1);
        layout->addWidget(buttons);
        resize(640, 520);
    }

    void showTopic(int topic) {
        if (!HasHelpTopic(topic)) topic = kHelpContents;
        m_browser->setSource(QUrl(QStringLiteral("qrc") + HelpTopicPath(topic)));
    }

    int shownTopic() const {
        static const QRegularExpression page(QStringLiteral("/help/topic(\\d+)\\.html$"));
        const QRegularExpressionMatch m = page.match(m_browser->source().toString());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

  private:
    QTextBrowser* m_browser;
};

QPointer<HelpViewer>& Viewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

}  // namespace

QString HelpTopicPath(int topic) { return QStringLiteral(":/help/topic%1.html").arg(topic); }

bool HasHelpTopic(int topic) {
    InitHelpResources();
    return QFile::exists(HelpTopicPath(topic));
}

void ShowHelpTopic(int topic, QWidget* parent) {
    InitHelpResources();
    QPointer<HelpViewer>& viewer = Viewer();
    QWidget* owner = parent ? parent->window() : nullptr;
    if (!viewer) {
        viewer = new HelpViewer;
    }
    // A child of the asking window is not blocked by it when that window is modal.
    if (viewer->parentWidget() != owner) {
        const QRect where = viewer->geometry();
        const bool placed = viewer->testAttribute(Qt::WA_Moved);
        viewer->setParent(owner, Qt::Window);
        if (placed) viewer->setGeometry(where);
    }
    viewer->showTopic(topic);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

int ShownHelpTopic() {
    const QPointer<HelpViewer>& viewer = Viewer();
    return viewer && viewer->isVisible() ? viewer->shownTopic() : 0;
}

QWidget* HelpWindow() { return Viewer().data(); }

void CloseHelp() {
    QPointer<HelpViewer>& viewer = Viewer();
    delete viewer.data();
    viewer = nullptr;
}

}  // namespace ui
