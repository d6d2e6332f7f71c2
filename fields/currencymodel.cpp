/*
 * Keeps the currency table and the current currency settings in step with what the list and editor
 * windows ask for. Rows are addressed by key: FindRow scans the shared recordset and leaves it on
 * the matching row, and reading, changing and deleting then work on that current row. Each such
 * call moves the recordset, so no caller can count on its position afterwards. Texts travel in
 * CurrencyValues, whose index i matches table field 2 + i. The editor part uses no database and
 * only builds sample sums from separators and word forms.
 */
#include "fields/currencymodel.h"

#include <algorithm>

#include "declension/declension.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"

namespace {

// Written to field 1 of new rows only; Fill and FindRow do not filter by it.
constexpr int kCurrencyLanguage = 1;

QString TextOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

// A key read from field 0; false when it cannot be read or is no number.
bool KeyOf(const CDaoRecordset& rs, qint64* key)
{
    QVariant value;
    if (!rs.GetFieldValue(0, value) || !value.isValid() || value.isNull())
        return false;
    bool ok = false;
    *key = value.toLongLong(&ok);
    return ok;
}

QString ErrorOf(const CDaoRecordset& rs, const QString& what)
{
    // What failed, in Russian; the database's reason (its own words follow
    // the layer's Russian ones) after it.
    if (rs.LastError().isEmpty())
        return what;
    QString text = what;
    // The full stop makes way for the reason: "Не удалось добавить валюту." becomes "Не удалось
    // добавить валюту: " and the database's words.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text + QStringLiteral(": ") + rs.LastError();
}

} // namespace

// ---------------------------------------------------------------------------
// The list

CCurrencyListModel::CCurrencyListModel(CDaoRecordset* recordset, char16_t thousands, char16_t decimal)
    : thousands(thousands), decimal(decimal), m_rs(recordset)
{
}

QString CCurrencyListModel::ItemText(const QString& unitForm1, const QString& abbreviation)
{
    return unitForm1 + QStringLiteral("  ( ") + abbreviation + QStringLiteral(" )");
}

// Returns an empty list when the recordset is missing, closed or cannot be positioned, so the
// caller cannot tell these cases from an empty table.
QList<CurrencyListItem> CCurrencyListModel::Fill()
{
    QList<CurrencyListItem> items;
    if (!m_rs || !m_rs->IsOpen())
        return items;
    // Going to the last row first matters for the count, since a DAO recordset may count only the
    // rows it has reached so far.
    if (!m_rs->MoveLast())
        return items;
    const long count = m_rs->GetRecordCount();
    if (!m_rs->MoveFirst())
        return items;
    // Both limits are needed: the count stops the loop at the number of rows found, and the end
    // test stops it if the rows run out sooner.
    for (long i = 0; i < count && !m_rs->IsEOF(); ++i) {
        QVariant unit;
        QVariant abbreviation;
        qint64 key = 0;
        if (m_rs->GetFieldValue(3, unit) && m_rs->GetFieldValue(2, abbreviation) && KeyOf(*m_rs, &key))
            items.append({ItemText(TextOf(unit), TextOf(abbreviation)), key});
        m_rs->MoveNext();
    }
    // Letter case is ignored, and items with equal texts keep the order of the table.
    std::stable_sort(items.begin(), items.end(), [](const CurrencyListItem& a, const CurrencyListItem& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return items;
}

int CCurrencyListModel::IndexOfKey(const QList<CurrencyListItem>& items, qint64 key)
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).key == key)
            return i;
    return -1;
}

// Leaves the recordset on the found row, which ReadRow, Change and Delete then use as the current
// one. After false the position is of no use.
bool CCurrencyListModel::FindRow(qint64 key)
{
    if (!m_rs || !m_rs->IsOpen() || !m_rs->MoveLast())
        return false;
    const long count = m_rs->GetRecordCount();
    if (!m_rs->MoveFirst())
        return false;
    for (long i = 0; i < count && !m_rs->IsEOF(); ++i) {
        qint64 rowKey = 0;
        if (KeyOf(*m_rs, &rowKey) && rowKey == key)
            return true;
        m_rs->MoveNext();
    }
    return false;
}

bool CCurrencyListModel::ReadRow(qint64 key, CurrencyValues* values)
{
    if (!FindRow(key))
        return false;
    // Fields 2 to 8 in order: texts[0] is the abbreviation from field 2, texts[6] the last word
    // form from field 8.
    for (int i = 0; i < 7; ++i)
        values->texts[i] = TextOf(m_rs->GetFieldValue(2 + i));
    const QVariant placement = m_rs->GetFieldValue(9);
    // A row without a placement is treated as 2, the number followed by a blank and the
    // abbreviation.
    values->placement = placement.isValid() && !placement.isNull() ? int(placement.toLongLong()) : 2;
    return true;
}

bool CCurrencyListModel::Create(const CurrencyValues& values, qint64* newKey, QString* error)
{
    if (!m_rs || !m_rs->IsOpen()) {
        if (error)
            *error = QStringLiteral("Список валют не открыт.");
        return false;
    }
    bool ok = m_rs->AddNew();
    // The first failure ends the loop and, through the && chain below, skips every later step
    // including Update, so a half-filled row is not stored.
    for (int i = 0; ok && i < 7; ++i)
        ok = m_rs->SetFieldValue(2 + i, values.texts[i]);
    ok = ok && m_rs->SetFieldValue(9, values.placement) && m_rs->SetFieldValue(1, kCurrencyLanguage)
        && m_rs->Update();
    if (!ok) {
        // The message is built before CancelUpdate, so that it carries the reason of the step that
        // failed.
        if (error)
            *error = ErrorOf(*m_rs, QStringLiteral("Не удалось добавить валюту."));
        m_rs->CancelUpdate();
        return false;
    }
    // The new row is the recordset's last one; its field 0 holds the key it got.
    qint64 key = m_rs->GetLastModifiedKey();
    if (m_rs->MoveLast())
        KeyOf(*m_rs, &key);
    if (newKey)
        *newKey = key;
    return true;
}

bool CCurrencyListModel::Change(qint64 key, const CurrencyValues& values, QString* error)
{
    // Edit works on the current row, so the row has to be found right before it.
    if (!FindRow(key)) {
        if (error)
            *error = QStringLiteral("Этой валюты уже нет в таблице.");
        return false;
    }
    bool ok = m_rs->Edit();
    for (int i = 0; ok && i < 7; ++i)
        ok = m_rs->SetFieldValue(2 + i, values.texts[i]);
    // The key and the language number are not written and keep their stored values.
    ok = ok && m_rs->SetFieldValue(9, values.placement) && m_rs->Update();
    if (!ok) {
        if (error)
            *error = ErrorOf(*m_rs, QStringLiteral("Не удалось изменить валюту."));
        m_rs->CancelUpdate();
        return false;
    }
    return true;
}

// True with *deleted false covers two cases, a row that is already gone and a user who did not
// answer Yes; neither counts as an error.
bool CCurrencyListModel::Delete(qint64 key, bool* deleted, QString* error)
{
    if (deleted)
        *deleted = false;
    if (!FindRow(key))
        return true;
    if (ShowMessage(QStringLiteral("Удалить запись о валюте?"), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return true;
    // Removes the current row, the one FindRow stopped at above.
    if (!m_rs->Delete()) {
        if (error)
            *error = ErrorOf(*m_rs, QStringLiteral("Не удалось удалить валюту."));
        return false;
    }
    if (deleted)
        *deleted = true;
    return true;
}

bool CCurrencyListModel::Choose(qint64 key, QString* error)
{
    // The row is read into a local copy first, so the settings stay as they were when it cannot be
    // found.
    CurrencyValues values;
    if (!ReadRow(key, &values)) {
        if (error)
            *error = ErrorOf(*m_rs, QStringLiteral("Этой валюты уже нет в таблице."));
        return false;
    }
    g_userSettings.currencyName = values.texts[0];
    g_userSettings.unitForm1 = values.texts[1];
    g_userSettings.unitForm5 = values.texts[2];
    g_userSettings.unitForm2 = values.texts[3];
    g_userSettings.subunitForm1 = values.texts[4];
    g_userSettings.subunitForm5 = values.texts[5];
    g_userSettings.subunitForm2 = values.texts[6];
    g_userSettings.currencyPlacement = values.placement;
    g_userSettings.currencyId = int32_t(key);
    return true;
}

// Turns the stored numbers into a usable size. A stored 1 means "never stored" and gives the
// default, anything else too small gives the minimum: 1 by 1 in the large font opens as 440 by
// 440, and 200 by 300 in the small font as 355 by 300.
QSize CCurrencyListModel::RestoredSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFont)
{
    // Limited while still unsigned, because a very large stored number could turn negative as an
    // int and then pass for a small one.
    int width = int(std::min<uint32_t>(storedWidth, 32767));
    int height = int(std::min<uint32_t>(storedHeight, 32767));
    if (width < 355)
        width = width == 1 ? 440 : 355;
    if (smallFont) {
        if (height < 228)
            height = height == 1 ? 380 : 228;
    } else if (height < 251) {
        height = height == 1 ? 440 : 251;
    }
    return QSize(width, height);
}

// The same limits stand as numbers in RestoredSize; the two must be changed together.
QSize CCurrencyListModel::MinimumSize(bool smallFont) { return QSize(355, smallFont ? 228 : 251); }

// ---------------------------------------------------------------------------
// The editor

CCurrencyEditorModel::CCurrencyEditorModel(char16_t thousands, char16_t decimal)
{
    const QString t = thousands == 0 ? QString() : QString(QChar(thousands == u'<' ? u' ' : thousands));
    const QString d = decimal == 0 ? QString() : QString(QChar(decimal));
    // The sums end in 1, 10 and 2 so that each calls for a different word form, after one, five
    // and two. WordSamples spells out the same sums in the same order.
    m_numbers[0] = QStringLiteral("1") + t + QStringLiteral("001") + d + QStringLiteral("01");
    m_numbers[1] = QStringLiteral("1") + t + QStringLiteral("010") + d + QStringLiteral("10");
    m_numbers[2] = QStringLiteral("1") + t + QStringLiteral("002") + d + QStringLiteral("02");
}

QString CCurrencyEditorModel::SampleNumber(int index) const
{
    // An index outside 0 to 2 gives an empty text.
    return index >= 0 && index < 3 ? m_numbers[index] : QString();
}

QStringList CCurrencyEditorModel::FigureSamples(const QString& abbreviation, int placement) const
{
    QStringList samples;
    for (const QString& number : m_numbers) {
        // Codes other than 0 and 1 all put a blank between number and abbreviation, which fits the
        // default of ReadRow.
        if (placement == 0)
            samples.append(abbreviation + number);
        else if (placement == 1)
            samples.append(number + abbreviation);
        else
            samples.append(number + QLatin1Char(' ') + abbreviation);
    }
    return samples;
}

QStringList CCurrencyEditorModel::WordSamples(const CurrencyValues& values)
{
    // The gender is taken from the forms after one, texts[1] and texts[4]. With рубль and копейка
    // the first sample reads "Одна тысяча один рубль одна копейка".
    const bool unitFeminine = GetPhraseGender(values.texts[1], nullptr) == kPhraseFeminine;
    const bool partFeminine = GetPhraseGender(values.texts[4], nullptr) == kPhraseFeminine;
    auto one = [](bool feminine) { return feminine ? QStringLiteral("одна ") : QStringLiteral("один "); };
    auto two = [](bool feminine) { return feminine ? QStringLiteral("две ") : QStringLiteral("два "); };
    // The middle sample needs no gender, as "десять" is the same for all of them.
    return {
        QStringLiteral("Одна тысяча ") + one(unitFeminine) + values.texts[1] + QLatin1Char(' ') + one(partFeminine)
            + values.texts[4],
        QStringLiteral("Одна тысяча десять ") + values.texts[2] + QStringLiteral(" десять ") + values.texts[5],
        QStringLiteral("Одна тысяча ") + two(unitFeminine) + values.texts[3] + QLatin1Char(' ') + two(partFeminine)
            + values.texts[6],
    };
}

bool CCurrencyEditorModel::Accept(CurrencyValues& values)
{
    // The caller's values are changed even when the answer is false; the six word forms are left
    // as typed.
    values.texts[0] = values.texts[0].trimmed();
    return !values.texts[0].isEmpty();
}
