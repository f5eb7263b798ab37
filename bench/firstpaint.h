#pragma once
// The end of a start-up probe's run: the window's first paint, complete and handed to the screen.
// Then the probe prints one line, "<steady clock in ns> <peak resident memory in kB>", and quits;
// the benchmark compares the clock with its own reading taken just before it started the probe.
// Under callgrind, --dump-after=startupProbeFirstPaint ends the counted part at the same moment.

class QWidget;

namespace bench {

// Shows the window and runs the event loop until its first paint is complete; the exit status.
int showUntilFirstPaint(QWidget *window);

} // namespace bench
