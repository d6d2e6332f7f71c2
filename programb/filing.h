#pragma once
// Filing a composed document into its binder (program B) without a window: the
// binder chosen for the document, the new record's values from the binder's
// field expressions, the record and the page written together when the card
// is confirmed. The card, the binder choice and the refreshing of open binder
// pages are the window side's, reached through IFilingHost.
//
// Nothing is written before the card's OK: the card is shown over the values
// the record will get, and its OK writes the values and the page (Body) in one
// transaction. Cancel writes nothing; a failed write is reported
// ("Не удалось создать запись о регистрации") and leaves nothing behind.
#include <QString>
#include <functional>

#include "programb/cardmodel.h"

class CTervikDoc;

// How the card of a new record ended.
struct FilingCardResult {
    int endCode = 2;       // 1 stored, 2 cancelled or another binder chosen
    bool repeat = false;   // another binder was chosen ("Подшивка")
    QString binderName;    // the binder the card names at its end
};

// Writes the new record with the card's values; false when nothing was
// written (it has reported why; the card stays open with its input).
using FilingStore = std::function<bool(const BinderRecordValues& values, QString* error)>;

class IFilingHost {
public:
    virtual ~IFilingHost() = default;
    // The library window in binder mode; false when it was not confirmed.
    // *name: the chosen binder, empty when none was chosen.
    virtual bool ChooseBinder(QString* name) = 0;
    // The card of the new record of the binder over the binder's template
    // document; its OK calls store (the card stays open when it fails).
    virtual FilingCardResult RunNewRecordCard(CTervikDoc& binderTemplate, const QString& binderName,
                                              BinderRecordValues& values, const FilingStore& store) = 0;
    // Recomposes every open page of the binder.
    virtual void RefreshBinderPages(const QString& binderName) = 0;
};

// The texts of filing.
QString FilingFailedText();        // "Не удалось создать запись о регистрации"
QString FilingChooseBinderText();  // the question when the binder is missing

// A free field's value from its expression, as the binder files it: the
// expression without the fields of variables that the document does not
// define (WithoutUndefinedFields of register/fieldtext.h), expanded on the
// filed document without highlighting, "&quot;" a
// double quote, "&nbsp;" removed, trimmed, empty when it holds "____", then
// the plain text (tags removed, character references decoded). A failing
// expansion gives an empty text.
QString FiledFieldValue(CTervikDoc& document, const QString& expression);

// The values of the new record: NumberS and Date of the filed document, f1 …
// f28 from text2 of column records 2 … 29 of the binder template's first
// page (missing records file empty fields).
void FillBinderRecord(BinderRecordValues& values, CTervikDoc& document, const CTervikDoc& binderTemplate);

// The page text a filed record keeps: the document's header and footer style,
// CR LF, and the page from its first "<DIV" on, ended after its last DIV
// block. editedText: the page comes from the view (tags in any case).
QString FiledBody(const CTervikDoc& document, const QString& page, bool editedText);

// Files the document (an archived text is written back into its record).
// True when filing reached the database; false when the user declined or
// cancelled, the card was cancelled, or the binders' database cannot be
// opened or lacks the binder's table (both reported). *filed (when given)
// tells whether the text is now in the binder. A filing that wrote no record
// leaves the document as it was (its number included).
bool SaveToBinder(CTervikDoc& document, IFilingHost& host, bool* filed = nullptr);
