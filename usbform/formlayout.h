#pragma once
// The window's layout: every control of the main window with its name, place, size, caption and
// first value, built from the tables in formlayout.cpp. Building fires no handler; TForm1 wires
// the handlers to the controls afterwards, finding them by their names.

#include <QString>

class QFont;
class QWidget;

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

// The window's font, which the page control takes over for the tab captions.
QFont windowFont();

// Builds every control of the window onto form, in the order that keeps each panel's chart above
// its banner, and sets the order of the Tab key.
void build(QWidget *form);

} // namespace formlayout
