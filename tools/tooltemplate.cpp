#include "tools/tooltemplate.h"

#include <QBuffer>
#include <QFileInfo>
#include <new>

#include "document/tervikdoc.h"
#include "model/body.h"
#include "platform/archive.h"
#include "platform/wholefile.h"
#include "tools/toolcommand.h"

QString TemplateKindProblem(const QString& path)
{
    // Read whole: a template another user's program writes in place is
    // judged once that write ends, never by its half-written bytes.
    if (!QFileInfo(path).isFile())
        return QString();
    const FileRead read = ReadFileWhole(path);
    if (!read.IsRead())
        return QString();
    QBuffer file;
    file.setData(read.bytes);
    file.open(QIODevice::ReadOnly);
    const QString noTemplate = QStringLiteral("\"%1\" is no template (.adf): it does not begin with a template's "
                                              "version tag (ADF4.0 or ADF4.5)")
                                   .arg(path);
    if (file.size() == 0)
        return QStringLiteral("\"%1\" is no template (.adf): the file is empty").arg(path);
    QString tag;
    try {
        CArchive ar(&file, CArchive::load);
        ar >> tag;
    } catch (const CArchiveException&) {
        return noTemplate;
    } catch (const std::bad_alloc&) {
        return noTemplate;
    }
    if (!CBody::IsVersionTag(tag))
        return noTemplate;
    // A template of a version this build does not read is named with its
    // version, never left to the document's bare "Unknown format".
    if (!CBody::ReadsVersionTag(tag))
        return QStringLiteral("\"%1\" is a template of version %2, which this build does not read (it reads "
                              "ADF4.0 and ADF4.5)")
            .arg(path, tag);
    return QString();
}

bool LoadToolTemplate(CTervikDoc& document, const QString& path)
{
    // Through the tools' one check of an input: a plain file, not larger
    // than a command reads as one input.
    if (QString why; !CheckToolInput(path, &why)) {
        ToolErr(QStringLiteral("tervik-tool: ") + why + QLatin1Char('\n'));
        return false;
    }
    if (const QString problem = TemplateKindProblem(path); !problem.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool: ") + problem + QLatin1Char('\n'));
        return false;
    }
    // The document reports on standard error why a template does not load.
    return document.LoadFile(path);
}
