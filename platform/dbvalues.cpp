/*
 * Carries values between QVariant and SQLite and words the engine's failures for the user. On the
 * way in, BindValue passes each value through NormalizeValue, which reduces it to null or one of
 * four stored types, and then picks the bind call for that type. On the way out, ColumnValue
 * builds the same forms from the current row. Errors end in EngineCodeText, which puts the Russian
 * meaning of a result code before the engine's own words.
 */
#include "platform/dbvalues.h"

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

#include <limits>

QString FromEngineText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString EngineCodeText(int code, const QString& engine)
{
    // What happened, in the user's words; the engine's own text follows.
    const char* what = "ошибка базы данных";
    // The low byte of an extended result code is its primary code, so the mask lets one case cover
    // a whole family: 778, a failed write, & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: what = "база данных занята другой программой"; break;
    case SQLITE_FULL: what = "на диске не осталось свободного места"; break;
    case SQLITE_IOERR: what = "ошибка чтения или записи на диске"; break;
    case SQLITE_READONLY: what = "база данных доступна только для чтения"; break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: what = "файл базы данных поврежден или не является базой данных"; break;
    case SQLITE_CANTOPEN: what = "файл базы данных не удалось открыть"; break;
    case SQLITE_PERM:
    case SQLITE_AUTH: what = "нет доступа к базе данных"; break;
    case SQLITE_NOMEM: what = "не хватает памяти"; break;
    case SQLITE_CONSTRAINT: what = "значение нарушает ограничение таблицы"; break;
    case SQLITE_TOOBIG: what = "значение слишком велико для базы данных"; break;
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: what = "значение не подходит для поля базы данных"; break;
    default: break;
    }
    const QString russian = QString::fromUtf8(what);
    return engine.isEmpty() ? russian : russian + QStringLiteral(" (") + engine + QLatin1Char(')');
}

QString EngineError(sqlite3* db)
{
    // SQLite leaves a null connection when it cannot allocate one, and there is then no handle to
    // ask for an error.
    if (db == nullptr)
        return EngineCodeText(SQLITE_NOMEM, QStringLiteral("out of memory"));
    // The message is copied at once, since its memory belongs to the engine and a later call on
    // the connection may overwrite it.
    QString text = FromEngineText(sqlite3_errmsg(db));
    // The engine's words for a failed read or write ("disk I/O error") lose
    // the system's reason (a file size limit, a failing disk): it follows
    // them. The engine keeps it only for some of its calls; else it is the
    // failed system call's own, which the engine's calls after it (its
    // rollback) leave as it was.
    if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_IOERR) {
        int system = sqlite3_system_errno(db);
        // errno belongs to the thread and is overwritten by other failing system calls, so this
        // fallback names the right reason only when EngineError runs on the thread that failed,
        // soon after the failure.
        if (system == 0)
            system = errno;
        if (system != 0)
            text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(system));
    }
    return EngineCodeText(sqlite3_extended_errcode(db), text);
}

bool NormalizeValue(const QVariant& v, QVariant* out, QString* error)
{
    // A typed variant without a value becomes a plain null here. In Qt 6 a variant holding a null
    // QString is not itself null, so it goes on and is stored as empty text.
    if (!v.isValid() || v.isNull()) {
        *out = QVariant();
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Nullptr:
        *out = QVariant();
        return true;
    case QMetaType::Bool:
        *out = QVariant(qlonglong(v.toBool() ? 1 : 0));
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        *out = QVariant(v.toLongLong());
        return true;
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // Up to 9223372036854775807 the number stays an exact integer. Anything above goes to
        // double, which keeps about 16 significant digits, so the lowest digits may change.
        if (u <= qulonglong(std::numeric_limits<qlonglong>::max()))
            *out = QVariant(qlonglong(u));
        else
            *out = QVariant(double(u));
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        *out = QVariant(v.toDouble());
        return true;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::Char16:
        *out = QVariant(v.toString());
        return true;
    case QMetaType::QByteArray:
        *out = QVariant(v.toByteArray());
        return true;
    default:
        break;
    }
    // On refusal *out is left untouched; the description is written only if the caller passed a
    // place for it.
    if (error)
        *error = QStringLiteral("Значения типа %1 не могут быть сохранены.")
                     .arg(QString::fromLatin1(v.typeName()));
    return false;
}

bool BindValue(sqlite3_stmt* stmt, int index, const QVariant& value, QString* error)
{
    // Normalizing an already stored form gives it back unchanged, so callers may pass raw or
    // normalized values.
    QVariant v;
    if (!NormalizeValue(value, &v, error))
        return false;
    int rc = SQLITE_OK;
    if (!v.isValid()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QString: {
            const QString s = v.toString();
            // Empty text is bound as a literal of zero bytes, which keeps it distinct from NULL.
            // The literal outlives the statement, so SQLITE_STATIC will do; other text sits in a
            // local string and needs SQLITE_TRANSIENT to make the engine copy it. The length is in
            // bytes: 3 UTF-16 units give 6.
            if (s.isEmpty())
                rc = sqlite3_bind_text16(stmt, index, u"", 0, SQLITE_STATIC);
            else
                rc = sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2),
                                         SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // A blob of length zero is likewise not NULL, and other bytes are copied because b
            // ends with this block.
            if (b.isEmpty())
                rc = sqlite3_bind_zeroblob(stmt, index, 0);
            else
                rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()),
                                       SQLITE_TRANSIENT);
            break;
        }
        default:
            // NormalizeValue yields none but the four types above; a new stored form without its
            // own case would be reported here as a mismatch.
            rc = SQLITE_MISMATCH;
            break;
        }
    }
    if (rc != SQLITE_OK) {
        if (error)
            *error = EngineCodeText(rc, FromEngineText(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

QVariant ColumnValue(sqlite3_stmt* stmt, int i)
{
    // The type is asked first because SQLite leaves it undefined once a column read has converted
    // the value.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        // Read as the engine keeps it (UTF-8) and converted once, here: the
        // engine's own UTF-16 form would be a second conversion into a
        // buffer of its own (and it turns U+FFFE and U+FFFF into U+FFFD).
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The byte count is taken after the text call, so it measures the UTF-8 form just fetched.
        // Passing it on also keeps text with zero characters inside whole.
        const int bytes = sqlite3_column_bytes(stmt, i);
        return QVariant(p ? QString::fromUtf8(p, bytes) : QStringLiteral(""));
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(stmt, i);
        const int bytes = sqlite3_column_bytes(stmt, i);
        // SQLite returns a null pointer for a blob of zero length; the empty literal makes that an
        // empty array that is not null.
        return QVariant(p ? QByteArray(static_cast<const char*>(p), bytes) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}
