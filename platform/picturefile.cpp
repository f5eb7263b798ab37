#include "picturefile.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

QImage readPicture(const QString &fileName)
{
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace platform
