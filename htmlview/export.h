#pragma once
// Save as and export: the page of a document written out as a Word, Excel or
// web-page file (HTML that those programs open), or the template copied as
// ".adf".
//
// What these functions do that the view relies on:
// - Extensions are compared without regard to letter case: "X.ADF" is a
//   template copy (never HTML written over a template).
// - A Word file (export for Word, save as ".doc") is a Rich Text document
//   (see wordrtf.h), so that it opens as a text document with its pages, not
//   as a web page; Excel and web-page files are HTML.
// - Files are written whole (no stale tail, no half-written file); HTML as
//   UTF-8 without a terminating zero byte.
// - The name of a temporary export file is free of path separators and
//   collides with no existing file of the same extension: the counter suffix
//   "(n)" is added while base + "(n)" + the real extension exists.
// - The view remembers the files it exported (CExportFiles) and deletes only
//   those when it goes, never other documents' files that share a prefix.
// - The document keeps its own path and title, and is not marked saved.
//
// The page text searched here may come back from the page engine, which
// writes tags in lower case: every search ignores letter case.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class CPun;
class CTervikDoc;

enum ExportType : int {
    ExportWord = 1,  // ".doc"
    ExportExcel = 2, // ".xls"
    ExportWeb = 3,   // ".htm"
};

// ".doc", ".xls" or ".htm"; empty for any other type.
QString ExportExtension(int type);
// The path ends with the extension (".adf"), ignoring letter case.
bool HasExtension(const QString& path, const QString& extension);

// The name offered by the save dialog: the title without ": правка", ": "
// as " - ", and without double quotes, angle quotation marks, full stops,
// commas and path separators.
QString SuggestedSaveAsName(const QString& title);
// The folder the save dialog starts in: the templates folder + "ТЕРВИК Документы".
QString SaveAsStartFolder();
// The save dialog's filter, one entry per line of the original filter.
QStringList SaveAsFilters();

// Base name of a temporary export file: the title with ": " as " - " and
// without double quotes, apostrophes, asterisks, commas, braces and path
// separators.
QString ExportBaseName(const QString& title);
// The next free temporary export path in the folder (ends with "/") for the
// title and type; increases the counter for every taken name it passes.
QString MakeExportPath(const QString& folder, const QString& title, int type, int& counter);

// The page text that save as (type 0) and the exports write: the text shown
// when the document is in the text-edit mode (pageHtml), otherwise the print
// page; Word's with its page breaks and "<br>" as "<p></p>".
QString ExportPageText(CTervikDoc& doc, int type, const std::function<QString()>& pageHtml);

// The Office namespaces and the short Word wrapper around a page text.
QString WordShortWrapper(const QString& page);
// "size:%dmm %dmm; margin:%dmm %dmm %dmm %dmm;" from the page set-up record
// (small sizes and zero margins replaced by A4 defaults); *landscape tells
// the orientation.
QString WordSizeText(const CPun& setup, bool* landscape = nullptr);
// The page-set-up Word head (page set-up of the template) in front of the page.
QString WordPageSetupWrapper(const QString& page, const CPun& setup);

// Save as: the text written into an HTML target (Word wrapper for ".doc").
QString SaveAsText(const QString& path, const QString& page);
// Export: the text written for the type.
QString ExportText(int type, const QString& page, const CPun& setup);

// Writes the text as UTF-8 (no terminating zero) whole into the path.
bool WriteHtmlFile(const QString& path, const QString& text);
// Writes the bytes whole into the path.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);

// The Word file of a page: a Rich Text document on the paper and margins of
// the page set-up record (as WordSizeText reads them), which Word opens as a
// ".doc" and LibreOffice in Writer.
QByteArray WordDocument(const QString& page, const CPun& setup);
// The Word file of the document's page, with the document's headers and
// footers (their fields expanded as the document reads, the page number and
// count as Word fields), and the pictures of the page that lie in the
// document's picture folders (PictureFolders). Each picture that could not be
// embedded is told of once the file is made (TellPicturesLeftOut).
QByteArray WordDocument(CTervikDoc& doc, const QString& page, QStringList* leftOut = nullptr);
// Tells the user which pictures are not in the exported file; nothing when
// the list is empty.
void TellPicturesLeftOut(const QStringList& leftOut);

// Save as after the dialog (an empty path does nothing): a template copy for
// ".adf", else the HTML of the page. Failures are reported ("Активный
// документ не является шаблоном", "Export failed", the document's own write
// message). True when a file was written.
bool SaveDocumentAs(CTervikDoc& doc, const QString& path, const std::function<QString()>& pageHtml);

// The files that one view exported; DeleteAll removes those that still exist.
class CExportFiles {
public:
    void Remember(const QString& path);
    const QStringList& Files() const { return m_files; }
    void DeleteAll();

private:
    QStringList m_files;
};

// Export: writes the page of the type into the next free temporary file of
// the folder and gives the text written; *writtenPath receives the path (empty
// when nothing was written; the failure is then reported with
// "Не удалось создать временный файл для экспорта документа - " + path).
QString ExportDocumentToFolder(CTervikDoc& doc, int type, const std::function<QString()>& pageHtml,
                               const QString& folder, int& counter, QString* writtenPath);
