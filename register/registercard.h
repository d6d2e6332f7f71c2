#pragma once
// The registration card without its window: one record of the current owner's
// register table as the card shows it, loaded from the register (an existing
// record) or prefilled from a document (a new registration), and the card's
// register operations: saving, deleting and asking for the archived text.
//
// Messages go through ShowMessage (the program shows boxes, tervik-tool
// prints them, tests record them). Every operation opens the register file
// itself and closes it before it returns.
#include <optional>
#include <QDateTime>
#include <QString>
#include <functional>

class CTervikDoc;
class CDaoDatabase;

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
    // The owner's table is made when missing; the number check and every
    // write (the record, a new record's Body and first control, the number
    // and date handed on to supplementary records) share one transaction, so
    // a refusal or failure writes nothing. A main record (new, or with its
    // number changed) whose number another main record has, in any case, is
    // refused; a number text without a digit ("б/н") numbers no document and
    // is never refused. A price that is no sum (ReadPriceText) keeps the
    // card open with the reason, before anything is written. Empty texts are
    // stored empty. On Saved the card's
    // texts hold what the record holds, savedRecordId the record and
    // resultCode 1; otherwise they stay as they were.
    CardSaveOutcome Save();
    // Delete: asks and deletes; true when the record was deleted (result code
    // 2188). A main record that has supplementary records is not deleted (a
    // message says so, nothing is asked).
    bool Delete();
    // Text: true when the record was found (result code 2187 and the text
    // record id set, which the caller opens); false with a message when the
    // register cannot be opened (the card stays open). When the record is gone
    // the card closes all the same: *closeCard tells.
    bool OpenText(bool* closeCard);

    // The end date as the card's start shows it for a new registration.
    QString EndDateText() const;

    // Card 228: another main document chosen on the card (the contract list's
    // BookID, NumberS and Date, and its line for the main-document field).
    // Sets the main record id and the status at once; the document's
    // registration data take the three values only when the card is saved
    // (Cancel leaves them as they were), and that saving writes them.
    void ChooseMainDocument(int bookId, const QString& mainNumber, const QDateTime& mainDocumentDate,
                            const QString& line);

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
    // The BookID that the last successful Save wrote (the new record's own
    // number for a new registration); 0 before.
    int savedRecordId = 0;
    // Set by Save when it refused the number because another main record took
    // it (another workstation may have registered the same offered number at
    // the same moment); cleared by every Save.
    bool numberTaken = false;
    // The main document chosen on the card (ChooseMainDocument), not yet in
    // the document's registration data.
    bool mainChosen = false;
    QString chosenMainNumberText;
    QDateTime chosenMainDate;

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

private:
    // Construction: a new registration's fields from the document, or an
    // existing record's from the register.
    void Prefill();
    void LoadRecord();
    // The plain text of a field text on the card's document ("" without one);
    // a field of a variable that the document's template does not define
    // gives nothing.
    QString FieldValue(const QString& fieldText) const;
    // What a saving that the database refused says: in Russian, that the
    // document was not registered (a new record) or the changes not stored,
    // and why (the database's reason, in Russian where it is a known one).
    QString NotSavedText(const QString& reason) const;
};

// A register number as it is stored wherever a number is saved (the card,
// the tool): the text as a user reads it, in its plain compatibility form
// (NFKC: "５" is "5"; but a raised, lowered, circled or fraction digit stays
// itself: "10²" is not "102", "①" not "1", "½" not "1⁄2"), without the code points that show nothing (Unicode's
// default ignorable code points and format characters: U+200B, U+2060,
// U+FEFF, U+00AD, U+034F, variation selectors, Hangul fillers, tags ...),
// with a no-break space written as "&nbsp;" and every blank of Unicode (and
// the blank braille pattern U+2800) read as a space, and those blanks around
// it removed ("5 ", "5\u00a0", "5\u2800" and "5\u200b" are the number "5").
QString RegisterNumberText(const QString& typed);
// The first character that a register number cannot hold, 0 without one: a
// control character (a tab, a line break), a line or paragraph separator
// (U+2028, U+2029) inside the number as RegisterNumberText reads it.
char32_t RegisterNumberRefusedCharacter(const QString& typed);
// The first code point of a number that reads as empty though more than
// blanks were typed (a zero-width space, a Hangul filler or the blank braille
// pattern alone), 0 otherwise: such a number is refused, never stored empty.
// Blanks alone ("", " ", "&nbsp;") are a document without a number.
char32_t RegisterNumberShowsNothing(const QString& typed);
// How a message names a code point: "U+2028".
QString RegisterCodePointName(char32_t c);
// What two numbers are compared by: two numbers are one only where they are
// the same text as RegisterNumberText reads them (NFKC, what shows nothing
// dropped), without regard to case as the database compares texts ("100-а"
// is "100-А", "aB" is "Ab"), with each Latin letter read as the Cyrillic
// letter it is drawn as (Latin "A5" is Cyrillic "А5", "XII" is "ХІІ"), the
// digits of every script read as the digits the record's Number stores
// ("١٢٣" is "123"), every dash drawn as a short line read as "-" ("12–7",
// "12−7", "12‐7" are "12-7") and a run of blanks as one blank ("12  8" is
// "12 8", which is not "128"). A
// digit is never a letter nor a letter a digit ("16" and "1б", "3-15" and
// "З-15", "10" and "1О", "15" and "l5", "111" and "III" are two numbers), and
// zeros are digits like the others ("05" and "5" are two numbers).
struct RegisterNumberKey {
    explicit RegisterNumberKey(const QString& typed);
    bool SameAs(const RegisterNumberKey& other) const;
    QString key; // the text as compared
};
// Whether the register holds a main record other than `exceptId` numbered as
// `number` reads (RegisterNumberKey on both sides, over every main record:
// numbers stored by older builds are read by today's rule), with that
// record's number as RegisterNumberText reads it in *storedNumber; false with
// the database's text in *error when the query failed.
bool RegisterNumberTaken(CDaoDatabase& db, const QString& number, int exceptId, bool* taken, QString* error,
                         QString* storedNumber = nullptr);

// The number that a record stores for a number text: an optional sign and
// the decimal digits at the start of the text, of any script (FoldDigits),
// 0 when there are none ("15/2-А" gives 15, "١٢" 12); beyond the range of an int it stops at its limit.
int LeadingInteger(const QString& text);
// Whether the leading whole number of a number text (as LeadingInteger reads
// it) lies within ±kMostRegisterNumber: a greater one does not fit the
// register's Number with the next number after it.
bool RegisterNumberFits(const QString& text);

// A debt as the card stores it (debit, credit): the text read whole by the
// one number reader as a sum («12 500», «1 500 000 руб.»), in whole roubles
// within -999 999 999 … 999 999 999; 0 for an empty text. A text that is no
// such sum («1.234.567» where a point is the decimal separator, «1e400»,
// «12,5») gives nothing and the reason in `why`.
std::optional<int> ReadCardSum(const QString& text, QString* why = nullptr);

// Program A's document text that a new record stores as its Body: the page
// style rule, CR LF and the page from its first "<DIV" (without the page's
// closing tail). The text states the number `filedNumber` the record is
// given: a composed page is composed with it, a text edited by hand gets it
// where its composition marked the number (fieldtext::WithDocumentNumber);
// the document keeps its own number.
QString RegisterBodyText(CTervikDoc& document, const QString& filedNumber);
