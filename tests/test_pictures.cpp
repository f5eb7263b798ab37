// The pictures embedded in the program: present, of the size the window lays them out at, and in
// the storage format the window expects (uncompressed 24-bit bitmaps, an icon with transparency);
// and the program's own reading of pictures, which must give what Qt's reader gives.

#include <picturefile.h>

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void readPicture_data();
    void readPicture();
};

void TestPictures::format_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitsPerPixel");

    QTest::newRow("banner") << QStringLiteral(":/pictures/banner.bmp") << 914 << 110 << 24;
    QTest::newRow("chart backdrop") << QStringLiteral(":/pictures/chartback.bmp") << 914 << 171 << 24;
    QTest::newRow("main icon") << QStringLiteral(":/pictures/mainicon.png") << 88 << 61 << 32;
}

void TestPictures::format()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitsPerPixel);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();

    const QImage image = QImage::fromData(bytes);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));

    if (path.endsWith(QLatin1String(".bmp"))) {
        // The file header (14 bytes) and the info header that follows it.
        QVERIFY(bytes.size() >= 54);
        QVERIFY(bytes.startsWith("BM"));
        const char *info = bytes.constData() + 14;
        QCOMPARE(qFromLittleEndian<qint32>(info + 4), width);   // biWidth
        QCOMPARE(qFromLittleEndian<qint32>(info + 8), height);  // biHeight, bottom-up rows
        QCOMPARE(int(qFromLittleEndian<quint16>(info + 14)), bitsPerPixel); // biBitCount
        QCOMPARE(qFromLittleEndian<quint32>(info + 16), 0u);    // biCompression: BI_RGB
    } else {
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.depth(), bitsPerPixel);
    }
}

void TestPictures::readPicture_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("banner") << QStringLiteral(":/pictures/banner.bmp");
    QTest::newRow("chart backdrop") << QStringLiteral(":/pictures/chartback.bmp");
    QTest::newRow("main icon") << QStringLiteral(":/pictures/mainicon.png");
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

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
