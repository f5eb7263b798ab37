#pragma once
// Entries of the kinds that are no regular file, made where the data file is looked for, and a
// description of an entry that tells whether anything about it changed, without opening it.

#include <QByteArray>
#include <QString>

enum class EntryKind { Fifo, Socket, CharacterDevice };

// Makes an entry of that kind at path; the device is a copy of /dev/zero's node, so that a read
// of it would give bytes. Returns why it could not, or an empty text.
QString makeEntry(EntryKind kind, const QByteArray &path);

// Makes a chain of hops symbolic links, the first at path, each leading to the next, the last to
// target; the links after the first lie beside target.
QString makeLinkChain(const QByteArray &path, int hops, const QByteArray &target);

// Kind, permissions, owner, device numbers, and for a link where it leads; "missing" when absent.
QString describeEntry(const QByteArray &path);
