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
        ShowMessage(QStringLiteral("Can't open of the database"), MsgButtons::Ok, MsgIcon::Warning);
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
