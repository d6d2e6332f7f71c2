#pragma once
// The field expander: turns a template text with fields in curly braces into
// the HTML that the page shows.
//
// A caller constructs a CParser on the stack for the document in hand and the
// composition it runs in (see fields/composition.h), calls Parse (or
// ParseForPage for a header or footer line) one or more times and lets it go. One text is expanded as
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
// The pieces of the field language with a job of their own have their own
// classes: conditional fields (CFieldConditions, on the condition chain that
// the hide conditions share), table fields (CFieldTables), value formats
// (CValueFormats) and numbers in words (CParserNumbers). The operations that
// read the parser's fields and composition (calculations, fonts and images,
// dates, text styles, agreement words, names in case) are declared here; each
// section names the file that holds them. What only the expander itself uses
// is private.
#include <QSet>
#include <QString>
#include <memory>
#include <stdexcept>

#include "fields/arithmetic.h"
#include "fields/composition.h"
#include "fields/fieldconditions.h"
#include "fields/fieldtables.h"
#include "fields/mycommand.h"
#include "fields/numberwords.h"

class CTervikDoc;
class CShell;
class CPar;

// Raised when an expansion does not end (fields or conditions nested too deep,
// too many fields in one text). Nothing below Parse catches it: the whole text
// shows in red.
class CExpansionLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CParser {
public:
    // How deep expansions may nest (fields in fields, values holding fields)
    // and how many fields one Parse may expand before it gives up.
    static constexpr int kMaxExpansionDepth = 64;
    static constexpr int kMaxFieldsPerText = 200000;

    // The composition is not owned; without one the parser keeps a fresh one
    // of its own (no page is being composed).
    explicit CParser(CTervikDoc* document, CComposition* composition = nullptr);
    virtual ~CParser();
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // ---- the expander ---------------------------------------------------------

    // The text with every field expanded, as HTML; on any failure the text
    // itself between "<FONT COLOR=red>" and "</FONT>".
    QString Parse(const QString& text);
    // Stores the page number and total for the page fields, then Parse.
    QString ParseForPage(const QString& text, int pageNumber, int pageTotal);
    // The fields inside one field's text expanded, the rest left as it is.
    QString ExpandNestedFields(const QString& fieldText);
    // The value of one field whose inner fields are already expanded.
    QString ExpandField(const QString& fieldText);

    // The command of a field text, parsed once per composition (see
    // CComposition::parsedCommands).
    CMyCommand ParsedCommand(const QString& fieldText);

    // ---- variable lookup ------------------------------------------------------

    // The value for the command's name: system variables, question variables,
    // calculated variables, agreement words; trailing blanks removed. The
    // agreement words may change the command's fieldCase and animacy.
    QString GetFieldValue(CMyCommand& command);
    // The value of a variable of the shell; a dotted name goes down into the
    // sub-dialog of the variable named before the first dot.
    QString LookUpVariable(const CShell& shell, const QString& name);
    bool IsDialogVariable(const CMyCommand& command);
    QString GetCalcVariableValue(const QString& name);

    // ---- system variables -----------------------------------------------------

    // The value of the system variable that the command's name names, or "".
    QString GetSystemVariable(const CMyCommand& command);

    // ---- command evaluation -----------------------------------------------------

    // The HTML text of one field command.
    QString EvaluateCommand(CMyCommand command);
    // Line n (from 1) of the text wrapped at m characters at blanks; "&nbsp;"
    // when there is no such line.
    static QString GetWrappedLine(QString text, int n, int m);
    // The text without its first line when wrapped at m characters.
    static QString RemoveWrappedLine(QString text, int m);

    // ---- text styles (fields/textstyles.cpp) ------------------------------------

    // The final style stage: the letter case that the way the field name is
    // written asks for (102 all capitals, 103 first capital, 104 all small, 105
    // English title case; tags and character references keep their case), the
    // abbreviation (6) or the initials (7; a full name in its name order).
    QString ApplyNameStyle(const QString& value, int style, CMyCommand command);
    // The initials (style 7: "И.П.") or abbreviation (6: "ООО") of a text; the
    // US state code for a field whose name holds STATE; a text in capitals or
    // starting with "[" unchanged.
    static QString MakeInitials(const QString& text, int style, const QString& name);
    // The USPS code of the state that the text names, when the field's name
    // holds "STATE"; else an empty text.
    static QString GetUsStateCode(const QString& name, const QString& text);

    // ---- agreement words (fields/agreement.cpp) ---------------------------------

    // The Russian agreement word of the command's name (он/она/оно/они,
    // гражданин/гражданка, должен/должна, проживающий/проживающая …) for the
    // party that the command's modifier text names; with a number as the party
    // the unit word for it (рубль/рубля/рублей), the command's case then
    // cleared. Sets the command's animacy. Empty when the name is no key word
    // and has no known ending.
    QString GetAgreementWord(CMyCommand& command);
    // The pronoun code (real2 of the variable's header, PronounCode) of the
    // variable of a dialog tree that an upper-cased name names; A.B reads B
    // among the sub-variables of A; 0 when none.
    static int FindVariablePronounCode(const CShell& tree, const QString& name);

    // ---- fonts, backgrounds and pictures (fields/images.cpp) --------------------

    // The style declarations of the number list after the colon of a kind-61
    // field text.
    static QString BuildImageStyle(const QString& text, int colonPosition);
    // Reads the number that starts at `start` (blanks skipped; digits, "-" and
    // "%" kept) into `text`; returns the position of the "," or "}" that ends
    // it, the length of the text when it runs to the end, or -1 (text
    // unchanged) when another character comes first.
    static int ReadStyleNumber(int start, QString& text);
    // The number with exactly `decimals` decimals after a point (C locale).
    static QString FormatFixedNumber(double number, int decimals);

    // ---- dates (fields/datewords.cpp, fields/systemdates.cpp) -------------------

    // A date text in Russian words, the day put into the case; a text that is
    // no date comes back tidied (double blanks, «», "г.", "года" removed).
    QString DateToRussianWords(const QString& text, int fieldCase);
    // The date arithmetic of calculations: a text holding a date between
    // pilcrows followed by "+", "-", "*" or "/" and a day count, with the date
    // moved by that many days ("*" adds, "/" subtracts) and written with the
    // long picture when the date was written with words, else the short one;
    // an empty text when the text holds no such calculation or the date would
    // leave the years 100 to 9999.
    QString ApplyDateArithmetic(const QString& text);
    // A date text written with the system's short (mode 2 and others), long
    // (3) or preferred (-1) date picture. A text that is no date is returned
    // as it was typed.
    QString FormatDateRegional(const QString& text, int mode);

    // ---- names and case (fields/names.cpp) --------------------------------------

    // Names and case of persons and organisations (kinds 52 to 55 with format
    // codes 0, 8 and 34 to 36).
    QString FormatNameValue(const QString& value, CMyCommand command);
    // Word 34 (first), 35 (second) or 36 (third) of a full name; two initials
    // written together in the second word ("И.О.") are split.
    static QString GetNamePart(const QString& name, int code);

    // ---- calculation fields (fields/calculation.cpp) ----------------------------
    //
    // Parts separated by commas (that no digit follows) are calculated one by
    // one and their values joined. A part is a name, a quoted text, a number,
    // an arithmetic expression or an assignment NAME=expression, which stores a
    // calculated variable of the template body and prints nothing
    // ("&ASSIGN;"). Names are replaced by their values as fields; arithmetic
    // goes to the expression evaluator with the user's decimal and thousands
    // separators; dates (between pilcrows) take part as day numbers.

    // The value of a calculation field.
    QString Calculate(const QString& text);
    static QString ReplaceDatesWithDayNumbers(const QString& text);
    // The day number of a date text ("%d"); 0 for a text that is no date.
    static QString DateToDayNumber(const QString& text);

    // The conditional fields, evaluated with this parser's fields.
    CFieldConditions conditions{*this};

    // Whether the document states the question variable of that name (blanks
    // and letter case aside) as a sum of money (see IsMoneyVariable): its
    // answer is kept in kopecks.
    bool StatesAsMoney(const QString& name);

private:
    CTervikDoc* const document; // not owned
    std::unique_ptr<CComposition> m_ownComposition; // when the caller gave none
    // The running composition: current item and style, page flags, open tables.
    CComposition& composition;
    // Set only by ParseForPage; the page fields give nothing before that.
    int pageNumber = 0;
    int pageTotal = 0;
    bool pageSet = false;

    // the expander
    // One text level: each outermost field replaced by its finished value.
    QString ExpandFields(const QString& text);
    // The parsed command of a field text as the composition keeps it (its
    // document not set). Valid only until the next command is parsed: a
    // caller that expands anything copies it first.
    const CMyCommand& CachedCommand(const QString& fieldText);
    // A copy of a cached command to evaluate, its document set.
    CMyCommand CommandToEvaluate(const CMyCommand& parsed) const;
    // IsDateText of a value, remembered for the composition.
    bool IsDateValue(const QString& value);
    // NumberToWords, and the amount in words (NumberToRussianWords mode 1, or
    // SumToRussianWordsInCase for a field case) in Russian, remembered for the
    // composition.
    QString NumberInWords(const QString& value, int russianWords);
    QString AmountInWords(const QString& value, int russianWords, int fieldCase = 0);
    // The date that a date text reads as, remembered for the composition.
    CDaty DateOfText(const QString& text);

    // variable lookup
    QString GetDialogVariableValue(const CMyCommand& command);

    // text styles (fields/textstyles.cpp)
    // The block field's cell markup (width, alignment, italic, weight,
    // underline; optionally a numbered cell). Sets the composition's openBlock.
    QString BuildBlockCell(const QString& text);

    // agreement words (fields/agreement.cpp)
    // The English pronouns HE:, HIS:, HIM:, HIMSELF: (format codes 81 to 84)
    // by the pronoun code of the variable that the command names.
    QString GetEnglishPronoun(CMyCommand command, const QString& value);
    // The pronoun code (real2 of the variable's header, PronounCode) of the
    // question variable that the command's name names; 0 when none.
    int GetVariablePronounCode(CMyCommand command);
    // The pronoun code of the first calculated variable of that name; 0 when none.
    int GetCalcVariablePronounCode(const QString& name);

    // fonts, backgrounds and pictures (fields/images.cpp)
    // A picture field: kind 60 (a picture file) or 61 (a picture file with a
    // style list); an empty text when no allowed picture is found.
    QString BuildImage(const QString& text, int kind);
    QString BuildFontStart(CMyCommand command);
    QString BuildBackgroundStart(CMyCommand command);

    // calculation fields (fields/calculation.cpp)
    QString CalculatePart(const QString& part);
    // The names of the text replaced by their values, the whole between double
    // quotes.
    QString SubstituteNames(const QString& text);
    QString ComputeArithmetic(const QString& text);
    void AssignCalcVariable(const QString& name, const QString& value);

    friend class CExpansionGuard;
    // ExpandField without the double quotes that it puts around a markup
    // value (quoted tells whether it would), so that a large value is not
    // copied to be quoted where the quotes are dropped again.
    QString ExpandFieldValue(const QString& fieldText, bool& quoted);
    QString FinishFieldValue(QString value) const;
    QString OptionListValue(const CMyCommand& command, const QString& value) const;

    // The first question variable of each name (upper case, no blanks) of the
    // dialog tree, built at the first lookup: the tree does not change while
    // a parser lives, and every field looks names up several times.
    const CPar* FindDialogVariable(const QString& key);
    QHash<QString, const CPar*> m_dialogIndex;
    bool m_dialogIndexBuilt = false;

    // Whether the document states the variable of that key (upper case, no
    // blanks) as a sum of money: a field writes it as an amount (ВАЛЮТА:,
    // ВАЛЮТАПРОПИСЬЮ:, DOLLARS: …), the register takes it as the price (ЦЕНА
    // itself, and what {цена = …} assigns to it), or it is assigned to such a
    // variable by name ({x = y}).
    // A number question's answer of such a variable is read as its kopecks
    // (CParserNumbers::AmountInKopecks), so that the figures, the words, the
    // sums computed from it and the register's price state one value. Built
    // at the first lookup, as the dialog index.
    bool IsMoneyVariable(const QString& key);
    QSet<QString> m_moneyVariables;
    bool m_moneyVariablesBuilt = false;

    int m_depth = 0;       // nesting of the running expansion
    int m_fieldCount = 0;  // fields expanded by the running Parse

    // The table fields, on the composition's open tables.
    CFieldTables tables{composition, document};
    // The expression evaluator of the calculations; its variables (assigned
    // inside quoted expressions, {"x=5"+0}) live as long as this parser.
    CArithmeticEvaluator arithmetic;
};
