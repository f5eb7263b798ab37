/*
 * Builds the factory table of twelve profiles from shared twelve-step arrays. Each profile pairs a
 * speed curve with one of five duration arrays, and each duration array is used by a pair of
 * neighbouring profiles. Each profile ends with a mode byte.
 */
#include "factorytable.h"

namespace {

constexpr std::array<std::uint8_t, StepCount> Durations1to4{25, 20, 25, 20, 20, 20, 20, 20, 20, 20, 20, 10};
constexpr std::array<std::uint8_t, StepCount> Durations5to6{10, 10, 15, 20, 15, 20, 10, 10, 15, 20, 15, 20};
constexpr std::array<std::uint8_t, StepCount> Durations7to8{10, 10, 20, 40, 15, 15, 15, 45, 15, 10, 10, 35};
constexpr std::array<std::uint8_t, StepCount> Durations9to10{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
constexpr std::array<std::uint8_t, StepCount> Durations11to12{5, 5, 5, 10, 5, 15, 45, 10, 5, 15, 15, 45};

// Value-initialised to all zeros; profiles 2, 4, 6 and 10 use it and so have every speed 0.
constexpr std::array<std::uint8_t, StepCount> Flat{};
constexpr std::array<std::uint8_t, StepCount> Rising{10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60};
constexpr std::array<std::uint8_t, StepCount> Falling{60, 55, 50, 45, 40, 35, 30, 30, 25, 20, 10, 10};
constexpr std::array<std::uint8_t, StepCount> Intervals{25, 45, 30, 50, 40, 60, 25, 45, 30, 50, 40, 60};
constexpr std::array<std::uint8_t, StepCount> Pauses{20, 30, 40, 0, 50, 60, 50, 0, 40, 30, 20, 0};
constexpr std::array<std::uint8_t, StepCount> Hill{10, 20, 30, 40, 50, 60, 60, 50, 40, 30, 20, 10};
constexpr std::array<std::uint8_t, StepCount> Random{20, 40, 25, 55, 5, 60, 0, 40, 25, 60, 50, 0};

} // namespace

// A mode byte's top bit chooses Loop and its low seven bits give the loop minutes: 0x88 is Loop
// with 8 minutes, 0x86 is Loop with 6, and 0x00 is Once.
const ProfileTable FactoryTable{{
    {Rising, Durations1to4, 0x00},
    {Flat, Durations1to4, 0x00},
    {Falling, Durations1to4, 0x00},
    {Flat, Durations1to4, 0x00},
    {Intervals, Durations5to6, 0x00},
    {Flat, Durations5to6, 0x00},
    {Pauses, Durations7to8, 0x88},
    {Pauses, Durations7to8, 0x88},
    {Hill, Durations9to10, 0x00},
    {Flat, Durations9to10, 0x00},
    {Random, Durations11to12, 0x86},
    {Random, Durations11to12, 0x86},
}};
