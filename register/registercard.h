#pragma once
// The registration card without its window: one record of the current owner's
// register table as the card shows it, loaded from the register (an existing
// record) or prefilled from a document (a new registration), and the card's
// register operations: saving, deleting and asking for the archived text.
//
// Messages go through ShowMessage (the program shows boxes, tervik-tool
// prints them, tests record them). Every operation opens the register file
// itself and closes it before it returns.
#include <QDateTime>
#include <QString>
#include <functional>

class CTervikDoc;

// What the opener reads after the card.
enum RegisterCardResultCode {
    kCardNothing = 0,
    kCardSaved = 1,
    kCardTextWanted = 2187,
    kCardDeleted = 2188,
};

// How the card was opened.
enum RegisterCardMode {
    kCardNormal = 0,
    kCardFromControl = 1,   // from the control settings of a record
    kCardFromContractList = 2,
};

// The outcome of pressing OK.
enum class CardSaveOutcome {
    Saved,       // written; the card ends with OK (result code 1)
    Unavailable, // the register cannot be changed; the card ends with Cancel
    StaysOpen,   // refused or failed (bad date, number taken, database error);
                 // the message was shown and nothing was written
};

class CRegisterCard {
public:
    // recordId -1: a new registration, prefilled from the document (which may
    // be null only for an existing record). mainRecordId 0: a main record
    // (card 227), else the BookID of its main record (card 228). text: a new
    // registration's document text stored instead of the document's page.
    CRegisterCard(CTervikDoc* document, int recordId, int mainRecordId, int mode, const QString& text = QString());

    bool IsNew() const { return recordId == -1; }
    bool IsSupplementary() const { return mainRecordId != 0; }

    // Sets the counterparty and status from the party fields of the
    // document's second question page and returns the counterparty; "" with
    // the card unchanged when the document has fewer than two pages.
    QString FillCounterpartyFromParties();

    // The card's captions of card 227 (caption control id -> text) from the
    // register template's first question page; empty for card 228. Shows
    // "Файл с данными реестра не найден" when the template cannot be read.
    QList<std::pair<int, QString>> LoadFieldCaptions() const;

    // OK: writes the card into the register (the texts as they stand now).
    CardSaveOutcome Save();
    // Delete: asks and deletes; true when the record was deleted (result code
    // 2188). A main record that has supplementary records is not deleted.
    bool Delete();
    // Text: true when the record was found (result code 2187, the text record
    // id and g_pendingArchiveRecordId set); false with a message when the
    // register cannot be opened (the card stays open). When the record is gone
    // the card closes all the same: *closeCard tells.
    bool OpenText(bool* closeCard);

    // The end date as the card's start shows it for a new registration.
    QString EndDateText() const;

    // ---- state (the dialog exchanges its controls with these) -------------
    CTervikDoc* document = nullptr;
    int recordId = -1;
    int mode = kCardNormal;
    int mainRecordId = 0;
    int controlChanged = 0;
    QString text;
    int textRecordId = 0;
    int resultCode = kCardNothing;
    QDateTime endDate;
    QDateTime date;
    QDateTime mainDate;
    // False when an existing record could not be read (the register did not
    // open, or no such record): the card opens with empty fields.
    bool loaded = false;

    QString dateText;
    QString endDateText;
    QString counterparty;
    QString name;
    QString numberText;
    QString mainNumberText;
    QString subject;
    QString status;
    QString price;
    QString credit;
    QString debit;
    QString settlementForm;
    QString notes;
    QString responsible;

    // Tests: called inside the saving's write transaction, after the number
    // check and before the writes (null: none).
    static void SetSaveTransactionHook(std::function<void()> hook);
};

// Program A's document text that a new record stores as its Body: the page
// style rule, CR LF and the page from its first "<DIV" (without the page's
// closing tail).
QString RegisterBodyText(CTervikDoc& document);
