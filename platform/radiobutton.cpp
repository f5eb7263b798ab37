#include "radiobutton.h"

#include "accessibility.h"
#include "errorreport.h"

#include <QKeyEvent>

namespace platform {

RadioButton::RadioButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
    installAccessibleInterfaces(); // a radio button to a screen reader, whose actions keep our pair's rules
}

void RadioButton::makePair(RadioButton *first, RadioButton *second)
{
    first->m_partner = second;
    second->m_partner = first;
}

void RadioButton::setStateSilently(bool checked)
{
    const QSignalBlocker blocker(this);
    QRadioButton::setChecked(checked);
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioButton::setInitialChecked(bool checked)
{
    setStateSilently(checked);
    if (checked && m_partner)
        m_partner->setStateSilently(false);
}

void RadioButton::setChecked(bool checked)
{
    if (checked == isChecked())
        return;
    setInitialChecked(checked);
    if (checked && m_onClick)
        m_onClick(this);
}

void RadioButton::nextCheckState()
{
    // A click (mouse release or Space) on an unchecked button checks it; on the checked one it
    // does nothing. The click is a user action: its handler's errors are reported here.
    if (!isChecked())
        runReportingErrors([this] { setChecked(true); });
}

void RadioButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow || !m_partner || !m_partner->isEnabled()) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Every arrow leads to the one partner, which is then clicked the way the mouse clicks it.
    const bool backwards = key == Qt::Key_Up || key == Qt::Key_Left;
    m_partner->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    m_partner->click();
    event->accept();
}

} // namespace platform
