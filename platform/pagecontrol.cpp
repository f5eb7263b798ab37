/*
 * Pairs a hand-painted tab bar with a stack of pages, and the bar's currentChanged drives the
 * stack's index. addPage adds the tab and the page together, so tab i always shows page i. It
 * stores each page's colour as tab data for the painter. The bar repaints on every mouse move,
 * because the highlighted tab depends on the cursor's position, which is read during painting.
 */
#include "pagecontrol.h"

#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QTabBar>

namespace platform {

namespace {

const QColor CurrentTabBar(192, 220, 192);
const QColor HotTabBar(240, 155, 20);
constexpr int TabCornerRadius = 5;
constexpr int TabBarThickness = 3;

class ColoredTabBar final : public QTabBar
{
public:
    ColoredTabBar(QSize tabSize, QWidget *parent)
        : QTabBar(parent)
        , m_tabSize(tabSize)
    {
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(false);
        setFocusPolicy(Qt::StrongFocus);
        // Hover and mouse tracking deliver moves with no button held, so the highlighted tab
        // follows the cursor.
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
    }

protected:
    // Every tab takes the fixed size given at construction, whatever its caption.
    QSize tabSizeHint(int) const override { return m_tabSize; }
    QSize minimumTabSizeHint(int) const override { return m_tabSize; }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A paint event carries no cursor position, so it is read from the cursor itself.
        const QPoint mouse = mapFromGlobal(QCursor::pos());
        for (int i = 0; i < count(); ++i) {
            // The one-pixel inset on each side leaves a gap between neighbouring tabs.
            const QRect r = tabRect(i).adjusted(1, 0, -1, 0);
            const bool current = i == currentIndex();
            const bool hot = !current && underMouse() && r.contains(mouse);

            QPainterPath shape;
            // The rectangle reaches one radius below the tab and is clipped to the tab, so only
            // the upper corners appear rounded.
            shape.addRoundedRect(r.adjusted(0, 0, 0, TabCornerRadius), TabCornerRadius, TabCornerRadius);
            painter.save();
            painter.setClipRect(r);
            painter.fillPath(shape, tabData(i).value<QColor>());
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawPath(shape);
            if (current || hot) {
                // Clipping to the shape makes the coloured bar follow the rounded corners.
                painter.setClipPath(shape);
                painter.fillRect(QRect(r.left(), r.top(), r.width(), TabBarThickness), current ? CurrentTabBar : HotTabBar);
            }
            // Restoring drops the clip before the caption is drawn.
            painter.restore();

            QFont captionFont = font();
            captionFont.setBold(current);
            painter.setFont(captionFont);
            painter.setPen(current || hot ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
            // The caption starts one pixel below the bar.
            painter.drawText(r.adjusted(0, TabBarThickness + 1, 0, 0), Qt::AlignHCenter | Qt::AlignTop, tabText(i));
            if (current && hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = r.adjusted(3, TabBarThickness + 1, -3, -3);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
            }
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        QTabBar::mouseMoveEvent(event);
        // A repaint moves the highlight to the tab now under the cursor.
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QTabBar::leaveEvent(event);
        // Leaving clears the highlight, since underMouse is then false.
        update();
    }

private:
    QSize m_tabSize;
};

} // namespace

PageControl::PageControl(QSize tabSize, QWidget *parent)
    : QWidget(parent)
    , m_tabBar(new ColoredTabBar(tabSize, this))
    , m_pages(new QStackedWidget(this))
{
    // A stop of the Tab key, but no click focus: Qt gives a click on a control that takes no focus
    // (a text, a picture, a chart, a disabled edit) to the first ancestor that takes it, and that
    // would leave the edit being changed. A click on the tab row still focuses the tab bar itself.
    setFocusPolicy(Qt::TabFocus);
    // Focus given to the control passes on to the tab bar.
    setFocusProxy(m_tabBar);
    m_tabBar->move(0, 0);
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

void PageControl::addPage(QWidget *page, const QString &caption, const QColor &color)
{
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, color);
    page->setPalette(pal);
    m_pages->addWidget(page);
    const int index = m_tabBar->addTab(caption);
    // paintEvent reads this colour back through tabData.
    m_tabBar->setTabData(index, color);
    m_tabBar->adjustSize();
    const int tabHeight = m_tabBar->sizeHint().height();
    m_tabBar->resize(width(), tabHeight);
    // The bar and the stack take the control's size at the time of the call, and no other member
    // sets their geometry, so a later resize of the control leaves them as they were.
    m_pages->setGeometry(0, tabHeight, width(), height() - tabHeight);
}

QWidget *PageControl::activePage() const
{
    return m_pages->currentWidget();
}

void PageControl::setActivePage(QWidget *page)
{
    // Relies on the stack index matching the tab index.
    m_tabBar->setCurrentIndex(m_pages->indexOf(page));
}

} // namespace platform
