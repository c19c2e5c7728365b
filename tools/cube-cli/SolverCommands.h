#pragma once

#include "CliCommand.h"

// solve N FACELETS [--max-depth D] [--time-out MS] [--time-min MS]: the solution of the cube on one line.
int solveCommand(const CliArguments& arguments);
// bench3 / bench2 [--count N] [--seed S] [--max-depth D] [--time-out MS] [--time-min MS]: solves random
// cubes, checks each solution on the cube model and prints the figures; status 1 when any was wrong.
int bench3Command(const CliArguments& arguments);
int bench2Command(const CliArguments& arguments);
