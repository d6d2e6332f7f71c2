#pragma once
// What the currency list (`CListCurrency`, "Список валют") and the currency editor
// (`CDlgCurrency`, "Денежный формат") read, show and write, without their windows.
//
// The currency table currencyAll of the service database is read and written by
// field position: 0 the key (assigned by the database), 1 the language number, 2 the
// abbreviation, 3 to 5 the unit after one, five and two, 6 to 8 the hundredth part
// after one, five and two, 9 the placement code of the abbreviation (0 before the
// number, 1 after it without a blank, 2 after it with a blank).
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class CDaoRecordset;

// One currency as the editor edits it: the seven texts in the order abbreviation,
// unit after one, five, two, hundredth part after one, five, two; and the placement.
struct CurrencyValues {
    QString texts[7];
    int placement = 0;
};

// One item of the list: its text ("рубль  ( руб. )") and the row's key.
struct CurrencyListItem {
    QString text;
    qint64 key = 0;
};

// The list over a recordset on the table (the caller's: it is never closed here).
// Every database error of creating, changing, deleting and choosing is returned with
// the database's text, so that the window can report it and stay open.
class CCurrencyListModel {
public:
    CCurrencyListModel(CDaoRecordset* recordset, char16_t thousands, char16_t decimal);

    // The items of every readable row, sorted as the list shows them (a row whose
    // fields cannot be read is left out).
    QList<CurrencyListItem> Fill();
    // The position of a key among items; -1 when it is not there.
    static int IndexOfKey(const QList<CurrencyListItem>& items, qint64 key);
    static QString ItemText(const QString& unitForm1, const QString& abbreviation);

    // Moves the recordset to the row of a key; false when there is none.
    bool FindRow(qint64 key);
    // The values of the row of a key.
    bool ReadRow(qint64 key, CurrencyValues* values);

    // Adds a row of language 1; *newKey is the key the database gave it.
    bool Create(const CurrencyValues& values, qint64* newKey, QString* error);
    bool Change(qint64 key, const CurrencyValues& values, QString* error);
    // Asks "Удалить запись о валюте?" (Yes/No) and deletes the row on Yes. Returns
    // false only on a database error; *deleted tells whether a row went.
    bool Delete(qint64 key, bool* deleted, QString* error);
    // Makes the row of a key the current currency of `g_userSettings` (not saved).
    bool Choose(qint64 key, QString* error);

    // The window size the list opens with from the stored "lcurcx" / "lcurcy" (1 when
    // never stored) and the smallest size it may take.
    static QSize RestoredSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFont);
    static QSize MinimumSize(bool smallFont);

    char16_t thousands;
    char16_t decimal;

private:
    CDaoRecordset* m_rs;
};

// The samples of the currency editor. The thousands character "<" is shown as a
// blank; 0 leaves the thousands separator out.
class CCurrencyEditorModel {
public:
    CCurrencyEditorModel(char16_t thousands, char16_t decimal);

    // The three sample numbers: 1 001,01 / 1 010,10 / 1 002,02 with the separators.
    QString SampleNumber(int index) const;
    // The sample numbers with the abbreviation by the placement code.
    QStringList FigureSamples(const QString& abbreviation, int placement) const;
    // The three sums in words from the six word forms (texts[1] … texts[6]); the
    // numerals agree with the gender of the unit and of the hundredth part after one.
    static QStringList WordSamples(const CurrencyValues& values);

    // OK: the abbreviation trimmed; an empty one counts as cancelled (false).
    static bool Accept(CurrencyValues& values);

private:
    QString m_numbers[3];
};
