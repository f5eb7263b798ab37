#pragma once
// The window's layout: every control of the main window with its name, place, size, caption and
// first value, built from the tables in formlayout.cpp. Building fires no handler; TForm1 wires
// the handlers to the controls afterwards. Every control bears its name; the profiles' controls
// are also handed to the window as they are built, so that it need not look them up.

#include "profiletable.h"

#include <QString>

#include <array>

class QWidget;

namespace platform {
class ChartWidget;
class RadioButton;
class ValueEdit;
} // namespace platform

namespace formlayout {

constexpr int ClientWidth = 914;
constexpr int ClientHeight = 608;
constexpr int PageCount = 6;

// The names the code composes to find a profile's controls.
QString speedEditName(int profile, int step);
QString durationEditName(int profile, int step);
QString loopEditName(int profile);
QString onceButtonName(int profile);
QString loopButtonName(int profile);
QString radioButtonName(int number);
QString chartName(int profile);
QString profilePanelName(int profile);
QString tabSheetName(int page);

// A profile's controls. A load writes 300 controls and the redraw reads 37 texts on every change;
// composing and looking up each name every time would cost more than the drawing.
struct ProfileControls
{
    std::array<platform::ValueEdit *, StepCount> speed{};
    std::array<platform::ValueEdit *, StepCount> duration{};
    platform::ValueEdit *loopMinutes = nullptr;
    platform::RadioButton *once = nullptr;
    platform::RadioButton *loop = nullptr;
    platform::ChartWidget *chart = nullptr;
};
using AllProfileControls = std::array<ProfileControls, ProfileCount>;

// Builds every control of the window onto form, in the order that keeps each panel's chart above
// its banner, and sets the order of the Tab key. Gives the controls of profiles 1 to 12.
AllProfileControls build(QWidget *form);

} // namespace formlayout
