#include "datafile.h"

#include <QCoreApplication>
#include <QDir>

QString executableFolder()
{
    return QCoreApplication::applicationDirPath() + QDir::separator();
}

QString dataFolderUnder(const QString &appDir)
{
    return appDir + QStringLiteral("BIN");
}

QString dataFilePathUnder(const QString &appDir)
{
    return dataFolderUnder(appDir) + QStringLiteral("/QUORSTAN.PGX");
}
