#pragma once
// The page composer: one open document (CTervikDoc) becomes one HTML page, a
// complete HTML 4.0 Transitional document held as one wide string, composed
// again for every load, refresh, print, preview, export and register card.
//
// A CPageComposer is a short-lived object over one document. It owns the
// running state of its composition (metrics, current item, numbering counters,
// current style, the print-form flag, the tables that fields opened: see
// fields/composition.h) and hands it to every field expander it runs, where
// the field language reads it; the clause-number variable asks the
// composition for the number. The document holds none of it, so one document
// may be composed while another one is (a field or register service composing
// a second page in the middle of the first).
//
// How the document reaches it: the document sits below the composer, so
// CTervikDoc::ComposePageHtml, ComposePrintHtml, GetFinalHtml and
// WrapTextForEditing call through the IPageComposer that InstallComposer()
// registers; each call composes with a composer and composition of its own.
// Call InstallComposer() once at start-up (programs, tools, tests); until then
// the document's composer members answer with an empty text.
//
// Where the two programs differ (the page colours of the ribbon looks, the
// revised markup's font tags and number cells, the register's pages), the
// current profile's named rules decide (CurrentProfile()).
//
// Page markup is built from fixed literal texts and numbers written with "%f"
// and "%d" in the C locale; the literals are a contract with the view, the
// print template and the print form's colour replacements.
//
// Safety: font faces from the template enter style attributes without the
// characters that could end the attribute or the tag (' " < >); program B's
// binder name enters the page's marker comment with "<" and ">" escaped, so
// that it cannot end the comment. Template texts are markup and go through the
// field expander as they are.
#include <QString>
#include <cstdint>
#include <unordered_map>

#include "fields/composition.h"
#include "document/tervikdoc.h"

// The composition of a page: numbers clauses from its own counters.
class CPageComposition : public CComposition {
public:
    // The print form: where a heading that waits for the block after it
    // begins on the page (-1: none), so that the two print on one page.
    qsizetype printedHeadingStart = -1;

protected:
    QString ClauseNumber(int style) const override;
};

class CPageComposer {
public:
    explicit CPageComposer(CTervikDoc& document) : m_doc(document) {}

    // ---- page skeleton and modes ----------------------------------------------

    // The whole page; printForm 1 = the print form (no sheet frame, no script).
    // Program B: noWrapTable set leaves out the print form's wrapping table.
    QString ComposePageHtml(int printForm, int noWrapTable = 0);
    // The page in print colours without links; pageBreaks turns page-break
    // paragraphs into printer breaks. In the text-edit mode the edited text is
    // returned, or composed and kept as the edited text.
    QString ComposePrintHtml(int pageBreaks);
    // The final text of the document for the register card.
    QString GetFinalHtml();
    // The page that the text-edit mode loads for a saved or archived text.
    // The text may come back from the page engine (lower-case tags): its
    // searches ignore letter case.
    QString WrapTextForEditing(const QString& text, int printForm);
    QString BuildEditPage(const QString& bodyHtml, int printForm);
    // Pieces of the grey sheet frame; an empty colour means "white".
    QString FramePageTop(const QString& colour) const;
    QString FramePageBottom(const QString& colour) const;
    QString FramePageSeparator(const QString& colour) const;
    // The text without anchors: every opening from "<A " to its first ">" is
    // removed and every "</A>" becomes one blank. An opening without a ">"
    // ends the work there: the rest of the text stays as it is.
    static QString StripLinks(const QString& text);

    // ---- paragraph and font styles ---------------------------------------------

    // "style='…'>" and the font opening of a clause (c ≥ 0) or group header
    // (c = -1); sets the composition's current style.
    QString ParagraphStyle(int s, int g, int c);
    QString SectionStyle(int s);
    QString FontOpenTag(int s, int g, int c);
    QString FontCloseTags(int s, int g, int c) const;

    // ---- section and clause rendering ------------------------------------------

    QString RenderClauseSection(int s);
    QString RenderSection(int s);
    static bool HasVisibleContent(const QString& fragment);

    // ---- tables in composed pages -----------------------------------------------

    // Each fragment becomes a well-nested sequence of text and complete tables.
    static QString NormalizeTables(const QString& fragment);

    // ---- clause numbering -----------------------------------------------------

    // The number of the item (advancing the counters), or the opening of its
    // layout table ending with the number.
    QString ClauseNumberHtml(int style, int g, int c, int s);
    // The bare number the item in that style receives; the counters stay.
    QString FormatClauseNumber(int style) const { return FormatClauseNumberOf(composition, style); }
    static QString FormatClauseNumberOf(const CComposition& composition, int style);
    // The rest of a layout table opening after
    // "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% ".
    QString HangingNumberTable(int s, const QString& number, int g, int c);
    QString NumberColumnTable(int s, const QString& number, int g, int c);

private:
    // The record of a clause (c ≥ 0), group header (c = -1) or section header
    // (g = c = -1); an empty record for an index that names nothing.
    const CPun& Record(int s, int g, int c) const;
    // Page metrics and the print table's style text (the page set-up record
    // filled with defaults when its width is missing).
    void ComputePageMetrics();
    QString PrintTableStyle();
    QString ScreenHead(const QString& frameColour) const;
    QString PrintHead(const QString& tableStyle, bool styledCell) const;
    // The renderers appending to the page being built.
    void RenderClauseSectionInto(QString& out, int s);
    void RenderSectionInto(QString& out, int s);
    void EmitItem(QString& out, const QString& style, QString text, const QString& anchor, bool clickable);
    // The print form of a template keeps a heading with the block after it
    // (a clause or a section), and a block that holds a table (the parties'
    // details and signatures), on one printed page when they are short enough:
    // called after each heading and block written from `start` on.
    void KeepPrintedBlock(QString& out, qsizetype start, bool heading);
    static bool FitsOnePrintedPage(QStringView html);
    void EmitPageBreak(QString& out);
    QString LayoutTableStart(const CPun& record) const;
    // The first-line indent of a record in millimetres: 0, the indent of a new
    // record, when the stored one is no finite number (a damaged file).
    static double IndentMm(const CPun& record);
    QString TextCell(const CPun& record) const;
    // A number written with "%f" (C locale), remembered by its value.
    const QString& Fixed(double value);

    CTervikDoc& m_doc;
    std::unordered_map<uint64_t, QString> m_fixedTexts;

public:
    // The running state of this composer's compositions (set again by every
    // ComposePageHtml).
    CPageComposition composition;
};

// Registers the composer with the document (IPageComposer) and the clause
// number with the field language; safe to call more than once.
void InstallComposer();

// Program B: the text with everything from its last "</DI" on replaced by
// "</DIV>"; a text without "</DI" is returned unchanged. Text read back from
// the page engine (lower-case tags) is searched with Qt::CaseInsensitive.
QString TruncateAfterLastDiv(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The program's sheet of a page or body text: the one-cell table that gives
// the page its width and face (marked with the class "tervik-pagetable", or,
// in a text stored before the mark, with no border, its spacing and a width
// in millimetres), standing first in the body (after styles, scripts and
// comments) and closing its end (only "</BODY>" and "</HTML>" after it).
// Gives the range of the text in its cell; false when the text has no such
// sheet. Tables inside the cell are matched, never taken for its end.
bool FindPageSheet(const QString& html, qsizetype* contentStart, qsizetype* contentEnd);

// The colour of the desk around the sheet of the compose mode's page (program
// B: by the ribbon look); the edit mode lays its sheet on the same desk.
QString SheetDeskColour();
