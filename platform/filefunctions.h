#pragma once
// The file functions of "Save". The data file is replaced, never rewritten in place: the new bytes
// go to a temporary file beside it (".<name>.tmp", one fixed name), reach the disk, and only then
// take the file's name, so a failed save leaves the earlier file exactly as it was, and a save cut
// short leaves at most that one temporary file, which the next save replaces.

#include <QByteArray>

namespace platform {

// Creates the folder when no folder of that name exists; a failure is not reported here.
void ensureFolder(const QByteArray &path);

// Makes the file hold exactly bytes, keeping its permission bits; where the path is a symbolic
// link, the file it leads to is replaced and the link stays. Refused: an entry that is no regular
// file (a pipe, a socket, a device), a file that is read-only or locked (flock) by another holder,
// and a folder in which another save is under way. Throws EInOutError with the I/O code of the
// refusal; no descriptor stays open and no temporary file is left, whatever the outcome.
void replaceFileContents(const QByteArray &path, const QByteArray &bytes);

} // namespace platform
