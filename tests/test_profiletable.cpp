// The 300-byte profile table: its layout, the decoding into texts and the encoding back to bytes.

#include <factorytable.h>
#include <profiletable.h>

#include <QTest>

// Pure table functions, with no form and no file involved.
class TestProfileTable : public QObject
{
    Q_OBJECT

private slots:
    // Each profile takes 25 bytes: speeds at 0 to 11, durations at 12 to 23 and the mode at 24. So
    // profile 3 step 4's speed is byte 25 × 2 + 3 = 53, profile 12 step 12's duration is 275 + 23
    // = 298, and profile 7's mode is 150 + 24 = 174.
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
    // All other 297 bytes stay zero, so each write touched exactly one byte.
    QCOMPARE(bytes.count(char(0)), 297);
    // Decoding and re-encoding must give back identical bytes.
    QCOMPARE(toBytes(fromBytes(bytes)), bytes);
}

// Bit 7 marks loop mode, and the low seven bits hold the minutes, with 0 shown as 1. For example,
// 0x88 is loop with 8 minutes, and 0xFF is loop with 127.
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

// Loop adds 0x80 to the minutes and Once leaves bit 7 clear: loop 20 gives 0x80 + 0x14 = 0x94.
void TestProfileTable::encodesMode_data()
{
    QTest::addColumn<bool>("once");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("mode");
    QTest::newRow("once 10") << true << 10 << 0x0A;
    QTest::newRow("loop 10") << false << 10 << 0x8A;
    QTest::newRow("loop 20") << false << 20 << 0x94;
    QTest::newRow("once 1") << true << 1 << 0x01;
    // No range check is made: 200 + 128 = 328 keeps its low byte, 72.
    QTest::newRow("loop 200 wraps") << false << 200 << (200 + 128) % 256;
    // The minutes are not confined to seven bits: −1 becomes 0xFF even in Once mode.
    QTest::newRow("once -1") << true << -1 << 0xFF;
}

void TestProfileTable::encodesMode()
{
    QFETCH(bool, once);
    QFETCH(int, minutes);
    QFETCH(int, mode);
    QCOMPARE(int(modeByte(once, minutes)), mode);
}

// lowByte keeps the low eight bits: 256 gives 0, −1 gives 255, and 2147483647 (0x7FFFFFFF) gives
// 0xFF, which is 255.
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
    // byteText prints the byte as an unsigned decimal, so 255 shows as "255", not −1.
    QCOMPARE(byteText(lowByte(value)), QString::number(byte));
}

// Every byte of the factory profiles, against the table written out in full: one row a profile.
void TestProfileTable::factoryValues_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("speeds");
    QTest::addColumn<QString>("durations");
    QTest::addColumn<int>("mode");
    QTest::newRow("1") << 1 << "10 15 20 25 30 35 40 45 50 55 60 60" << "25 20 25 20 20 20 20 20 20 20 20 10" << 0x00;
    QTest::newRow("2") << 2 << "0 0 0 0 0 0 0 0 0 0 0 0" << "25 20 25 20 20 20 20 20 20 20 20 10" << 0x00;
    QTest::newRow("3") << 3 << "60 55 50 45 40 35 30 30 25 20 10 10" << "25 20 25 20 20 20 20 20 20 20 20 10" << 0x00;
    QTest::newRow("4") << 4 << "0 0 0 0 0 0 0 0 0 0 0 0" << "25 20 25 20 20 20 20 20 20 20 20 10" << 0x00;
    QTest::newRow("5") << 5 << "25 45 30 50 40 60 25 45 30 50 40 60" << "10 10 15 20 15 20 10 10 15 20 15 20" << 0x00;
    QTest::newRow("6") << 6 << "0 0 0 0 0 0 0 0 0 0 0 0" << "10 10 15 20 15 20 10 10 15 20 15 20" << 0x00;
    // 0x88 is loop mode with 8 minutes. Profiles 7 and 8 share every value.
    QTest::newRow("7") << 7 << "20 30 40 0 50 60 50 0 40 30 20 0" << "10 10 20 40 15 15 15 45 15 10 10 35" << 0x88;
    QTest::newRow("8") << 8 << "20 30 40 0 50 60 50 0 40 30 20 0" << "10 10 20 40 15 15 15 45 15 10 10 35" << 0x88;
    QTest::newRow("9") << 9 << "10 20 30 40 50 60 60 50 40 30 20 10" << "20 20 20 20 20 20 20 20 20 20 20 20" << 0x00;
    QTest::newRow("10") << 10 << "0 0 0 0 0 0 0 0 0 0 0 0" << "20 20 20 20 20 20 20 20 20 20 20 20" << 0x00;
    // 0x86 is loop mode with 6 minutes, shared by profiles 11 and 12.
    QTest::newRow("11") << 11 << "20 40 25 55 5 60 0 40 25 60 50 0" << "5 5 5 10 5 15 45 10 5 15 15 45" << 0x86;
    QTest::newRow("12") << 12 << "20 40 25 55 5 60 0 40 25 60 50 0" << "5 5 5 10 5 15 45 10 5 15 15 45" << 0x86;
}

void TestProfileTable::factoryValues()
{
    QFETCH(int, profile);
    QFETCH(QString, speeds);
    QFETCH(QString, durations);
    QFETCH(int, mode);
    QByteArray expected;
    // Joining with a space and splitting gives the 12 speeds followed by the 12 durations, in
    // table order.
    for (const QString &value : (speeds + u' ' + durations).split(u' '))
        expected.append(char(value.toInt()));
    expected.append(char(mode));
    // 24 values plus the mode byte make one profile's 25 bytes.
    QCOMPARE(expected.size(), 25);
    // Profile p's slice starts at byte 25 × (p − 1): profile 12 starts at 275.
    QCOMPARE(toBytes(FactoryTable).mid(25 * (profile - 1), 25), expected);
}

QTEST_GUILESS_MAIN(TestProfileTable)
#include "test_profiletable.moc"
