#pragma once
// The measurements inside one process, each of the editor and of its baseline, with the same steps
// on both sides. The cold starts are coldstart.h's.

#include "benchtools.h"

#include <QString>
#include <QStringList>

namespace bench {

// A load that changes all 300 values followed by "Set Factory", which changes them all back, then
// the repaint of the visible page; against the baseline writing the same texts, which redraws no
// chart; both windows shown, taken in turn. In ms.
Figures measureFullLoadPair(int repetitions);
// One key typed over the selected text of a speed edit on the visible page until the profile's
// chart has painted; against one key in a baseline field until it has painted. In ms.
Figures measureKeystroke(int repetitions);
// "Save" on a temporary application folder; against write + fsync + rename of 300 bytes, taken in
// turn with it. In ms.
Figures measureSave(int repetitions);
// The file system of the temporary folders the saves go to, for the report.
QString temporaryFileSystem();
} // namespace bench
