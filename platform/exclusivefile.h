#pragma once
// Reading the data file at start-up: the file is held open, shared with no other process, for as
// long as the object lives. On this platform "shared with none" is an exclusive advisory lock.

#include <QByteArray>

namespace platform {

// The presence test of the data file: an entry that is not a folder and whose local last-write
// time fits the packed file date of years 1980 to 2107.
bool hasPackedFileDate(const QByteArray &path);

class ExclusiveFile final
{
public:
    // Opens the file for reading and locks it; throws EInOutError when either fails, and for an
    // entry that is no regular file (a pipe, a socket, a device), also at the end of links.
    explicit ExclusiveFile(const QByteArray &path);
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile &) = delete;
    ExclusiveFile &operator=(const ExclusiveFile &) = delete;

    // Reads exactly count bytes from the start; a shorter file throws EInOutError.
    QByteArray readFromStart(int count);

private:
    [[noreturn]] void closeAndThrow(int errorCode);

    int m_fd = -1;
};

} // namespace platform
