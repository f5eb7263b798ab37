/*
 * Turns profile bytes into the texts the edits show, and copies the whole 300-byte table to and
 * from a byte array, byte for byte with no header.
 */
#include "profiletable.h"

#include <cstring>

QString byteText(std::uint8_t value)
{
    return QString::number(value);
}

QString loopMinutesText(std::uint8_t mode)
{
    const int minutes = LoopMinutes(mode);
    // Mode 0x80 holds 0 minutes, which is shown as 1.
    return QString::number(minutes == 0 ? 1 : minutes);
}

QByteArray toBytes(const ProfileTable &table)
{
    return QByteArray(reinterpret_cast<const char *>(table.data()), ProfileTableSize);
}

ProfileTable fromBytes(const QByteArray &bytes)
{
    Q_ASSERT(bytes.size() >= ProfileTableSize);
    ProfileTable table;
    std::memcpy(table.data(), bytes.constData(), ProfileTableSize);
    return table;
}
