// The pictures embedded in the program: present, of the size the window lays them out at, and in
// the storage format the window expects (uncompressed 24-bit bitmaps, a 32-bit icon with transparency);
// and the program's own reading of pictures, which must give what Qt's reader gives.

#include <argbbitmap.h>
#include <picturefile.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void format_data();
    void format();
    void readPicture_data();
    void readPicture();
    void readAgain_data();
    void readAgain();

private:
    QByteArray m_resourceData; // a resource file with the chart picture, to register from memory
};

void TestPictures::initTestCase()
{
    QFile rcc(QStringLiteral(FROM_MEMORY_RCC));
    QVERIFY(rcc.open(QIODevice::ReadOnly));
    m_resourceData = rcc.readAll();
}

void TestPictures::format_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<quint32>("compression"); // 0: none; 3: none, channel masks given

    QTest::newRow("banner") << QStringLiteral(":/pictures/banner.bmp") << 914 << 110 << 24 << 0u;
    QTest::newRow("chart backdrop") << QStringLiteral(":/pictures/chartback.bmp") << 914 << 171 << 24 << 0u;
    QTest::newRow("main icon") << QStringLiteral(":/pictures/mainicon.bmp") << 88 << 61 << 32 << 3u;
}

void TestPictures::format()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitsPerPixel);
    QFETCH(quint32, compression);

    // Stored as they are: the program decodes them where it holds them.
    QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();

    const QImage image = QImage::fromData(bytes);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));

    // The file header (14 bytes) and the info header that follows it.
    QVERIFY(bytes.size() >= 54);
    QVERIFY(bytes.startsWith("BM"));
    const char *info = bytes.constData() + 14;
    QCOMPARE(qFromLittleEndian<qint32>(info + 4), width);   // biWidth
    QCOMPARE(qFromLittleEndian<qint32>(info + 8), height);  // biHeight, bottom-up rows
    QCOMPARE(int(qFromLittleEndian<quint16>(info + 14)), bitsPerPixel); // biBitCount
    QCOMPARE(qFromLittleEndian<quint32>(info + 16), compression); // biCompression
    QCOMPARE(image.hasAlphaChannel(), bitsPerPixel == 32);
}

namespace {

// A picture whose every pixel differs from its neighbours, so that a row or a colour channel out
// of place shows.
QImage patterned(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 37 + y, y * 53 + 2 * x, (x ^ y) * 29, 255 - x - y));
    }
    return image;
}

QString written(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name + QStringLiteral(".bmp")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// The 24-bit bitmap that Qt writes for the image, in a file of the folder; rows stored from the top
// down when asked, as the format allows with a negative height.
QString writtenBitmap(const QTemporaryDir &folder, const QString &name, const QImage &image, bool topDown = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    if (topDown) {
        const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
        const int pixelsOffset = qFromLittleEndian<qint32>(data + 10);
        const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
        QByteArray flipped = bytes.left(pixelsOffset);
        for (int row = image.height() - 1; row >= 0; --row)
            flipped += bytes.mid(pixelsOffset + row * rowBytes, rowBytes);
        qToLittleEndian<qint32>(-image.height(), flipped.data() + 22);
        bytes = flipped;
    }
    return written(folder, name, bytes);
}

// A 32-bit bitmap with alpha, as the icon is stored; with its blue and red masks swapped when asked,
// a layout left to Qt's reader.
QString writtenArgbBitmap(const QTemporaryDir &folder, const QString &name, const QImage &image, bool topDown,
                          bool swappedMasks = false)
{
    QByteArray bytes = argbBitmap(image, topDown);
    if (swappedMasks) {
        qToLittleEndian<quint32>(0x000000FFu, bytes.data() + 54); // red
        qToLittleEndian<quint32>(0x00FF0000u, bytes.data() + 62); // blue
    }
    return written(folder, name, bytes);
}

} // namespace

void TestPictures::readPicture_data()
{
    QTest::addColumn<QString>("path");
    static const QTemporaryDir folder;

    QTest::newRow("banner") << QStringLiteral(":/pictures/banner.bmp");
    QTest::newRow("chart backdrop") << QStringLiteral(":/pictures/chartback.bmp");
    QTest::newRow("main icon") << QStringLiteral(":/pictures/mainicon.bmp");
    // Rows of 3, 6, 9 and 12 bytes: padded by 1, 2, 3 and 0 bytes.
    for (const int width : {1, 2, 3, 4}) {
        const QString name = QStringLiteral("24 bits, %1 wide").arg(width);
        QTest::newRow(qPrintable(name)) << writtenBitmap(folder, name, patterned({width, 5}, QImage::Format_RGB32));
    }
    QTest::newRow("24 bits, top down")
        << writtenBitmap(folder, QStringLiteral("top down"), patterned({7, 4}, QImage::Format_RGB32), true);
    QTest::newRow("24 bits from an image with alpha")
        << writtenBitmap(folder, QStringLiteral("from alpha"), patterned({6, 3}, QImage::Format_ARGB32));
    const QImage withAlpha = patterned({5, 3}, QImage::Format_ARGB32);
    QTest::newRow("32 bits with alpha, bottom up")
        << writtenArgbBitmap(folder, QStringLiteral("alpha bottom up"), withAlpha, false);
    QTest::newRow("32 bits with alpha, top down")
        << writtenArgbBitmap(folder, QStringLiteral("alpha top down"), withAlpha, true);
    QTest::newRow("32 bits, other masks")
        << writtenArgbBitmap(folder, QStringLiteral("other masks"), withAlpha, false, true);
    QTest::newRow("8 bits indexed")
        << writtenBitmap(folder, QStringLiteral("indexed"),
                         patterned({6, 3}, QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8));
}

void TestPictures::readPicture()
{
    QFETCH(QString, path);

    const QImage expected(path);
    QVERIFY(!expected.isNull());
    const QImage image = platform::readPicture(path);
    QCOMPARE(image.size(), expected.size());
    QCOMPARE(image.hasAlphaChannel(), expected.hasAlphaChannel());
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

namespace {

// Where the bytes of a resource lie.
enum class Storage { BuiltIn, Heap, ProgramData };

// Writable memory of the test program itself, as a program might register resource data from.
alignas(16) uchar programData[1 << 20];

} // namespace

// Reading a picture built into the program hands the pages it read back to the system; read again,
// the picture is the same. Resource data registered from memory, the heap's or the program's own
// writable data, holds the only copy of its bytes: it is kept.
void TestPictures::readAgain_data()
{
    QTest::addColumn<Storage>("storage");
    QTest::addColumn<QString>("path");
    QTest::newRow("built in") << Storage::BuiltIn << QStringLiteral(":/pictures/chartback.bmp");
    QTest::newRow("registered from the heap") << Storage::Heap << QStringLiteral(":/frommemory/chartback.bmp");
    QTest::newRow("registered from the program's data")
        << Storage::ProgramData << QStringLiteral(":/frommemory/chartback.bmp");
}

void TestPictures::readAgain()
{
    QFETCH(Storage, storage);
    QFETCH(QString, path);
    const uchar *registered = nullptr;
    if (storage == Storage::Heap) {
        registered = reinterpret_cast<const uchar *>(m_resourceData.constData());
    } else if (storage == Storage::ProgramData) {
        QVERIFY(std::size_t(m_resourceData.size()) <= sizeof programData);
        std::memcpy(programData, m_resourceData.constData(), std::size_t(m_resourceData.size()));
        registered = programData;
    }
    if (registered)
        QVERIFY(QResource::registerResource(registered));
    const auto unregister = qScopeGuard([registered] {
        if (registered)
            QResource::unregisterResource(registered);
    });

    const QImage first = platform::readPicture(path);
    QVERIFY(!first.isNull());
    QCOMPARE(platform::readPicture(path), first);
    QCOMPARE(first, QImage(path));
}

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
