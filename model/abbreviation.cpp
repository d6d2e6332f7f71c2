#include "model/abbreviation.h"

#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"

namespace {
// The installed provider of the service database's path, a part of the application context.
struct ServiceDatabasePath {
    std::function<QString()> provider;
};

std::function<QString()>& PathProvider() { return AppContext().Part<ServiceDatabasePath>().provider; }
} // namespace

void SetServiceDatabasePathProvider(std::function<QString()> provider)
{
    PathProvider() = std::move(provider);
}

QString LookUpAbbreviation(const QString& word)
{
    const QString path = PathProvider() ? PathProvider()() : QString();
    if (path.isEmpty()) {
        ShowMessage(CDaoDatabase::OpenFailureText(QString(), QStringLiteral("не задан файл служебной базы данных"),
                                                  QStringLiteral("Сокращение не раскрыто: слово оставлено как написано.")),
                    MsgButtons::Ok, MsgIcon::Warning);
        return word;
    }
    // A file that is missing or no database gives the word back without a message.
    CDaoDatabase db;
    if (!db.Open(path))
        return word;
    CDaoRecordset rs(&db);
    // The word goes in as a bound value; the database layer compares it without
    // regard to case, as the desktop engine did.
    if (!rs.Open(QStringLiteral("SELECT * FROM abbr WHERE uid=?"), {word}))
        return word;
    if (rs.GetRecordCount() == 0 || !rs.MoveFirst())
        return word;
    QVariant fullName;
    if (!rs.GetFieldValue(1, fullName) || !fullName.isValid())
        return word; // no full name stored
    return fullName.typeId() == QMetaType::QByteArray ? QString::fromUtf8(fullName.toByteArray())
                                                      : fullName.toString();
}

namespace {

// Small letters with е for ё: two spellings of a form compare equal.
QString FoldedForm(const QString& text)
{
    QString out = text.toLower();
    out.replace(QChar(0x0451), QChar(0x0435));
    return out;
}

// Whether a form may end at `index` of the text: the end, a blank or a quote.
bool EndsAWord(const QString& text, qsizetype index)
{
    if (index >= text.size())
        return true;
    const QChar next = text.at(index);
    return next.isSpace() || next == QLatin1Char('"') || next == QChar(0x00AB) || next == QChar(0x2021)
        || next == QLatin1Char(',');
}

} // namespace

LegalFormMatch FindLegalFormInFront(const QString& text, const QList<QPair<QString, QString>>& forms)
{
    const QString folded = FoldedForm(text);
    LegalFormMatch best;
    for (const auto& [abbreviation, fullName] : forms) {
        for (const QString& written : {fullName, abbreviation}) {
            const QString form = FoldedForm(written.trimmed());
            if (form.isEmpty() || form.size() <= best.length || !folded.startsWith(form)
                || !EndsAWord(text, form.size()))
                continue;
            best = {form.size(), abbreviation, fullName};
        }
    }
    return best;
}

LegalFormMatch FindLegalFormInFront(const QString& text)
{
    const QString path = PathProvider() ? PathProvider()() : QString();
    CDaoDatabase db;
    if (path.isEmpty() || !db.Open(path))
        return {};
    CDaoRecordset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT uid, name FROM abbr"), {}))
        return {};
    auto text_of = [](const QVariant& value) {
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
    };
    QList<QPair<QString, QString>> forms;
    for (bool row = rs.GetRecordCount() > 0 && rs.MoveFirst(); row && !rs.IsEOF(); row = rs.MoveNext()) {
        QVariant uid;
        QVariant name;
        if (rs.GetFieldValue(0, uid) && rs.GetFieldValue(1, name))
            forms.append({text_of(uid), text_of(name)});
    }
    return FindLegalFormInFront(text, forms);
}
