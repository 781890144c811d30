#include "app/commandline.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace app {

CommandLine ParseCommandLine(const QStringList& arguments, const QString& homeDir,
                             const QString& version) {
    const QString defaultBooks = QDir(homeDir).filePath(QStringLiteral("OrvelBooks"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Orvel for Travel: invoices, receivables, payables and the general ledger "
                       "of a travel agency."));
    const QCommandLineOption books(
        QStringLiteral("books"),
        QStringLiteral("Work on the books in <folder> (created when missing; default OrvelBooks "
                       "in the home folder)."),
        QStringLiteral("folder"), defaultBooks);
    parser.addOption(books);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();

    CommandLine out;
    if (!parser.parse(arguments)) {
        out.action = CommandLine::Action::Error;
        out.text = parser.errorText();
        return out;
    }
    if (!parser.positionalArguments().isEmpty()) {
        out.action = CommandLine::Action::Error;
        out.text = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
        return out;
    }
    if (parser.isSet(help)) {
        out.action = CommandLine::Action::Help;
        out.text = parser.helpText();
        return out;
    }
    if (parser.isSet(versionOption)) {
        out.action = CommandLine::Action::Version;
        out.text = QStringLiteral("orvel %1\n").arg(version);
        return out;
    }
    const QString dir = QFileInfo(parser.value(books)).absoluteFilePath();
    if (!QDir().mkpath(dir)) {
        out.action = CommandLine::Action::Error;
        out.text = QStringLiteral("Cannot create the books folder %1.").arg(dir);
        return out;
    }
    out.booksDir = QDir::cleanPath(dir);
    return out;
}

}  // namespace app
