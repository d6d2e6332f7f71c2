#include "converter/docxtemplate.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "platform/archive.h"
#include "platform/wholefile.h"

namespace docxtemplate {

constexpr int kClauseSection = 1;
constexpr int kSignatureSection = 2;
// A clause group holds at most this many clauses (the template file counts
// them in 16 bits); a longer run of text goes on in a group of its own.
constexpr int kMaxClausesPerGroup = 65535;
// A caption longer than this is cut at a word.
constexpr int kCaptionLength = 40;

uint16_t Millimetres(int twips)
{
    const long mm = std::lround(std::abs(double(twips)) * 25.4 / 1440.0);
    return uint16_t(std::clamp(mm, 1L, 65535L));
}

QString Caption(const QString& plain, const QString& fallback)
{
    QString caption = plain.simplified();
    if (caption.isEmpty())
        return fallback;
    if (caption.size() > kCaptionLength) {
        const qsizetype blank = caption.lastIndexOf(u' ', kCaptionLength);
        caption.truncate(blank > kCaptionLength / 2 ? blank : kCaptionLength);
    }
    return caption;
}

// The look every converted block starts from: the new template's font, the
// document's default size.
void SetLook(CPun& record, int size, int alignment)
{
    record.flag = 1;
    record.kind = 0; // numbering style 0: no number of the template's own
    record.text3 = QStringLiteral("Times New Roman");
    record.val0 = uint16_t(size);
    record.val1 = 0;
    record.val2 = 0;
    record.val3 = uint16_t(alignment);
    record.val4 = 0;
    record.val5 = 0;
    record.real1 = 640;
    record.real2 = 0;
}

// A name that may stand inside the quoted value of a field.
QString FieldSafeName(const QString& name)
{
    QString safe;
    for (const QChar c : name)
        if (c != u'"' && c != u'{' && c != u'}' && c != u'<' && c != u'>' && !c.isNonCharacter() && c >= u' ')
            safe += c;
    return safe;
}

} // namespace docxtemplate

void BuildDocxTemplate(const DocxDocument& document, const QString& name, CBody& body)
{
    using namespace docxtemplate;
    body.InitNewTemplate(3);

    const int halfPoints = document.defaultSizeHalfPoints;
    const int size = halfPoints > 0 ? std::clamp((halfPoints + 1) / 2, 1, 400) : 11;

    // The document's name; the title section shows nothing else (a title in
    // the Word text starts a group like every heading).
    CRaz& title = body.bodyTree.sections[0];
    title.header.text2 = QStringLiteral("{название документа = \"") + FieldSafeName(name) + QStringLiteral("\"}");
    if (body.bodyTree.GetCount() > kSignatureSection)
        body.bodyTree.sections[kSignatureSection].header.text2.clear();

    CRaz& clauses = body.bodyTree.sections[kClauseSection];
    clauses.paragraphs.RemoveAll();
    CPar* group = nullptr;
    int tables = 0;
    for (const DocxBlock& block : document.blocks) {
        if (block.kind == DocxBlock::Heading) {
            group = clauses.paragraphs.Add();
            SetLook(group->header, block.level <= 1 ? size + 1 : size, block.alignment);
            group->header.val2 = 1;
            group->header.val4 = 4;
            group->header.text1 = Caption(block.plain, QStringLiteral("Группа пунктов"));
            group->header.text2 = block.html;
            continue;
        }
        if (group == nullptr || group->items.GetSize() >= kMaxClausesPerGroup) {
            // Text before the first heading, or beyond what one group holds: a
            // group without a heading of its own.
            group = clauses.paragraphs.Add();
            SetLook(group->header, size, 0);
            group->header.text1 = QStringLiteral("Группа пунктов");
        }
        CPun& clause = *group->items.Add();
        SetLook(clause, size, block.alignment);
        clause.val4 = 2;
        if (block.kind == DocxBlock::Table)
            clause.text1 = QStringLiteral("Таблица %1").arg(++tables);
        else
            clause.text1 = Caption(block.plain, QStringLiteral("Пункт"));
        clause.text2 = block.html;
    }
    if (clauses.paragraphs.IsEmpty()) {
        CPar& empty = *clauses.paragraphs.Add();
        SetLook(empty.header, size, 0);
        empty.header.text1 = QStringLiteral("Группа пунктов");
    }

    const DocxPage& page = document.page;
    CRaz* setup = body.settingsTree.GetRaz(0);
    if (setup != nullptr && page.width > 0 && page.height > 0) {
        CPun& h = setup->header;
        h.real1 = std::round(double(page.width) * 254.0 / 1440.0) / 10.0;
        h.val0 = Millimetres(page.height);
        if (page.top != 0)
            h.val4 = Millimetres(page.top);
        if (page.bottom != 0)
            h.val2 = Millimetres(page.bottom);
        if (page.left != 0)
            h.val5 = Millimetres(page.left);
        if (page.right != 0)
            h.val3 = Millimetres(page.right);
    }
}

QString DocxTemplateName(const QString& docxPath) { return QFileInfo(docxPath).completeBaseName(); }

QString DocxTemplatePath(const QString& docxPath)
{
    const QFileInfo info(docxPath);
    QString folder = info.path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + info.completeBaseName() + QStringLiteral(".adf");
}

bool WriteDocxTemplate(CBody& body, const QString& adfPath, TemplateWrite mode, QString* why)
{
    QByteArray bytes;
    try {
        CArchive archive(&bytes);
        body.Serialize(archive);
        archive.Close();
    } catch (const CArchiveException& e) {
        if (why != nullptr)
            *why = QStringLiteral("не удалось сохранить шаблон: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }

    // The name is taken first, so that a file that appears meanwhile is never
    // replaced; the content then arrives whole.
    // A folder's lock file is never made, reserved or removed, even for a
    // moment.
    if (const QString lockFile = LockFileRefusal(adfPath); !lockFile.isEmpty()) {
        if (why != nullptr)
            *why = QStringLiteral("cannot write \"%1\": %2").arg(adfPath, lockFile);
        return false;
    }
    bool reserved = false;
    if (mode == TemplateWrite::NewFileOnly) {
        QFile reservation(adfPath);
        if (!reservation.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (why != nullptr)
                *why = QFileInfo::exists(adfPath) ? QStringLiteral("\"%1\" exists already").arg(adfPath)
                                                  : QStringLiteral("cannot create \"%1\": %2")
                                                        .arg(adfPath, reservation.errorString());
            return false;
        }
        // Made in a data folder: the folder's group and rights, as any new
        // file there (the content written next keeps what this one has).
        ShareLikeFolder(reservation.handle(), QFileInfo(adfPath).absolutePath());
        reservation.close();
        reserved = true;
    }
    QString error;
    if (!WriteFileWhole(adfPath, bytes, &error)) {
        if (why != nullptr)
            *why = QStringLiteral("cannot write \"%1\": %2").arg(adfPath, error);
        if (reserved)
            QFile::remove(adfPath);
        return false;
    }
    return true;
}

bool ConvertDocxFile(const QString& docxPath, const QString& adfPath, TemplateWrite mode, QString* why)
{
    DocxDocument document;
    if (!ReadDocx(docxPath, document, why))
        return false;
    CBody body;
    BuildDocxTemplate(document, DocxTemplateName(docxPath), body);
    return WriteDocxTemplate(body, adfPath, mode, why);
}
