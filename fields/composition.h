#pragma once
// The running state of one composition: everything that the page composer and
// the field expander read and write while one document becomes one page.
//
// The page composer owns one for the duration of a composition and hands it to
// every field expander it runs; the expander reads the current item and style
// and sets the page-break and open-block flags. A field expander made without
// one (a dialog caption, a tool) keeps a fresh one of its own, so that its
// fields see the state of no page. Nothing of it is process-wide: a
// composition started inside another (a register page that shows an archived
// text) has its own counters, style and open tables, and leaves the outer
// composition's as they were.
//
// Member names are the ones the field language and the composer use:
//   pageBreakRequested (m_bPageBreak), openBlock (m_bSpanOpen),
//   numberingStyle (m_curNumbering), currentFontFace/…Size/…Weight/…Style/
//   currentLineHeight/currentIndent/currentAlignment (the current style),
//   composeForPrint (the page being composed is the print form).
#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fields/mycommand.h"
#include "document/tervikdoc.h"

// One table opened by a table field and not yet closed.
struct CFieldTableState {
    int openRows = 0;     // rows opened since the table field
    int openCells = 0;    // cells opened since the row field
    QString cellClosers;  // closing tags of the font and emphasis elements of the open cell
};

class CComposition {
public:
    CComposition() = default;
    virtual ~CComposition() = default;
    CComposition(const CComposition&) = default;
    CComposition& operator=(const CComposition&) = default;

    // The number text that the current clause has in the numbering style,
    // without advancing the counters; empty for style 0.
    QString FormatClauseNumber(int style) const { return style == 0 ? QString() : ClauseNumber(style); }

    // ---- the form of the page ---------------------------------------------------

    bool composeForPrint = false;    // the print form (no widths, printer page breaks)

    // ---- flags the field expander sets --------------------------------------------

    uint8_t pageBreakRequested = 0;  // set by the page-break field, cleared by the composer
    int openBlock = 0;               // a block field left a SPAN open

    // ---- the item being rendered --------------------------------------------------

    uint16_t numberingStyle = 0;     // numbering style of the item being rendered
    int m_curSection = 0, m_curGroup = 0, m_curClause = 0;

    // ---- the current style (set by the composer, read by the fields) ------------

    QString currentFontFace;
    QString currentFontSize;         // leading integer: the size in points
    QString currentFontWeight;       // "700" or "400"
    QString currentFontStyle;        // "italic" or "normal"
    QString currentLineHeight;       // line spacing in inches, "%f"
    QString currentIndent;           // first-line indent in millimetres, "%f"
    QString currentAlignment;        // "text-align:…;"

    // ---- page metrics -------------------------------------------------------------

    float m_contentWidthMm = 0;      // page width minus left and right margin
    QString m_pageContentWidth, m_pageContentHeight; // "%fmm" texts
    QString m_pageMarginLeft, m_pageMarginRight, m_pageMarginTop, m_pageMarginBottom;

    // ---- numbering counters -------------------------------------------------------

    int m_numUpper = 0, m_numLevel1 = 0, m_numLevel2 = 0, m_numLevel3 = 0, m_numLower = 0, m_numSub = 0;

    // ---- the register extract -----------------------------------------------------

    int m_isRegisterExtract = 0;
    RegisterQuery m_registerFilter;

    // ---- tables opened by table fields ----------------------------------------------

    // Element 0 is the state outside any table; each table field pushes one and
    // its table end pops it. A table may run over several texts of the page.
    std::vector<CFieldTableState> openTables = std::vector<CFieldTableState>(1);

    // ---- what the field expander keeps for the rest of the page ---------------------

    // Field texts already parsed into commands. Parsing depends on the text
    // alone, and a page repeats the same few field texts many times; the copy
    // handed out takes the expander's document. Emptied when it grows past
    // kMaxParsedCommands (a page with that many different fields gains little).
    static constexpr size_t kMaxParsedCommands = 20000;
    struct TextHash {
        size_t operator()(const QString& text) const noexcept { return size_t(qHash(text)); }
    };
    std::unordered_map<QString, CMyCommand, TextHash> parsedCommands;
    // The entry of parsedCommands looked up last (a name field is looked up
    // once as a field and once more as the name its calculation reads), so
    // that asking again for the same text compares it instead of hashing it;
    // null whenever the map is emptied. A copy of the composition starts
    // without it (it would point into the other's map).
    struct LastParsed {
        const std::pair<const QString, CMyCommand>* entry = nullptr;
        LastParsed() = default;
        LastParsed(const LastParsed&) {}
        LastParsed& operator=(const LastParsed&)
        {
            entry = nullptr;
            return *this;
        }
    };
    LastParsed lastParsedCommand;
    // Whether a value reads as a date (the date reader is not cheap, and the
    // same values come back field after field); emptied like parsedCommands.
    std::unordered_map<QString, bool, TextHash> dateTexts;
    // The dates that date values read as (CDaty::SetDateText of the text).
    std::unordered_map<QString, CDaty, TextHash> readDates;
    // Numbers in Russian words, by the number text (and, for amounts, the
    // currency names they were written with).
    std::unordered_map<QString, QString, TextHash> numberWords;
    // The days that date texts name, for writing them with the date pictures.
    std::unordered_map<QString, std::optional<QDate>, TextHash> regionalDates;
    // Days as a date picture writes them (a page writes the same few dates with
    // the same picture many times); emptied like parsedCommands.
    struct WrittenDate {
        qint64 day;      // QDate::toJulianDay
        QString picture;
        bool operator==(const WrittenDate&) const = default;
    };
    struct WrittenDateHash {
        size_t operator()(const WrittenDate& key) const noexcept
        {
            return size_t(qHash(key.picture, size_t(key.day)));
        }
    };
    std::unordered_map<WrittenDate, QString, WrittenDateHash> writtenDates;

protected:
    // The number text of a style other than 0. A composition outside the page
    // composer numbers nothing and gives an empty text.
    virtual QString ClauseNumber(int /*style*/) const { return QString(); }
};
