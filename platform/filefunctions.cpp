#include "filefunctions.h"

#include "errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

void ensureFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        QDir().mkdir(path);
}

void replaceFileContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(5);
    if (file.write(bytes) != bytes.size())
        throw EInOutError(101);
}

} // namespace platform
