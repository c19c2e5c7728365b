#pragma once

#include "CliCommand.h"

// facelets N [MOVES...]: the facelet string of an order-N cube after the moves.
int faceletsCommand(const CliArguments& arguments);
