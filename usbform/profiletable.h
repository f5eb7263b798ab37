#pragma once
// The editor's one data format: twelve profiles of 25 bytes, 300 bytes in all, with no header.
// A profile holds twelve speed levels, twelve step durations and its mode byte. Decoding turns
// bytes into the texts the edits show; encoding turns the edits' integers back into bytes.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

constexpr int ProfileCount = 12;
constexpr int StepCount = 12;

struct Profile
{
    std::array<std::uint8_t, StepCount> speed{};
    std::array<std::uint8_t, StepCount> duration{};
    std::uint8_t mode = 0;
};
static_assert(sizeof(Profile) == 25);

using ProfileTable = std::array<Profile, ProfileCount>;
static_assert(sizeof(ProfileTable) == 300);

constexpr int ProfileTableSize = 300;

// Bit 7 of the mode byte: set for "Loop", clear for "Once"; bits 0..6 hold the loop minutes.
constexpr std::uint8_t LoopFlag = 0x80;
constexpr bool isLoopMode(std::uint8_t mode) { return mode & LoopFlag; }
constexpr int LoopMinutes(std::uint8_t mode) { return mode & ~LoopFlag; }

// Decoding: the decimal text of a byte, and the loop-minutes text (a stored 0 shows as 1).
QString byteText(std::uint8_t value);
QString loopMinutesText(std::uint8_t mode);

// Encoding: the low 8 bits of an integer, and the mode byte from the "Once" choice and the minutes.
constexpr std::uint8_t lowByte(int value) { return std::uint8_t(unsigned(value) & 0xFF); }
constexpr std::uint8_t modeByte(bool once, int loopMinutes)
{
    // (minutes + 128) mod 256, without the signed overflow of adding to the largest int.
    return once ? lowByte(loopMinutes) : std::uint8_t(lowByte(loopMinutes) ^ LoopFlag);
}

QByteArray toBytes(const ProfileTable &table);
// The first 300 bytes of bytes, which must hold at least that many.
ProfileTable fromBytes(const QByteArray &bytes);
