/*
 * Parses text by hand into an int. It skips leading blanks, reads one sign, and switches to base
 * 16 after "$", "x" or "0x". It then adds up the digits in a 64-bit magnitude and checks it after
 * each digit against the limit for that sign. Every refusal throws EConvertError quoting the whole
 * text.
 */
#include "integerconversion.h"

#include "errors.h"

#include <limits>

namespace platform {

namespace {

[[noreturn]] void failConversion(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // A letter beyond the base is refused: 'a' is worth 10, which is not below 10 in base 10, so
    // it gives -1.
    return value < base ? value : -1;
}

} // namespace

int StrToInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }

    // An empty text, a lone sign or a lone prefix leaves no digits to read.
    if (i == n)
        failConversion(text);

    // The magnitude may reach 2^31 for the most negative value.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text.at(i), base);
        if (digit < 0)
            failConversion(text);
        magnitude = magnitude * base + digit;
        // Checking after every digit keeps the magnitude far inside qint64. For example,
        // "-2147483648" reaches the limit exactly and passes, while "2147483648" exceeds
        // 2147483647 and throws.
        if (magnitude > limit)
            failConversion(text);
    }
    return int(negative ? -magnitude : magnitude);
}

} // namespace platform
