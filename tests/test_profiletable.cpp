// The 300-byte profile table: its layout, the decoding into texts and the encoding back to bytes.

#include <factorytable.h>
#include <profiletable.h>

#include <QTest>

class TestProfileTable : public QObject
{
    Q_OBJECT

private slots:
    void byteAddresses();
    void decodesMode_data();
    void decodesMode();
    void encodesMode_data();
    void encodesMode();
    void encodesLowByte_data();
    void encodesLowByte();
    void factoryValues_data();
    void factoryValues();
};

void TestProfileTable::byteAddresses()
{
    ProfileTable table{};
    table[2].speed[3] = 0xA1;     // profile 3, step 4
    table[11].duration[11] = 0xB2; // profile 12, step 12
    table[6].mode = 0xC3;         // profile 7
    const QByteArray bytes = toBytes(table);
    QCOMPARE(bytes.size(), 300);
    QCOMPARE(quint8(bytes[25 * 2 + 3]), quint8(0xA1));
    QCOMPARE(quint8(bytes[25 * 11 + 12 + 11]), quint8(0xB2));
    QCOMPARE(quint8(bytes[25 * 6 + 24]), quint8(0xC3));
    QCOMPARE(bytes.count(char(0)), 297);
    QCOMPARE(toBytes(fromBytes(bytes)), bytes);
}

void TestProfileTable::decodesMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("minutesText");
    QTest::newRow("0x00 once, 0 shown as 1") << 0x00 << false << "1";
    QTest::newRow("0x80 loop, 0 shown as 1") << 0x80 << true << "1";
    QTest::newRow("0xFF loop 127") << 0xFF << true << "127";
    QTest::newRow("0x7F once 127") << 0x7F << false << "127";
    QTest::newRow("0x88 loop 8") << 0x88 << true << "8";
    QTest::newRow("0x0A once 10") << 0x0A << false << "10";
}

void TestProfileTable::decodesMode()
{
    QFETCH(int, mode);
    QFETCH(bool, loop);
    QFETCH(QString, minutesText);
    QCOMPARE(isLoopMode(std::uint8_t(mode)), loop);
    QCOMPARE(loopMinutesText(std::uint8_t(mode)), minutesText);
}

void TestProfileTable::encodesMode_data()
{
    QTest::addColumn<bool>("once");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("mode");
    QTest::newRow("once 10") << true << 10 << 0x0A;
    QTest::newRow("loop 10") << false << 10 << 0x8A;
    QTest::newRow("loop 20") << false << 20 << 0x94;
    QTest::newRow("once 1") << true << 1 << 0x01;
    QTest::newRow("loop 200 wraps") << false << 200 << (200 + 128) % 256;
    QTest::newRow("once -1") << true << -1 << 0xFF;
}

void TestProfileTable::encodesMode()
{
    QFETCH(bool, once);
    QFETCH(int, minutes);
    QFETCH(int, mode);
    QCOMPARE(int(modeByte(once, minutes)), mode);
}

void TestProfileTable::encodesLowByte_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("byte");
    QTest::newRow("in range") << 60 << 60;
    QTest::newRow("256 wraps to 0") << 256 << 0;
    QTest::newRow("-1 is 255") << -1 << 255;
    QTest::newRow("largest int") << 2147483647 << 255;
}

void TestProfileTable::encodesLowByte()
{
    QFETCH(int, value);
    QFETCH(int, byte);
    QCOMPARE(int(lowByte(value)), byte);
    QCOMPARE(byteText(lowByte(value)), QString::number(byte));
}

// A few addresses of every factory profile, straight from its byte image.
void TestProfileTable::factoryValues_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QList<int>>("speeds1_6_12");
    QTest::addColumn<QList<int>>("durations1_4_12");
    QTest::addColumn<int>("mode");
    QTest::newRow("1") << 1 << QList<int>{10, 35, 60} << QList<int>{25, 20, 10} << 0x00;
    QTest::newRow("2") << 2 << QList<int>{0, 0, 0} << QList<int>{25, 20, 10} << 0x00;
    QTest::newRow("3") << 3 << QList<int>{60, 35, 10} << QList<int>{25, 20, 10} << 0x00;
    QTest::newRow("4") << 4 << QList<int>{0, 0, 0} << QList<int>{25, 20, 10} << 0x00;
    QTest::newRow("5") << 5 << QList<int>{25, 60, 60} << QList<int>{10, 20, 20} << 0x00;
    QTest::newRow("6") << 6 << QList<int>{0, 0, 0} << QList<int>{10, 20, 20} << 0x00;
    QTest::newRow("7") << 7 << QList<int>{20, 60, 0} << QList<int>{10, 40, 35} << 0x88;
    QTest::newRow("8") << 8 << QList<int>{20, 60, 0} << QList<int>{10, 40, 35} << 0x88;
    QTest::newRow("9") << 9 << QList<int>{10, 60, 10} << QList<int>{20, 20, 20} << 0x00;
    QTest::newRow("10") << 10 << QList<int>{0, 0, 0} << QList<int>{20, 20, 20} << 0x00;
    QTest::newRow("11") << 11 << QList<int>{20, 60, 0} << QList<int>{5, 10, 45} << 0x86;
    QTest::newRow("12") << 12 << QList<int>{20, 60, 0} << QList<int>{5, 10, 45} << 0x86;
}

void TestProfileTable::factoryValues()
{
    QFETCH(int, profile);
    QFETCH(QList<int>, speeds1_6_12);
    QFETCH(QList<int>, durations1_4_12);
    QFETCH(int, mode);
    const QByteArray bytes = toBytes(FactoryTable);
    const int base = 25 * (profile - 1);
    const QList<int> speedSteps{1, 6, 12};
    const QList<int> durationSteps{1, 4, 12};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(quint8(bytes[base + speedSteps[i] - 1]), quint8(speeds1_6_12[i]));
        QCOMPARE(quint8(bytes[base + 12 + durationSteps[i] - 1]), quint8(durations1_4_12[i]));
    }
    QCOMPARE(quint8(bytes[base + 24]), quint8(mode));
}

QTEST_GUILESS_MAIN(TestProfileTable)
#include "test_profiletable.moc"
