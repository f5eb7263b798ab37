#pragma once
// The errors that the editor's handlers raise and never catch. They travel up through our own
// frames to the user's action that started them, where the error report shows their message.

#include <QString>

#include <exception>

namespace platform {

class Error : public std::exception
{
public:
    explicit Error(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is no integer.
class EConvertError final : public Error
{
public:
    using Error::Error;
};

// A refused file operation, with its I/O code.
class EInOutError final : public Error
{
public:
    explicit EInOutError(int errorCode);
    // A code with a message of its own: a system error number that is no I/O code, shown as
    // "I/O error <n>" even where n happens to equal one (EIO is 5, "File access denied").
    EInOutError(int errorCode, QString message);
    int errorCode() const { return m_errorCode; }

    // The message of an I/O code: "Disk full" for 101, "I/O error 13" for one without a text.
    static QString messageForCode(int errorCode);

private:
    int m_errorCode;
};

} // namespace platform
