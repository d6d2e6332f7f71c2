#pragma once
// What the regional formats dialog ("Локальные форматы данных", `CDlgReginal`)
// reads, shows, checks and writes, without its window.
//
// The dialog sets the short and the long date picture, the thousands separator and
// the decimal symbol (written on OK), chooses the currency (through the currency
// list, at once) and keeps the legal-form abbreviations of the service database
// (table abbr, at once). The model owns the connection to the service database
// from construction to destruction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/programprofile.h"

class CDaoDatabase;
class CDaoRecordset;

// Outcome of the "Добавить/Изменить" button.
enum AbbreviationResult {
    kAbbreviationExists = 0,  // stored already with the same full name
    kAbbreviationChanged = 1, // the stored full name was replaced
    kAbbreviationAdded = 2,   // a new row was added
    kAbbreviationIgnored = -1, // a text was empty or there is no database: nothing done
    kAbbreviationFailed = -2,  // the database refused; nothing was changed
    kAbbreviationTooShort = -3, // an abbreviation of one character: refused, nothing stored
};

class CRegionalFormatsModel {
public:
    // Opens the service database of `g_dataFolders`. Program A reports a database that
    // cannot be opened ("Не удалось открыть базу данных.") and works on without it; program
    // B first tests that the file exists and, when it does not, opens nothing, says
    // nothing and the dialog disables its controls (`Disabled`).
    explicit CRegionalFormatsModel(ProgramId program = CurrentProfile().id);
    ~CRegionalFormatsModel();
    CRegionalFormatsModel(const CRegionalFormatsModel&) = delete;
    CRegionalFormatsModel& operator=(const CRegionalFormatsModel&) = delete;

    bool HasDatabase() const;
    bool Disabled() const { return m_disabled; }
    ProgramId Program() const { return m_program; }

    // --- Separators ----------------------------------------------------------------
    // The items of the two lists: no separator, ".", ",", "<пробел>"; and ".", ",".
    static QStringList ThousandsItems();
    static QStringList DecimalItems();
    // The list text of a stored separator: 0 → "", "<" (the blank) → "<пробел>".
    static QString ThousandsListText(char16_t separator);
    static QString DecimalListText(char16_t separator);
    // The separator a shown text stands for, as the samples use it: the text trimmed;
    // thousands: empty stays empty, else its first character with "<" read as a
    // blank; decimal: empty reads as a blank, else its first character.
    static QString ThousandsText(const QString& shown);
    static QString DecimalText(const QString& shown);
    // The character stored on OK from a shown text: 0 when the trimmed text is empty,
    // else its first character (so "<пробел>" stores "<").
    static char16_t StoredSeparator(const QString& shown);

    // The three samples (one, one thousand, one million) with the currency of
    // `g_userSettings`, thousands text T and decimal text D.
    static QStringList CurrencySamples(const QString& thousands, const QString& decimal);
    // The same for a given abbreviation and placement code.
    static QStringList CurrencySamples(const QString& abbreviation, int placement,
                                       const QString& thousands, const QString& decimal);
    // The currency kind field: the unit after one, "  ( ", the abbreviation, " )".
    static QString CurrencyKindText();

    // Selecting or adding a text in a list: an empty text does nothing (-1); the first
    // item equal to it (exactly) is chosen; otherwise it is appended and chosen.
    static int SelectOrAddIndex(QStringList& items, const QString& text);

    // --- Dates ------------------------------------------------------------------------
    // The pictures the system offers, sorted as the lists show them.
    static QStringList LongDatePictures();
    static QStringList ShortDatePictures();
    // The pictures in use (the stored choice, or the system's first picture).
    static QString CurrentLongPicture();
    static QString CurrentShortPicture();
    // A date written with a picture.
    static QString DateSample(const QDate& date, const QString& picture);

    // --- Currency -----------------------------------------------------------------------
    // A recordset on the currencies of language 1 for the currency list; nullptr (and
    // the database's error text in *error) when it cannot be opened. Without a database
    // nullptr and an empty error.
    std::unique_ptr<CDaoRecordset> OpenCurrencyRecordset(QString* error);

    // --- Abbreviations ----------------------------------------------------------------
    // Adds or changes one legal form: the full name (cut to 255 characters) and the
    // abbreviation (cut to 50) are trimmed; the abbreviation is looked up without
    // regard to case. A stored row with another full name gets the typed one; a
    // missing row is added; a row is never added twice. *shown is the abbreviation as
    // stored (it replaces the typed one in the messages); *error the database's text
    // when the result is kAbbreviationFailed.
    AbbreviationResult AddAbbreviation(const QString& fullNameText, const QString& abbreviationText,
                                       QString* shown, QString* error);
    // Program A's message for a result: "ООО уже существует.", "ООО изменено.",
    // "ООО добавлено.", "Укажите аббревиатуру и полное название оргформы." for
    // an abbreviation refused as too short; empty for the other results.
    static QString AbbreviationMessage(const QString& abbreviation, int result);

    // --- OK -------------------------------------------------------------------------------
    // An empty decimal symbol is refused: no separator would mark the fraction, and a
    // stored 0 would make every later sum unreadable.
    static QString EmptyDecimalMessage();
    static bool DecimalAccepted(const QString& decimalShown);
    // Stores the formats: a non-empty picture becomes the long (short) date picture in
    // memory and in the settings ("LongDateFormat", "ShortDateFormat"); an empty one
    // keeps the previous picture. The separators go into `g_userSettings`, which is
    // then saved. Returns false and stores nothing when the decimal symbol is empty.
    static bool Store(const QString& longPicture, const QString& shortPicture,
                      const QString& thousandsShown, const QString& decimalShown);

private:
    ProgramId m_program;
    bool m_disabled = false;
    std::unique_ptr<CDaoDatabase> m_db;
};

// Program B's message of its abbreviation result dialog: an abbreviation of fewer
// than two characters asks for both texts ("Укажите аббревиатуру и полное название
// оргформы."); otherwise the abbreviation followed by " уже существует." (0),
// " изменено." (1) or " добавлено." (2); any other code leaves it alone.
QString AddNameMessage(const QString& abbreviation, int result);
