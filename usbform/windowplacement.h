#pragma once
// Where the window stands when it is first shown.

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of a window frame of frameSize centred on a screen's available area, moved
// right and down where needed so that it never lies above or left of that area: a window larger
// than the screen keeps its title bar on the screen, where it can be grabbed.
QPoint centredWindowPosition(QSize frameSize, const QRect &available);
