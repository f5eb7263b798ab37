/*
 * Builds and inspects file-system entries of the non-regular kinds with POSIX calls, placing them
 * where a fixture's data file is looked for. placeEntry makes the folders first, then the entry
 * through makeEntry, then the chain of links through makeLinkChain when hops is above zero. A
 * failure becomes a text naming the call and the errno message, and is never thrown. describeEntry
 * reads the entry with lstat only, so a link is described as a link and nothing at the end of it
 * is opened.
 */
#include "specialentries.h"

#include "formfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

QString makeSocket(const QByteArray &path)
{
    // The address is zeroed first, so the byte after the copied path is already the terminating
    // zero.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The check uses >= so that a path filling sun_path still leaves room for that zero.
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return QStringLiteral("path too long for a socket");
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return systemError("socket");
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    // The error text is taken before close, since close may overwrite errno.
    const QString error = bound == 0 ? QString() : systemError("bind");
    ::close(fd); // the entry stays; nobody listens
    return error;
}

} // namespace

QString makeEntry(EntryKind kind, const QByteArray &path)
{
    switch (kind) {
    case EntryKind::Fifo:
        // Any failure, for instance when mknod is refused for lack of privilege, comes back as
        // text, so the caller can tell a refused setup from a failed test.
        return ::mkfifo(path.constData(), 0644) == 0 ? QString() : systemError("mkfifo");
    case EntryKind::Socket:
        return makeSocket(path);
    case EntryKind::CharacterDevice:
        return ::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 ? QString() : systemError("mknod");
    }
    return QStringLiteral("unknown kind");
}

QString makeLinkChain(const QByteArray &path, int hops, const QByteArray &target)
{
    // Links are made from the target end backwards: with hops 3 and target T, T.link3 leads to T,
    // T.link2 leads to T.link3, and path leads to T.link2. With hops 1 or less the loop does not
    // run, and path links straight to target.
    QByteArray next = target;
    for (int hop = hops; hop > 1; --hop) {
        const QByteArray link = target + ".link" + QByteArray::number(hop);
        if (::symlink(next.constData(), link.constData()) != 0)
            return systemError("symlink");
        next = link;
    }
    return ::symlink(next.constData(), path.constData()) == 0 ? QString() : systemError("symlink");
}

QString describeEntry(const QByteArray &path)
{
    struct stat status = {};
    // lstat does not follow a link, so a chain is described by its first link and the entry at the
    // end stays untouched.
    if (::lstat(path.constData(), &status) != 0)
        return QStringLiteral("missing");
    // Anything not matched above, including a symbolic link, falls through to "link".
    QString kind = S_ISREG(status.st_mode)    ? QStringLiteral("file")
                   : S_ISDIR(status.st_mode)  ? QStringLiteral("folder")
                   : S_ISFIFO(status.st_mode) ? QStringLiteral("fifo")
                   : S_ISSOCK(status.st_mode) ? QStringLiteral("socket")
                   : S_ISCHR(status.st_mode)  ? QStringLiteral("character device")
                   : S_ISBLK(status.st_mode)  ? QStringLiteral("block device")
                                              : QStringLiteral("link");
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        // readlink adds no terminating zero, so only length bytes are used; a failed call gives an
        // empty target.
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        kind += QStringLiteral(" to ") + QString::fromLocal8Bit(target, length < 0 ? 0 : length);
    }
    // The mode is printed as four octal digits, e.g. 0644. The inode is part of the text, so an
    // entry replaced by another of the same kind and mode still reads differently.
    return QStringLiteral("%1, mode %2, owner %3:%4, device %5:%6, inode %7")
        .arg(kind)
        .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
        .arg(status.st_uid)
        .arg(status.st_gid)
        .arg(major(status.st_rdev))
        .arg(minor(status.st_rdev))
        .arg(status.st_ino);
}

void addEntryRows()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<int>("hops");
    // Six rows in all: each kind once at hops 0, in the data file's place, and once at hops 1,
    // behind one link.
    for (const auto &[kind, name] : {std::pair{EntryKind::Fifo, "pipe"}, {EntryKind::Socket, "socket"},
                                     {EntryKind::CharacterDevice, "character device"}}) {
        QTest::addRow("%s", name) << kind << 0;
        QTest::addRow("link to a %s", name) << kind << 1;
    }
}

PlacedEntry placeEntry(const FormFixture &fixture, EntryKind kind, int hops)
{
    const QString elsewhere = fixture.appDir() + QStringLiteral("elsewhere");
    // When either folder cannot be made, the result has an empty path and only the refusal text.
    if (!QDir().mkpath(fixture.dataFolder()) || !QDir().mkpath(elsewhere))
        return {{}, QStringLiteral("folders not made")};
    const QByteArray dataFile = QFile::encodeName(fixture.dataFilePath());
    // With hops 0 the entry takes the data file's own path; otherwise it lies in "elsewhere" and
    // the data file's path becomes the first link.
    PlacedEntry entry{hops == 0 ? dataFile : QFile::encodeName(elsewhere) + "/entry", {}};
    entry.refused = makeEntry(kind, entry.path);
    // The chain is made only when the entry itself exists, so refused holds the first failure.
    if (entry.refused.isEmpty() && hops > 0)
        entry.refused = makeLinkChain(dataFile, hops, entry.path);
    return entry;
}
