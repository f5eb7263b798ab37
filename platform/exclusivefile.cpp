#include "exclusivefile.h"

#include "errors.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int NotARegularFile = 5; // "File access denied"
} // namespace

bool hasPackedFileDate(const QByteArray &path)
{
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    std::tm local = {};
    if (!::localtime_r(&status.st_mtime, &local))
        return false;
    const int year = local.tm_year + 1900;
    return year >= 1980 && year <= 2107;
}

ExclusiveFile::ExclusiveFile(const QByteArray &path)
{
    // Only a regular file is read. Another kind of entry is not even opened where it shows
    // beforehand (opening a device can act on it); the open never waits (a pipe with no writer
    // would keep it waiting for good), and what it opened is looked at again, in case the entry
    // changed in between.
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0)
        throw EInOutError(errno);
    if (!S_ISREG(status.st_mode))
        throw EInOutError(NotARegularFile);
    m_fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        throw EInOutError(errno);
    if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))
        closeAndThrow(NotARegularFile);
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        closeAndThrow(errno);
}

void ExclusiveFile::closeAndThrow(int errorCode)
{
    ::close(m_fd); // the destructor of an object whose construction failed does not run
    throw EInOutError(errorCode);
}

ExclusiveFile::~ExclusiveFile()
{
    ::close(m_fd); // also drops the lock
}

QByteArray ExclusiveFile::readFromStart(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    int done = 0;
    while (done < count) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, std::size_t(count - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EInOutError(errno);
        if (n == 0)
            throw EInOutError(100); // read beyond end of file
        done += int(n);
    }
    return bytes;
}

} // namespace platform
