#pragma once
// The boundary at a user's action (a key press, leaving an edit, a click): an error raised anywhere
// in the handlers it set off, however deeply nested, ends them all and is reported here, once.
// Qt's own frames are never unwound by an exception.

#include "errors.h"
#include "messages.h"

namespace platform {

void reportError(const std::exception &error);

template <typename Action>
void runReportingErrors(Action &&action) noexcept
{
    try {
        action();
    } catch (const std::exception &error) {
        reportError(error);
    }
}

} // namespace platform
