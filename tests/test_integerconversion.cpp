// The text-to-integer conversion that every check, the chart and "Save" rely on.

#include <errors.h>
#include <integerconversion.h>
#include <messages.h>

#include <QTest>

// The tests are data-driven: the rows of each _data slot feed the slot of the same name, one call
// per row.
class TestIntegerConversion : public QObject
{
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void refuses_data();
    void refuses();
    void errorReportPunctuation_data();
    void errorReportPunctuation();
};

void TestIntegerConversion::converts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("leading blanks") << " 12" << 12;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("leading zero") << "05" << 5;
    // The three hexadecimal prefixes read alike, and a sign comes before the prefix, as in -$10 =
    // −16.
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("0x hex") << "0x1f" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("signed hex") << "-$10" << -16;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // It is written through long long because -2147483648 as a literal is the negation of
    // 2147483648, which does not fit an int.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("loaded byte") << "255" << 255;
}

void TestIntegerConversion::converts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(platform::StrToInt(text), value);
}

void TestIntegerConversion::refuses_data()
{
    QTest::addColumn<QString>("text");
    // The conversion refuses any character after the digits, a sign or prefix with no digits, hex
    // digits without a prefix, and one past either int limit.
    QTest::newRow("empty") << "";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("parenthesis") << "(5";
    QTest::newRow("closing parenthesis") << "5)";
    QTest::newRow("trailing blank") << "5 ";
    // Only blanks are passed over in front of a number.
    QTest::newRow("leading tab") << "\t5";
    QTest::newRow("leading line feed") << "\n5";
    QTest::newRow("leading no-break space") << QString(QChar(0xA0)) + u'5';
    QTest::newRow("too large") << "2147483648";
    QTest::newRow("too small") << "-2147483649";
    QTest::newRow("bare dollar") << "$";
    QTest::newRow("bare 0x") << "0x";
    QTest::newRow("hex letter without prefix") << "1F";
    QTest::newRow("two signs") << "--5";
    QTest::newRow("letters") << "ab";
}

void TestIntegerConversion::refuses()
{
    QFETCH(QString, text);
    // A return counts as failure; only EConvertError is caught, and its message must quote the
    // text unchanged, so an empty text gives ''.
    try {
        platform::StrToInt(text);
        QFAIL("the conversion took a text that is no integer");
    } catch (const platform::EConvertError &error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// The error report adds a full stop only after a character that sorts after ".".
void TestIntegerConversion::errorReportPunctuation_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error") << "'' is not a valid integer value" << "'' is not a valid integer value.";
    // '!' and ')' sort before '.', and '.' does not sort after itself, so these keep their ending;
    // '3' and 'e' sort after it and gain a full stop.
    QTest::newRow("ends in digit") << "I/O error 13" << "I/O error 13.";
    QTest::newRow("ends in full stop") << "Done." << "Done.";
    QTest::newRow("ends in exclamation") << "the value can not be >60!" << "the value can not be >60!";
    QTest::newRow("ends in parenthesis") << "value (5)" << "value (5)";
    // An empty message has no last character and stays empty.
    QTest::newRow("empty") << "" << "";
}

void TestIntegerConversion::errorReportPunctuation()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::errorReportText(message), shown);
}

// No QApplication is needed, because the conversions use no widgets.
QTEST_GUILESS_MAIN(TestIntegerConversion)
#include "test_integerconversion.moc"
