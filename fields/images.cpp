// Fonts, backgrounds and pictures in fields.
//
// Pictures: a field names a picture file ({герб.png}), optionally followed by a
// list of numbers that set its size and borders ({подпись.jpg: 0,0,0,0,120,40}).
// The name is looked for in the pictures folder, beside the document and in
// the user's pictures folder; the names of this system's files are matched
// without regard to case, as the field text comes upper-cased. A picture is
// shown only when the file found lies in the pictures folder, the user's
// pictures folder, the templates folder (with its libraries) or the
// document's own folder; any other path, absolute or reached through links,
// gives an empty field. When the named file is missing, the field name is read
// as a variable whose value may be a picture tag.
#include "fields/parser.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "fields/fieldtext.h"
#include "fields/markupcheck.h"
#include "model/datafolders.h"
#include "model/numbertext.h"
#include "document/tervikdoc.h"

namespace {

const QChar kImageQuote = QLatin1Char('"');

QString FolderOf(const QString& filePath)
{
    const qsizetype slash = filePath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : filePath.left(slash + 1);
}

// The document's path made absolute: a document opened by a relative path
// (a command given "договор.adf") has its pictures beside it all the same.
QString AbsoluteDocumentPath(const CTervikDoc* document)
{
    if (document == nullptr || document->filePath.isEmpty())
        return QString();
    return QFileInfo(document->filePath).absoluteFilePath();
}

// The folders whose pictures a page may show.
QStringList AllowedPictureFolders(const CTervikDoc* document)
{
    QStringList folders = {g_dataFolders.picturesFolder, g_dataFolders.myPicturesFolder,
                           g_dataFolders.templatesFolder};
    for (auto it = g_dataFolders.libraryMap.cbegin(); it != g_dataFolders.libraryMap.cend(); ++it)
        folders.append(it.value());
    if (document != nullptr)
        folders.append(FolderOf(AbsoluteDocumentPath(document)));
    return folders;
}

// Whether an existing file lies inside one of the allowed folders, links
// resolved on both sides.
bool IsAllowedPicture(const QString& path, const CTervikDoc* document)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    for (const QString& folder : AllowedPictureFolders(document)) {
        if (!folder.startsWith(QLatin1Char('/')))
            continue;
        QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty())
            continue;
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        if (file.startsWith(root))
            return true;
    }
    return false;
}

// The file under `folder` whose path parts equal those of `relative` without
// regard to case (the exact spelling first); empty when there is none or the
// path would leave the folder.
QString FindFileNoCase(const QString& folder, const QString& relative)
{
    if (!folder.startsWith(QLatin1Char('/')))
        return QString();
    QString path = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return QString();
        QString entry;
        if (QFileInfo::exists(path + part)) {
            entry = part;
        } else {
            const QStringList entries =
                QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            for (const QString& candidate : entries) {
                if (candidate.compare(part, Qt::CaseInsensitive) == 0) {
                    entry = candidate;
                    break;
                }
            }
        }
        if (entry.isEmpty())
            return QString();
        path += entry;
        if (i + 1 < parts.size())
            path += QLatin1Char('/');
    }
    return QFileInfo(path).isFile() ? path : QString();
}

// The picture file that a field names, or an empty text. An empty name raises
// (the picture-path resolution refuses it).
QString FindPicture(const QString& name, const CTervikDoc* document)
{
    const QString documentPath = AbsoluteDocumentPath(document);
    const QString resolved = g_dataFolders.ResolvePicturePath(name, documentPath);
    QString found;
    if (!resolved.isEmpty() && QFileInfo(resolved).isFile()) {
        found = resolved;
    } else {
        QString relative = name;
        // A name that starts with one backslash ({\logo.png}, {\sub\pic.png}) is
        // relative to the pictures folder and the document's folder, as the
        // path resolution reads it; only a name that starts with "/" is an
        // absolute path, and two backslashes name a network location.
        if (relative.startsWith(QLatin1Char('\\')) && !relative.startsWith(QStringLiteral("\\\\")))
            relative.remove(0, 1);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (relative.isEmpty()) {
            // Nothing but separators names no picture.
        } else if (relative.startsWith(QLatin1Char('/'))) {
            // An absolute path: matched without regard to case under the
            // allowed folders only.
            for (const QString& folder : AllowedPictureFolders(document)) {
                if (folder.startsWith(QLatin1Char('/')) && relative.startsWith(folder, Qt::CaseInsensitive)) {
                    found = FindFileNoCase(folder, relative.mid(folder.size()));
                    if (!found.isEmpty())
                        break;
                }
            }
        } else if (!(relative.size() >= 2 && relative.at(1) == QLatin1Char(':'))) {
            for (const QString& folder :
                 {g_dataFolders.picturesFolder, FolderOf(documentPath), g_dataFolders.myPicturesFolder}) {
                found = FindFileNoCase(folder, relative);
                if (!found.isEmpty())
                    break;
            }
        }
    }
    if (found.isEmpty() || !IsAllowedPicture(found, document))
        return QString();
    return QDir::cleanPath(found);
}

QString ImageTag(const QString& path, const QString* style)
{
    QString tag = QStringLiteral("<img src='") + markupcheck::AttributeText(path);
    if (style != nullptr)
        tag += QStringLiteral("' style='") + *style;
    return tag + QStringLiteral("' />");
}

// The leading integer of a style number and whether "%" follows it.
int StyleInteger(const QString& number, bool* percent)
{
    qsizetype i = 0;
    if (i < number.size() && (number.at(i) == QLatin1Char('-') || number.at(i) == QLatin1Char('+')))
        ++i;
    while (i < number.size() && number.at(i).isDigit())
        ++i;
    *percent = i < number.size() && number.at(i) == QLatin1Char('%');
    return LeadingInteger(number);
}

} // namespace

QString CParser::BuildFontStart(CMyCommand command)
{
    const QString& markup = command.name;
    const qsizetype colon = markup.indexOf(QLatin1Char(':'));
    QString colour = colon < 0 ? markup : markup.left(colon);
    colour.remove(QStringLiteral("FONT")).remove(QStringLiteral("ШРИФТ"));
    colour = markupcheck::CheckedColour(colour);

    QString result = QStringLiteral("<font  style='");
    if (!colour.isEmpty())
        result += QStringLiteral("color:") + colour + QLatin1Char(';');
    result += QStringLiteral("font-family:") +
              (document != nullptr ? markupcheck::FontFaceText(composition.currentFontFace) : QString()) +
              QStringLiteral(";'>");
    return result;
}

QString CParser::BuildBackgroundStart(CMyCommand command)
{
    const QString& markup = command.name;
    const qsizetype colon = markup.indexOf(QLatin1Char(':'));
    QString colour = colon < 0 ? markup : markup.left(colon);
    colour.remove(QStringLiteral("BACKGROUND")).remove(QStringLiteral("ФОН"));
    colour = markupcheck::CheckedColour(colour);
    if (colour.isEmpty())
        colour = QStringLiteral("#FFFFFF");
    return QStringLiteral("<span style ='background-color:") + colour + QStringLiteral(";'>");
}

QString CParser::BuildImage(const QString& text, int kind)
{
    QString name = text;
    QString style;
    const bool styled = kind == kCmdImagePrefix;
    if (styled) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            name = text.left(colon);
            style = BuildImageStyle(text, int(colon));
        }
        name = fieldtext::TrimBlanks(name);
    }

    const QString path = FindPicture(name, document);
    if (!path.isEmpty()) {
        const QString tag = ImageTag(path, styled ? &style : nullptr);
        return styled ? tag : kImageQuote + tag + kImageQuote;
    }

    // The name read as a variable whose value is a picture tag. This parser
    // evaluates it, so that a value that names its own picture again ends in
    // the red failure instead of running on.
    CMyCommand variable(document);
    variable.kind = kCmdVariable;
    variable.name = fieldtext::RemoveBlanks(name);
    const QString value = EvaluateCommand(variable);
    if (!value.endsWith(QLatin1String("/>")) || value.size() <= 14)
        return QString();
    const QString tagged = markupcheck::FromAttributeText(value.mid(10, value.size() - 14));
    if (tagged.isEmpty())
        return QString();
    const QString picture = FindPicture(tagged, document);
    if (picture.isEmpty())
        return QString();
    return ImageTag(picture, styled ? &style : nullptr);
}

QString CParser::BuildImageStyle(const QString& text, int colonPosition)
{
    // N1 … N6 as read; a number that could not be read, and every later one, is empty.
    QString numbers[6];
    int position = colonPosition;
    for (QString& number : numbers) {
        if (position < 0 || position >= text.size())
            break;
        QString read = text;
        const int end = ReadStyleNumber(position + 1, read);
        if (end < 0)
            break;
        number = read;
        position = end;
    }

    QString result;
    bool percent = false;
    if (!numbers[5].isEmpty()) {
        const int height = StyleInteger(numbers[5], &percent);
        if (percent)
            result += QLatin1Char(';');
        else
            result += QStringLiteral("height:") + FormatFixedNumber(height, 0) + QStringLiteral("px;");
    }
    if (!numbers[4].isEmpty()) {
        const int width = StyleInteger(numbers[4], &percent);
        if (percent)
            result += QStringLiteral("zoom:") + FormatFixedNumber(width / 100.0, 2) + QLatin1Char(';');
        else
            result += QStringLiteral("width:") + FormatFixedNumber(width, 0) + QStringLiteral("px;");
    }
    static const char* const kBorders[] = {"border-left:", "border-bottom:", "border-right:"};
    for (int i = 3; i >= 1; --i) {
        const QString& number = numbers[i];
        if (!number.isEmpty() && number != QLatin1String("0"))
            result += QLatin1String(kBorders[i - 1]) + number + QStringLiteral("px solid black;");
    }
    if (!numbers[0].isEmpty() && numbers[0] != QLatin1String("0")) {
        const int first = StyleInteger(numbers[0], &percent);
        if (first >= 10 || percent) {
            if (percent)
                result = QStringLiteral("zoom:") + FormatFixedNumber(first / 100.0, 2) + QLatin1Char(';');
            else
                result = QStringLiteral("width:") + FormatFixedNumber(first, 0) + QStringLiteral("px;");
        } else {
            result += QStringLiteral("border-top:") + numbers[0] + QStringLiteral("px solid black;");
        }
    }
    return result;
}

int CParser::ReadStyleNumber(int start, QString& text)
{
    QString number;
    const int n = int(text.size());
    int i = start < 0 ? 0 : start;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('}'))
            break;
        if (c == QLatin1Char(' '))
            continue;
        if (c.isDigit() && c.unicode() < 0x80)
            number.append(c);
        else if (c == QLatin1Char('-') || c == QLatin1Char('%'))
            number.append(c);
        else
            return -1;
    }
    text = number;
    return i;
}

QString CParser::FormatFixedNumber(double number, int decimals)
{
    if (!std::isfinite(number))
        return QStringLiteral("0");
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    QString text = QString::asprintf("%.*f", decimals, number);
    // No sign for a number that rounds to zero.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        text.remove(0, 1);
    return text;
}
