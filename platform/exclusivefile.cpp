#include "exclusivefile.h"

#include "errors.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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
    m_fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        throw EInOutError(errno);
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_fd);
        throw EInOutError(error);
    }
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
