#include "picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

namespace {

constexpr quint32 Uncompressed = 0; // BI_RGB
constexpr quint32 MaskedChannels = 3; // BI_BITFIELDS: the channel masks follow the info header

// Where the pixels of an uncompressed bitmap lie, taken from its headers.
struct BitmapLayout
{
    qint64 pixelsOffset = 0;
    qint64 rowBytes = 0; // each row padded to four bytes
    int width = 0;
    int rows = 0;
    bool bottomUp = true; // a negative height in the header stores the rows from the top down
    bool hasAlpha = false;
};

// The layouts decoded here: 24 bits (blue, green, red), and 32 bits as little-endian words
// 0xAARRGGBB, which the format spells out with channel masks. A bitmap of any other kind is left
// to Qt's reader.
std::optional<BitmapLayout> bitmapLayout(const uchar *data, qint64 size)
{
    constexpr qint64 FileHeaderSize = 14;
    constexpr qint64 MasksEnd = FileHeaderSize + 56; // the red, green, blue and alpha masks
    if (size < FileHeaderSize + 40 || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 infoSize = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    if (infoSize < 40 || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        return {};

    BitmapLayout layout;
    if (bitsPerPixel == 24 && compression == Uncompressed) {
        layout.rowBytes = (qint64(width) * 3 + 3) / 4 * 4;
    } else if (bitsPerPixel == 32 && compression == MaskedChannels && infoSize >= MasksEnd - FileHeaderSize
               && size >= MasksEnd) {
        const bool argbWords = qFromLittleEndian<quint32>(data + 54) == 0x00FF0000u
            && qFromLittleEndian<quint32>(data + 58) == 0x0000FF00u
            && qFromLittleEndian<quint32>(data + 62) == 0x000000FFu
            && qFromLittleEndian<quint32>(data + 66) == 0xFF000000u;
        if (!argbWords)
            return {};
        layout.rowBytes = qint64(width) * 4;
        layout.hasAlpha = true;
    } else {
        return {};
    }
    layout.pixelsOffset = qFromLittleEndian<quint32>(data + 10);
    layout.width = width;
    layout.rows = std::abs(height);
    layout.bottomUp = height > 0;
    if (layout.pixelsOffset < FileHeaderSize + infoSize || layout.pixelsOffset > size
        || (size - layout.pixelsOffset) / layout.rowBytes < layout.rows)
        return {};
    return layout;
}

// Each pixel's three bytes read as one little-endian word, the fourth byte (the next pixel's blue,
// or the row's padding) masked off: a quarter of the work of assembling the colour byte by byte.
// The row's last pixel is read by its bytes, as nothing may follow it in the file.
void copy24BitRow(const uchar *source, QRgb *target, int width)
{
    const int last = width - 1;
    for (int x = 0; x < last; ++x, source += 3)
        target[x] = 0xFF000000u | (qFromLittleEndian<quint32>(source) & 0x00FFFFFFu);
    target[last] = qRgb(source[2], source[1], source[0]);
}

// Qt's reader and its conversions go through every pixel several times over.
QImage decodeBitmap(const uchar *data, qint64 size)
{
    const std::optional<BitmapLayout> layout = bitmapLayout(data, size);
    if (!layout)
        return {};
    QImage image(layout->width, layout->rows, layout->hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < layout->rows; ++y) {
        const int storedRow = layout->bottomUp ? layout->rows - 1 - y : y;
        const uchar *source = data + layout->pixelsOffset + layout->rowBytes * storedRow;
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (layout->hasAlpha)
            qFromLittleEndian<quint32>(source, layout->width, target);
        else
            copy24BitRow(source, target, layout->width);
    }
    return image;
}

// A picture built into the program is read once, where the program file holds it; its pages would
// then stay resident for the life of the process. Whole pages of a loaded program file are handed
// back: they are read-only, so the system reads them again should anything touch them later.
// Resource data registered from the heap is left alone.
void releaseProgramFilePages(const uchar *data, qint64 size)
{
    Dl_info owner;
    if (dladdr(data, &owner) == 0 || dladdr(data + size - 1, &owner) == 0)
        return;
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(data) + page - 1) / page * page;
    const quintptr end = (quintptr(data) + quintptr(size)) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED);
}

QImage decodeBitmapResource(const QString &fileName)
{
    const QResource resource(fileName);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const uchar *data = resource.data();
    const qint64 size = resource.size();
    QImage image = decodeBitmap(data, size);
    if (!image.isNull())
        releaseProgramFilePages(data, size);
    return image;
}

QImage decodeBitmapFile(const QString &fileName)
{
    QFile file(fileName);
    const uchar *data = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    return data ? decodeBitmap(data, file.size()) : QImage();
}

} // namespace

QImage readPicture(const QString &fileName)
{
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (format == "bmp") {
        const bool inProgram = fileName.startsWith(u':');
        if (QImage image = inProgram ? decodeBitmapResource(fileName) : decodeBitmapFile(fileName); !image.isNull())
            return image;
    }
    QImageReader reader(fileName, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
