/*
 * Decides whether a path may be served by extension first, then by location: the resolved file
 * must lie below one of the resolved folders. The caller passes the folder list in, so the check
 * reads no settings itself.
 */
#include "htmlview/pictures.h"

#include <QDir>
#include <QFileInfo>

#include "model/datafolders.h"

QStringList PictureFolders(const QString& documentPath)
{
    const CDataFolders& f = g_dataFolders;
    QStringList folders = {f.picturesFolder,      f.localPicturesFolder,  f.networkPicturesFolder,
                           f.defaultPicturesFolder, f.myPicturesFolder,   f.templatesFolder,
                           f.workspaceFolder,     f.fragmentsFolder,      f.registerFolder};
    if (!documentPath.isEmpty())
        folders.append(QFileInfo(documentPath).absolutePath());
    // Qt compares null and empty strings as equal, so this drops both kinds.
    folders.removeAll(QString());
    folders.removeDuplicates();
    return folders;
}

QByteArray PictureMimeType(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("bmp"))
        return "image/bmp";
    return QByteArray();
}

bool IsServablePicture(const QString& path, const QStringList& folders)
{
    if (path.isEmpty() || PictureMimeType(path).isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile())
        return false;
    const QString real = file.canonicalFilePath();
    if (real.isEmpty())
        return false;
    for (const QString& folder : folders) {
        QString base = QFileInfo(folder).canonicalFilePath();
        // A folder that does not exist resolves to an empty text; with the slash added below it
        // would become "/", the start of every absolute Unix path.
        if (base.isEmpty() || !QFileInfo(base).isDir())
            continue;
        // With the slash, "/data/pics" admits "/data/pics/a.png" but not "/data/pics2/a.png".
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        if (real.startsWith(base))
            return true;
    }
    return false;
}
