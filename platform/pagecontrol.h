#pragma once
// The page control: a row of coloured tabs with rounded upper corners over a stack of pages.
// The current tab shows its caption bold and white under a money-green bar; the tab under the
// mouse shows a white caption under an orange bar. No frame is drawn around the page area.

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace platform {

class PageControl final : public QWidget
{
    Q_OBJECT

public:
    PageControl(QSize tabSize, QWidget *parent = nullptr);

    // Adds a page whose tab and background are painted in its colour.
    void addPage(QWidget *page, const QString &caption, const QColor &color);
    QWidget *activePage() const;
    void setActivePage(QWidget *page);
    QTabBar *tabBar() const { return m_tabBar; }

private:
    QTabBar *m_tabBar;
    QStackedWidget *m_pages;
};

} // namespace platform
