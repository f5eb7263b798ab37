#include "picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// An uncompressed 24-bit bitmap, the storage of the window's pictures, taken straight from its
// bytes: blue, green and red of each pixel, rows from the bottom up, each padded to four bytes.
// Qt's reader and its conversions go through every pixel several times over. A null image for
// any other kind of bitmap.
QImage uncompressed24BitBitmap(const uchar *data, qint64 size)
{
    constexpr qint64 HeadersSize = 14 + 40; // file header, then the smallest info header
    if (size < HeadersSize || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 pixelsOffset = qFromLittleEndian<quint32>(data + 10);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22); // negative: rows from the top down
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    if (qFromLittleEndian<quint32>(data + 14) < 40 || bitsPerPixel != 24 || compression != 0 || width <= 0
        || height == 0 || height == std::numeric_limits<qint32>::min())
        return {};
    const int rows = std::abs(height);
    const qint64 rowBytes = (qint64(width) * 3 + 3) / 4 * 4;
    if (pixelsOffset < HeadersSize || pixelsOffset > size || (size - pixelsOffset) / rowBytes < rows)
        return {};

    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < rows; ++y) {
        const uchar *source = data + pixelsOffset + rowBytes * (height > 0 ? rows - 1 - y : y);
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 3)
            target[x] = qRgb(source[2], source[1], source[0]);
    }
    return image;
}

} // namespace

QImage readPicture(const QString &fileName)
{
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (format == "bmp") {
        QFile file(fileName);
        const uchar *data = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
        if (QImage image = data ? uncompressed24BitBitmap(data, file.size()) : QImage(); !image.isNull())
            return image;
    }
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
