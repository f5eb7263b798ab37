#include "picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

namespace {

constexpr qint64 FileHeaderSize = 14;
constexpr quint32 InfoHeaderSize = 40;   // BITMAPINFOHEADER, the smallest
constexpr quint32 V4InfoHeaderSize = 108; // BITMAPV4HEADER, which holds the channel masks
constexpr quint32 Uncompressed = 0;      // BI_RGB
constexpr quint32 MaskedChannels = 3;    // BI_BITFIELDS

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

// 32 bits per pixel as little-endian words 0xAARRGGBB, as the version 4 header's masks spell out.
bool hasArgbWordMasks(const uchar *infoHeader)
{
    return qFromLittleEndian<quint32>(infoHeader + 40) == 0x00FF0000u // red
        && qFromLittleEndian<quint32>(infoHeader + 44) == 0x0000FF00u  // green
        && qFromLittleEndian<quint32>(infoHeader + 48) == 0x000000FFu  // blue
        && qFromLittleEndian<quint32>(infoHeader + 52) == 0xFF000000u; // alpha
}

// The layouts decoded here: 24 bits (blue, green, red), and 32-bit ARGB words under a version 4
// or later header. A bitmap of any other kind is left to Qt's reader.
std::optional<BitmapLayout> bitmapLayout(const uchar *data, qint64 size)
{
    if (size < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return {};
    const uchar *info = data + FileHeaderSize;
    const quint32 pixelsOffset = qFromLittleEndian<quint32>(data + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(info);
    const qint32 width = qFromLittleEndian<qint32>(info + 4);
    const qint32 height = qFromLittleEndian<qint32>(info + 8);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(info + 14);
    const quint32 compression = qFromLittleEndian<quint32>(info + 16);
    // The whole info header lies before the pixels, inside the file.
    if (infoSize < InfoHeaderSize || pixelsOffset < FileHeaderSize + infoSize || pixelsOffset > size
        || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        return {};

    BitmapLayout layout;
    if (bitsPerPixel == 24 && compression == Uncompressed) {
        layout.rowBytes = (qint64(width) * 3 + 3) / 4 * 4;
    } else if (bitsPerPixel == 32 && compression == MaskedChannels && infoSize >= V4InfoHeaderSize
               && hasArgbWordMasks(info)) {
        layout.rowBytes = qint64(width) * 4;
        layout.hasAlpha = true;
    } else {
        return {};
    }
    layout.pixelsOffset = pixelsOffset;
    layout.width = width;
    layout.rows = std::abs(height);
    layout.bottomUp = height > 0;
    if ((size - layout.pixelsOffset) / layout.rowBytes < layout.rows)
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

// Whether [first, end) lies in a read-only segment that the dynamic loader mapped from a program
// file or library: pages nothing has written, which the system can read from the file again.
// Writable segments (data, and the relocated part made read-only afterwards) do not qualify.
bool inReadOnlyLoadedSegment(quintptr first, quintptr end)
{
    struct Search
    {
        quintptr first;
        quintptr end;
        bool found = false;
    } search{first, end};
    dl_iterate_phdr(
        [](dl_phdr_info *object, size_t, void *context) {
            auto *search = static_cast<Search *>(context);
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr) &segment = object->dlpi_phdr[i];
                const quintptr start = object->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && search->first >= start && search->end <= start + segment.p_memsz) {
                    search->found = (segment.p_flags & PF_W) == 0;
                    return 1; // the segment that holds the range: no need to look further
                }
            }
            return 0;
        },
        &search);
    return search.found;
}

// A picture built into the program is read once, where the program file holds it; its pages would
// then stay resident for the life of the process. Its whole pages are handed back when they lie in
// a read-only segment of a loaded file, and read from the file again should anything touch them.
// Resource data registered from memory of the program's own is left alone.
void releaseProgramFilePages(const uchar *data, qint64 size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(data) + page - 1) / page * page;
    const quintptr end = (quintptr(data) + quintptr(size)) / page * page;
    if (end > first && inReadOnlyLoadedSegment(first, end))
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
