#pragma once
// Reading the program's pictures. Each is read in the format its name ends in, without asking
// Qt's image plugins: they would be loaded and asked in turn whether they know the file, which
// costs more at start-up than decoding the pictures. Uncompressed bitmaps of 24 bits, and of 32 bits
// with alpha, the formats of the window's pictures, are decoded here directly, a built-in one where
// the program holds it; everything else by Qt's own readers.

#include <QImage>
#include <QString>

namespace platform {

// The picture in a file or a resource; a null image when it cannot be read.
QImage readPicture(const QString &fileName);

} // namespace platform
