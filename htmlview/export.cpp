/*
 * Turns a document into a file for other programs, either at a path the user chose or under a free
 * name in an export folder. Both routes first get the page text, from the view in text-edit mode
 * or else from print composition, then convert it: Rich Text for Word, otherwise the HTML as it
 * stands. The bytes are written whole, and only after a successful write is the user told of
 * pictures left out. A template copy takes its own route through the document's SaveFile.
 * Composition briefly changes the document's state, which a scope guard puts back.
 */
#include "htmlview/export.h"

#include <QFile>
#include <QFileInfo>

#include "fields/parser.h"
#include "htmlview/pagetext.h"
#include "htmlview/pictures.h"
#include "htmlview/wordrtf.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/htmltext.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "document/highlightoff.h"
#include "document/tervikdoc.h"
#include "platform/wholefile.h"

namespace {

const QLatin1String kOfficeNs("urn:schemas-microsoft-com:office:office");
const QLatin1String kWordNs("urn:schemas-microsoft-com:office:word");
const QLatin1String kHtmlNs("http://www.w3.org/TR/REC-html40");

// Treats chars as a set: each character in it is removed wherever it occurs, not the string as a
// whole.
void RemoveChars(QString& text, const QString& chars)
{
    for (const QChar c : chars)
        text.remove(c);
}

bool CanBeRead(const QString& path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

// The text from the first "<DIV " (or "<P>") on, closed after its last DIV.
bool CutForWord(const QString& text, const QLatin1String& marker, QString& out)
{
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    out = TruncateAfterLastDivAnyCase(text.mid(at));
    return true;
}

// The document composed as it reads while a file is written: the screen's
// highlighting off and the change-template mode's clickable items left out
// (its composition drops leading blanks of highlighted values); all of it
// back on every path.
class AsTheDocumentReads {
public:
    // The members are initialised in declaration order, so highlighting is already off when the
    // modes are read. Only the change-template mode is swapped for the compose mode; other stored
    // modes stay as they are.
    explicit AsTheDocumentReads(CTervikDoc& doc)
        : m_highlightOff(doc), m_doc(doc), m_storedMode(StoredViewMode(doc.body)), m_composeMode(doc.m_nComposeMode)
    {
        if (m_storedMode == ViewModeChangeTemplate)
            SetStoredViewMode(doc.body, ViewModeCompose);
    }
    ~AsTheDocumentReads()
    {
        // Runs before m_highlightOff is destroyed, so the modes are back before highlighting is.
        // The constructor does not alter m_nComposeMode itself; restoring it undoes any change
        // made while the guard was alive.
        SetStoredViewMode(m_doc.body, m_storedMode);
        m_doc.m_nComposeMode = m_composeMode;
    }
    AsTheDocumentReads(const AsTheDocumentReads&) = delete;
    AsTheDocumentReads& operator=(const AsTheDocumentReads&) = delete;

private:
    HighlightOff m_highlightOff;
    CTervikDoc& m_doc;
    int m_storedMode;
    int m_composeMode;
};

} // namespace

QString ExportExtension(int type)
{
    switch (type) {
    case ExportWord: return QStringLiteral(".doc");
    case ExportExcel: return QStringLiteral(".xls");
    case ExportWeb: return QStringLiteral(".htm");
    default: return QString();
    }
}

bool HasExtension(const QString& path, const QString& extension)
{
    return path.endsWith(extension, Qt::CaseInsensitive);
}

QString SuggestedSaveAsName(const QString& title)
{
    QString name = title;
    // The suffix has to go before ": " is replaced, or it would read " - правка" and no longer
    // match. "Договор: Аренда: правка" becomes "Договор - Аренда".
    name.remove(QStringLiteral(": правка"));
    name.replace(QStringLiteral(": "), QStringLiteral(" - "));
    RemoveChars(name, QStringLiteral("\"«».,/\\"));
    return name;
}

QString SaveAsStartFolder() { return g_dataFolders.templatesFolder + QStringLiteral("ТЕРВИК Документы"); }

QStringList SaveAsFilters()
{
    return {QStringLiteral("Документ Microsoft Word (*.doc)"), QStringLiteral("Документ Microsoft Excel (*.xls)"),
            QStringLiteral("Web-страница (*.htm)"), QStringLiteral("Шаблон документа (*.adf)")};
}

QString ExportBaseName(const QString& title)
{
    QString base = title;
    base.replace(QStringLiteral(": "), QStringLiteral(" - "));
    RemoveChars(base, QStringLiteral("\"'*,{}/\\"));
    base.remove(QChar(0));
    return base;
}

QString MakeExportPath(const QString& folder, const QString& title, int type, int& counter)
{
    // The plain name is tried first on every call, while counter carries on from its last value.
    // With counter at 0 and both "A.doc" and "A(1).doc" present, the result is "A(2).doc" and
    // counter is left at 2. Only the number goes through the format string, so a percent sign in a
    // title does no harm.
    const QString base = ExportBaseName(title);
    const QString extension = ExportExtension(type);
    QString name = base;
    while (CanBeRead(folder + name + extension)) {
        ++counter;
        name = base + QString::asprintf("(%d)", counter);
    }
    return folder + name + extension;
}

QString ExportPageText(CTervikDoc& doc, int type, const std::function<QString()>& pageHtml)
{
    // In text-edit mode the view holds the text, so it is taken as it is, without composing; a
    // missing callback gives an empty page.
    if (StoredViewMode(doc.body) == ViewModeEditText)
        return pageHtml ? pageHtml() : QString();
    // The file reads as the document does, whatever the screen shows.
    AsTheDocumentReads plain(doc);
    if (type == ExportWord) {
        QString text = doc.ComposePrintHtml(1);
        text.replace(QStringLiteral("<br>"), QStringLiteral("<p></p>"), Qt::CaseInsensitive);
        return text;
    }
    return doc.ComposePrintHtml(0);
}

QString WordShortWrapper(const QString& page)
{
    return QStringLiteral("<html xmlns:o=\"") + kOfficeNs + QStringLiteral("\" xmlns:w=\"") + kWordNs +
           QStringLiteral("\" xmlns=\"") + kHtmlNs + QStringLiteral("\">") +
           QStringLiteral("<head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                          "<meta name=ProgId content=Word.Document><title>Tervik Document Template</title>") +
           QStringLiteral("<xml><w:WordDocument><w:View>Print</w:View><w:SpellingState>Clean</w:SpellingState>"
                          "<w:GrammarState>Clean</w:GrammarState>") +
           QStringLiteral("<w:Compatibility><w:BreakWrappedTables/><w:SnapToGridInCell/><w:WrapTextWithPunct/>") +
           QStringLiteral("<w:UseAsianBreakRules/></w:Compatibility><w:BrowserLevel>MicrosoftInternetExplorer4"
                          "</w:BrowserLevel></w:WordDocument></xml></head>") +
           QStringLiteral("<body>") + page + QStringLiteral("</body></html>");
}

// Reads the set-up record into millimetres; the margins come from val4, val3, val2 and val5 for
// top, right, bottom and left. A width or height under 10 is taken as unset and becomes 210 or
// 297, and a zero margin becomes 19.
static RtfPage WordPage(const CPun& setup)
{
    RtfPage page;
    page.width = int(setup.real1);
    page.height = setup.val0;
    page.top = setup.val4;
    page.right = setup.val3;
    page.bottom = setup.val2;
    page.left = setup.val5;
    if (page.width < 10)
        page.width = 210;
    if (page.height < 10)
        page.height = 297;
    for (int* margin : {&page.top, &page.right, &page.bottom, &page.left})
        if (*margin == 0)
            *margin = 19;
    // Decided after the defaults are filled in, so an empty record gives 210 by 297, portrait. A
    // width of 297 with a height of 210 is landscape, and a square page counts as portrait.
    page.landscape = page.height < page.width;
    return page;
}

QString WordSizeText(const CPun& setup, bool* landscape)
{
    const RtfPage page = WordPage(setup);
    if (landscape)
        *landscape = page.landscape;
    // The margins follow the CSS shorthand order: top, right, bottom, left. An all-zero record
    // gives "size:210mm 297mm; margin:19mm 19mm 19mm 19mm;".
    return QString::asprintf("size:%dmm %dmm; margin:%dmm %dmm %dmm %dmm;", page.width, page.height, page.top,
                             page.right, page.bottom, page.left);
}

QByteArray WordDocument(const QString& page, const CPun& setup) { return HtmlToRtf(page, WordPage(setup)); }

// Builds one header or footer line from its text record and the style shared by all headers or all
// footers. The record's text1, text2 and text5 become the left, centre and right parts. Each part
// that has text is expanded by a fresh parser, which is given marks to use for the page number and
// page count. A style size of zero or less falls back to 10 points.
static RtfHeaderFooter WordHeaderFooterLine(CTervikDoc& doc, int textIndex, bool footer)
{
    const CPun& texts = HeaderFooterDefinition(doc, textIndex);
    const CPun& style = HeaderFooterStyle(doc, footer);
    RtfHeaderFooter line;
    line.font = StyleFontFace(style.text3);
    line.points = style.val0 > 0 ? int(style.val0) : 10;
    QString* const targets[] = {&line.left, &line.centre, &line.right};
    const QString* const sources[] = {&texts.text1, &texts.text2, &texts.text5};
    for (int i = 0; i < 3; ++i) {
        if (sources[i]->isEmpty())
            continue;
        CParser parser(&doc);
        *targets[i] = parser.ParseForPage(*sources[i], kRtfPageNumberMark, kRtfPageCountMark);
    }
    // Must follow the loop, since IsEmpty looks at the expanded parts; a line without content gets
    // no separator even when the style asks for one.
    line.separator = style.number != 0 && !line.IsEmpty();
    return line;
}

static RtfHeaderFooterSet WordHeaderFooterSet(CTervikDoc& doc, bool footer)
{
    // Text records are numbered 0 to 2 for headers and 3 to 5 for footers, in the order odd,
    // first, even.
    const int base = footer ? 3 : 0;
    RtfHeaderFooterSet set;
    set.offset = qMax(0, int(HeaderFooterStyle(doc, footer).val4));
    set.odd = WordHeaderFooterLine(doc, base, footer);
    // A first-page line is present only when the document's own choice for page 1 falls on that
    // record. For a footer the answer must be 4; any other index means that page 1 has no text of
    // its own, and first stays at its default. The even line is tested the same way with page 2,
    // where a footer needs 5.
    set.hasFirst = HeaderFooterTextIndex(doc, 1, footer) == base + 1;
    if (set.hasFirst)
        set.first = WordHeaderFooterLine(doc, base + 1, footer);
    set.hasEven = HeaderFooterTextIndex(doc, 2, footer) == base + 2;
    if (set.hasEven)
        set.even = WordHeaderFooterLine(doc, base + 2, footer);
    return set;
}

QByteArray WordDocument(CTervikDoc& doc, const QString& page, QStringList* leftOut)
{
    RtfPage paper = WordPage(PageSetupRecord(doc));
    // Found from the document's own path, not from the path of the file being written.
    paper.pictureFolders = PictureFolders(doc.filePath);
    {
        // Header and footer fields are expanded here, so they need the same guard as the page. The
        // page text was composed by the caller beforehand, so the guard can end before the
        // conversion.
        AsTheDocumentReads plain(doc);
        paper.header = WordHeaderFooterSet(doc, false);
        paper.footer = WordHeaderFooterSet(doc, true);
    }
    return HtmlToRtf(page, paper, leftOut);
}

void TellPicturesLeftOut(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return;
    ShowMessage(QStringLiteral("Рисунки не вошли в документ Word: файл рисунка не найден, не читается или "
                               "находится вне папок рисунков.\n\n")
                    + leftOut.join(QLatin1Char('\n')),
                MsgButtons::Ok);
}

QString WordPageSetupWrapper(const QString& page, const CPun& setup)
{
    bool landscape = false;
    const QString size = WordSizeText(setup, &landscape);
    const QString orientation = landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    return QStringLiteral("<html xmlns:o=\"") + kOfficeNs + QStringLiteral("\" \t\t\t\txmlns:w=\"") + kWordNs +
           QStringLiteral("\" \t\t\t\txmlns=\"") + kHtmlNs +
           QStringLiteral("\"> \t\t\t\t<head>\t\t\t\t<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                          "\t\t\t\t<meta name=ProgId content=Word.Document>\t\t\t\t<title>Document Title</title> "
                          "\t\t\t\t<!--[if gte mso 9]>\t\t\t\t<xml>\t\t\t\t\t<w:WordDocument>\t\t\t\t\t\t"
                          "<w:View>Print</w:View>\t\t\t\t\t\t<w:SpellingState>Clean</w:SpellingState> \t\t\t\t\t\t"
                          "<w:GrammarState>Clean</w:GrammarState> \t\t\t\t\t\t<w:Compatibility>\t\t\t\t\t\t\t"
                          "<w:BreakWrappedTables/>\t\t\t\t\t\t\t<w:SnapToGridInCell/>\t\t\t\t\t\t\t"
                          "<w:WrapTextWithPunct/> \t\t\t\t\t\t\t<w:UseAsianBreakRules/>\t\t\t\t\t\t"
                          "</w:Compatibility>\t\t\t\t\t\t<w:BrowserLevel>MicrosoftInternetExplorer4"
                          "</w:BrowserLevel>\t\t\t\t\t</w:WordDocument>\t\t\t\t</xml>\t\t\t\t<![endif]-->") +
           QStringLiteral("<style> \t\t\t\t\t@page Section1 {") + size +
           QStringLiteral("mso-header-margin:0mm; \t\t\t\t\tmso-footer-margin:0mm; mso-paper-source:0; "
                          "mso-page-orientation: ") +
           orientation +
           QStringLiteral(";} \t\t\t\t\tdiv.Section1 {page:Section1;} \t\t\t\t\t</style>\t\t\t\t\t</head> "
                          "\t\t\t\t\t<body><div class=Section1>") +
           page;
}

QString SaveAsText(const QString& path, const QString& page)
{
    if (!HasExtension(path, QStringLiteral(".doc")))
        return page;
    QString cut;
    // DIV is tried first because a page may hold both markers, and cutting at a later "<P>" would
    // lose what stands before it. With neither marker the page is returned unwrapped.
    if (CutForWord(page, QLatin1String("<DIV "), cut) || CutForWord(page, QLatin1String("<P>"), cut))
        return WordShortWrapper(cut);
    return page;
}

QString ExportText(int type, const QString& page, const CPun& setup)
{
    if (type != ExportWord)
        return page;
    QString cut;
    // Only a page cut at a DIV gets the wrapper with paper size and margins, whose Section1 style
    // carries them; one cut at "<P>" gets the short wrapper and the set-up is not used.
    if (CutForWord(page, QLatin1String("<DIV "), cut))
        return WordPageSetupWrapper(cut, setup);
    if (CutForWord(page, QLatin1String("<P>"), cut))
        return WordShortWrapper(cut);
    return page;
}

bool WriteHtmlFile(const QString& path, const QString& text) { return WriteWholeFile(path, text.toUtf8()); }

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    return WriteFileWhole(path, bytes);
}

bool SaveDocumentAs(CTervikDoc& doc, const QString& path, const std::function<QString()>& pageHtml)
{
    if (path.isEmpty())
        return false;
    // This branch is taken before any page is composed: a template copy is written by the document
    // itself and never passes through HTML. Archived documents are refused with a message.
    if (HasExtension(path, QStringLiteral(".adf"))) {
        if (doc.m_nArchivedId != 0) {
            ShowMessage(QStringLiteral("Активный документ не является шаблоном"), MsgButtons::Ok);
            return false;
        }
        // The text typed in «Правка» is kept first, as «Сохранить» keeps it,
        // so that the copy holds what the screen shows.
        if (doc.documentKind != DocKindArchivedText && !doc.SaveModified())
            return false;
        // A copy: the document keeps its own file.
        const QString ownPath = doc.filePath;
        const bool written = doc.SaveFile(path);
        // Put back whether or not SaveFile succeeded, so later saves still go to the document's
        // own file.
        doc.filePath = ownPath;
        return written;
    }
    // Type 0 asks for the plain print page; here the format follows from the path's extension, not
    // from an ExportType.
    const QString page = ExportPageText(doc, 0, pageHtml);
    QStringList leftOut;
    const QByteArray bytes = HasExtension(path, QStringLiteral(".doc")) ? WordDocument(doc, page, &leftOut)
                                                                        : SaveAsText(path, page).toUtf8();
    QString why;
    if (!WriteFileWhole(path, bytes, &why)) {
        // The file and the system's reason (a folder that refuses, a full disk).
        ShowMessage(QStringLiteral("Не удалось сохранить документ в файл \"%1\": %2").arg(ShownPath(path), why),
                    MsgButtons::Ok);
        return false;
    }
    TellPicturesLeftOut(leftOut);
    return true;
}

void CExportFiles::Remember(const QString& path)
{
    if (!m_files.contains(path))
        m_files.append(path);
}

void CExportFiles::DeleteAll()
{
    // The paths are checked again because a file may have been removed or moved since it was
    // exported. Clearing the list afterwards makes a second call do nothing.
    for (const QString& path : std::as_const(m_files)) {
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
    m_files.clear();
}

// Composes, converts, picks a free name and writes, in that order. The new path is not added to
// any CExportFiles here, so a caller that wants the file cleaned up has to pass it to Remember.
// For Word the returned text is the Rich Text source, not HTML.
QString ExportDocumentToFolder(CTervikDoc& doc, int type, const std::function<QString()>& pageHtml,
                               const QString& folder, int& counter, QString* writtenPath)
{
    // Cleared first so that a failure leaves it empty. It is the surer sign of success, since an
    // empty page that was written also returns empty text.
    if (writtenPath)
        writtenPath->clear();
    const QString page = ExportPageText(doc, type, pageHtml);
    QStringList leftOut;
    const QByteArray bytes = type == ExportWord ? WordDocument(doc, page, &leftOut)
                                                : ExportText(type, page, PageSetupRecord(doc)).toUtf8();
    const QString text = QString::fromUtf8(bytes);
    const QString path = MakeExportPath(folder, doc.GetTitle(), type, counter);
    // An empty folder counts as failure before anything is written; the path is already built by
    // then because the message shows it.
    if (folder.isEmpty() || !WriteWholeFile(path, bytes)) {
        ShowMessage(QStringLiteral("Не удалось создать временный файл для экспорта документа - ") + path,
                    MsgButtons::Ok);
        return QString();
    }
    if (writtenPath)
        *writtenPath = path;
    // Reached only once the file exists, so a failed export shows its one error message and no
    // list of pictures.
    TellPicturesLeftOut(leftOut);
    return text;
}
