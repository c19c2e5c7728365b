#pragma once

#include "CliCommand.h"

// detect --order N IMAGE...: the detector's box for each picture, or "none".
int detectCommand(const CliArguments& arguments);

// sample --order N IMAGE: the N x N mean colours of the detected face, row by row.
int sampleCommand(const CliArguments& arguments);

// bench-detect [--order N] [--count C] [--seed S]: recall, false positives and time on synthetic frames.
int benchDetectCommand(const CliArguments& arguments);

// bench-scan [--order N] [--count C] [--seed S] [--roll DEGREES]: whole synthetic scans to a solution.
int benchScanCommand(const CliArguments& arguments);
