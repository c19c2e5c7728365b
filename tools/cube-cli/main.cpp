// cube-cli drives the real code from the command line and prints plain text, one result per line.

#include "CliCommand.h"
#include "ModelCommands.h"
#include "ScanCommands.h"
#include "Solver4Commands.h"
#include "SolverCommands.h"

#include <exception>
#include <iostream>
#include <string_view>

namespace {

// A row of the command table, which serves both the usage text and the dispatch in main, so a new
// row appears in both. The views point at string literals, which last as long as the program.
struct CliCommandEntry {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    // Gets the arguments after the command name; what it returns becomes the exit status of the
    // process.
    CliCommandFunction run;
};

// One line per sub-command; each group of sub-commands lives in a file of its own.
constexpr CliCommandEntry kCommands[] = {
    {"facelets", "N [MOVES...]", "facelet string of an order-N cube after the moves", faceletsCommand},
    {"solve", "N FACELETS [--max-depth D --time-out MS --time-min MS]", "solution of an order-N cube",
     solveCommand},
    {"bench3", "[--count N] [--seed S] [--max-depth D] [--time-out MS] [--time-min MS] [--cache DIR]",
     "solves random 3x3 cubes and prints the figures", bench3Command},
    {"bench2", "[--count N] [--seed S] [--max-depth D] [--time-out MS] [--time-min MS]",
     "solves random 2x2 cubes and prints the figures", bench2Command},
    {"bench4", "[--count N] [--seed S] [--cache DIR]",
     "solve random 4x4 states, check them on the cube model, print figures", bench4Command},
    {"scramble", "TYPE [--seed S] [--cache DIR]", "random-state 3x3 scramble of state type 0-11",
     scrambleCommand},
    {"detect", "--order N IMAGE...", "box of the order-N cube face found in each picture, or none",
     detectCommand},
    {"sample", "--order N IMAGE", "mean colours of the N x N stickers of the face found", sampleCommand},
    {"bench-detect", "[--order N] [--count C] [--seed S] [--renderer first|second] [--wide] [--empty E]",
     "detector recall, false positives and time on synthetic frames (second renderer: held out, by condition)",
     benchDetectCommand},
    {"bench-scan", "[--order N] [--count C] [--seed S] [--roll DEGREES]",
     "whole synthetic scans through clustering and naming to a checked solution", benchScanCommand},
};

void printUsage(std::ostream& out) {
    out << "usage: cube-cli COMMAND [ARGUMENTS...]\n";
    for (const CliCommandEntry& command : kCommands) {
        out << "  " << command.name << " " << command.arguments << "\n      " << command.summary << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before argv[1] is used. A missing command prints the usage to standard error as a
    // bad call, while a request for help prints it to standard output with status 0.
    if (argc < 2) {
        printUsage(std::cerr);
        return kExitBadCall;
    }
    const std::string_view name = argv[1];
    // Tested ahead of the table, so a command with one of these names could not be reached.
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(std::cout);
        return 0;
    }
    for (const CliCommandEntry& command : kCommands) {
        if (command.name == name) {
            // Turns a standard exception from a command into one error line and kExitNoResult
            // instead of ending the process abruptly.
            try {
                // Skips the program and command names: "cube-cli scramble 3 --seed 7" passes "3",
                // "--seed" and "7". With no further arguments both pointers are equal and the list
                // is empty.
                return command.run(CliArguments(argv + 2, argv + argc));
            } catch (const std::exception& error) {
                std::cerr << "cube-cli " << name << ": " << error.what() << '\n';
                return kExitNoResult;
            }
        }
    }
    // Reached only when no row matched, since a match returns from inside the loop.
    std::cerr << "cube-cli: unknown command \"" << name << "\" (cube-cli --help lists the commands)\n";
    return kExitBadCall;
}
