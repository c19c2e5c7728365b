#pragma once

#include "CliCommand.h"

// bench4 [--count N] [--seed S] [--cache DIR]: solves N random 4x4 states, checks every answer on the cube
// model and prints table build time and memory, reduction and total times, solution lengths and failures.
// The exact distance tables of the last stage are read from DIR (the user's cache folder unless given), or
// built and written there.
int bench4Command(const CliArguments& arguments);
