#pragma once
// One parsed field command: the text between a field's braces, its inner fields
// already expanded, classified into a kind with its name, modifiers, format
// code, grammatical case, name style and part selector.
//
// The command only classifies: it reads no variable and computes no value. The
// field expander routes by `kind`; command evaluation and the other evaluating
// operations of CParser read the members.
//
// Keywords are compared exactly with texts that the command has upper-cased
// itself, one character at a time (Cyrillic and Latin alike); a text "holds" a
// keyword when the keyword occurs anywhere in it.
#include <QString>
#include <array>
#include <cstdint>

#include "document/daty.h"

class CTervikDoc;

// What a field is. No other value is ever produced.
enum CommandKind : int32_t {
    kCmdVariable = 0,          // a variable or an expression
    kCmdDate = 51,             // a value that reads as a date (set by evaluation, never by Parse)
    kCmdLegalEntity = 52,      // last dotted segment holds ЮРЛИЦО / ЮРИДИЧЕСКОЕЛИЦО
    kCmdFullName = 53,         // ФИЗЛИЦО / ФИЗИЧЕСКОЕЛИЦО in the last segment, or ФИО
    kCmdSurname = 54,          // ФАМИЛИЯ
    kCmdFirstName = 55,        // ИМЯ
    kCmdNumber = 57,           // the text starts with a number
    kCmdAssignment = 58,       // "=" and no colon
    kCmdBlock = 59,            // БЛОК / BLOCK among the modifiers
    kCmdImageFile = 60,        // ends in GIF, JPG, BMP or PNG
    kCmdImagePrefix = 61,      // "GIF:", "JPG:", "BMP:" or "PNG:" ends at the first colon
    kCmdRegisterTable = 63,
    kCmdRecordCount = 64,
    kCmdPeriod = 65,
    kCmdLiteralMarkup = 66,    // style letters, or the names "/", "\", "%", ""
    kCmdCondition = 67,        // IF / ЕСЛИ
    kCmdQuotedText = 70,       // starts with a double quote
    kCmdCell = 72,
    kCmdRow = 73,
    kCmdTableStart = 74,
    kCmdTableEnd = 75,
    kCmdPageNumber = 78,
    kCmdPageTotal = 79,
    kCmdControlTable = 80,
    kCmdFontStart = 85,
    kCmdFontEnd = 86,
    kCmdBackgroundStart = 87,
    kCmdBackgroundEnd = 88,
};

// The grammatical case a field asks for (a case suffix "Р:", ":Т:" …). The
// parser never produces 5 (a second accusative of the declension engine).
enum FieldCase : int32_t {
    kCaseNone = 0,
    kCaseNominative = 1,
    kCaseGenitive = 2,
    kCaseDative = 3,
    kCaseAccusative = 4,
    kCaseInstrumental = 6,
    kCasePrepositional = 7,
};

// `nameStyle`: how the field name is written, or the initials/abbreviation keywords.
enum NameCaseStyle : int32_t {
    kStyleAbbreviation = 6,
    kStyleInitials = 7,
    kStyleAllCapitals = 102,       // every letter a capital
    kStyleFirstCapital = 103,      // the first character a capital
    kStyleSmallThenCapital = 104,  // the first character not a capital, a later letter one
    kStyleCapitalEnds = 105,       // first and last capitals, the second not
};

// `partSelector` values.
enum PartSelector : int32_t {
    kPartLines = 107,              // ‹[nПОm]›: line n of the value wrapped at m characters
    kPartCharacter = 109,          // ‹[n]›: character n
    kPartFirstPatronymicSurname = 110, // ИОФ:
    kPartFirstPatronymic = 111,    // ИО:
    kPartLegalForm = 112,          // ОРГФОРМА:
    kPartOrganizationName = 113,   // НАЗВАНИЕ:
    kPartInitialOfFirstName = 114, // ИНИЦИАЛЫ: with ИМЯ:
    kPartInitialOfPatronymic = 115,// ИНИЦИАЛЫ: with ОТЧЕСТВО:
};

class CMyCommand {
public:
    // Every member empty or zero, the date "now", `russianWords` 1.
    explicit CMyCommand(CTervikDoc* document);
    CMyCommand(const CMyCommand&) = default;
    CMyCommand& operator=(const CMyCommand&) = default;
    CMyCommand(CMyCommand&&) = default;
    CMyCommand& operator=(CMyCommand&&) = default;
    virtual ~CMyCommand();

    // Sets kind, nameStyle, format, fieldCase, animacy, partSelector,
    // firstNumber and secondNumber to 0, russianWords to 1, and empties name,
    // text, modifiers and the cell attributes. literal, date and document stay.
    void Reset();

    // Fills the members from a field text. Expects a new or freshly reset
    // command. Never fails on content: every text gives some kind.
    void Parse(const QString& fieldText);

    CTervikDoc* document;        // not owned
    QString name;                // upper-cased, no blanks, no index suffix (see Parse)
    QString text;                // the field text as prepared by Parse
    QString modifiers;           // what stood before the last colon, keywords removed
    CDaty date;                  // the value's date, set by command evaluation
    QString literal;             // quoted text (70), number text (57), markup (66)
    CommandKind kind;
    int32_t nameStyle;           // NameCaseStyle, 0 none
    int32_t format;              // format code, 0 none
    FieldCase fieldCase;
    int32_t animacy;             // set only by the agreement words
    int32_t partSelector;        // PartSelector, 0 none
    int32_t firstNumber;         // index suffix n; also 102/104 for full-name styles
    int32_t secondNumber;        // range suffix m
    std::array<QString, 7> cellAttributes; // top, left, bottom, right borders, width, two spans
    int32_t russianWords;        // 1 Russian words, 0 English

private:
    // The steps of Parse.
    bool IsConditionText() const;
    // 60 or 61 when the text names a picture (name set); 0 otherwise.
    int GetImageKind();
    // Whether `upperText` is style markup (then literal and kind are set).
    bool ParseStyleMarkup(const QString& upperText);
    void ParseCellAttributes(const QString& attributes);
    void ParseFormatKeywords();
    void ParseCaseSuffix();
    void KeepFirstModifier();
    void ParseLiteralMarkup();
    void ParseIndexSuffix();
    void TakeNameStyle();
    void TakePersonKinds();
    // Returns true when the kind is final (78/79: no modifiers, no index suffix).
    bool TakeNameKinds();

public:
    // The capitalisation tests of a name (the part after its last ".").
    static bool IsSmallThenCapitalName(const QString& name);
    static bool IsCapitalEndsName(const QString& name);
    static bool IsAllCapitalName(const QString& name);
};
