/*
 * Reads and writes a template as a version tag followed by three trees, and gives access to parts
 * of the content. Serialize decides by the tag whether the trees are touched: an accepted one
 * leads to SerializeTrees, any other to the text of VersionRefusalText and an exception.
 */
#include "model/body.h"

#include "model/fileaccess.h"

#include <QRegularExpression>
#include <stdexcept>

#include "platform/notifier.h"
#include "platform/program.h"

CBody::CBody() = default;
CBody::~CBody() = default;
CBody::CBody(CBody&&) noexcept = default;
CBody& CBody::operator=(CBody&&) noexcept = default;

void CBody::SerializeTrees(CArchive& ar)
{
    // This order is the file layout: storing and loading share these calls, so a swap would
    // misread existing files.
    settingsTree.Serialize(ar);
    bodyTree.Serialize(ar);
    dialogTree.Serialize(ar);
}

bool CBody::ReadsVersionTag(const QString& tag)
{
    return tag == QLatin1String("ADF4.0") || tag == QLatin1String("ADF4.5");
}

bool CBody::IsVersionTag(const QString& tag)
{
    static const QRegularExpression shape(QStringLiteral("^ADF[0-9]{1,3}(\\.[0-9]{1,3})?$"));
    return shape.match(tag).hasMatch();
}

QString CBody::VersionRefusalText(const QString& tag, const QString& path)
{
    if (tag == QLatin1String("ADF5.0"))
        return QStringLiteral("Для работы с этим шаблоном нужно установить последнюю версию программы.\n"
                              "Обновление доступно на сайте ") +
               MakerWebSite();
    const QString file = path.isEmpty() ? QStringLiteral("Шаблон") : QStringLiteral("Файл \"%1\"").arg(ShownPath(path));
    // Bytes that are no version tag are never shown.
    const QString shownTag = IsVersionTag(tag) ? QStringLiteral(" (%1)").arg(tag) : QString();
    if (tag == QLatin1String("ADF3.0"))
        return QStringLiteral("%1 записан в устаревшем формате шаблона%2 и не может быть открыт.").arg(file, shownTag);
    // Both values go in with one arg call, so a "%2" inside a file name is not taken for a place
    // to fill.
    return QStringLiteral("%1 записан в неизвестном формате шаблона%2 и не может быть открыт.").arg(file, shownTag);
}

void CBody::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        versionTag = QStringLiteral("ADF4.0");
        ar << versionTag;
        SerializeTrees(ar);
        return;
    }

    ar >> versionTag;
    if (ReadsVersionTag(versionTag)) {
        SerializeTrees(ar);
        return;
    }
    ShowMessage(VersionRefusalText(versionTag, QString()), MsgButtons::Ok);
    throw CTemplateVersionException(versionTag);
}

CPun& CBody::GetCalcVariable(int index) const
{
    CPun* variable = calcVariables.items.GetAt(index);
    if (!variable)
        throw std::invalid_argument("calculated variable index out of range");
    return *variable;
}

int CBody::FindClauseSection() const
{
    // A result of 0 can also mean that the first section matched, and an empty tree gives it too,
    // so it is not proof that such a section exists.
    for (int i = 0; i < bodyTree.GetCount(); ++i)
        if (bodyTree.sections[i].header.kind == 1)
            return i;
    return 0;
}
