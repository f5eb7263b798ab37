#pragma once
// The file functions of "Save".

#include <QByteArray>
#include <QString>

namespace platform {

// Creates the folder when no folder of that name exists; a failure is not reported here.
void ensureFolder(const QString &path);

// Makes the file hold exactly bytes; throws EInOutError with the I/O code of a refusal.
void replaceFileContents(const QString &path, const QByteArray &bytes);

} // namespace platform
