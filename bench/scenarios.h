#pragma once
// The five measurements, each of the editor and of its baseline, with the same steps on both sides.

#include <QString>
#include <QStringList>

namespace bench {

struct Figures
{
    double editor = 0;
    double baseline = 0;
};

// Constructing the window on a folder without a data file (so it loads the factory profiles),
// showing it and painting the visible page; against the bare baseline window. In ms.
Figures measureStartUp(int repetitions);
// A load that changes all 300 values followed by "Set Factory", which changes them all back, then
// the repaint of the visible page; against the baseline writing the same texts. In ms.
Figures measureFullLoadPair(int repetitions);
// One key typed over the selected text of a speed edit on the visible page until the profile's
// chart has painted; against one key in a baseline field until it has painted. In ms.
Figures measureKeystroke(int repetitions);
// "Save" on a temporary application folder; against write + fsync + rename of 300 bytes, taken in
// turn with it. In ms.
Figures measureSave(int repetitions);
// The file system of the temporary folders the saves go to, for the report.
QString temporaryFileSystem();
// Peak resident memory of a child process that builds and paints one window. In kB.
Figures measurePeakMemory(int runs, const QString &program);

// The child side of measurePeakMemory: builds "editor" or "baseline", paints it, prints VmHWM in kB.
int runPeakMemoryChild(const QString &which);

// What went wrong while measuring (a paint that never came, an error, a message box shown).
QStringList &warnings();

} // namespace bench
