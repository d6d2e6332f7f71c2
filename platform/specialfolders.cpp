/*
 * Resolves each special folder through QStandardPaths, QDir or, for the program's own data, the
 * environment, the compiled-in path and the executable's place. Results pass through FolderText,
 * so a file name can be appended directly and an unknown folder stays empty. Only the Documents
 * case creates its folder and fills *error.
 */
#include "platform/specialfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include "tervik_buildpaths.h"

namespace {

QString BuildTreeDataFolder()
{
#ifdef TERVIK_DATA_DIR
    return QStringLiteral(TERVIK_DATA_DIR);
#else
    return QString();
#endif
}

QString ProgramFolder()
{
    const QString fromEnv = qEnvironmentVariable("TERVIK_DATA_DIR");
    // A variable set to nothing counts as unset; a relative value is resolved against the current
    // directory.
    if (!fromEnv.isEmpty())
        return FolderText(QDir::cleanPath(QDir(fromEnv).absolutePath()));
    const QString built = BuildTreeDataFolder();
    const QString appDir = QCoreApplication::instance()
                               ? QDir::cleanPath(QCoreApplication::applicationDirPath())
                               : QString();
    // The build tree's data folder is <build>/share/tervik.
    const QString buildRoot = built.isEmpty() ? QString() : QDir::cleanPath(built + QStringLiteral("/../.."));
    // With built "/b/share/tervik" the root is "/b": "/b/bin" matches, while the added "/" keeps
    // "/b2/bin" out.
    const bool inBuildTree = !appDir.isEmpty() && !buildRoot.isEmpty() &&
                             (appDir == buildRoot || appDir.startsWith(buildRoot + u'/'));
    if (appDir.isEmpty() || inBuildTree)
        return FolderText(built);
    return FolderText(QDir::cleanPath(appDir + QStringLiteral("/../share/tervik")));
}

} // namespace

QString FolderText(const QString& folder)
{
    // Without this test an empty text would become "/", the root folder.
    if (folder.isEmpty())
        return QString();
    QString text = folder;
    text.replace(u'\\', u'/');
    // Tested after the replacement, so a final "\" already counts as the ending "/".
    if (!text.endsWith(u'/'))
        text += u'/';
    return text;
}

QString GetSpecialFolder(SpecialFolder folder, QString* error)
{
    if (error)
        error->clear();
    switch (folder) {
    case SpecialFolder::Documents: {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (path.isEmpty()) {
            if (error)
                *error = QStringLiteral("Система не называет папку документов.");
            return QString();
        }
        if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) {
            if (error)
                *error = QStringLiteral("Не удалось создать папку документов «%1».").arg(path);
            return QString();
        }
        return FolderText(path);
    }
    case SpecialFolder::Pictures:
        return FolderText(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    case SpecialFolder::LocalAppData:
        return FolderText(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case SpecialFolder::Program:
        return ProgramFolder();
    case SpecialFolder::Temp:
        return FolderText(QDir::tempPath());
    }
    // Reached only by a value outside the enumerators.
    return QString();
}
