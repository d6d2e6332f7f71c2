// tervik-tool dump / build: templates (".adf"), ShellFiles (".lst", ".dsc",
// "clauses.lst"), style table files ("stl.dat", "stylesgallery.dat") and
// library files (".ltr") as JSON and back. The JSON form is model/shelljson.h's;
// a style table file is {"styleTables": [[paragraph…], [paragraph…]]}, each
// style a paragraph; a library file is library/libraryjson.h's. The name of
// build's file says which kind the JSON must describe (".adf" a template with
// "trees", ".dat" style tables with "styleTables", ".ltr" a library with
// "items", any other name a ShellFile with "sections", each an array);
// the bytes are read back before they replace the file, and a JSON that
// describes no such file leaves it as it was.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <new>
#include <optional>

#include "library/libraryfile.h"
#include "library/libraryjson.h"
#include "library/sharedlibrary.h"
#include "model/body.h"
#include "model/shelljson.h"
#include "model/styletablefile.h"
#include "platform/archive.h"
#include "platform/wholefile.h"
#include "tools/toolcommand.h"
#include "tools/tooltemplate.h"

namespace {

bool IsTemplatePath(const QString& path)
{
    return path.endsWith(QLatin1String(".adf"), Qt::CaseInsensitive);
}

bool IsStyleTablePath(const QString& path)
{
    return path.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive);
}

bool IsLibraryPath(const QString& path)
{
    return path.endsWith(QLatin1String(".ltr"), Qt::CaseInsensitive);
}

const QLatin1String kStyleTablesKey("styleTables");

// The kinds of file that build writes, by the name of the file.
enum class FileKind { Template, StyleTables, Library, ShellFile };

FileKind KindOfPath(const QString& path)
{
    if (IsTemplatePath(path))
        return FileKind::Template;
    if (IsStyleTablePath(path))
        return FileKind::StyleTables;
    if (IsLibraryPath(path))
        return FileKind::Library;
    return FileKind::ShellFile;
}

// The kind of file a JSON object describes, by the key that holds what the
// file holds (as dump writes it): "trees" a template, "styleTables" style
// tables, "sections" a ShellFile, "items" a library; none without such a key,
// or when that key holds no array.
std::optional<FileKind> KindOfJson(const QJsonObject& json)
{
    const struct {
        const char* key;
        FileKind kind;
    } keys[] = {
        {"trees", FileKind::Template},
        {"styleTables", FileKind::StyleTables},
        {"sections", FileKind::ShellFile},
        {"items", FileKind::Library},
    };
    for (const auto& k : keys) {
        const QJsonValue value = json.value(QLatin1String(k.key));
        if (value.isArray())
            return k.kind;
    }
    return std::nullopt;
}

QString KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Template: return QStringLiteral("template");
    case FileKind::StyleTables: return QStringLiteral("style table");
    case FileKind::Library: return QStringLiteral("library");
    case FileKind::ShellFile: break;
    }
    return QStringLiteral("ShellFile");
}

QString KindFileName(FileKind kind)
{
    switch (kind) {
    case FileKind::Template: return QStringLiteral("*.adf");
    case FileKind::StyleTables: return QStringLiteral("*.dat");
    case FileKind::Library: return QStringLiteral("*.ltr");
    case FileKind::ShellFile: break;
    }
    return QStringLiteral("*.lst or *.dsc");
}

// What a JSON that describes no file lacks for the kind.
QString KindNeeds(FileKind kind)
{
    switch (kind) {
    case FileKind::Template:
        return QStringLiteral("a template needs \"trees\" (an array of three trees: settings, text and questions)");
    case FileKind::StyleTables: return QStringLiteral("a style table file needs {\"styleTables\": [[…], […]]}");
    case FileKind::Library:
        return QStringLiteral("a library needs \"items\" (an array of its folders and templates; [] for an "
                              "empty library)");
    case FileKind::ShellFile: break;
    }
    return QStringLiteral("a ShellFile needs \"sections\" (an array of its sections; [] for an empty one)");
}

// The style table file: for each of the two tables an int32 count and that
// many paragraphs. The styles are dumped exactly as stored.
QJsonObject ReadStyleTables(CArchive& ar)
{
    QJsonArray tables;
    for (int t = 0; t < 2; ++t) {
        StyleTable table;
        ReadStyleTable(ar, table);
        QJsonArray styles;
        for (const auto& style : table)
            styles.append(ParToJson(*style));
        tables.append(styles);
    }
    return QJsonObject{{kStyleTablesKey, tables}};
}

bool StyleTablesFromJson(const QJsonObject& json, StyleTable (&tables)[2], QString* error)
{
    const QJsonValue value = json.value(kStyleTablesKey);
    if (!value.isArray() || value.toArray().size() != 2) {
        *error = QStringLiteral("\"styleTables\" must hold two arrays");
        return false;
    }
    for (int t = 0; t < 2; ++t) {
        const QJsonValue table = value.toArray().at(t);
        if (!table.isArray() || table.toArray().size() > kMostStylesInTable) {
            *error = QStringLiteral("styleTables[%1] must be an array of at most 65535 styles").arg(t);
            return false;
        }
        const QJsonArray styles = table.toArray();
        for (qsizetype i = 0; i < styles.size(); ++i) {
            CPar* style = tables[t].Add();
            QString why;
            if (!styles.at(i).isObject() || !ParFromJson(styles.at(i).toObject(), *style, &why)) {
                *error = QStringLiteral("styleTables[%1][%2]: %3").arg(t).arg(i).arg(why.isEmpty() ? QStringLiteral("an object is expected") : why);
                return false;
            }
        }
    }
    return true;
}

int CannotRead(const QString& path, const QString& why)
{
    ToolErr(QStringLiteral("tervik-tool: cannot read \"%1\": %2\n").arg(path, why));
    return 1;
}

// Reads the bytes as a ShellFile (.lst, .dsc) into the shell; empty when
// they are one, else which kind they are instead (by their first bytes) or
// that they are no ShellFile. A ShellFile has no mark of its own: bytes of
// another kind that happen to read as one never end exactly where it does.
QString ShellFileKindProblem(const QByteArray& bytes, CShell& shell)
{
    if (bytes.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("it is no ShellFile: it is a database (SQLite)");
    if (bytes.startsWith("PK\x03\x04"))
        return QStringLiteral("it is no ShellFile: it is a ZIP archive (a Word document .docx or another)");
    try {
        CArchive tag(bytes);
        QString text;
        tag >> text;
        if (CBody::IsVersionTag(text))
            return QStringLiteral("it is no ShellFile: it is a template (.adf)");
    } catch (const CArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    if (bytes.isEmpty())
        return QStringLiteral("it is no ShellFile: the file is empty");
    CArchive ar(bytes);
    shell.Serialize(ar); // a damaged file raises here
    if (const qint64 left = ar.BytesLeft(); left > 0)
        return QStringLiteral("it is no ShellFile: %1 bytes follow where a ShellFile would end").arg(left);
    return QString();
}

int Dump(const QStringList& args)
{
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read) || read.files.size() != 1 || read.files.first().isEmpty()) {
        ToolErr(QStringLiteral("usage: tervik-tool dump FILE\n"));
        return 2;
    }
    const QString path = read.files.first();
    // Every kind of file is read through the tools' one bounded reader: only
    // a plain file, and none larger than a command reads as one input.
    QByteArray bytes;
    QString readWhy;
    if (!ReadToolInput(path, &bytes, &readWhy, kMostToolInput)) {
        ToolErr(QStringLiteral("tervik-tool: %1\n").arg(readWhy));
        return 1;
    }
    // The JSON is written as the tree is walked: the memory needed is that of
    // the tree read from the file, not of the tree as JSON values.
    const JsonSink out = [](const QByteArray& text) { ToolOutBytes(text); };
    if (IsLibraryPath(path)) {
        // Read whole before anything is printed: a damaged library prints nothing.
        LibraryFile library;
        QString why;
        if (!ReadLibraryBytes(bytes, library, &why))
            return CannotRead(path, QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kLibraryErrorMessage), why));
        out(QJsonDocument(LibraryToJson(library)).toJson(QJsonDocument::Indented));
        return 0;
    }
    try {
        if (IsStyleTablePath(path)) {
            CArchive ar(bytes);
            const QJsonObject json = ReadStyleTables(ar);
            out(QJsonDocument(json).toJson(QJsonDocument::Indented));
        } else if (IsTemplatePath(path)) {
            // A file of another kind is named as such, its bytes never shown.
            if (const QString problem = TemplateKindProblem(path); !problem.isEmpty()) {
                ToolErr(QStringLiteral("tervik-tool: %1\n").arg(problem));
                return 1;
            }
            CBody body;
            CArchive ar(bytes);
            body.Serialize(ar);
            WriteBodyJson(body, out);
        } else {
            CShell shell;
            if (const QString problem = ShellFileKindProblem(bytes, shell); !problem.isEmpty())
                return CannotRead(path, problem);
            WriteShellJson(shell, out);
        }
    } catch (const CTemplateVersionException& e) {
        // A tag of another version is named; the first bytes of a file of
        // another kind are no tag and are never shown.
        if (!CBody::IsVersionTag(e.tag))
            return CannotRead(path, QStringLiteral("it is no template: it does not begin with a template's version "
                                                   "tag (ADF4.0 or ADF4.5)"));
        return CannotRead(path, QStringLiteral("the template format \"%1\" is refused").arg(e.tag));
    } catch (const CArchiveException& e) {
        return CannotRead(path, QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        return CannotRead(path, QStringLiteral("out of memory"));
    }
    return 0;
}

int FailBuild(const QString& text)
{
    ToolErr(QStringLiteral("tervik-tool: ") + text + QLatin1Char('\n'));
    return 1;
}

int Build(const QStringList& args)
{
    // JSON "-" is standard input; FILE is a file's name.
    ToolArgs read;
    if (!ReadToolArgs(args, {}, &read, nullptr, true) || read.files.size() != 2 || read.files.at(0).isEmpty()
        || read.files.at(1).isEmpty() || read.files.at(1) == QLatin1String("-")) {
        ToolErr(QStringLiteral("usage: tervik-tool build JSON FILE   (JSON \"-\" reads standard input)\n"));
        return 2;
    }
    const QString source = read.files.at(0);
    const QString target = read.files.at(1);

    QByteArray input;
    if (source == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return FailBuild(QStringLiteral("cannot read standard input"));
        QString why;
        if (!ReadToolStream(in, QStringLiteral("standard input"), &input, &why, kMostToolInput, ToolInputKind::Text))
            return FailBuild(why);
    } else {
        QString why;
        if (!ReadToolInput(source, &input, &why, kMostToolInput, ToolInputKind::Text))
            return FailBuild(why);
    }

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(input, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return FailBuild(QStringLiteral("%1: invalid JSON at offset %2: %3")
                        .arg(source)
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    if (!doc.isObject())
        return FailBuild(QStringLiteral("%1: a JSON object is expected").arg(source));

    const QJsonObject json = doc.object();
    QString error;
    // The file's name says which reader will read it: the JSON must describe
    // that kind of file, or the file would be emptied or refused by every reader.
    const FileKind wanted = KindOfPath(target);
    const std::optional<FileKind> described = KindOfJson(json);
    if (!described)
        return FailBuild(QStringLiteral("%1: %2").arg(source, KindNeeds(wanted)));
    if (*described != wanted)
        return FailBuild(QStringLiteral("%1: the JSON describes a %2, and \"%3\" is read as a %4 (%5): name the "
                                        "file %6")
                             .arg(source, KindName(*described), target, KindName(wanted), KindNeeds(wanted),
                                  KindFileName(*described)));
    if (wanted == FileKind::Library) {
        LibraryFile library;
        if (!LibraryFromJson(json, library, &error))
            return FailBuild(QStringLiteral("%1: %2").arg(source, error));
        // Written whole the way every writer of a library writes it (under
        // its lock, so that a program's write of the same library is not cut
        // into), with the system's reason when the disk refuses it (full, a
        // file size limit).
        const LibraryWriteResult written = ReplaceSharedLibrary(target, library);
        if (written.status != LibraryWriteResult::Status::Written)
            return FailBuild(QStringLiteral("cannot write \"%1\": %2 (%3)")
                                 .arg(target, QString::fromUtf8(kLibraryErrorMessage), written.error));
        return 0;
    }
    CBody body;
    CShell shell;
    StyleTable styleTables[2];
    const bool isStyles = wanted == FileKind::StyleTables;
    const bool isTemplate = wanted == FileKind::Template;
    if (isStyles ? !StyleTablesFromJson(json, styleTables, &error)
                 : isTemplate ? !BodyFromJson(json, body, &error) : !ShellFromJson(json, shell, &error))
        return FailBuild(QStringLiteral("%1: %2").arg(source, error));

    // The bytes are made first and read back as the file's reader reads them;
    // only bytes that read back replace the file.
    QByteArray bytes;
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        if (isStyles) {
            for (const auto& table : styleTables)
                WriteStyleTable(ar, table);
        } else if (isTemplate) {
            body.Serialize(ar);
        } else {
            shell.Serialize(ar);
        }
        ar.Close();
    } catch (const CArchiveException& e) {
        return FailBuild(QStringLiteral("%1: cannot be written as a file: %2").arg(source, QString::fromUtf8(e.what())));
    }
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        if (isStyles) {
            StyleTable back;
            ReadStyleTable(ar, back);
            ReadStyleTable(ar, back);
        } else if (isTemplate) {
            CBody back;
            back.Serialize(ar);
        } else {
            CShell back;
            back.Serialize(ar);
        }
    } catch (const CTemplateVersionException& e) {
        return FailBuild(QStringLiteral("%1: the file would not read back: the template format \"%2\" is refused")
                             .arg(source, e.tag));
    } catch (const CArchiveException& e) {
        return FailBuild(QStringLiteral("%1: the file would not read back: %2").arg(source, QString::fromUtf8(e.what())));
    }

    QString writeError;
    const bool written = WriteFileWhole(target, bytes, &writeError);
    if (!written)
        return FailBuild(QStringLiteral("cannot write \"%1\": %2").arg(target, writeError));
    return 0;
}

ToolCommand dumpCommand("dump", "dump FILE   print an .adf template, a ShellFile (.lst, .dsc), a style table (.dat) or a library (.ltr) as JSON", &Dump);
ToolCommand buildCommand("build", "build JSON FILE   write the .adf template, ShellFile, style table or library (.ltr) that JSON (a path or -) describes",
                         &Build);

} // namespace
