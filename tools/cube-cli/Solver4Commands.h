#pragma once

#include "CliCommand.h"

// bench4 [--count N] [--seed S]: solves N random 4x4 states, checks every answer on the cube model and
// prints table build time and memory, reduction and total times, solution lengths and failures.
int bench4Command(const CliArguments& arguments);

// scramble TYPE [--seed S]: a random-state 3x3 scramble of the given state type (0-11).
int scrambleCommand(const CliArguments& arguments);
