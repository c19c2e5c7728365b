#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <string>

// A program's command line read before anything else, so that it needs no display: --help and --version
// print to stdout and end the program well, and a mistake ends it with one line that names it.
namespace foundation {

// The exit status of a program whose command line is wrong.
constexpr int commandLineErrorStatus = 2;

// Prints "NAME: PROBLEM" on stderr and returns commandLineErrorStatus.
int commandLineError(const char* name, const std::string& problem);

// Parses `arguments` (the program's path first) with `parser`, to which it adds --help and --version.
// Qt's own options of a window system (-platform, -display, ...) are accepted and left for the
// application object, which is made afterwards from the same arguments. Returns the exit status when
// the program should end now: 0 after printing the help or the version, commandLineErrorStatus after
// naming a mistake (an unknown option, a missing value, an unexpected argument); none when it should go
// on. `positional` is how many positional arguments the program takes at most.
std::optional<int> parseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const char* name, int positional = 0);

// The arguments of main() as a list.
QStringList argumentList(int argc, char** argv);

} // namespace foundation
