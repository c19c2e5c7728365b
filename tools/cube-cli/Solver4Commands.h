#pragma once

#include "CliCommand.h"

// bench4 [--count N] [--seed S]: solves N random 4x4 states, checks every answer on the cube model and
// prints table build time and memory, reduction and total times, solution lengths and failures.
int bench4Command(const CliArguments& arguments);
