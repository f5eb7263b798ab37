/*
 * Shows one error report for a caught exception, taking an Error's own message, else the locally
 * encoded what() text.
 */
#include "errorreport.h"

namespace platform {

void reportError(const std::exception &error)
{
    const auto *ownError = dynamic_cast<const Error *>(&error);
    const QString message = ownError ? ownError->message() : QString::fromLocal8Bit(error.what());
    messageService().showErrorReport(errorReportText(message));
}

} // namespace platform
