#pragma once
// The field expander: turns a template text with fields in curly braces into
// the HTML that the page shows.
//
// A caller constructs a CParser on the stack for the document in hand, calls
// Parse (or ParseForPage for a header or footer line) one or more times and
// lets it go. One text is expanded as
//   Parse → ExpandFields → for each outermost field ExpandNestedFields (inner
//   fields first) → ExpandField → CMyCommand::Parse → EvaluateCommand or
//   Calculate,
// and EvaluateCommand takes a value from GetFieldValue (system variables,
// question variables, calculated variables, agreement words), detects dates
// and numbers and applies format codes, case and styles.
//
// Failures: the only failure a user sees is a whole text shown in red and
// unexpanded ("<FONT COLOR=red>" + text + "</FONT>"), when anything below
// Parse raises. This also stops expansion that does not end: a variable whose
// value refers to itself (directly or through others), fields nested deeper
// than kMaxExpansionDepth, or a text whose expansion takes more than
// kMaxFieldsPerText fields.
//
// Sound rules beyond the plain scan:
// - An unclosed "{" or a stray "}" keeps the text from that brace on as it
//   stands (the fields before it are expanded).
// - Answers of the questions enter the page as text: "<", ">" and an "&" that
//   begins no character reference are escaped (fields inside an answer are
//   still expanded).
//
// The operations of the later parts of the field language (calculations,
// conditions, tables, fonts and images, value formats, dates, text styles,
// agreement words, names in case) are declared here under their own names;
// their bodies live in fields/pending_*.cpp until those parts are built.
#include <QString>

#include "fields/mycommand.h"
#include "fields/numberwords.h"

class CTervikDoc;
class CShell;

class CParser : public CParserNumbers {
public:
    // How deep expansions may nest (fields in fields, values holding fields)
    // and how many fields one Parse may expand before it gives up.
    static constexpr int kMaxExpansionDepth = 64;
    static constexpr int kMaxFieldsPerText = 200000;

    explicit CParser(CTervikDoc* document);
    virtual ~CParser();
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // ---- the expander ---------------------------------------------------------

    // The text with every field expanded, as HTML; on any failure the text
    // itself between "<FONT COLOR=red>" and "</FONT>".
    QString Parse(const QString& text);
    // Stores the page number and total for the page fields, then Parse.
    QString ParseForPage(const QString& text, int pageNumber, int pageTotal);
    // One text level: each outermost field replaced by its finished value.
    QString ExpandFields(const QString& text);
    // The fields inside one field's text expanded, the rest left as it is.
    QString ExpandNestedFields(const QString& fieldText);
    // The value of one field whose inner fields are already expanded.
    QString ExpandField(const QString& fieldText);

    // ---- variable lookup ------------------------------------------------------

    // The value for the command's name: system variables, question variables,
    // calculated variables, agreement words; trailing blanks removed. The
    // agreement words may change the command's fieldCase and animacy.
    QString GetFieldValue(CMyCommand& command);
    QString GetDialogVariableValue(CMyCommand command);
    // The value of a variable of the shell; a dotted name goes down into the
    // sub-dialog of the variable named before the first dot.
    QString LookUpVariable(const CShell& shell, const QString& name);
    bool IsDialogVariable(CMyCommand command);
    QString GetCalcVariableValue(const QString& name);

    // ---- system variables -----------------------------------------------------

    // The value of the system variable that the command's name names, or "".
    QString GetSystemVariable(CMyCommand command);

    // ---- command evaluation -----------------------------------------------------

    // The HTML text of one field command.
    QString EvaluateCommand(CMyCommand command);
    // Line n (from 1) of the text wrapped at m characters at blanks; "&nbsp;"
    // when there is no such line.
    static QString GetWrappedLine(QString text, int n, int m);
    // The text without its first line when wrapped at m characters.
    static QString RemoveWrappedLine(QString text, int m);

    // ---- routes to the later parts (fields/pending_*.cpp) ---------------------

    // Calculation fields: a name, quoted text, number, expression, list of parts
    // or assignment. For now: one part, a name evaluated as a field command
    // (its value between double quotes), a quoted text or a number as written;
    // an assignment prints nothing ("&ASSIGN;") and stores nothing yet.
    QString Calculate(const QString& text);
    // Conditional fields ({ЕСЛИ: … ТО … ИНАЧЕ …}). For now: an empty value.
    QString ExpandCondition(const QString& text);
    // The final style stage (letter case from the way the name is written,
    // initials, abbreviation). For now: the value unchanged.
    QString ApplyNameStyle(const QString& value, int style, CMyCommand command);
    // The block field's cell markup. For now: an empty text.
    QString BuildBlockCell(const QString& text);
    // The Russian agreement word of the command's name (он/она…). For now: "".
    QString GetAgreementWord(CMyCommand& command);
    // The English pronouns HE:, HIS:, HIM:, HIMSELF:. For now: the value.
    QString GetEnglishPronoun(CMyCommand command, const QString& value);
    // Tables in fields. For now: empty texts.
    QString BuildTableStart(CMyCommand command);
    QString BuildTableRow(CMyCommand command);
    QString BuildTableCell(CMyCommand command);
    // Fonts, backgrounds and images. For now: empty texts.
    QString BuildImage(const QString& text, int kind);
    QString BuildFontStart(CMyCommand command);
    QString BuildBackgroundStart(CMyCommand command);
    // Value formats. For now: the value unchanged.
    QString FormatRussian(const QString& value, CMyCommand command);
    QString FormatEnglish(const QString& value, CMyCommand command);
    QString JoinWithNonBreakingBlanks(const QString& value);
    QString FormatCurrencyAmount(const QString& value);
    QString NumberToEnglishOrdinal(const QString& value);
    QString GetPlainNamePart(const QString& value, int code);
    // A date text in Russian words, the day in the case. For now: the text.
    QString DateToRussianWords(const QString& text, int fieldCase);
    // A date text written with the system's short (mode 2 and others), long
    // (3) or preferred (-1) date picture. For now: the text unchanged.
    QString FormatDateRegional(const QString& text, int mode);
    // Names and case of persons and organisations (kinds 52 to 55 with format
    // codes 0, 8 and 34 to 36). For now: the value unchanged.
    QString FormatNameValue(const QString& value, CMyCommand command);

    // ---- state ------------------------------------------------------------------

    CTervikDoc* const document; // not owned
    // Set only by ParseForPage; the page fields give nothing before that.
    int pageNumber = 0;
    int pageTotal = 0;
    bool pageSet = false;

private:
    friend class CExpansionGuard;
    QString FinishFieldValue(QString value) const;
    QString OptionListValue(const CMyCommand& command, const QString& value) const;

    int m_depth = 0;       // nesting of the running expansion
    int m_fieldCount = 0;  // fields expanded by the running Parse
};
