#pragma once
// Cold starts of a window: each run a fresh process of one of the benchmark's start-up probes,
// the editor's (startup_probe) and the plain window's (baseline_probe) in turn, so that both meet
// the same disturbances of a shared machine.

#include "benchtools.h"

#include <QString>

#include <optional>

namespace bench {

// The two probe programs.
struct Probes
{
    QString editor;
    QString baseline;
};

struct ColdStarts
{
    Spread editorMs;   // from just before the process starts to the end of its first paint
    Spread baselineMs;
    Spread editorKb;   // peak resident memory at the end of the first paint
    Spread baselineKb;
};

// `runs` starts of each window, alternated, after one unmeasured start of each. The editor runs
// on an application folder of its own without a data file, so it loads the factory profiles.
ColdStarts measureColdStarts(int runs, const Probes &probes);

// Instructions from process start to the end of the first paint, counted by callgrind: the
// median of `runs` starts of each window, alternated; nothing when valgrind is not installed.
std::optional<Figures> measureInstructionsToFirstPaint(int runs, const Probes &probes);

} // namespace bench
