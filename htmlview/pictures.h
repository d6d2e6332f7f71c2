#pragma once
// Which files the view's pages may show as pictures: picture files (by their
// extension, any letter case) inside the data folders (the picture folders,
// the templates, workspace, fragments and register folders) or the folder of
// the document's own file. Nothing else on the disk is served to a page.
// Paths are compared after links and "." / ".." parts are resolved, so that
// no path can step out of its folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The folders pictures are served from for a document at the path (its own
// folder is added when the path is not empty). Empty folder texts are left out.
QStringList PictureFolders(const QString& documentPath);

// The file may be served to a page: an existing picture file inside one of
// the folders.
bool IsServablePicture(const QString& path, const QStringList& folders);

// The MIME type of a picture by its extension ("image/png" …); empty when the
// extension is not a picture's.
QByteArray PictureMimeType(const QString& path);
