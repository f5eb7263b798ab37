#pragma once
// The editor's two modal boxes: the plain message of a check and the error report of an error that
// no handler caught. Both go through one MessageService, so that tests can put a recorder in place
// of the real, blocking boxes.

#include <QString>

namespace platform {

class MessageService
{
public:
    virtual ~MessageService() = default;
    // A modal box with the text as it stands, no icon and one "OK"; returns when it is closed.
    virtual void showMessage(const QString &text) = 0;
    // A modal box with the error icon and the error's text, already punctuated.
    virtual void showErrorReport(const QString &text) = 0;
};

// The service in use; the real boxes unless a test has put another one in place.
MessageService &messageService();

// Puts a service in place for the lifetime of the object, then restores the one before.
class ScopedMessageService final
{
public:
    explicit ScopedMessageService(MessageService &service);
    ~ScopedMessageService();
    ScopedMessageService(const ScopedMessageService &) = delete;
    ScopedMessageService &operator=(const ScopedMessageService &) = delete;

private:
    MessageService *m_previous;
};

// The plain message box of the checks.
void ShowMessage(const QString &text);

// An error's message as the error report shows it: a "." is added when the last character sorts
// after "." (a letter or a digit), not after "!", ")" or a blank.
QString errorReportText(const QString &message);

} // namespace platform
