#pragma once

// The help viewer: one window showing the HTML help topics compiled into the program (Qt
// resources ":/help/topic<N>.html") beside a side panel made from what the pages hold: the
// contents (each page's title, its headings below it), an index of titles, headings and
// keywords, and a search for the pages holding every typed word. The window is a child of the
// window that asked for it, so it is usable over a modal screen; asking again from another window
// moves it there.

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

inline constexpr int kHelpContents = 10;
inline constexpr int kHelpDefaultSettings = 40;
inline constexpr int kHelpMainWindow = 30;
inline constexpr int kHelpEditInvoice = 50;
inline constexpr int kHelpAccessCode = 300;

// Opens the viewer at a topic; a topic without a page shows the contents (topic 10).
void ShowHelpTopic(int topic, QWidget* parent = nullptr);
// True when the topic has a page of its own.
bool HasHelpTopic(int topic);
// The resource path of a topic's page (":/help/topic20.html"), whether or not it exists.
QString HelpTopicPath(int topic);
// The topic the viewer shows now (0 when it is closed or shows a page outside the topics).
int ShownHelpTopic();
// The viewer window, nullptr when none is open.
QWidget* HelpWindow();
// The keywords a page lists in its <meta name="keywords" content="a, b">, for the index.
QStringList HelpKeywords(const QString& html);
// Closes the viewer (shut-down).
void CloseHelp();

}  // namespace ui
