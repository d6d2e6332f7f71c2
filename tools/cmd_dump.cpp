// tervik-tool dump / build: templates (".adf") and ShellFiles (".lst", ".dsc",
// "clauses.lst") as JSON and back. The JSON form is model/shelljson.h's.
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>
#include <new>

#include "model/body.h"
#include "model/shelljson.h"
#include "platform/archive.h"
#include "tools/toolcommand.h"

namespace {

bool IsTemplatePath(const QString& path)
{
    return path.endsWith(QLatin1String(".adf"), Qt::CaseInsensitive);
}

int CannotRead(const QString& path, const QString& why)
{
    ToolErr(QStringLiteral("tervik-tool: cannot read \"%1\": %2\n").arg(path, why));
    return 1;
}

int Dump(const QStringList& args)
{
    if (args.size() != 1) {
        ToolErr(QStringLiteral("usage: tervik-tool dump FILE\n"));
        return 2;
    }
    const QString path = args.first();
    // The JSON is written as the tree is walked: the memory needed is that of
    // the tree read from the file, not of the tree as JSON values.
    const JsonSink out = [](const QByteArray& text) { fwrite(text.constData(), 1, size_t(text.size()), stdout); };
    try {
        if (IsTemplatePath(path)) {
            QFile file(path);
            if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
                return CannotRead(path, QStringLiteral("the file cannot be opened"));
            CBody body;
            CArchive ar(&file, CArchive::load);
            body.Serialize(ar);
            file.close();
            WriteBodyJson(body, out);
        } else {
            CShell shell;
            if (!shell.SerializeFile(path, 1))
                return CannotRead(path, QStringLiteral("the file cannot be opened"));
            WriteShellJson(shell, out);
        }
    } catch (const CTemplateVersionException& e) {
        return CannotRead(path, QStringLiteral("the template format \"%1\" is refused").arg(e.tag));
    } catch (const CArchiveException& e) {
        return CannotRead(path, QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        return CannotRead(path, QStringLiteral("out of memory"));
    }
    fflush(stdout);
    return 0;
}

int FailBuild(const QString& text)
{
    ToolErr(QStringLiteral("tervik-tool: ") + text + QLatin1Char('\n'));
    return 1;
}

int Build(const QStringList& args)
{
    if (args.size() != 2) {
        ToolErr(QStringLiteral("usage: tervik-tool build JSON FILE   (JSON \"-\" reads standard input)\n"));
        return 2;
    }
    const QString source = args[0];
    const QString target = args[1];

    QByteArray input;
    QFile in;
    const bool opened = source == QLatin1String("-") ? in.open(stdin, QIODevice::ReadOnly)
                                                      : (in.setFileName(source), in.open(QIODevice::ReadOnly));
    if (!opened)
        return FailBuild(QStringLiteral("cannot read \"%1\"").arg(source));
    input = in.readAll();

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
    CBody body;
    CShell shell;
    const bool isTemplate = IsTemplateJson(json);
    if (isTemplate ? !BodyFromJson(json, body, &error) : !ShellFromJson(json, shell, &error))
        return FailBuild(QStringLiteral("%1: %2").arg(source, error));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return FailBuild(QStringLiteral("cannot write \"%1\": %2").arg(target, file.errorString()));
    try {
        CArchive ar(&file, CArchive::store);
        if (isTemplate)
            body.Serialize(ar);
        else
            shell.Serialize(ar);
        ar.Close();
    } catch (const std::exception& e) {
        file.cancelWriting();
        return FailBuild(QStringLiteral("cannot write \"%1\": %2").arg(target, QString::fromUtf8(e.what())));
    }
    if (!file.commit())
        return FailBuild(QStringLiteral("cannot write \"%1\": %2").arg(target, file.errorString()));
    return 0;
}

ToolCommand dumpCommand("dump", "dump FILE   print an .adf template or a ShellFile (.lst, .dsc) as JSON", &Dump);
ToolCommand buildCommand("build", "build JSON FILE   write the .adf template or ShellFile that JSON (a path or -) describes",
                         &Build);

} // namespace
