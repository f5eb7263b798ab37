/*
 * Centres the frame in the available area with Qt's alignment helper, then clamps the resulting
 * corner.
 */
#include "windowplacement.h"

#include <QStyle>

QPoint centredWindowPosition(QSize frameSize, const QRect &available)
{
    const QPoint centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize, available).topLeft();
    // Only left and top are clamped, so an oversized frame may still extend past the right and
    // bottom.
    return {qMax(centred.x(), available.left()), qMax(centred.y(), available.top())};
}
