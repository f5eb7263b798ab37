#pragma once
// Where the data file lives: BIN/QUORSTAN.PGX in the executable's folder.

#include <QString>

// The folder of the running executable, with its trailing separator.
QString executableFolder();

// The data file under an application folder that ends in a separator.
QString dataFilePathUnder(const QString &appDir);
// The BIN folder under an application folder.
QString dataFolderUnder(const QString &appDir);
