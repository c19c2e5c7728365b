#pragma once

#include "CliCommand.h"

// solve N FACELETS [--max-depth D] [--time-out MS] [--time-min MS]: the solution of the cube on one line.
int solveCommand(const CliArguments& arguments);
// bench3 / bench2 [--count N] [--seed S] [--max-depth D] [--time-out MS] [--time-min MS] [--cache DIR]:
// solves random cubes, checks each solution on the cube model and prints the figures; status 1 when any
// was wrong. bench3 first reads the exact distance tables from DIR (the user's cache folder unless given),
// or builds and writes them there, so that a fresh folder times a cold start and a second run a warm one.
int bench3Command(const CliArguments& arguments);
int bench2Command(const CliArguments& arguments);

// scramble TYPE [--seed S] [--cache DIR]: a random-state 3x3 scramble of the given state type (0-11);
// with --cache the 3x3 solver first reads or builds its exact distance tables there.
int scrambleCommand(const CliArguments& arguments);
