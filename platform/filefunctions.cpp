#include "filefunctions.h"

#include "errors.h"


#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The refusals that have an I/O code of their own; any other system error keeps its number.
struct Refusal
{
    int systemError;
    int ioCode;
};
constexpr Refusal Refusals[] = {
    {ENOENT, 3}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, // the folder is missing, or is no folder
    {EMFILE, 4}, {ENFILE, 4},
    {EACCES, 5}, {EPERM, 5}, {EROFS, 5}, {EISDIR, 5},
    {ENOSPC, 101}, {EDQUOT, 101}, {EFBIG, 101},
};

[[noreturn]] void throwIoError(int systemError)
{
    for (const Refusal &refusal : Refusals) {
        if (refusal.systemError == systemError)
            throw EInOutError(refusal.ioCode);
    }
    throw EInOutError(systemError, QStringLiteral("I/O error %1").arg(systemError));
}

class Descriptor final
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, so that a failure of the close (delayed write errors) can be reported.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// The temporary file beside the data file, under one fixed name: a file left there by a save that
// was cut short is replaced, so there is never more than one, and a link put in its place is
// removed, never followed. Removed unless it has taken the data file's name.
class TemporaryFile final
{
public:
    TemporaryFile(std::string path, mode_t mode)
        : m_path(std::move(path))
    {
        ::unlink(m_path.c_str()); // where the name stays taken, the exclusive open below says so
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            const int error = errno;
            m_path.clear(); // not ours to remove
            throwIoError(error);
        }
        m_fd.reset(fd);
    }
    ~TemporaryFile()
    {
        m_fd.reset(-1);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    Descriptor &descriptor() { return m_fd; }
    const std::string &path() const { return m_path; }
    void renamed() { m_path.clear(); }

private:
    std::string m_path;
    Descriptor m_fd;
};

// A write beyond the process's file-size limit raises SIGXFSZ, which ends the process unless it is
// ignored; ignored, the write fails with EFBIG and the save reports "Disk full".
class FileSizeSignalIgnored final
{
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &m_previous, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
    FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;

private:
    struct sigaction m_previous = {};
};

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links ends: the file to replace, so that the links stay links.
std::string finalTarget(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length < 0)
            return path; // no link; whether anything is there the open tells
        if (std::size_t(length) == sizeof link)
            throwIoError(ENAMETOOLONG);
        std::string next(link, std::size_t(length));
        path = next.front() == '/' ? next : folderOf(path) + '/' + next;
    }
    throwIoError(ELOOP);
}

void writeAll(int fd, const QByteArray &bytes)
{
    const FileSizeSignalIgnored fileSizeSignalIgnored;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throwIoError(errno);
        if (written == 0)
            throw EInOutError(101);
        done += written;
    }
}

} // namespace

void ensureFolder(const QByteArray &path)
{
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        ::mkdir(path.constData(), 0777); // a failure shows when the file is opened
}

void replaceFileContents(const QByteArray &path, const QByteArray &bytes)
{
    const std::string target = finalTarget(path.toStdString());
    const std::string folder = folderOf(target);

    // Opened first so that a missing folder, or no descriptor left, refuses before anything is made.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.isOpen() && errno != EACCES) // a folder we may not list can still take the file
        throwIoError(errno);
    // One save at a time in a folder, since the temporary name is fixed: another editor must not
    // take over a half-written temporary file. A file system without such locks goes without.
    if (folderFd.isOpen() && ::flock(folderFd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throwIoError(errno);

    // Only a regular file is replaced: a device, a pipe or a socket in its place stays as it is, and
    // is not even opened (opening a device can act on it).
    struct stat earlierStatus = {};
    const bool earlierExists = ::lstat(target.c_str(), &earlierStatus) == 0;
    if (!earlierExists && errno != ENOENT)
        throwIoError(errno);
    if (earlierExists && !S_ISREG(earlierStatus.st_mode))
        throwIoError(EACCES);

    // The earlier file must be writable by us and held by no one: a rename alone would replace a
    // read-only or locked file. The lock is kept until the new file has taken its name.
    Descriptor earlier;
    if (earlierExists) {
        earlier.reset(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        if (!earlier.isOpen() || ::flock(earlier.get(), LOCK_EX | LOCK_NB) != 0
            || ::fstat(earlier.get(), &earlierStatus) != 0)
            throwIoError(errno);
        if (!S_ISREG(earlierStatus.st_mode))
            throwIoError(EACCES); // another entry took the name in between
        if ((earlierStatus.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throwIoError(EACCES); // read-only for every user, the superuser included
    }

    // A new data file gets the ordinary permissions (0666 less the umask); a replacement those of
    // the file it replaces.
    const std::string name = target.substr(target.rfind('/') + 1);
    TemporaryFile temporary(folder + "/." + name + ".tmp", earlier.isOpen() ? 0600 : 0666);
    const int fd = temporary.descriptor().get();
    if (earlier.isOpen()) {
        if (earlierStatus.st_uid != ::geteuid() || earlierStatus.st_gid != ::getegid()) {
            // The owner is kept where we may set it (the superuser saving another user's file).
            [[maybe_unused]] const int kept = ::fchown(fd, earlierStatus.st_uid, earlierStatus.st_gid);
        }
        if (::fchmod(fd, earlierStatus.st_mode & 07777) != 0)
            throwIoError(errno);
    }
    writeAll(fd, bytes);
    if (::fsync(fd) != 0 || temporary.descriptor().close() != 0)
        throwIoError(errno);

    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        throwIoError(errno);
    temporary.renamed();

    // The new name reaches the disk with the folder; a file system that cannot sync folders says EINVAL.
    if (folderFd.isOpen() && ::fsync(folderFd.get()) != 0 && errno != EINVAL)
        throwIoError(errno);
}

} // namespace platform
