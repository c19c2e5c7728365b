/*
 * Reads a program's arguments with QCommandLineParser and settles help, version and mistakes
 * before an application object exists. parseCommandLine adds the common options and Qt's own,
 * parses, then checks for help, version and surplus arguments in that order. A returned number is
 * the exit status; no value means the caller goes on and reads its options from the parser.
 */
#include "platform/foundation/CommandLine.h"

#include <QCoreApplication>
#include <cstdio>

namespace foundation {

namespace {

// The options every Qt GUI application takes from its command line, with a value and without.
const char* const qtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                          "platformtheme",   "plugin",
                                          "qwindowgeometry", "qwindowtitle",
                                          "qwindowicon",     "display",
                                          "geometry",        "style",
                                          "stylesheet",      "session",
                                          "title",           "name"};
// Kept apart from the options with a value: a flag declared with a value would swallow the
// argument after it.
const char* const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

// Returning the status lets a caller report and leave in one statement.
int commandLineError(const char* name, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
    return commandLineErrorStatus;
}

QStringList argumentList(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i) {
        list << QString::fromLocal8Bit(argv[i]);
    }
    return list;
}

// The program's own options must be in the parser before this call, since parsing happens here and
// an option not yet added counts as unknown.
std::optional<int> parseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const char* name, int positional) {
    // Qt's own options come with one dash and a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* option : qtOptionsWithValue) {
        // Naming a value is what makes the option take one.
        QCommandLineOption passed(QString::fromLatin1(option), QString(), QStringLiteral("value"));
        passed.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(passed);
    }
    for (const char* flag : qtFlags) {
        QCommandLineOption passed(QString::fromLatin1(flag));
        passed.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(passed);
    }
    // parse() reports a mistake, where process() would end the program itself. An unknown option
    // is therefore an error even next to --help.
    if (!parser.parse(arguments)) {
        return commandLineError(name, parser.errorText().toStdString());
    }
    // Tested before the positional count, so --help with a surplus argument still prints the help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object yet, the help has no program name of its own.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QString::fromLocal8Bit(name));
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    // applicationVersion() is static and can be set without an application object, so the caller
    // sets it before this call.
    if (parser.isSet(version)) {
        std::printf("%s %s\n", name, qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (parser.positionalArguments().size() > positional) {
        // Indexing by the limit finds the first surplus argument: with a limit of 1 and arguments
        // a and b, it names b.
        return commandLineError(name, "unexpected argument \"" +
                                          parser.positionalArguments().value(positional).toStdString() +
                                          "\"");
    }
    return std::nullopt;
}

} // namespace foundation
