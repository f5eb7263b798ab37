/*
 * Builds the error objects: each keeps its message plus a UTF-8 copy for what(), and an I/O error
 * turns its code into a fixed text.
 */
#include "errors.h"

namespace platform {

// m_message is declared before m_utf8, so it is set first and the UTF-8 copy is taken from the
// moved-in text.
Error::Error(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

EInOutError::EInOutError(int errorCode)
    : Error(messageForCode(errorCode))
    , m_errorCode(errorCode)
{
}

EInOutError::EInOutError(int errorCode, QString message)
    : Error(std::move(message))
    , m_errorCode(errorCode)
{
}

QString EInOutError::messageForCode(int errorCode)
{
    switch (errorCode) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Invalid filename");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("File access denied");
    case 100: return QStringLiteral("Read beyond end of file");
    case 101: return QStringLiteral("Disk full");
    case 106: return QStringLiteral("Invalid numeric input");
    default: return QStringLiteral("I/O error %1").arg(errorCode);
    }
}

} // namespace platform
