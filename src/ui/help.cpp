#include "ui/help.h"

#include <QAbstractTextDocumentLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

// The help pages are a resource of this static library; it must be registered by hand.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace ui {
namespace {

// What a page holds for finding it: its title, its second-level headings in order, the
// keywords of its <meta name="keywords"> and its text in lower case for the search.
struct HelpPage {
    int topic = 0;
    QString title;
    QStringList headings;
    QStringList keywords;
    QString text;
};

}  // namespace

QStringList HelpKeywords(const QString& html) {
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral("\\bname\\s*=\\s*[\"']keywords[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression content(
        QStringLiteral("\\bcontent\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList keywords;
    for (auto it = meta.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const QRegularExpressionMatch m = content.match(tag);
        if (!name.match(tag).hasMatch() || !m.hasMatch()) continue;
        const QString list =
            QTextDocumentFragment::fromHtml(m.captured(1) + m.captured(2)).toPlainText();
        for (const QString& word : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!word.trimmed().isEmpty()) keywords << word.simplified();
        }
    }
    return keywords;
}

namespace {

// The n-th second-level heading of a document (n from 0), or an invalid block.
QTextBlock NthHeading(const QTextDocument* doc, int n) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 2 && n-- == 0) return b;
    }
    return {};
}

// Every page compiled in, by topic number, read once.
const std::vector<HelpPage>& HelpPages() {
    static const std::vector<HelpPage> pages = [] {
        static const QRegularExpression name(QStringLiteral("^topic(\\d+)\\.html$"));
        std::vector<HelpPage> all;
        for (const QString& file : QDir(QStringLiteral(":/help")).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = name.match(file);
            if (!m.hasMatch()) continue;
            QFile f(HelpTopicPath(m.captured(1).toInt()));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString html = QString::fromUtf8(f.readAll());
            QTextDocument doc;
            doc.setHtml(html);
            HelpPage page;
            page.topic = m.captured(1).toInt();
            page.title = doc.metaInformation(QTextDocument::DocumentTitle).simplified();
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                if (b.blockFormat().headingLevel() == 2) page.headings << b.text().simplified();
            }
            if (page.title.isEmpty()) page.title = QStringLiteral("Topic %1").arg(page.topic);
            page.keywords = HelpKeywords(html);
            page.text = (page.title + QLatin1Char('\n') + page.keywords.join(QLatin1Char('\n')) +
                         QLatin1Char('\n') + doc.toPlainText())
                            .toLower();
            all.push_back(std::move(page));
        }
        std::sort(all.begin(), all.end(),
                  [](const HelpPage& a, const HelpPage& b) { return a.topic < b.topic; });
        return all;
    }();
    return pages;
}

// Where an entry of the contents, the index or the results leads: a topic, and the number of
// one of its headings (-1: the top of the page).
constexpr int kTopicRole = Qt::UserRole;
constexpr int kHeadingRole = Qt::UserRole + 1;

class HelpViewer : public QDialog {
  public:
    HelpViewer() {
        setWindowTitle(QStringLiteral("Orvel for Travel Help"));
        setObjectName(QStringLiteral("Help"));
        setAttribute(Qt::WA_QuitOnClose, false);
        setSizeGripEnabled(true);

        // The side panel: contents, index and search, each opening a page on Enter or a click.
        auto* panel = new QTabWidget(this);
        panel->setObjectName(QStringLiteral("Help Navigation"));
        panel->setAccessibleName(QStringLiteral("Help Navigation"));

        m_contents = new QTreeWidget;
        Name(m_contents, QStringLiteral("Contents Entries"));
        m_contents->setHeaderHidden(true);
        m_index = new QListWidget;
        Name(m_index, QStringLiteral("Index Entries"));
        auto* searchPage = new QWidget;
        m_search = new QLineEdit(searchPage);
        // The tabs carry the names "Contents", "Index" and "Search"; the controls on them have
        // names of their own.
        Name(m_search, QStringLiteral("Words to Find"));
        m_search->setClearButtonEnabled(true);
        auto* searchLabel = new QLabel(QStringLiteral("&Words to Find"), searchPage);
        searchLabel->setBuddy(m_search);
        m_results = new QListWidget(searchPage);
        Name(m_results, QStringLiteral("Search Results"));
        auto* resultsLabel = new QLabel(QStringLiteral("Search &Results"), searchPage);
        resultsLabel->setBuddy(m_results);
        auto* searchLayout = new QVBoxLayout(searchPage);
        searchLayout->addWidget(searchLabel);
        searchLayout->addWidget(m_search);
        searchLayout->addWidget(resultsLabel);
        searchLayout->addWidget(m_results, 1);
        panel->addTab(m_contents, QStringLiteral("C&ontents"));
        panel->addTab(m_index, QStringLiteral("&Index"));
        panel->addTab(searchPage, QStringLiteral("&Search"));
        fillContents();
        fillIndex();

        m_browser = new QTextBrowser;
        m_browser->setObjectName(QStringLiteral("Help Text"));
        m_browser->setAccessibleName(QStringLiteral("Help Text"));
        m_browser->setOpenExternalLinks(true);

        auto* split = new QSplitter(this);
        split->addWidget(panel);
        split->addWidget(m_browser);
        split->setStretchFactor(1, 1);
        split->setSizes({290, 590});

        auto* buttons = new QDialogButtonBox(this);
        QPushButton* back =
            buttons->addButton(QStringLiteral("&Back"), QDialogButtonBox::ActionRole);
        QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
        back->setObjectName(QStringLiteral("Back"));
        close->setObjectName(QStringLiteral("Close"));
        back->setEnabled(false);
        // Enter opens the entry of the list it is pressed in; it must not go on to press a
        // default button of the dialog (Back would undo the page just opened).
        for (QPushButton* b : {back, close}) b->setAutoDefault(false);
        connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

        connect(m_contents, &QTreeWidget::itemActivated, this, &HelpViewer::openTreeItem);
        connect(m_contents, &QTreeWidget::itemClicked, this, &HelpViewer::openTreeItem);
        for (QListWidget* list : {m_index, m_results}) {
            connect(list, &QListWidget::itemActivated, this, &HelpViewer::openItem);
            connect(list, &QListWidget::itemClicked, this, &HelpViewer::openItem);
        }
        connect(m_search, &QLineEdit::textChanged, this, &HelpViewer::search);
        // Enter in the search box opens the best match; the others are one Tab away.
        connect(m_search, &QLineEdit::returnPressed, this, [this] {
            if (m_results->count() > 0) openItem(m_results->item(0));
        });

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(split, 1);
        layout->addWidget(buttons);
        resize(880, 560);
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
    static void Name(QWidget* w, const QString& name) {
        w->setObjectName(name);
        w->setAccessibleName(name);
    }

    static QListWidgetItem* ListEntry(const QString& text, int topic, int heading) {
        auto* item = new QListWidgetItem(text);
        item->setData(kTopicRole, topic);
        item->setData(kHeadingRole, heading);
        return item;
    }

    // A page per top-level entry, its headings below it.
    void fillContents() {
        for (const HelpPage& page : HelpPages()) {
            auto* top = new QTreeWidgetItem(m_contents, {page.title});
            top->setData(0, kTopicRole, page.topic);
            top->setData(0, kHeadingRole, -1);
            for (int i = 0; i < page.headings.size(); ++i) {
                auto* sub = new QTreeWidgetItem(top, {page.headings[i]});
                sub->setData(0, kTopicRole, page.topic);
                sub->setData(0, kHeadingRole, i);
            }
        }
    }

    // Titles, headings and keywords in alphabetical order; a term found on more than one page
    // ("Commands") names its page after it.
    void fillIndex() {
        struct Term {
            QString text;
            int topic;
            int heading;
            QString page;
        };
        std::vector<Term> terms;
        QHash<QString, QSet<int>> pagesOf;
        auto add = [&](const QString& text, const HelpPage& page, int heading) {
            terms.push_back({text, page.topic, heading, page.title});
            pagesOf[text.toLower()].insert(page.topic);
        };
        for (const HelpPage& page : HelpPages()) {
            add(page.title, page, -1);
            for (int i = 0; i < page.headings.size(); ++i) add(page.headings[i], page, i);
            for (const QString& word : page.keywords) add(word, page, -1);
        }
        std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) {
            const int c = QString::compare(a.text, b.text, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : QString::compare(a.page, b.page, Qt::CaseInsensitive) < 0;
        });
        QSet<QString> shown;
        for (const Term& t : terms) {
            const QString text = pagesOf[t.text.toLower()].size() > 1
                                     ? QStringLiteral("%1 (%2)").arg(t.text, t.page)
                                     : t.text;
            if (shown.contains(text.toLower())) continue;  // the same term twice on a page
            shown.insert(text.toLower());
            m_index->addItem(ListEntry(text, t.topic, t.heading));
        }
    }

    // The pages holding every typed word, in topic order.
    void search(const QString& typed) {
        m_results->clear();
        const QStringList words = typed.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        for (const HelpPage& page : HelpPages()) {
            const bool all = std::all_of(words.begin(), words.end(),
                                         [&](const QString& w) { return page.text.contains(w); });
            if (all) m_results->addItem(ListEntry(page.title, page.topic, -1));
        }
    }

    void openTreeItem(QTreeWidgetItem* item) {
        if (item) open(item->data(0, kTopicRole).toInt(), item->data(0, kHeadingRole).toInt());
    }

    void openItem(QListWidgetItem* item) {
        if (item) open(item->data(kTopicRole).toInt(), item->data(kHeadingRole).toInt());
    }

    // Shows a topic with the heading, if any, at the top of the view.
    void open(int topic, int heading) {
        showTopic(topic);
        const QTextBlock block = NthHeading(m_browser->document(), heading);
        if (!block.isValid()) return;
        QTextCursor at(block);
        m_browser->setTextCursor(at);
        m_browser->verticalScrollBar()->setValue(static_cast<int>(
            m_browser->document()->documentLayout()->blockBoundingRect(block).top()));
    }

    QTreeWidget* m_contents;
    QListWidget* m_index;
    QLineEdit* m_search;
    QListWidget* m_results;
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
