#pragma once

#include "CliCommand.h"

// detect --order N IMAGE...: the detector's box for each picture, or "none".
int detectCommand(const CliArguments& arguments);

// sample --order N IMAGE: the N x N mean colours of the detected face, row by row.
int sampleCommand(const CliArguments& arguments);

// bench-detect [--order N] [--count C] [--seed S] [--renderer first|second] [--wide] [--empty E]: recall,
// false positives and time on synthetic frames: by default those of the renderer the detectors were tuned
// on (--wide: its wider tuning variation), or the second renderer's held-out frames, condition by condition.
int benchDetectCommand(const CliArguments& arguments);

// bench-scan [--order N] [--count C] [--seed S] [--roll DEGREES]: whole synthetic scans to a solution.
int benchScanCommand(const CliArguments& arguments);
