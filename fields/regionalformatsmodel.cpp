/*
 * Backs the regional formats settings with no window of its own: it supplies list items, samples
 * and date pictures, and writes the choices back. The constructor opens the service database, and
 * the currency and abbreviation calls work through that one connection, with HasDatabase as their
 * gate. A separator exists in three forms, the list text, the stored character and the text used
 * in samples, and small static functions convert between them. Date pictures and separators reach
 * the global settings only through Store, whereas AddAbbreviation writes to the database at once.
 */
#include "fields/regionalformatsmodel.h"

#include <algorithm>

#include "fields/dateformats.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/datepicture.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"

namespace {

// The language number of the currency rows the programs use.
constexpr int kRegionalCurrencyLanguage = 1;

// Its first character matters: StoredSeparator keeps only "<", which ThousandsListText turns back
// into this item and ThousandsText into a real blank. A plain blank could not make that trip,
// because trimming would leave an empty text. Changing the leading "<" means changing all of these
// together.
const QString kBlankItem = QStringLiteral("<пробел>");

QString FirstChar(const QString& text) { return text.isEmpty() ? QString() : text.left(1); }

// A field value as text: NULL reads as empty.
QString RegionalTextOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

} // namespace

CRegionalFormatsModel::CRegionalFormatsModel(ProgramId program)
    : m_program(program)
{
    const QString path = g_dataFolders.GetServDbPath();
    // Returning here leaves m_db null, so HasDatabase is false and the database calls do nothing.
    // For a profile without this requirement a missing file is left to Open.
    if (ProfileOf(program).regionalFormatsNeedServiceDb && !CDataFolders::FileExists(path)) {
        m_disabled = true;
        return;
    }
    m_db = std::make_unique<CDaoDatabase>();
    if (!m_db->Open(path)) {
        // The error text is copied before reset destroys the object that supplies it. The null
        // m_db then marks the model as working without a database.
        const QString error = m_db->LastError();
        m_db.reset();
        ShowMessage(CDaoDatabase::OpenFailureText(path, error,
                                                  QStringLiteral("Валюты и сокращения из нее не показаны, новые "
                                                                 "сокращения в нее не записываются.")),
                    MsgButtons::Ok, MsgIcon::Warning);
    }
}

// Defined here rather than in the header, where CDaoDatabase is only declared: unique_ptr needs
// the complete type to delete it.
CRegionalFormatsModel::~CRegionalFormatsModel() = default;

bool CRegionalFormatsModel::HasDatabase() const { return m_db && m_db->IsOpen(); }

// ---------------------------------------------------------------------------
// Separators and samples

QStringList CRegionalFormatsModel::ThousandsItems()
{
    return {QString(), QStringLiteral("."), QStringLiteral(","), kBlankItem};
}

QStringList CRegionalFormatsModel::DecimalItems() { return {QStringLiteral("."), QStringLiteral(",")}; }

QString CRegionalFormatsModel::ThousandsListText(char16_t separator)
{
    // Zero is tested first because a QString built from a zero character has length one and is not
    // empty, so it would match no list item.
    if (separator == 0)
        return QString();
    if (separator == u'<')
        return kBlankItem;
    return QString(QChar(separator));
}

QString CRegionalFormatsModel::DecimalListText(char16_t separator)
{
    return separator == 0 ? QString() : QString(QChar(separator));
}

QString CRegionalFormatsModel::ThousandsText(const QString& shown)
{
    // "<пробел>" is cut to "<" and then becomes " ", so one million is sampled as "1 000 000". A
    // blank typed by itself is trimmed away and means no separator.
    const QString text = FirstChar(shown.trimmed());
    return text == QLatin1String("<") ? QStringLiteral(" ") : text;
}

// An empty field still gives a sample, "1 01", although Store refuses the same input; the
// acceptance test is DecimalAccepted, not this text.
QString CRegionalFormatsModel::DecimalText(const QString& shown)
{
    const QString text = shown.trimmed();
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

char16_t CRegionalFormatsModel::StoredSeparator(const QString& shown)
{
    const QString text = shown.trimmed();
    return text.isEmpty() ? char16_t(0) : text.at(0).unicode();
}

QStringList CRegionalFormatsModel::CurrencySamples(const QString& thousands, const QString& decimal)
{
    return CurrencySamples(g_userSettings.currencyName, g_userSettings.currencyPlacement, thousands, decimal);
}

QStringList CRegionalFormatsModel::CurrencySamples(const QString& abbreviation, int placement,
                                                   const QString& thousands, const QString& decimal)
{
    // The numbers are assembled as text, so separators still being edited can be shown before they
    // are stored. With "." and ",", abbreviation "USD" and placement 2, the second sample is
    // "1.000,01 USD".
    const QString numbers[3] = {
        QStringLiteral("1") + decimal + QStringLiteral("01"),
        QStringLiteral("1") + thousands + QStringLiteral("000") + decimal + QStringLiteral("01"),
        QStringLiteral("1") + thousands + QStringLiteral("000") + thousands + QStringLiteral("000") + decimal
            + QStringLiteral("01"),
    };
    QStringList samples;
    for (const QString& number : numbers) {
        if (placement == 0)
            samples.append(abbreviation + number);
        else if (placement == 1)
            samples.append(number + abbreviation);
        else
            samples.append(number + QLatin1Char(' ') + abbreviation);
    }
    return samples;
}

QString CRegionalFormatsModel::CurrencyKindText()
{
    return g_userSettings.unitForm1 + QStringLiteral("  ( ") + g_userSettings.currencyName + QStringLiteral(" )");
}

int CRegionalFormatsModel::SelectOrAddIndex(QStringList& items, const QString& text)
{
    // Empty text gives -1 even when the list holds an empty item, as ThousandsItems does at index
    // 0.
    if (text.isEmpty())
        return -1;
    const qsizetype found = items.indexOf(text);
    if (found >= 0)
        return int(found);
    items.append(text);
    return int(items.size() - 1);
}

// ---------------------------------------------------------------------------
// Dates

namespace {
QStringList Sorted(QStringList list)
{
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}
} // namespace

QStringList CRegionalFormatsModel::LongDatePictures() { return Sorted(SystemLongDatePictures()); }

QStringList CRegionalFormatsModel::ShortDatePictures() { return Sorted(SystemShortDatePictures()); }

QString CRegionalFormatsModel::CurrentLongPicture() { return GetSystemDateFormat(1); }

QString CRegionalFormatsModel::CurrentShortPicture() { return GetSystemDateFormat(0); }

QString CRegionalFormatsModel::DateSample(const QDate& date, const QString& picture)
{
    return FormatDatePicture(date, picture);
}

// ---------------------------------------------------------------------------
// Currency

std::unique_ptr<CDaoRecordset> CRegionalFormatsModel::OpenCurrencyRecordset(QString* error)
{
    if (error)
        error->clear();
    // The error stays empty here, which lets the caller tell an absent database from a failed
    // query.
    if (!HasDatabase())
        return nullptr;
    // The recordset works on the model's own connection through a plain pointer, so the caller
    // must release it before the model is destroyed.
    auto rs = std::make_unique<CDaoRecordset>(m_db.get());
    if (!rs->Open(QStringLiteral("SELECT * FROM [currencyAll] WHERE lang=?"), {kRegionalCurrencyLanguage})) {
        if (error)
            *error = rs->LastError();
        return nullptr;
    }
    return rs;
}

// ---------------------------------------------------------------------------
// Abbreviations

AbbreviationResult CRegionalFormatsModel::AddAbbreviation(const QString& fullNameText,
                                                          const QString& abbreviationText,
                                                          QString* shown, QString* error)
{
    // Cutting comes before trimming, so leading blanks count towards the limit: an abbreviation
    // typed after fifty blanks ends up empty and is ignored.
    const QString fullName = fullNameText.left(255).trimmed();
    QString abbreviation = abbreviationText.left(50).trimmed();
    // Set before the first return, so every outcome has an abbreviation to show; a row found later
    // replaces it with the stored spelling.
    if (shown)
        *shown = abbreviation;
    if (error)
        error->clear();
    if (fullName.isEmpty() || abbreviation.isEmpty() || !HasDatabase())
        return kAbbreviationIgnored;
    // What the dialog answers with "Укажите аббревиатуру …" is not stored.
    if (abbreviation.size() < 2)
        return kAbbreviationTooShort;

    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return kAbbreviationFailed;
    };

    // The abbreviation travels as a bound value and is compared without regard to
    // case, as the look-up of the field language compares it.
    CDaoRecordset rs(m_db.get());
    if (!rs.Open(QStringLiteral("SELECT * FROM abbr WHERE uid=?"), {abbreviation}))
        return fail(rs.LastError());

    if (rs.GetRecordCount() > 0) {
        QVariant storedName;
        QVariant storedAbbreviation;
        // Fields are read by position from SELECT *: 0 is the abbreviation, 1 the full name.
        // Reordering the columns of abbr would swap them.
        if (!rs.MoveFirst() || !rs.GetFieldValue(1, storedName) || !rs.GetFieldValue(0, storedAbbreviation))
            return fail(rs.LastError());
        abbreviation = RegionalTextOf(storedAbbreviation);
        if (shown)
            *shown = abbreviation;
        // This comparison is exact, so a full name differing only in letter case counts as changed
        // and is rewritten.
        if (RegionalTextOf(storedName) == fullName)
            return kAbbreviationExists;
        // Only the full name is written. Typing "ооо" when "ООО" is stored keeps "ООО" in the row
        // and in the message.
        if (!rs.Edit() || !rs.SetFieldValue(1, fullName) || !rs.Update()) {
            // The error is taken before CancelUpdate, so that the cancel cannot replace it.
            const QString text = rs.LastError();
            rs.CancelUpdate();
            return fail(text);
        }
        return kAbbreviationChanged;
    }

    if (!rs.AddNew() || !rs.SetFieldValue(0, abbreviation) || !rs.SetFieldValue(1, fullName) || !rs.Update()) {
        const QString text = rs.LastError();
        rs.CancelUpdate();
        return fail(text);
    }
    return kAbbreviationAdded;
}

QString CRegionalFormatsModel::AbbreviationMessage(const QString& abbreviation, int result)
{
    // Ignored and failed results give an empty text, so the caller has to handle them separately,
    // the failure through the error text of AddAbbreviation.
    switch (result) {
    case kAbbreviationTooShort: return QStringLiteral("Укажите аббревиатуру и полное название оргформы.");
    case kAbbreviationExists: return abbreviation + QStringLiteral(" уже существует.");
    case kAbbreviationChanged: return abbreviation + QStringLiteral(" изменено.");
    case kAbbreviationAdded: return abbreviation + QStringLiteral(" добавлено.");
    default: return QString();
    }
}

QString AddNameMessage(const QString& abbreviation, int result)
{
    // The length test comes before the code, so a short abbreviation gets the request even with
    // code 2.
    if (abbreviation.size() < 2)
        return QStringLiteral("Укажите аббревиатуру и полное название оргформы.");
    switch (result) {
    case 0: return abbreviation + QStringLiteral(" уже существует.");
    case 1: return abbreviation + QStringLiteral(" изменено.");
    case 2: return abbreviation + QStringLiteral(" добавлено.");
    default: return abbreviation;
    }
}

// ---------------------------------------------------------------------------
// OK

QString CRegionalFormatsModel::EmptyDecimalMessage() { return QStringLiteral("Укажите десятичный символ."); }

bool CRegionalFormatsModel::DecimalAccepted(const QString& decimalShown)
{
    // Uses the same conversion as Store, so a symbol accepted here is never stored as 0.
    return StoredSeparator(decimalShown) != 0;
}

bool CRegionalFormatsModel::Store(const QString& longPicture, const QString& shortPicture,
                                  const QString& thousandsShown, const QString& decimalShown)
{
    // Checked before anything is written, so a refusal leaves pictures and separators as they
    // were.
    if (!DecimalAccepted(decimalShown))
        return false;
    CSettingsStore store;
    if (!longPicture.isEmpty()) {
        // Memory and settings are both updated because ChosenPicture reads the setting only while
        // the picture in memory is empty; writing the setting alone would leave the old picture in
        // use.
        g_longDateFormat = longPicture;
        store.SetString(QStringLiteral("LongDateFormat"), longPicture);
    }
    if (!shortPicture.isEmpty()) {
        g_shortDateFormat = shortPicture;
        store.SetString(QStringLiteral("ShortDateFormat"), shortPicture);
    }
    // Zero is valid here and means no thousands separator, unlike the decimal symbol checked
    // above.
    g_userSettings.thousandsSeparator = StoredSeparator(thousandsShown);
    g_userSettings.decimalSeparator = StoredSeparator(decimalShown);
    g_userSettings.Save();
    return true;
}
