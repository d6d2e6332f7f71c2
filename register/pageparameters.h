#pragma once
// The parameters of program A's register pages as their dialogs edit them:
// the register page ("Параметры реестра"), the register extract ("Параметры
// выписки из реестра") and the control journal ("Параметры контроля").
//
// The dialogs keep nothing of their own: each model reads the parameters from
// the document's trees when it is made and writes them back on Store (the
// dialog's OK). Where they live:
//   title                 body tree, section 0, header text2
//   subtitle              body tree, section 1, header text2
//   subtitle typed in     body tree, section 1, header number (1 yes)
//   kept subtitle text    body tree, section 1, header text1 (register page)
//   title section name    body tree, section 0, header text1 (register page)
//   period                settings tree, root header real1 and real2
//   record selection      settings tree, root header val1 (0 all, 1 active /
//                         on control, 2 inactive / off control)
//   supplementary records settings tree, root header val2 (0/1)
//   column i (2..11)      dialog tree, first page, paragraph i: header flag
//                         (shown) and text1 (caption)
//   control list period   settings tree, root header val1 (control journal)
//   current date          the document's creation time (control journal)
//
// Nothing reaches the document before Store, so a cancelled dialog changes
// nothing. The register page is saved over "Реестр.adf" of the register
// folder; the extract keeps its captions in "Реестр.adf" (the register page
// shows the same captions) and is itself not saved.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <memory>

class CTervikDoc;

// The optional columns of the register table: paragraphs 2 to 11 of the
// first question page.
constexpr int kFirstOptionalColumn = 2;
constexpr int kOptionalColumnCount = 10;

// What the subtitle edit shows while the subtitle is made by the program.
extern const char* const kProgramSubtitleText; // "формируется программой"

// One optional column: shown or not, and its caption.
struct RegisterColumnSetting {
    bool shown = false;
    QString caption;
};
using RegisterColumnSettings = std::array<RegisterColumnSetting, kOptionalColumnCount>;

// True for the register extract: a document titled "Выписка из реестра" (its
// file name without ".adf"), or one of the extract's kind. Such a document
// never gets the register page's parameters, whose OK would save it over the
// register template.
bool IsRegisterExtractDocument(const CTervikDoc& doc);

// The record selection of the radio buttons (0..2); -1 when the stored value
// is none of them (no button is then chosen).
int SelectionButton(int storedSelection, int buttonCount);

// The parameters of the register page.
class CRegisterPageParameters {
public:
    explicit CRegisterPageParameters(CTervikDoc& doc);

    // Writes the parameters into the document, sets the title section's number
    // to 0 and saves the document over "Реестр.adf" of the register folder
    // (only into an existing file). False when the file was not written (the
    // failure has been reported); the document holds the parameters either way.
    bool Store();

    // The text the subtitle edit shows: the kept text while the subtitle is
    // typed in, else kProgramSubtitleText.
    QString SubtitleEditText() const;

    CTervikDoc& document;
    QString title;
    QString subtitle;
    QDateTime periodStart;
    QDateTime periodEnd;
    RegisterColumnSettings columns;
    QString titleSectionName; // carried through unchanged
    QString keptSubtitle;     // carried through unchanged
    bool subtitleTyped = false;
    // The stored selection; a value outside 0..2 is kept as it is unless a
    // button is chosen.
    int selection = 0;
    bool supplements = false;
};

// The parameters of the register extract. The column captions are read from
// and written into the register template "Реестр.adf"; when that file does
// not exist, cannot be written or cannot be read the extract's own captions
// are shown and the captions are stored nowhere (a damaged file is reported
// and never written).
class CExtractParameters {
public:
    explicit CExtractParameters(CTervikDoc& doc);
    ~CExtractParameters();

    // The result of Store.
    enum class StoreResult {
        Stored,
        // The register template read before is gone: "Файл с данными реестра
        // не найден" was shown; nothing was changed.
        TemplateMissing,
        // The register template could not be written (reported); nothing in
        // the extract was changed.
        TemplateNotWritten,
    };
    // Writes the captions into the register template (when it was read) and
    // then the other parameters into the extract; the extract is not saved.
    // Only Stored changed the document.
    StoreResult Store();

    QString SubtitleEditText() const;
    // True when "Реестр.adf" was read when the model was made.
    bool TemplateRead() const { return m_templateRead; }
    // The path of the register template.
    QString TemplatePath() const { return m_templatePath; }

    CTervikDoc& document;
    QString title;
    QString subtitle; // section 1's text2; stored only while subtitleTyped
    QDateTime periodStart;
    QDateTime periodEnd;
    RegisterColumnSettings columns;
    bool subtitleTyped = false;
    int selection = 0;

private:
    std::unique_ptr<CTervikDoc> m_registerTemplate;
    QString m_templatePath;
    bool m_templateRead = false;
};

// The parameters of the control journal.
class CControlJournalParameters {
public:
    explicit CControlJournalParameters(CTervikDoc& doc);

    // The outcome of Store.
    enum class StoreResult {
        Refreshed,     // the control dates are up to date for the day
        RefreshFailed, // the parameters were stored, the refresh failed (reported)
    };
    // Writes title, subtitle, list period and current date into the document,
    // then refreshes the control dates of the register for that day (once a
    // day, as at the journal's opening). A refresh that cannot run is
    // reported; the document keeps the parameters.
    StoreResult Store();

    CTervikDoc& document;
    QString title;
    QString subtitle;
    QDate currentDate;
    // ControlListPeriod (0..3); another stored value is kept unless a button
    // is chosen.
    int period = 0;
};
