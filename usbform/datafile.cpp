#include "datafile.h"

#include <unistd.h>

QByteArray executableFolder()
{
    // The kernel's own record of the executable, byte for byte; Qt's application folder is text
    // and loses a name that is no valid UTF-8.
    QByteArray path(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), std::size_t(path.size()));
        if (length < 0)
            return {};
        if (length < path.size()) {
            path.truncate(length);
            break;
        }
        path.resize(path.size() * 2); // the name may have been cut: try again with more room
    }
    if (!path.startsWith('/'))
        return {}; // no path in this file system's tree
    return path.left(path.lastIndexOf('/') + 1);
}

QByteArray dataFolderUnder(const QByteArray &appDir)
{
    return appDir + "BIN";
}

QByteArray dataFilePathUnder(const QByteArray &appDir)
{
    return dataFolderUnder(appDir) + "/QUORSTAN.PGX";
}
