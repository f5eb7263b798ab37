#include "pushbutton.h"

#include "errorreport.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace platform {

PushButton::PushButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onClick)
            runReportingErrors([this] { m_onClick(this); });
    });
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    // Taking the focus may have shown a check's message box; the user released the mouse button
    // to close it, so this press has ended and must not leave the button held down.
    if (event->button() == Qt::LeftButton && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

} // namespace platform
