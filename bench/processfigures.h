#pragma once
// What a process reads of itself for the benchmark: the machine's steady clock and its own peak
// resident memory. Shared by the benchmark and by its start-up probes.

#include <QtGlobal>

namespace bench {

// The steady clock, which every process of the machine reads alike, in ns.
qint64 steadyNowNs();

// VmHWM of /proc/self/status in kB, or -1.
qint64 peakResidentKb();

} // namespace bench
