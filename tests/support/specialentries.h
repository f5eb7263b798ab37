#pragma once
// Entries of the kinds that are no regular file, made where the data file is looked for, and a
// description of an entry that tells whether anything about it changed, without opening it.

#include <QByteArray>
#include <QMetaType>
#include <QString>

class FormFixture;

enum class EntryKind { Fifo, Socket, CharacterDevice };
Q_DECLARE_METATYPE(EntryKind)

// Makes an entry of that kind at path; the device is a copy of /dev/zero's node, so that a read
// of it would give bytes. Returns why it could not, or an empty text.
QString makeEntry(EntryKind kind, const QByteArray &path);

// Makes a chain of hops symbolic links, the first at path, each leading to the next, the last to
// target; the links after the first lie beside target.
QString makeLinkChain(const QByteArray &path, int hops, const QByteArray &target);

// Kind, permissions, owner, device numbers, and for a link where it leads; "missing" when absent.
QString describeEntry(const QByteArray &path);

// The columns "kind" and "hops" (symbolic links from the data file's path to the entry), and a row
// for each kind in the data file's place and at the end of one link.
void addEntryRows();

// An entry of kind in the fixture's data file's place, or with hops > 0 in the folder "elsewhere"
// beside BIN, reached from the data file's path through hops links.
struct PlacedEntry
{
    QByteArray path;
    QString refused; // why it could not be made; empty when it was
};
PlacedEntry placeEntry(const FormFixture &fixture, EntryKind kind, int hops);
