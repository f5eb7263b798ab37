/*
 * Keeps the current MessageService in a file-level pointer that starts at a static service showing
 * real boxes. Each ScopedMessageService swaps it in and restores the previous pointer, so nested
 * scopes must end in reverse order.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

// The real boxes: parentless, so the window system centres them on the screen, captioned with
// the application's title.
class QtMessageService final : public MessageService
{
public:
    void showMessage(const QString &text) override { show(QMessageBox::NoIcon, text); }
    void showErrorReport(const QString &text) override { show(QMessageBox::Critical, text); }

private:
    static void show(QMessageBox::Icon icon, const QString &text)
    {
        QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok);
        // Plain text shows the message as it stands, never interpreted as rich text.
        box.setTextFormat(Qt::PlainText);
        box.setEscapeButton(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
    }
};

QtMessageService s_qtService;
MessageService *s_current = &s_qtService;

} // namespace

MessageService &messageService()
{
    return *s_current;
}

ScopedMessageService::ScopedMessageService(MessageService &service)
    : m_previous(s_current)
{
    s_current = &service;
}

ScopedMessageService::~ScopedMessageService()
{
    s_current = m_previous;
}

void ShowMessage(const QString &text)
{
    messageService().showMessage(text);
}

QString errorReportText(const QString &message)
{
    // QChar compares by code point: '!', ')' and a blank lie below '.', while letters and digits
    // lie above it. So "Disk full" gains a ".", "Done." stays as it is, and an empty message stays
    // empty.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

} // namespace platform
