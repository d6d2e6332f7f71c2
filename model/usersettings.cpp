#include "model/usersettings.h"

#include "model/datafolders.h"
#include "model/numbertext.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"

CUserSettings& g_userSettings = AppContext().Part<CUserSettings>();

namespace {

// The language number of the currency rows the programs use.
constexpr int kCurrencyLanguage = 1;

// A text field of the current currency row; NULL reads as an empty text.
QString TextField(const CDaoRecordset& rs, int index) { return rs.GetFieldText(index); }

} // namespace

void CUserSettings::Load()
{
    CSettingsStore store;

    editorFontFace = store.GetString(QStringLiteral("EditorFontFace"));
    if (editorFontFace.isEmpty())
        editorFontFace = QStringLiteral("Calibri");
    editorFontSize = int32_t(store.GetNumber(QStringLiteral("EditorFontSize")));
    if (editorFontSize < kMinFontSize)
        editorFontSize = kDefaultEditorFontSize;
    structureFontFace = store.GetString(QStringLiteral("StructureFontFace"));
    if (structureFontFace.isEmpty())
        structureFontFace = QStringLiteral("Calibri");
    structureFontSize = int32_t(store.GetNumber(QStringLiteral("StructureFontSize")));
    if (structureFontSize < kMinFontSize)
        structureFontSize = kDefaultStructureFontSize;

    const uint32_t thousands = store.GetNumber(QStringLiteral("DelThousand"));
    thousandsSeparator = thousands == 1 ? u'<' : char16_t(thousands);
    const uint32_t decimal = store.GetNumber(QStringLiteral("DelHundred"));
    decimalSeparator = decimal == 1 ? u',' : char16_t(decimal);

    const int currency = LeadingInteger(store.GetString(QStringLiteral("Currency")));

    // The current currency's abbreviation and word forms come from the service
    // database. A missing database leaves them as they are, without a message;
    // one that is there but does not open is told ("Can't open the
    // database.", with the file and the reason), and leaves them too.
    const QString path = g_dataFolders.GetServDbPath();
    if (!CDataFolders::FileExists(path))
        return;
    CDaoDatabase db;
    if (!db.Open(path)) {
        // The layer's reason names the database itself when it could not open it.
        const QString reason = db.LastError();
        ShowMessage(reason.startsWith(QStringLiteral("Не удалось открыть базу данных"))
                        ? reason
                        : QStringLiteral("Не удалось открыть базу данных \"%1\": %2").arg(CDaoDatabase::ShownName(path), reason),
                    MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT * FROM [currencyAll] WHERE lang=?"), {kCurrencyLanguage}))
        return;
    if (!rs.MoveLast())
        return;
    const long count = rs.GetRecordCount();
    if (!rs.MoveFirst() || rs.GetFieldCount() < 10)
        return;

    auto take = [&](const CDaoRecordset& row) {
        currencyName = TextField(row, 2);
        unitForm1 = TextField(row, 3);
        unitForm5 = TextField(row, 4);
        unitForm2 = TextField(row, 5);
        subunitForm1 = TextField(row, 6);
        subunitForm5 = TextField(row, 7);
        subunitForm2 = TextField(row, 8);
        const QVariant placement = row.GetFieldValue(9);
        currencyPlacement = placement.isValid() ? int32_t(placement.toLongLong()) : 2;
        currencyId = currency;
    };

    for (long i = 0; i < count && !rs.IsEOF(); ++i) {
        const QVariant key = rs.GetFieldValue(0);
        if (key.isValid() && key.toLongLong() == currency) {
            take(rs);
            return;
        }
        rs.MoveNext();
    }
    // A number that is not in the table stays stored; the first currency is used.
    if (count > 0 && rs.MoveFirst())
        take(rs);
}

void CUserSettings::Save() const
{
    CSettingsStore store;
    store.SetString(QStringLiteral("Currency"), QString::number(currencyId));
    store.SetNumber(QStringLiteral("DelThousand"), uint32_t(thousandsSeparator));
    store.SetNumber(QStringLiteral("DelHundred"), uint32_t(decimalSeparator));
    store.SetString(QStringLiteral("EditorFontFace"), editorFontFace);
    store.SetNumber(QStringLiteral("EditorFontSize"), uint32_t(editorFontSize));
    store.SetString(QStringLiteral("StructureFontFace"), structureFontFace);
    store.SetNumber(QStringLiteral("StructureFontSize"), uint32_t(structureFontSize));
}

void PrepareProgramData()
{
    g_dataFolders.Initialize();
    g_userSettings.Load();
}

void PrepareProgramDataToRead()
{
    g_dataFolders.InitializeToRead();
    g_userSettings.Load();
}
