#include "statictext.h"

#include "accessibility.h"

#include <QPainter>

namespace platform {

namespace {

constexpr Qt::Alignment TextAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

StaticText::StaticText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    installAccessibleInterfaces(); // static text to a screen reader, named by its caption
}

// Measured left-aligned only: centring in a larger box would round the height up.
QSize StaticText::sizeHint() const
{
    constexpr int Room = 2000;
    return fontMetrics().boundingRect(0, 0, Room, Room, Qt::AlignLeft, m_text).size();
}

void StaticText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), TextAlignment, m_text);
}

} // namespace platform
