#include "model/fileaccess.h"

#include <QFile>
#include <QFileInfo>

bool IsFileReadable(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}
