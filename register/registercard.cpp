#include "register/registercard.h"

#include <QDate>
#include <QBuffer>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uniset.h>
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "model/abbreviation.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "model/variablenames.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/russiandate.h"
#include "platform/wholefile.h"
#include "fields/fieldtext.h"
#include "fields/numberwords.h"
#include "register/controlschedule.h"
#include "register/dbreg.h"
#include "register/fieldtext.h"
#include "register/registermoney.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

const QString kCardBlank = QStringLiteral("&nbsp;");

const char* const kCardUnavailableForChange =
    "Реестр недоступен для изменения. Проверьте расположение реестра и разрешения на доступ в окне \"Пути к "
    "реестру и базам данным\".";
const char* const kCardUnavailableForDelete =
    "Реестр недоступен для удаления записей. Проверьте расположение реестра и разрешения на доступ в окне "
    "\"Пути к реестру и базам данным\".";
const char* const kCardUnavailable =
    "Реестр недоступен. Проверьте расположение реестра и разрешения на доступ в окне \"Пути к реестру и базам "
    "данным\".";
const char* const kCardLoadUnavailable = "Сохранение в реестре документов недоступно. Проверьте расположение файла.";
const char* const kCardEnterDate = "Введите дату документа";
const char* const kCardDebtUnreadable = "%1 «%2» не сумма: %3.\n\nВведите сумму в рублях, например 12 500.";
const char* const kCardDebitCaption = "Деб. задолженность";
const char* const kCardCreditCaption = "Кред. задолженность";
const char* const kCardDeleteQuestion = "Удалить запись о зарегистрированном документе?";
const char* const kCardHasSupplementary =
    "Запись нельзя удалить: к этому документу в реестре зарегистрированы дополнительные соглашения или "
    "приложения. Сначала удалите их записи.";
const char* const kCardRecordGone = "Запись о документе не найдена в реестре: возможно, её уже удалили.";
const char* const kCardNumberTaken = "Документ с номером %1 уже зарегистрирован в реестре.";
const char* const kCardNumberRefusedCharacter =
    "Номер документа не может содержать табуляцию, перевод строки, разделитель строк или абзацев и другие "
    "управляющие символы (%1). Запись не сохранена.";
const char* const kCardNumberShowsNothing =
    "Номер документа состоит из знаков, которых не видно (%1): такой номер не прочесть. Введите номер документа "
    "или оставьте поле пустым. Запись не сохранена.";
const char* const kCardNumberOutOfRange =
    "Номер документа %1 не помещается в реестр: номер документа в реестре — целое число от -2147483646 до "
    "2147483646. Запись не сохранена.";
const char* const kCardNumbersUsedUp =
    "Номера документов в реестре исчерпаны: наибольший номер 2147483646 уже занят, следующего номера нет. Укажите "
    "свободный номер документа. Запись не сохранена.";
const char* const kCardNoRegister =
    "Документ не зарегистрирован: указанный файл реестра не является реестром документов (в нем таблицы другой "
    "программы или таблица владельца без полей реестра). Проверьте расположение реестра в окне \"Пути к реестру "
    "и базам данным\".";
const char* const kCardServerUnreachable =
    "Нет связи с сервером базы данных реестра: запись не сохранена, карточка остается открытой.\n%1";
const char* const kCardNotRegistered = "Документ не зарегистрирован: запись в реестре не сохранена.";
const char* const kCardChangesNotSaved = "Изменения карточки документа не сохранены в реестре.";
const char* const kCardTemplateMissing = "Файл с данными реестра не найден";
const char* const kCardControlOrder = "закрыть обязательство по истечении срока действия";

QString CardText(const char* text) { return QString::fromUtf8(text); }

std::function<void()>& CardSaveHook()
{
    static std::function<void()> hook;
    return hook;
}

// A text that the card shows of a stored text: the blank-cell marker is empty.
QString CardShownText(const QString& stored) { return stored == kCardBlank ? QString() : stored; }

// A text as the saving stores it: an empty text is stored empty (records of
// older registers may hold the blank-cell marker, which the card shows empty).
QString CardStoredText(const QString& text) { return text; }

// Whether a number text numbers a document: "б/н" and other texts without a
// digit say that the document has no number.
bool CardNumbersADocument(const QString& number) { return fieldtext::HasDigit(number); }

// A date typed into the card: "г." and "года" removed, then read.
std::optional<QDate> CardReadDate(QString text)
{
    text.remove(QStringLiteral("г."));
    text.remove(QStringLiteral("года"));
    return ReadRussianDate(text);
}

QDateTime CardEndOfThisYear() { return QDateTime(QDate(QDate::currentDate().year(), 12, 31), QTime(0, 0)); }

QVariant CardDateValue(const QDateTime& date)
{
    const std::optional<double> value = OleDateFromDateTime(date);
    return value ? QVariant(*value) : QVariant();
}

// The date of a date field of the current record; nothing for NULL or a
// value that is no date.
std::optional<QDateTime> CardFieldDate(const CDaoRecordset& rs, const QString& field)
{
    const QVariant value = rs.GetFieldValue(field);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return DateTimeFromOleDate(number);
}

QString CardFieldNumberText(const CDaoRecordset& rs, const QString& field)
{
    return QString::number(rs.GetFieldValue(field).toLongLong());
}

bool CardContainsAny(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// The words of a party's type that say a company, and a person.
const QStringList& CardCompanyWords()
{
    static const QStringList words = {QStringLiteral("юр"), QStringLiteral("предприятие"),
                                      QStringLiteral("организация")};
    return words;
}
const QStringList& CardPersonWords()
{
    static const QStringList words = {QStringLiteral("физ"), QStringLiteral("предпринимател"),
                                      QStringLiteral("граждан")};
    return words;
}

// Whether a party's type (lower-cased) says a company or a person: by its
// words, or by the legal form it begins with, written short or in full («ООО»,
// «Общество с ограниченной ответственностью», as the field language knows
// them from the table of legal forms), a form of a person («ИП») being a
// person's by its full name.
bool CardTypeIs(const QString& type, bool company)
{
    if (CardContainsAny(type, company ? CardCompanyWords() : CardPersonWords()))
        return true;
    const LegalFormMatch form = FindLegalFormInFront(type);
    if (form.length == 0)
        return false;
    const bool person = CardContainsAny(form.fullName.toLower(), CardPersonWords());
    return company ? !person : person;
}

// The register query for one record of the owner's table.
QString CardRecordQuery(const QString& columns)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE BookID = ?").arg(columns, QuotedRegisterTable());
}

// What the register holds of a record: whether it exists, its stored number
// text and main-record id, and whether supplementary records name it.
struct CardStoredRecord {
    bool found = false;
    QString numberText;
    int mainId = 0;
    bool hasSupplementary = false;
    // The number of a supplementary record of its own (vtorNum).
    QString ownNumberText;
};

// Reads the record; false with the database's text when a query failed.
bool CardReadStoredRecord(CDaoDatabase& db, int recordId, CardStoredRecord& out, QString* error)
{
    out = CardStoredRecord();
    CDaoRecordset rs(&db);
    if (!rs.Open(CardRecordQuery(QStringLiteral("BookID, NumberS, KontragentID, vtorNum")), {recordId})) {
        *error = rs.LastError();
        return false;
    }
    if (rs.IsEOF())
        return true;
    out.found = true;
    out.numberText = rs.GetFieldText(1);
    out.mainId = int(rs.GetFieldValue(2).toLongLong());
    out.ownNumberText = rs.GetFieldText(3);
    rs.Close();
    CDaoRecordset supplementary(&db);
    if (!supplementary.Open(QStringLiteral("SELECT BookID FROM %1 WHERE KontragentID = ? LIMIT 1")
                                .arg(QuotedRegisterTable()),
                            {recordId})) {
        *error = supplementary.LastError();
        return false;
    }
    out.hasSupplementary = !supplementary.IsEOF();
    return true;
}

// Raised inside the saving's transaction: the text is shown, the
// transaction rolled back.
// A failure that ends a saving: the database's reason, or (own) a message of
// the card's own that is shown as it is.
struct CardSaveFailure {
    QString text;
    bool own = false;
};

// The database engine's reason in Russian where it is one the user can act
// on, the engine's own words after it.
QString RussianSaveReason(const QString& engine)
{
    const struct {
        const char* engine;
        const char* russian;
    } known[] = {
        {"database or disk is full", "на диске не осталось свободного места"},
        {"disk I/O error", "ошибка чтения или записи на диске"},
        {"readonly database", ""}, // RegisterReadOnlyReason
        {"database is locked", "файл реестра занят другой программой"},
        {"No space left on device", "на диске не осталось свободного места"},
    };
    // The database layer's text says in general words what happened, the
    // engine's own in brackets: the register's own words take their place.
    QString own = engine;
    const qsizetype bracket = engine.indexOf(QStringLiteral(" ("));
    if (bracket > 0 && engine.endsWith(QLatin1Char(')')) && engine.at(0).script() == QChar::Script_Cyrillic)
        own = engine.mid(bracket + 2, engine.size() - bracket - 3);
    for (const auto& k : known) {
        if (!own.contains(QLatin1String(k.engine), Qt::CaseInsensitive))
            continue;
        // A file that takes no change: the file or its folder, and whom to ask.
        const QString russian = std::strcmp(k.engine, "readonly database") == 0
                                    ? RegisterReadOnlyReason(RegisterDbPath())
                                    : QString::fromUtf8(k.russian);
        return russian + QStringLiteral(" (") + own + QLatin1Char(')');
    }
    return engine;
}

} // namespace

// ---- construction: loading and prefill ----------------------------------------------------

CRegisterCard::CRegisterCard(CTervikDoc* document_, int recordId_, int mainRecordId_, int mode_, const QString& text_)
    : document(document_), recordId(recordId_), mode(mode_), mainRecordId(mainRecordId_), text(text_),
      endDate(QDateTime::currentDateTime()), date(endDate), mainDate(endDate)
{
    if (recordId == -1) {
        Prefill();
    } else {
        LoadRecord();
    }
}

QString CRegisterCard::FieldValue(const QString& fieldText) const
{
    // A variable that the template does not define leaves the field empty.
    return document ? FieldPlainText(*document, WithoutUndefinedFields(*document, fieldText)) : QString();
}

void CRegisterCard::LoadRecord()
{
    CDaoDatabase db;
    if (!OpenRegisterDb(db, true)) {
        ShowMessage(RegisterOpenFailureText(CardText(kCardLoadUnavailable), db), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    CDaoRecordset rs(&db);
    if (!rs.Open(CardRecordQuery(QStringLiteral("*")), {recordId}) || rs.IsEOF())
        return;

    if (mainRecordId == 0) {
        numberText = CardShownText(rs.GetFieldText(QStringLiteral("NumberS")));
        if (const auto stored = CardFieldDate(rs, QStringLiteral("Date"))) {
            date = *stored;
            dateText = date.toString(QStringLiteral("dd.MM.yyyy"));
        }
    } else {
        numberText = CardShownText(rs.GetFieldText(QStringLiteral("vtorNum")));
        if (const auto stored = CardFieldDate(rs, QStringLiteral("vtorDate"))) {
            date = *stored;
            dateText = date.toString(QStringLiteral("dd.MM.yyyy"));
        }
        mainNumberText = rs.GetFieldText(QStringLiteral("NumberS"));
        if (const auto stored = CardFieldDate(rs, QStringLiteral("Date")))
            mainDate = *stored;
        // The document's registration data name this record with the number
        // and date of its main record; the saving reads them back.
        if (document)
            document->SetRegistration(recordId, mainNumberText, mainDate);
    }
    name = CardShownText(rs.GetFieldText(QStringLiteral("Name")));
    counterparty = CardShownText(rs.GetFieldText(QStringLiteral("Kontragent")));
    status = CardShownText(rs.GetFieldText(QStringLiteral("Status")));
    subject = CardShownText(rs.GetFieldText(QStringLiteral("Predmet")));
    price = PriceText(StoredPriceKopecks(rs.GetFieldValue(QStringLiteral("Price"))));
    if (const auto stored = CardFieldDate(rs, QStringLiteral("Date_contr"))) {
        endDate = *stored;
        endDateText = endDate.toString(QStringLiteral("dd.MM.yyyy"));
    }
    settlementForm = CardShownText(rs.GetFieldText(QStringLiteral("Form_rasch")));
    debit = CardFieldNumberText(rs, QStringLiteral("Deb"));
    credit = CardFieldNumberText(rs, QStringLiteral("Cred"));
    responsible = CardShownText(rs.GetFieldText(QStringLiteral("Otv")));
    notes = CardShownText(rs.GetFieldText(QStringLiteral("NF")));
    loaded = true;
}

void CRegisterCard::Prefill()
{
    if (!document)
        return;
    numberText = FieldValue(QStringLiteral("{номер}"));
    dateText = FieldValue(QStringLiteral("{дата}"));
    name = FieldValue(QStringLiteral("{название}"));
    subject = FieldValue(QStringLiteral("{предмет}"));
    notes = FieldValue(QStringLiteral("{отметки}"));
    responsible = FieldValue(QStringLiteral("{ответственный}"));
    if (mainRecordId == 0)
        FillCounterpartyFromParties();
    else
        status = FieldValue(QStringLiteral("{главный документ}"));

    // The price without a currency word and what follows it.
    price = FieldValue(QStringLiteral("{цена}"));
    price.remove(kCardBlank);
    for (qsizetype i = 0; i < price.size(); ++i) {
        if (price.at(i).isLetter()) {
            price.truncate(i);
            break;
        }
    }
    settlementForm = FieldValue(QStringLiteral("{тип расчетов}"));

    QString end = FieldValue(QStringLiteral("{дата окончания}"));
    end.remove(QStringLiteral(" г."));
    const std::optional<QDate> endDay = ReadRussianDate(end);
    endDate = endDay ? QDateTime(*endDay, QTime(0, 0)) : CardEndOfThisYear();

    const QString quote = QStringLiteral("\"");
    const QString quoteRef = QStringLiteral("&quot;");
    const QString blank = QStringLiteral(" ");
    dateText.replace(quoteRef, quote).replace(kCardBlank, blank).remove(QChar(0x00AB)).remove(QChar(0x00BB));
    name.replace(quoteRef, quote).replace(kCardBlank, blank);
    subject.replace(quoteRef, quote);
    status.replace(quoteRef, quote);
    counterparty.replace(quoteRef, quote).replace(kCardBlank, blank);
    settlementForm.replace(quoteRef, quote);
}

QString CRegisterCard::FillCounterpartyFromParties()
{
    if (!document || document->body.dialogTree.GetCount() < 2)
        return QString();

    // The owner's kind, number and type words.
    const bool companyOwner = g_registerOwner > kCompanyOwnerBase;
    const QString kindWord = companyOwner ? QStringLiteral("юрлицо") : QStringLiteral("физлицо");
    const double uuid = companyOwner ? double(g_registerOwner - kCompanyOwnerBase) : double(g_registerOwner);

    // The party that the owner is: the party variable of the owner's kind
    // that holds the owner's UUID and whose type fits the owner.
    int party = -1;
    const CRaz* page = document->body.dialogTree.GetRaz(1);
    for (const auto& variable : page->paragraphs) {
        const QString lowered = variable->header.text1.toLower();
        if (!lowered.contains(kindWord) || variable->header.real1 != uuid)
            continue;
        party = GetTrailingNumber(lowered);
        const QString type = FieldValue(QStringLiteral("{тип%1}").arg(party)).toLower();
        if (type.isEmpty() || CardTypeIs(type, companyOwner))
            break;
        party = -1;
    }

    // The counterparty is the other party.
    if (party == 2) {
        const QString type = FieldValue(QStringLiteral("{тип1}")).toLower();
        status = FieldValue(QStringLiteral("{статус1}"));
        counterparty = CardTypeIs(type, true) ? FieldValue(QStringLiteral("{юрлицо1}"))
                                                           : FieldValue(QStringLiteral("{физлицо1}"));
    } else {
        const QString type = FieldValue(QStringLiteral("{тип2}")).toLower();
        status = FieldValue(QStringLiteral("{статус2}"));
        if (CardTypeIs(type, true)) {
            counterparty = FieldValue(QStringLiteral("{юрлицо2}"));
        } else {
            counterparty = FieldValue(QStringLiteral("{физлицо2}"));
            if (counterparty.isEmpty())
                counterparty = FieldValue(QStringLiteral("{физлицо22}"));
        }
    }
    return counterparty;
}

// ---- captions -----------------------------------------------------------------------------

QList<std::pair<int, QString>> CRegisterCard::LoadFieldCaptions() const
{
    if (mainRecordId != 0)
        return {};
    const QString path = g_dataFolders.GetRegisterTemplatePath(QStringLiteral("Реестр"));

    CBody loadedBody;
    const CShell* dialogs = nullptr;
    if (document && document->GetPathName() == path) {
        dialogs = &document->body.dialogTree;
    } else {
        // Read whole: a register template another user's program writes in
        // place is read once that write ends, and one whose write a crash
        // cut off as its kept copy holds it.
        const FileRead read = path.isEmpty() ? FileRead() : ReadFileWhole(path);
        if (!read.IsRead()) {
            ShowMessage(CardText(kCardTemplateMissing), MsgButtons::Ok, MsgIcon::Warning);
            return {};
        }
        QBuffer file;
        file.setData(read.bytes);
        file.open(QIODevice::ReadOnly);
        try {
            CArchive ar(&file, CArchive::load);
            loadedBody.Serialize(ar);
            ar.Close();
        } catch (const CTemplateVersionException&) {
            // The body has shown why it cannot read the file.
            return {};
        } catch (const CArchiveException&) {
            ShowMessage(CardText(kCardTemplateMissing), MsgButtons::Ok, MsgIcon::Warning);
            return {};
        }
        dialogs = &loadedBody.dialogTree;
    }

    // Variables 2 to 11 of the first question page name the captions of card 227.
    static const int kCaptionOfVariable[] = {0, 0, 1105, 1106, 1107, 1110, 1112, 1113, 1114, 1111, 1108, 1109};
    QList<std::pair<int, QString>> captions;
    const CRaz* page = dialogs->GetRaz(0);
    if (!page)
        return captions;
    const int count = std::min(page->paragraphs.GetSize(), int(std::size(kCaptionOfVariable)));
    for (int i = 2; i < count; ++i)
        captions.append({kCaptionOfVariable[i], page->paragraphs[i].header.text1});
    return captions;
}

// ---- saving -------------------------------------------------------------------------------

void CRegisterCard::ChooseMainDocument(int bookId, const QString& mainNumber, const QDateTime& mainDocumentDate,
                                       const QString& line)
{
    mainRecordId = bookId;
    status = line;
    mainChosen = true;
    chosenMainNumberText = mainNumber;
    chosenMainDate = mainDocumentDate;
}

CardSaveOutcome CRegisterCard::Save()
{
    numberTaken = false;
    CDaoDatabase db;
    // A register on a server that cannot be reached now (the connection lost,
    // the server down) keeps the card open with what was typed: it can be
    // saved again once the server answers.
    if (CDaoDatabase::IsServerName(RegisterDbPath()) && !db.Open(RegisterDbPath())) {
        ShowMessage(CardText(kCardServerUnreachable).arg(db.LastError()), MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    }
    if ((!db.IsOpen() && !OpenRegisterDb(db, false)) || !db.CanUpdate()) {
        ShowMessage(RegisterOpenFailureText(CardText(kCardUnavailableForChange), db), MsgButtons::Ok, MsgIcon::Information);
        return CardSaveOutcome::Unavailable;
    }

    // The texts as the record stores them; the card's own texts change only
    // when the record was written.
    const QString number = RegisterNumberText(numberText);
    const std::optional<QDate> day = CardReadDate(dateText);
    if (!day) {
        ShowMessage(CardText(kCardEnterDate), MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    }
    // A date that would be stored as "no date" is refused with the reason.
    if (const QString refusal = RegisterDateRefusal(*day); !refusal.isEmpty()) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    }
    // A new main record without a number, while the register offers none
    // because its numbers are used up, says so rather than storing a record
    // without a number.
    if (IsNew() && mainRecordId == 0 && number.trimmed().isEmpty()
        && NextFreeRegisterNumber() == kRegisterNumbersUsedUp) {
        ShowMessage(CardText(kCardNumbersUsedUp), MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    }
    // The price is the sum the document states, read whole by the one reader
    // of a sum: a text that is no sum, or a sum below zero or past the
    // largest, is refused with what every place that takes a sum says, never
    // stored as a part of it.
    QString priceWhy;
    const std::optional<qint64> priceKopecks = ReadPriceText(price, &priceWhy);
    if (!priceKopecks) {
        ShowMessage(priceWhy, MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    }
    // The debts are read as the price is, and refused with the reason.
    std::optional<int> debts[2];
    const struct {
        const char* caption;
        const QString& text;
    } debtFields[2] = {{kCardDebitCaption, debit}, {kCardCreditCaption, credit}};
    for (int k = 0; k < 2; ++k) {
        QString why;
        debts[k] = ReadCardSum(debtFields[k].text, &why);
        if (!debts[k]) {
            ShowMessage(CardText(kCardDebtUnreadable).arg(CardText(debtFields[k].caption), debtFields[k].text, why),
                        MsgButtons::Ok, MsgIcon::Warning);
            return CardSaveOutcome::StaysOpen;
        }
    }
    const QDateTime savedDate(*day, QTime(0, 0));
    const bool supplementary = mainRecordId != 0;
    const QString storedName = CardStoredText(name);
    const QString storedCounterparty = CardStoredText(counterparty);
    const QString storedStatus = CardStoredText(status);
    const QString storedSubject = CardStoredText(subject);
    const QString storedSettlementForm = CardStoredText(settlementForm);
    const QString storedResponsible = CardStoredText(responsible);
    const QString storedNotes = CardStoredText(notes);

    // A supplementary record carries its main record's number and date: the
    // main document chosen on the card, else the document's registration
    // data; without any, no number and today.
    QString mainNumber;
    QDateTime mainDocumentDate;
    if (supplementary) {
        if (mainChosen) {
            mainNumber = chosenMainNumberText;
            mainDocumentDate = chosenMainDate;
        } else if (document) {
            int registeredId = 0;
            mainNumber = document->GetRegistration(registeredId, mainDocumentDate);
        }
        if (!mainDocumentDate.isValid())
            mainDocumentDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    }

    QDateTime savedEndDate = endDate;
    if (!supplementary) {
        const std::optional<QDate> endDay = CardReadDate(endDateText);
        // A date that would be stored as "no date" is refused as the
        // document's date is.
        if (endDay) {
            if (const QString refusal = RegisterDateRefusal(*endDay); !refusal.isEmpty()) {
                ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
                return CardSaveOutcome::StaysOpen;
            }
        }
        savedEndDate = endDay ? QDateTime(*endDay, QTime(0, 0)) : CardEndOfThisYear();
    }

    // A new record's document text, made before the register is locked.
    QString body;
    if (IsNew())
        body = !text.isEmpty()
                   ? text
                   : (document ? RegisterBodyText(*document, supplementary ? document->registrationNumber : number)
                               : QString());

    const QString table = RegisterTableName(g_registerOwner);
    const QString quotedTable = QuotedRegisterTable();
    // The number check reads the register through its reading index when the
    // file has one, and never the documents' texts. The index is made once a
    // record was written: a refusal leaves the file's bytes as they were.
    int writtenId = 0;
    try {
        if (!db.BeginImmediate())
            throw CardSaveFailure{db.LastError()};
        // Another program's database, or an owner's table without the
        // register's fields, is no register: nothing is written to it, and
        // no owner's table is made there.
        if (!CheckRegisterTable(db, RegisterRecordFieldNames(), nullptr))
            throw CardSaveFailure{CardText(kCardNoRegister), true};
        // The register ships empty: the owner's table is made on first use,
        // inside the transaction so that two first savings cannot collide.
        if (!db.HasTable(table) && !db.CreateTable(table, RegisterTableFields()))
            throw CardSaveFailure{db.LastError()};

        CardStoredRecord stored;
        QString error;
        if (!IsNew()) {
            if (!CardReadStoredRecord(db, recordId, stored, &error))
                throw CardSaveFailure{error};
            if (!stored.found)
                throw CardSaveFailure{CardText(kCardRecordGone)};
        }

        // A number is one line of text that shows: a line break, a tab or
        // another control character inside it, or a number of code points
        // that show nothing (which would be stored empty), is refused with
        // the reason, never stored. A record's number as an older build
        // stored it is kept when the card leaves it as it was shown.
        const bool numberAsShown =
            !IsNew() && numberText == CardShownText(supplementary ? stored.ownNumberText : stored.numberText);
        if (!numberAsShown) {
            if (const char32_t refused = RegisterNumberRefusedCharacter(numberText))
                throw CardSaveFailure{CardText(kCardNumberRefusedCharacter).arg(RegisterCodePointName(refused)), true};
            if (const char32_t invisible = RegisterNumberShowsNothing(numberText))
                throw CardSaveFailure{CardText(kCardNumberShowsNothing).arg(RegisterCodePointName(invisible)), true};
        }
        // A main record's number must fit the register's Number with room
        // for the next number after it (a number stored as it was is kept).
        if (!supplementary && (IsNew() || RegisterNumberText(stored.numberText) != number)
            && !RegisterNumberFits(number))
            throw CardSaveFailure{CardText(kCardNumberOutOfRange).arg(number), true};
        // A main record's number names one main record only.
        if (!supplementary && CardNumbersADocument(number)
            && (IsNew() || RegisterNumberText(stored.numberText) != number)) {
            bool taken = false;
            QString error;
            QString storedNumber;
            if (!RegisterNumberTaken(db, number, recordId, &taken, &error, &storedNumber))
                throw CardSaveFailure{error};
            if (taken) {
                numberTaken = true;
                // The refusal names the number that a record holds.
                throw CardSaveFailure{CardText(kCardNumberTaken).arg(storedNumber), true};
            }
        }

        if (const std::function<void()>& hook = CardSaveHook())
            hook();

        CDaoRecordset rs(&db);
        if (!rs.Open(CardRecordQuery(QStringLiteral("*")), {IsNew() ? -1 : recordId}))
            throw CardSaveFailure{rs.LastError()};
        if (IsNew() ? !rs.AddNew() : (rs.IsEOF() || !rs.Edit()))
            throw CardSaveFailure{rs.IsEOF() && !IsNew() ? CardText(kCardRecordGone) : rs.LastError(),
                                  rs.IsEOF() && !IsNew()};
        const auto set = [&rs](const char* field, const QVariant& value) {
            if (!rs.SetFieldValue(QString::fromLatin1(field), value))
                throw CardSaveFailure{rs.LastError()};
        };

        if (!supplementary) {
            set("NumberS", number);
            set("Number", LeadingInteger(number));
            set("Date", CardDateValue(savedDate));
        } else {
            set("NumberS", mainNumber);
            set("Number", LeadingInteger(mainNumber));
            set("Date", CardDateValue(mainDocumentDate));
            int choice = -1;
            if (!IsNew() && document && document->body.settingsTree.header.val1 == 2)
                choice = 0;
            set("Choice", choice);
            set("vtorNum", number);
            set("vtorDate", CardDateValue(savedDate));
        }
        set("Name", storedName);
        set("KontragentID", supplementary ? mainRecordId : 0);
        if (!supplementary)
            set("Date_contr", CardDateValue(savedEndDate));
        set("Kontragent", storedCounterparty);
        set("Status", storedStatus);
        set("Predmet", storedSubject);
        set("Price", PriceStoredValue(*priceKopecks));
        if (!supplementary) {
            set("Form_rasch", storedSettlementForm);
        } else if (document
                   && (document->documentKind == DocKindComposed || document->documentKind == DocKindTemplate)) {
            set("Form_rasch", QString());
        }
        set("Deb", *debts[0]);
        set("Cred", *debts[1]);
        set("Otv", storedResponsible);
        set("NF", storedNotes);

        if (IsNew() && !supplementary) {
            // A new main record goes on deadline control once, at its end date.
            const struct {
                const char* field;
                QVariant value;
                const char* failure;
            } control[] = {
                {"Set_contr", CardDateValue(savedEndDate), "Ошибка при изменени поля Set_contr"},
                {"Temp_contr", CardDateValue(savedEndDate), "Ошибка при изменени поля Temp_contr"},
                {"m_Order", CardText(kCardControlOrder), "Ошибка при изменени поля Order"},
                {"Choice", 1, "Ошибка при изменени поля Choice"},
            };
            for (const auto& c : control) {
                if (!rs.SetFieldValue(QString::fromLatin1(c.field), c.value))
                    ShowMessage(CardText(c.failure), MsgButtons::Ok, MsgIcon::Warning);
            }
        }
        if (IsNew())
            set("Body", body);
        if (!rs.Update())
            throw CardSaveFailure{rs.LastError()};
        writtenId = IsNew() ? int(rs.GetLastModifiedKey()) : recordId;
        rs.Close();

        // A main record hands its number and date on to its supplementary records.
        if (!IsNew() && !supplementary
            && !db.Execute(QStringLiteral("UPDATE %1 SET NumberS = ?, Number = ?, Date = ? WHERE KontragentID = ?")
                               .arg(quotedTable),
                           {number, LeadingInteger(number), CardDateValue(savedDate), recordId}))
            throw CardSaveFailure{db.LastError()};

        if (!db.Commit())
            throw CardSaveFailure{db.LastError()};
    } catch (const CardSaveFailure& failure) {
        db.Rollback();
        if (failure.own)
            ShowMessage(failure.text, MsgButtons::Ok, MsgIcon::Warning);
        else if (failure.text.isEmpty())
            ShowMessage(CardText(kCardUnavailableForChange), MsgButtons::Ok, MsgIcon::Warning);
        else
            ShowMessage(NotSavedText(failure.text), MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    } catch (const std::exception& failure) {
        db.Rollback();
        ShowMessage(NotSavedText(QString::fromUtf8(failure.what())), MsgButtons::Ok, MsgIcon::Warning);
        return CardSaveOutcome::StaysOpen;
    }

    // Later number checks read through the reading index (made when missing).
    EnsureRegisterReadingIndex(db);

    // Written: the card holds what the record holds.
    numberText = number;
    date = savedDate;
    if (!supplementary)
        endDate = savedEndDate;
    name = storedName;
    counterparty = storedCounterparty;
    status = storedStatus;
    subject = storedSubject;
    price = PriceText(*priceKopecks);
    settlementForm = storedSettlementForm;
    responsible = storedResponsible;
    notes = storedNotes;
    if (supplementary && mainChosen && document)
        document->SetRegistration(mainRecordId, mainNumber, mainDocumentDate);
    mainChosen = false;
    savedRecordId = writtenId;
    resultCode = kCardSaved;
    return CardSaveOutcome::Saved;
}

// ---- delete and text ----------------------------------------------------------------------

bool CRegisterCard::Delete()
{
    CDaoDatabase db;
    if (!OpenRegisterDb(db, false) || !db.CanUpdate()) {
        ShowMessage(RegisterOpenFailureText(CardText(kCardUnavailableForDelete), db), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    CardStoredRecord stored;
    QString error;
    if (!CardReadStoredRecord(db, recordId, stored, &error) || !stored.found)
        return false;
    if (stored.hasSupplementary) {
        ShowMessage(CardText(kCardHasSupplementary), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (ShowMessage(CardText(kCardDeleteQuestion), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return false;

    // Checked again under the write lock: the register may have changed
    // while the question was open.
    if (!db.BeginImmediate()) {
        ShowMessage(db.LastError(), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!CardReadStoredRecord(db, recordId, stored, &error)) {
        db.Rollback();
        ShowMessage(error, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!stored.found || stored.hasSupplementary) {
        db.Rollback();
        if (stored.hasSupplementary)
            ShowMessage(CardText(kCardHasSupplementary), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!db.Execute(QStringLiteral("DELETE FROM %1 WHERE BookID = ?").arg(QuotedRegisterTable()), {recordId})
        || !db.Commit()) {
        const QString failure = db.LastError();
        db.Rollback();
        ShowMessage(failure, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    resultCode = kCardDeleted;
    return true;
}

bool CRegisterCard::OpenText(bool* closeCard)
{
    if (closeCard)
        *closeCard = false;
    CDaoDatabase db;
    if (!OpenRegisterDb(db, true)) {
        ShowMessage(RegisterOpenFailureText(CardText(kCardUnavailable), db), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // From here the card closes, also when the record is gone.
    if (closeCard)
        *closeCard = true;
    CDaoRecordset rs(&db);
    if (!rs.Open(CardRecordQuery(QStringLiteral("BookID")), {recordId}) || rs.IsEOF())
        return false;
    textRecordId = int(rs.GetFieldValue(0).toLongLong());
    resultCode = kCardTextWanted;
    return true;
}

QString CRegisterCard::EndDateText() const { return endDate.toString(QStringLiteral("dd.MM.yyyy")); }

QString CRegisterCard::NotSavedText(const QString& reason) const
{
    const QString head = IsNew() ? CardText(kCardNotRegistered) : CardText(kCardChangesNotSaved);
    return head + QStringLiteral("\nПричина: ") + RussianSaveReason(reason);
}

void CRegisterCard::SetSaveTransactionHook(std::function<void()> hook) { CardSaveHook() = std::move(hook); }

// ---- values -------------------------------------------------------------------------------

namespace {

// Whether a code point is not read in a register number: Unicode's default
// ignorable code points (zero-width spaces and joiners, variation selectors,
// the combining grapheme joiner, Hangul fillers, tags, soft hyphens) and the
// format characters (byte-order marks, word joiners), which show nothing.
bool NotReadInANumber(char32_t c)
{
    return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_charType(UChar32(c)) == U_FORMAT_CHAR;
}

// Whether a code point is read as a space: Unicode's space separators, and
// the braille pattern without dots, which Unicode files as a symbol but which
// shows as a blank space. (Tabs and line breaks are no spaces: inside a
// number they are refused.)
bool ReadAsABlank(char32_t c) { return u_charType(UChar32(c)) == U_SPACE_SEPARATOR || c == U'\u2800'; }

// A text without the code points a number does not read, its blanks plain
// spaces.
QString ReadableCodePoints(const QString& text)
{
    const QList<uint> points = text.toUcs4();
    QString out;
    out.reserve(text.size());
    for (const uint c : points) {
        if (NotReadInANumber(c))
            continue;
        const char32_t one = ReadAsABlank(c) ? U' ' : char32_t(c);
        out.append(QString::fromUcs4(&one, 1));
    }
    return out;
}

// The Cyrillic letter, in lower case, that a Latin letter in lower case is
// read as: the letters whose capital or small form is drawn as the Cyrillic
// letter's (A/А, B/В, C/С, E/Е, H/Н, I/І, J/Ј, K/К, M/М, O/О, P/Р, S/Ѕ, T/Т,
// X/Х, y/у). Case does not count in a number, so both forms of such a Latin
// letter are the Cyrillic letter in both its forms ("b" is "B", which is
// "В", which is "в"). 0 for every other code point: a digit is never a
// letter, nor a letter a digit.
char16_t CyrillicDrawnAs(char16_t latin)
{
    switch (latin) {
    case u'a': return u'\u0430';
    case u'b': return u'\u0432';
    case u'c': return u'\u0441';
    case u'e': return u'\u0435';
    case u'h': return u'\u043D';
    case u'i': return u'\u0456';
    case u'j': return u'\u0458';
    case u'k': return u'\u043A';
    case u'm': return u'\u043C';
    case u'o': return u'\u043E';
    case u'p': return u'\u0440';
    case u's': return u'\u0455';
    case u't': return u'\u0442';
    case u'x': return u'\u0445';
    case u'y': return u'\u0443';
    default: return 0;
    }
}

// Whether a code point is a dash drawn as a short horizontal line, which a
// reader does not tell from the hyphen-minus in a number: the hyphen, the
// non-breaking hyphen, the figure, en and em dashes, the horizontal bar, the
// minus sign, the hyphen bullet, the two- and three-em dashes and the small
// and fullwidth forms (which NFKC has made plain dashes before). Raised and
// lowered minus signs are not read as a dash (they are not on the line).
bool DrawnAsADash(char32_t c)
{
    switch (c) {
    case U'-':
    case U'\u2010': // hyphen
    case U'\u2011': // non-breaking hyphen
    case U'\u2012': // figure dash
    case U'\u2013': // en dash
    case U'\u2014': // em dash
    case U'\u2015': // horizontal bar
    case U'\u2043': // hyphen bullet
    case U'\u2212': // minus sign
    case U'\u2E3A': // two-em dash
    case U'\u2E3B': // three-em dash
    case U'\uFE58': // small em dash
    case U'\uFE63': // small hyphen-minus
    case U'\uFF0D': // fullwidth hyphen-minus
        return true;
    default:
        return false;
    }
}

// The compatibility form a number is read in: NFKC, except for the
// characters that only show a digit or a letter raised, lowered, in a circle
// or as a fraction ("²", "₂", "①", "½", "ª"): they are not the digit or letter
// they show ("10²" is not "102", "①②" not "12", "12½" not "121⁄2"), so they
// stay themselves. What NFKC reads as the same character (a fullwidth "５",
// a font's "𝟓", a no-break space, a ligature) is folded.
const icu::Normalizer2* NumberCompatibilityForm()
{
    static const icu::Normalizer2* form = [] () -> const icu::Normalizer2* {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
        if (U_FAILURE(status))
            return nullptr;
        static icu::UnicodeSet folded(
            icu::UnicodeString(u"[^[:Decomposition_Type=Super:][:Decomposition_Type=Sub:]"
                               u"[:Decomposition_Type=Circle:][:Decomposition_Type=Fraction:]]"),
            status);
        if (U_FAILURE(status))
            return nullptr;
        folded.freeze();
        static icu::FilteredNormalizer2 filtered(*nfkc, folded);
        return &filtered;
    }();
    return form;
}

QString NumberCompatibilityText(const QString& text)
{
    const icu::Normalizer2* form = NumberCompatibilityForm();
    if (!form)
        return text.normalized(QString::NormalizationForm_KC);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString in(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    const icu::UnicodeString out = form->normalize(in, status);
    if (U_FAILURE(status))
        return text.normalized(QString::NormalizationForm_KC);
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

// A text with a no-break space as a field's text writes it ("&nbsp;") a
// blank.
QString WithoutSpaceEntities(const QString& text)
{
    static const QRegularExpression kSpaceEntity(QStringLiteral("&(?:nbsp|#160|#[xX]0*[aA]0);"));
    QString out = text;
    out.replace(kSpaceEntity, QStringLiteral(" "));
    return out;
}

} // namespace

QString RegisterNumberText(const QString& typed)
{
    QString text = WithoutSpaceEntities(typed);
    // Compatibility forms read as their plain letters and digits ("５" is "5",
    // a no-break space a blank); code points that show nothing are not read,
    // and the blanks of Unicode are blanks. What is left is composed again
    // (a mark may have stood apart from its letter by a removed point).
    text = NumberCompatibilityText(text);
    text = ReadableCodePoints(text);
    text = NumberCompatibilityText(text);
    return text.trimmed();
}

char32_t RegisterNumberRefusedCharacter(const QString& typed)
{
    const QList<uint> points = RegisterNumberText(typed).toUcs4();
    for (const uint c : points) {
        const int8_t type = u_charType(UChar32(c));
        if (type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR)
            return char32_t(c);
    }
    return 0;
}

char32_t RegisterNumberShowsNothing(const QString& typed)
{
    if (!RegisterNumberText(typed).isEmpty())
        return 0;
    for (const uint c : WithoutSpaceEntities(typed).toUcs4()) {
        if (!QChar::isSpace(char32_t(c)))
            return char32_t(c);
    }
    return 0;
}

QString RegisterCodePointName(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

RegisterNumberKey::RegisterNumberKey(const QString& typed)
{
    // The text as it reads, its case folded; marks stand apart from their
    // letters while the letters are read ("é" is "е" with its acute). The
    // digits of every script are the digits the record's Number stores
    // ("١٢٣" is "123"), every dash drawn as a short line is a hyphen, and a
    // run of blanks is one blank (a blank still parts: "12 8" is not "128").
    const QString text =
        CParserNumbers::FoldDigits(RegisterNumberText(typed)).toCaseFolded().normalized(QString::NormalizationForm_D);
    QString read;
    read.reserve(text.size());
    for (const uint point : text.toUcs4()) {
        char32_t c = point;
        if (c <= 0xFFFF) {
            if (const char16_t cyrillic = CyrillicDrawnAs(char16_t(c)))
                c = cyrillic;
        }
        if (DrawnAsADash(c))
            c = U'-';
        if (c == U' ' && read.endsWith(QLatin1Char(' ')))
            continue;
        read.append(QString::fromUcs4(&c, 1));
    }
    key = read.normalized(QString::NormalizationForm_C);
}

bool RegisterNumberKey::SameAs(const RegisterNumberKey& other) const { return key == other.key; }

bool RegisterNumberTaken(CDaoDatabase& db, const QString& number, int exceptId, bool* taken, QString* error,
                         QString* storedNumber)
{
    *taken = false;
    const RegisterNumberKey wantedKey(number);
    const QString table = RegisterTableName(g_registerOwner);
    // Every main record's number is compared as read: a stored text may
    // read as the number with other letters or code points (an older record
    // may hold invisible characters or Latin letters), so no stored column
    // narrows the records down.
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT NumberS FROM %1%2 WHERE (KontragentID = 0 OR KontragentID IS NULL) AND "
                                "BookID <> ? ORDER BY BookID")
                     .arg(QuotedRegisterTable(), ReadingIndexClause(db, table)),
                 {exceptId})) {
        *error = rs.LastError();
        return false;
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString stored = rs.GetFieldText(0);
        if (wantedKey.SameAs(RegisterNumberKey(stored))) {
            *taken = true;
            if (storedNumber)
                *storedNumber = RegisterNumberText(stored);
            break;
        }
    }
    return true;
}

int LeadingInteger(const QString& typed)
{
    const QString text = CParserNumbers::FoldDigits(typed);
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 value = 0;
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = std::min(limit, value * 10 + (c - u'0'));
    }
    return int(negative ? -value : value);
}

bool RegisterNumberFits(const QString& typed)
{
    const QString text = CParserNumbers::FoldDigits(typed);
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        if (value > kMostRegisterNumber)
            return false;
    }
    return true;
}

std::optional<int> ReadCardSum(const QString& text, QString* why)
{
    constexpr qint64 kLimit = 999999999;
    if (text.trimmed().isEmpty() || text.trimmed() == QLatin1String("&nbsp;"))
        return 0;
    const NumberReading reading = CParserNumbers::ReadWholeNumber(text, NumberUse::Amount);
    if (!reading.Ok()) {
        if (why)
            *why = reading.Reason();
        return std::nullopt;
    }
    if (reading.fraction.count(QLatin1Char('0')) != reading.fraction.size()) {
        if (why)
            *why = QStringLiteral("задолженность хранится в целых рублях, без копеек");
        return std::nullopt;
    }
    if (reading.integer.size() > 9 || reading.integer.toLongLong() > kLimit) {
        if (why)
            *why = QStringLiteral("задолженность хранится в пределах 999 999 999 рублей");
        return std::nullopt;
    }
    const int value = int(reading.integer.toLongLong());
    return reading.negative ? -value : value;
}

QString RegisterBodyText(CTervikDoc& document, const QString& filedNumber)
{
    static const QString kPageTail = QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>");
    QString html;
    if (StoredViewMode(document.body) == ViewModeEditText) {
        html = fieldtext::WithDocumentNumber(document.GetFinalHtml(), document.registrationNumber, filedNumber);
    } else {
        const int ownNumber = document.m_nRegNumber;
        const QString ownNumberText = document.registrationNumber;
        document.registrationNumber = filedNumber;
        document.m_nRegNumber = LeadingInteger(filedNumber);
        html = document.GetFinalHtml();
        document.registrationNumber = ownNumberText;
        document.m_nRegNumber = ownNumber;
    }
    // The page from its first DIV; the view's engine writes tags in lower case.
    const qsizetype div = html.indexOf(QStringLiteral("<DIV"), 0, Qt::CaseInsensitive);
    if (div >= 0) {
        html = html.mid(div);
        if (html.endsWith(kPageTail, Qt::CaseInsensitive))
            html.chop(kPageTail.size());
    }
    return document.FormatHeaderFooterStyle() + QStringLiteral("\r\n") + html;
}
