#include "statictext.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace platform {

namespace {

constexpr Qt::Alignment TextAlignment = Qt::AlignLeft | Qt::AlignVCenter;

class AccessibleStaticText final : public QAccessibleWidget
{
public:
    explicit AccessibleStaticText(StaticText *text)
        : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const StaticText *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *accessibleStaticText(const QString &className, QObject *object)
{
    if (className == QLatin1String(StaticText::staticMetaObject.className()))
        return new AccessibleStaticText(static_cast<StaticText *>(object));
    return nullptr;
}

} // namespace

StaticText::StaticText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    // Asked for only when an assistive tool looks at a text.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(accessibleStaticText);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled);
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
