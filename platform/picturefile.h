#pragma once
// Reading the program's pictures. Each is read in the format its name ends in, without asking
// Qt's image plugins: they would be loaded and asked in turn whether they know the file, which
// costs more at start-up than decoding the pictures. Uncompressed 24-bit bitmaps, the format of
// the window's large pictures, are decoded here directly; everything else by Qt's own readers.

#include <QImage>
#include <QString>

namespace platform {

// The picture in a file or a resource; a null image when it cannot be read.
QImage readPicture(const QString &fileName);

} // namespace platform
