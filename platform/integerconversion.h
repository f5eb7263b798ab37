#pragma once
// The one text-to-integer conversion of the editor: every check, the chart redraw and "Save" use it.

#include <QString>

namespace platform {

// Optional leading blanks, an optional sign, then decimal digits, or hexadecimal digits behind
// "$", "x" or "0x"; the value must fit a signed 32-bit integer. Anything else throws
// EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString &text);

} // namespace platform
