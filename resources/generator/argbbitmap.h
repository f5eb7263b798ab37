#pragma once
// Qt writes bitmaps without their alpha channel, so 32-bit bitmaps with alpha are written here:
// each pixel a little-endian word 0xAARRGGBB, as the channel masks of a version 4 header declare.
// The icon is written so; the tests write such bitmaps too.

#include <QByteArray>
#include <QImage>
#include <QtEndian>

inline QByteArray argbBitmap(const QImage &picture, bool topDown = false)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    constexpr int FileHeaderSize = 14;
    constexpr int InfoHeaderSize = 108;
    constexpr int PixelsOffset = FileHeaderSize + InfoHeaderSize;
    const int pixelBytes = image.width() * image.height() * 4;
    QByteArray bytes(PixelsOffset + pixelBytes, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 'B';
    data[1] = 'M';
    qToLittleEndian<quint32>(bytes.size(), data + 2);
    qToLittleEndian<quint32>(PixelsOffset, data + 10);
    qToLittleEndian<quint32>(InfoHeaderSize, data + 14);
    qToLittleEndian<qint32>(image.width(), data + 18);
    qToLittleEndian<qint32>(topDown ? -image.height() : image.height(), data + 22);
    qToLittleEndian<quint16>(1, data + 26); // planes
    qToLittleEndian<quint16>(32, data + 28);
    qToLittleEndian<quint32>(3, data + 30); // BI_BITFIELDS: the masks below
    qToLittleEndian<quint32>(pixelBytes, data + 34);
    qToLittleEndian<qint32>(image.dotsPerMeterX(), data + 38);
    qToLittleEndian<qint32>(image.dotsPerMeterY(), data + 42);
    const quint32 masks[] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}; // red, green, blue, alpha
    qToLittleEndian<quint32>(masks, 4, data + 54);
    qToLittleEndian<quint32>(0x73524742u, data + 70); // colour space "sRGB"
    for (int y = 0; y < image.height(); ++y) {
        const int storedRow = topDown ? y : image.height() - 1 - y;
        uchar *row = data + PixelsOffset + qsizetype(storedRow) * image.width() * 4;
        qToLittleEndian<quint32>(image.constScanLine(y), image.width(), row);
    }
    return bytes;
}
