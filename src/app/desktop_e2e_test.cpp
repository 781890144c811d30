// The program on the desktop: its command line, and a second copy on the same books.

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include "app/commandline.h"
#include "app/instancelock.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/runningcopy.h"
#include "app/testing/programdriver.h"
#include "store/testing/tempdir.h"

namespace app {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, BooksFolderVersionHelpAndMistakes) {
    store::testing::TempDir home;
    const QString homeDir = QString::fromStdString(home.path());
    const QString given = QDir(homeDir).filePath("agency/books");
    struct Case {
        QStringList arguments;
        Action action;
        QString booksDir;  // Run
        QString inText;    // Help, Version, Error
    };
    const Case cases[] = {
        {{"orvel"}, Action::Run, QDir(homeDir).filePath("OrvelBooks"), ""},
        {{"orvel", "--books", given}, Action::Run, given, ""},
        {{"orvel", "--books=" + given + "/"}, Action::Run, given, ""},
        {{"orvel", "--version"}, Action::Version, "", "orvel 0.1.0"},
        {{"orvel", "--help"}, Action::Help, "", "--books <folder>"},
        {{"orvel", "--frobnicate"}, Action::Error, "", "frobnicate"},
        {{"orvel", "books"}, Action::Error, "", "books"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments, homeDir, "0.1.0");
        const std::string args = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << args;
        EXPECT_EQ(line.booksDir, c.booksDir) << args;
        EXPECT_TRUE(line.text.contains(c.inText)) << args << ": " << line.text.toStdString();
        if (c.action == Action::Run) {
            EXPECT_TRUE(QDir(line.booksDir).exists()) << args;
        }
    }
}

TEST(RunningCopy, ASecondCopyBringsTheRunningWindowToTheFront) {
    app::testing::ProgramDriver run;
    run.expectBox(kEnterDefaultsMessage, "Attention", store::Icon::Warning);
    ASSERT_TRUE(run.start());
    MainWindow* window = run.window();
    window->setWindowState(Qt::WindowMinimized);
    QSignalSpy front(&run.program(), &Program::broughtToFront);

    Program second(StartOptions{QString::fromStdString(run.workingDir()), std::nullopt});
    run.expectBox(kAlreadyActivated, "Attention", store::Icon::Warning);
    EXPECT_FALSE(second.start());
    // The running copy hears the knock once the event loop runs (the box's loop did).
    for (int i = 0; i < 100 && front.count() == 0; ++i) QTest::qWait(10);
    EXPECT_EQ(front.count(), 1);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());

    // A copy on other books is not asked.
    store::testing::TempDir other;
    EXPECT_FALSE(RunningCopy::askToRaise(QString::fromStdString(other.path())));
    QTest::qWait(20);
    EXPECT_EQ(front.count(), 1);
}

}  // namespace
}  // namespace app
