#pragma once
// Where the data file lives: BIN/QUORSTAN.PGX in the executable's folder. A folder's name is bytes,
// not text (a disk written under a single-byte locale holds names that are no valid UTF-8), so
// these paths stay bytes all the way down to the file functions.

#include <QByteArray>

// The folder of the running executable, with its trailing separator; empty when it cannot be
// found, in which case the editor reads and writes no data file at all.
QByteArray executableFolder();

// The data file under an application folder that ends in a separator.
QByteArray dataFilePathUnder(const QByteArray &appDir);
// The BIN folder under an application folder.
QByteArray dataFolderUnder(const QByteArray &appDir);
