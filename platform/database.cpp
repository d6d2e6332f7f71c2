#include "platform/database.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Case folding, the collation and LIKE

char32_t NextCodePoint(const char16_t* s, int n, int& i)
{
    const char16_t c = s[i++];
    if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i]))
        return QChar::surrogateToUcs4(c, s[i++]);
    return c;
}

char32_t FoldCodePoint(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

int CompareFolded(const char16_t* a, int na, const char16_t* b, int nb)
{
    int i = 0;
    int j = 0;
    while (i < na && j < nb) {
        const char32_t ca = FoldCodePoint(NextCodePoint(a, na, i));
        const char32_t cb = FoldCodePoint(NextCodePoint(b, nb, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return 0;
}

int NoCaseCollation(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    return CompareFolded(static_cast<const char16_t*>(a), bytesA / 2,
                         static_cast<const char16_t*>(b), bytesB / 2);
}

QString Fold(const QString& s) { return s.toCaseFolded(); }

// One element of a LIKE pattern.
struct PatternItem {
    enum Kind { Any, One, Digit, Set, Literal } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges; // folded
};

std::vector<char32_t> FoldedCodePoints(const char16_t* s, int n)
{
    std::vector<char32_t> out;
    out.reserve(n);
    int i = 0;
    while (i < n)
        out.push_back(FoldCodePoint(NextCodePoint(s, n, i)));
    return out;
}

// Desktop-engine patterns: * and % any run, ? and _ one character, # one digit,
// [list] / [!list] one character of (not of) the list, with ranges a-z. An escape
// character makes the next character literal. An unclosed [ is literal.
std::vector<PatternItem> ParsePattern(const std::vector<char32_t>& p, char32_t escape,
                                      bool hasEscape)
{
    std::vector<PatternItem> items;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        PatternItem item;
        item.kind = PatternItem::Literal;
        if (hasEscape && c == escape && i + 1 < n) {
            item.ch = p[++i];
        } else if (c == '*' || c == '%') {
            if (!items.empty() && items.back().kind == PatternItem::Any)
                continue;
            item.kind = PatternItem::Any;
        } else if (c == '?' || c == '_') {
            item.kind = PatternItem::One;
        } else if (c == '#') {
            item.kind = PatternItem::Digit;
        } else if (c == '[') {
            size_t close = i + 1;
            if (close < n && p[close] == '!')
                ++close;
            if (close < n && p[close] == ']') // "[]" or "[!]": ] is the first member
                ++close;
            while (close < n && p[close] != ']')
                ++close;
            if (close >= n) {
                item.ch = c;
            } else {
                item.kind = PatternItem::Set;
                size_t k = i + 1;
                if (p[k] == '!') {
                    item.negated = true;
                    ++k;
                }
                while (k < close) {
                    char32_t lo = p[k];
                    char32_t hi = lo;
                    if (k + 2 < close && p[k + 1] == '-') {
                        hi = p[k + 2];
                        k += 3;
                    } else {
                        ++k;
                    }
                    if (hi < lo)
                        std::swap(lo, hi);
                    item.ranges.emplace_back(lo, hi);
                }
                i = close;
            }
        } else {
            item.ch = c;
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool ItemMatches(const PatternItem& item, char32_t c)
{
    switch (item.kind) {
    case PatternItem::One:
        return true;
    case PatternItem::Digit:
        return c >= '0' && c <= '9';
    case PatternItem::Literal:
        return item.ch == c;
    case PatternItem::Set: {
        bool in = false;
        for (const auto& r : item.ranges) {
            if (c >= r.first && c <= r.second) {
                in = true;
                break;
            }
        }
        return in != item.negated;
    }
    case PatternItem::Any:
        break;
    }
    return false;
}

// Every item but Any matches one character, so the classic backtrack-to-the-last-star
// walk is exact and takes at most text × pattern steps.
bool MatchPattern(const std::vector<PatternItem>& items, const std::vector<char32_t>& text)
{
    size_t p = 0;
    size_t s = 0;
    size_t starP = SIZE_MAX;
    size_t starS = 0;
    while (s < text.size()) {
        if (p < items.size() && items[p].kind == PatternItem::Any) {
            starP = p++;
            starS = s;
        } else if (p < items.size() && ItemMatches(items[p], text[s])) {
            ++p;
            ++s;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < items.size() && items[p].kind == PatternItem::Any)
        ++p;
    return p == items.size();
}

void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // like(pattern, text [, escape])
    const auto* pat = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int patLen = sqlite3_value_bytes16(argv[0]) / 2;
    const auto* txt = static_cast<const char16_t*>(sqlite3_value_text16(argv[1]));
    const int txtLen = sqlite3_value_bytes16(argv[1]) / 2;
    if (!pat || !txt) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    char32_t escape = 0;
    bool hasEscape = false;
    if (argc == 3) {
        const auto* esc = static_cast<const char16_t*>(sqlite3_value_text16(argv[2]));
        const int escLen = sqlite3_value_bytes16(argv[2]) / 2;
        std::vector<char32_t> e = esc ? FoldedCodePoints(esc, escLen) : std::vector<char32_t>{};
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
        hasEscape = true;
    }
    const auto items = ParsePattern(FoldedCodePoints(pat, patLen), escape, hasEscape);
    sqlite3_result_int(ctx, MatchPattern(items, FoldedCodePoints(txt, txtLen)) ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Values

QString Utf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString ErrorText(sqlite3* db)
{
    return db ? Utf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// The stored form of a value: null, qlonglong, double, QString or QByteArray.
bool NormalizeValue(const QVariant& v, QVariant* out, QString* error)
{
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
        *out = QVariant(v.toString());
        return true;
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
    if (error)
        *error = QStringLiteral("Values of type %1 cannot be stored.")
                     .arg(QString::fromLatin1(v.typeName()));
    return false;
}

bool BindValue(sqlite3_stmt* stmt, int index, const QVariant& value, QString* error)
{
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
            if (s.isEmpty())
                rc = sqlite3_bind_text16(stmt, index, u"", 0, SQLITE_STATIC);
            else
                rc = sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2),
                                         SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            if (b.isEmpty())
                rc = sqlite3_bind_zeroblob(stmt, index, 0);
            else
                rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()),
                                       SQLITE_TRANSIENT);
            break;
        }
        default:
            rc = SQLITE_MISMATCH;
            break;
        }
    }
    if (rc != SQLITE_OK) {
        if (error)
            *error = Utf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

QVariant ColumnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const auto* p = static_cast<const QChar*>(sqlite3_column_text16(stmt, i));
        const int bytes = sqlite3_column_bytes16(stmt, i);
        return QVariant(p ? QString(p, bytes / 2) : QStringLiteral(""));
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(stmt, i);
        const int bytes = sqlite3_column_bytes(stmt, i);
        return QVariant(p ? QByteArray(static_cast<const char*>(p), bytes) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

// ---------------------------------------------------------------------------
// A small SQL tokenizer: enough to find names in brackets, the top-level FROM and
// the words that make a query read-only.

struct Token {
    enum Kind { Word, String, QuotedName, BracketName, Punct } kind;
    int start;
    int length;
    int depth; // parentheses around the token
};

bool IsWordChar(QChar c)
{
    return c == u'_' || c == u'$' || c.isLetterOrNumber() || c.unicode() >= 0x80;
}

std::vector<Token> Tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int depth = 0;
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            continue;
        }
        const int start = i;
        if (c == u'\'' || c == u'"' || c == u'`') {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.push_back({c == u'\'' ? Token::String : Token::QuotedName, start, i - start,
                              depth});
            continue;
        }
        if (c == u'[') {
            const int end = int(sql.indexOf(u']', i + 1));
            i = end < 0 ? n : end + 1;
            tokens.push_back({Token::BracketName, start, i - start, depth});
            continue;
        }
        if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            tokens.push_back({Token::Word, start, i - start, depth});
            continue;
        }
        if (c == u'(') {
            tokens.push_back({Token::Punct, start, 1, depth});
            ++depth;
            ++i;
            continue;
        }
        if (c == u')') {
            if (depth > 0)
                --depth;
            tokens.push_back({Token::Punct, start, 1, depth});
            ++i;
            continue;
        }
        tokens.push_back({Token::Punct, start, 1, depth});
        ++i;
    }
    return tokens;
}

bool HasNonAscii(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

// Where ", _rowid_" can be put before the top-level FROM of a plain one-table
// SELECT; -1 when the query groups, joins, combines or removes duplicates.
int RowKeyInsertPosition(const QString& sql)
{
    const auto tokens = Tokenize(sql);
    if (tokens.empty() || tokens[0].kind != Token::Word ||
        sql.mid(tokens[0].start, tokens[0].length).compare(u"SELECT", Qt::CaseInsensitive) != 0)
        return -1;
    static const QSet<QString> refused = {
        QStringLiteral("DISTINCT"), QStringLiteral("GROUP"), QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("JOIN"),
        QStringLiteral("HAVING"), QStringLiteral("WINDOW"), QStringLiteral("VALUES")};
    int fromPos = -1;
    for (const Token& t : tokens) {
        if (t.kind != Token::Word || t.depth != 0)
            continue;
        const QString word = sql.mid(t.start, t.length).toUpper();
        if (refused.contains(word))
            return -1;
        if (word == u"FROM" && fromPos < 0)
            fromPos = t.start;
    }
    return fromPos;
}

// Text of a declared column type for one field type.
bool DeclaredType(const CDaoFieldInfo& f, QString* decl, QString* error)
{
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(kNoCaseCollation);
    if (f.attributes & dbAutoIncrField) {
        if (f.type != dbLong && f.type != dbInteger && f.type != dbByte) {
            *error = QStringLiteral("Only a whole-number field can be auto-increment: %1").arg(f.name);
            return false;
        }
        *decl = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        return true;
    }
    const long size = f.size > 0 ? f.size : 255;
    switch (f.type) {
    case dbBoolean: *decl = QStringLiteral("BOOLEAN"); return true;
    case dbByte: *decl = QStringLiteral("TINYINT"); return true;
    case dbInteger: *decl = QStringLiteral("SMALLINT"); return true;
    case dbLong: *decl = QStringLiteral("INTEGER"); return true;
    case dbCurrency: *decl = QStringLiteral("CURRENCY"); return true;
    case dbSingle: *decl = QStringLiteral("REAL"); return true;
    case dbDouble: *decl = QStringLiteral("DOUBLE"); return true;
    case dbDate: *decl = QStringLiteral("DATETIME"); return true;
    case dbBinary: *decl = QStringLiteral("VARBINARY(%1)").arg(size); return true;
    case dbText: *decl = QStringLiteral("VARCHAR(%1)").arg(size) + collate; return true;
    case dbLongBinary: *decl = QStringLiteral("BLOB"); return true;
    case dbMemo: *decl = QStringLiteral("LONGTEXT") + collate; return true;
    default: break;
    }
    *error = QStringLiteral("Unknown field type %1 of field %2").arg(f.type).arg(f.name);
    return false;
}

// Field type and size from a declared column type.
void TypeFromDeclared(const QString& declared, CDaoFieldInfo* f)
{
    const QString d = declared.trimmed().toUpper();
    const int paren = int(d.indexOf(u'('));
    const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
    long size = -1;
    if (paren >= 0) {
        const int close = int(d.indexOf(u')', paren));
        bool ok = false;
        const long v = d.mid(paren + 1, close < 0 ? -1 : close - paren - 1)
                           .section(u',', 0, 0).trimmed().toLong(&ok);
        if (ok)
            size = v;
    }
    struct Known { const char16_t* name; int type; long size; };
    static const Known known[] = {
        {u"INTEGER", dbLong, 4},     {u"INT", dbLong, 4},           {u"LONG", dbLong, 4},
        {u"BOOLEAN", dbBoolean, 1},  {u"BIT", dbBoolean, 1},        {u"YESNO", dbBoolean, 1},
        {u"TINYINT", dbByte, 1},     {u"BYTE", dbByte, 1},          {u"SMALLINT", dbInteger, 2},
        {u"SHORT", dbInteger, 2},    {u"CURRENCY", dbCurrency, 8},  {u"MONEY", dbCurrency, 8},
        {u"REAL", dbSingle, 4},      {u"SINGLE", dbSingle, 4},      {u"DOUBLE", dbDouble, 8},
        {u"FLOAT", dbDouble, 8},     {u"DOUBLE PRECISION", dbDouble, 8},
        {u"DATETIME", dbDate, 8},    {u"DATE", dbDate, 8},          {u"LONGTEXT", dbMemo, 0},
        {u"MEMO", dbMemo, 0},        {u"CLOB", dbMemo, 0},          {u"BLOB", dbLongBinary, 0},
        {u"LONGBINARY", dbLongBinary, 0},
    };
    for (const Known& k : known) {
        if (base == QStringView(k.name)) {
            f->type = k.type;
            f->size = k.size;
            return;
        }
    }
    if (base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR" || base == u"TEXT") {
        if (size > 0 || base != u"TEXT") {
            f->type = dbText;
            f->size = size > 0 ? size : 255;
        } else {
            f->type = dbMemo;
            f->size = 0;
        }
        return;
    }
    if (base == u"VARBINARY" || base == u"BINARY") {
        f->type = dbBinary;
        f->size = size > 0 ? size : 255;
        return;
    }
    // The storage rules of the engine for any other declared type.
    if (d.contains(u"INT")) {
        f->type = dbLong;
        f->size = 4;
    } else if (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT")) {
        f->type = dbMemo;
        f->size = 0;
    } else if (d.isEmpty() || d.contains(u"BLOB")) {
        f->type = dbLongBinary;
        f->size = 0;
    } else {
        f->type = dbDouble;
        f->size = 8;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CDaoDatabase

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase()
{
    Close();
    for (CDaoRecordset* rs : m_recordsets)
        rs->Detach();
    m_recordsets.clear();
}

bool CDaoDatabase::Fail(const QString& text)
{
    m_lastError = text;
    return false;
}

bool CDaoDatabase::FailDb(const QString& what)
{
    m_lastError = what.isEmpty() ? ErrorText(m_db) : what + QStringLiteral(": ") + ErrorText(m_db);
    return false;
}

QString CDaoDatabase::QuoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool CDaoDatabase::IsValidName(const QString& name, QString* why)
{
    auto refuse = [&](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (name.trimmed().isEmpty())
        return refuse(QStringLiteral("The name is empty."));
    if (name.size() > 64)
        return refuse(QStringLiteral("The name \"%1\" is longer than 64 characters.").arg(name));
    if (name.front().isSpace())
        return refuse(QStringLiteral("The name \"%1\" begins with a blank.").arg(name));
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c == u'.' || c == u'!' || c == u'`' || c == u'[' ||
            c == u']' || c.unicode() == 0x7F)
            return refuse(QStringLiteral("The name \"%1\" holds a character that names may not hold.")
                              .arg(name));
    }
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return refuse(QStringLiteral("The name \"%1\" is reserved.").arg(name));
    return true;
}

bool CDaoDatabase::CreateNew(const QString& path, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No database file name."));
    const QFileInfo fi(path);
    if (fi.exists() || fi.isSymLink())
        return fail(QStringLiteral("The file \"%1\" exists already.").arg(path));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // Write the file's header now, so that the new file is a database at once.
        rc = sqlite3_exec(db, "CREATE TABLE tervik_init_(a); DROP TABLE tervik_init_;", nullptr,
                          nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString text = QStringLiteral("Cannot create the database \"%1\": %2")
                                 .arg(path, ErrorText(db));
        sqlite3_close_v2(db);
        QFile::remove(path);
        return fail(text);
    }
    sqlite3_close_v2(db);
    if (error)
        error->clear();
    return true;
}

bool CDaoDatabase::Open(const QString& path, bool exclusive, bool readOnly)
{
    Close();
    ClearError();
    if (path.isEmpty())
        return Fail(QStringLiteral("No database file name."));
    const QFileInfo fi(path);
    if (!fi.exists())
        return Fail(QStringLiteral("The database file \"%1\" does not exist.").arg(path));
    if (fi.isDir())
        return Fail(QStringLiteral("\"%1\" is a folder, not a database file.").arg(path));
    bool ro = readOnly || !(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             ro ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QStringLiteral("Cannot open the database \"%1\": %2")
                                 .arg(path, ErrorText(db));
        sqlite3_close_v2(db);
        return Fail(text);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    rc = sqlite3_create_collation_v2(db, kNoCaseCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                     &NoCaseCollation, nullptr);
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 2, flags, nullptr, &LikeFunction, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, flags, nullptr, &LikeFunction, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK && exclusive)
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QStringLiteral("Cannot open the database \"%1\": %2")
                                 .arg(path, ErrorText(db));
        sqlite3_close_v2(db);
        return Fail(text);
    }
    if (!ro && sqlite3_db_readonly(db, "main") == 1)
        ro = true;
    m_db = db;
    m_path = path;
    m_readOnly = ro;
    return true;
}

void CDaoDatabase::Close()
{
    const auto recordsets = m_recordsets;
    for (CDaoRecordset* rs : recordsets)
        rs->Close();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_readOnly = false;
    m_rowsAffected = 0;
}

bool CDaoDatabase::Prepare(const QString& sql, const QVariantList& params, sqlite3_stmt** stmt,
                           QString* error)
{
    *stmt = nullptr;
    if (!m_db) {
        *error = QStringLiteral("The database is not open.");
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), stmt, &tail);
    if (rc != SQLITE_OK) {
        *error = ErrorText(m_db);
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return false;
    }
    if (!*stmt) {
        *error = QStringLiteral("The query is empty.");
        return false;
    }
    // Nothing but blanks and comments may follow the statement.
    const char* end = text.constData() + text.size();
    if (tail && tail < end) {
        sqlite3_stmt* rest = nullptr;
        const char* restTail = nullptr;
        rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &rest, &restTail);
        const bool more = rc != SQLITE_OK || rest != nullptr;
        sqlite3_finalize(rest);
        if (more) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
            *error = QStringLiteral("Only one statement may be given.");
            return false;
        }
    }
    const int expected = sqlite3_bind_parameter_count(*stmt);
    if (expected != params.size()) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        *error = QStringLiteral("The query takes %1 parameter(s), %2 given.")
                     .arg(expected)
                     .arg(params.size());
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (!BindValue(*stmt, i + 1, params[i], error)) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
            return false;
        }
    }
    return true;
}

bool CDaoDatabase::ExecOwn(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (!Prepare(sql, params, &stmt, &error))
        return Fail(error);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return FailDb(QString());
    m_rowsAffected = sqlite3_changes(m_db);
    return true;
}

bool CDaoDatabase::Execute(const QString& sql, const QVariantList& params)
{
    ClearError();
    m_rowsAffected = 0;
    if (!m_db)
        return Fail(QStringLiteral("The database is not open."));
    return ExecOwn(ResolveBracketNames(sql), params);
}

QStringList CDaoDatabase::GetTableNames()
{
    ClearError();
    QStringList names;
    if (!m_db) {
        Fail(QStringLiteral("The database is not open."));
        return names;
    }
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (!Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
                 {}, &stmt, &error)) {
        Fail(error);
        return names;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = ColumnValue(stmt, 0).toString();
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names.append(name);
    }
    sqlite3_finalize(stmt);
    return names;
}

QString CDaoDatabase::FindTable(const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QStringList names = GetTableNames();
    for (const QString& n : names) {
        if (n == name)
            return n;
    }
    const QString folded = Fold(name);
    for (const QString& n : names) {
        if (Fold(n) == folded)
            return n;
    }
    return QString();
}

bool CDaoDatabase::ResolveTable(const QString& table, QString* stored)
{
    if (!m_db)
        return Fail(QStringLiteral("The database is not open."));
    *stored = FindTable(table);
    if (stored->isEmpty())
        return Fail(QStringLiteral("There is no table \"%1\".").arg(table));
    return true;
}

bool CDaoDatabase::GetFields(const QString& table, QList<CDaoFieldInfo>& fields)
{
    ClearError();
    fields.clear();
    QString stored;
    if (!ResolveTable(table, &stored))
        return false;
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (!Prepare(QStringLiteral("SELECT cid, name, type, pk FROM pragma_table_info(?) ORDER BY cid"),
                 {stored}, &stmt, &error))
        return Fail(error);
    int keyColumns = 0;
    QList<int> pk;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        CDaoFieldInfo f;
        f.ordinal = sqlite3_column_int(stmt, 0);
        f.name = ColumnValue(stmt, 1).toString();
        const QString declared = ColumnValue(stmt, 2).toString();
        TypeFromDeclared(declared, &f);
        const int key = sqlite3_column_int(stmt, 3);
        if (key > 0)
            ++keyColumns;
        pk.append(key > 0 && declared.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0);
        fields.append(f);
    }
    sqlite3_finalize(stmt);
    // The one whole-number key column of a table numbers its rows.
    if (keyColumns == 1) {
        for (int i = 0; i < fields.size(); ++i) {
            if (pk[i])
                fields[i].attributes |= dbAutoIncrField;
        }
    }
    for (CDaoFieldInfo& f : fields) {
        if (f.type == dbText || f.type == dbMemo)
            f.attributes |= dbUpdatableField;
    }
    return true;
}

QStringList CDaoDatabase::GetFieldNames(const QString& table)
{
    QList<CDaoFieldInfo> fields;
    QStringList names;
    if (GetFields(table, fields)) {
        for (const CDaoFieldInfo& f : fields)
            names.append(f.name);
    }
    return names;
}

QString CDaoDatabase::FindField(const QString& table, const QString& field)
{
    if (field.isEmpty())
        return QString();
    const QStringList names = GetFieldNames(table);
    for (const QString& n : names) {
        if (n == field)
            return n;
    }
    const QString folded = Fold(field);
    for (const QString& n : names) {
        if (Fold(n) == folded)
            return n;
    }
    return QString();
}

bool CDaoDatabase::ResolveField(const QString& table, const QString& field, QString* storedTable,
                                QString* storedField)
{
    if (!ResolveTable(table, storedTable))
        return false;
    *storedField = FindField(*storedTable, field);
    if (storedField->isEmpty())
        return Fail(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(*storedTable, field));
    return true;
}

QString CDaoDatabase::QuotedTable(const QString& name)
{
    const QString stored = FindTable(name);
    return stored.isEmpty() ? QString() : QuoteIdentifier(stored);
}

bool CDaoDatabase::CreateTable(const QString& name, const QList<CDaoFieldInfo>& fields)
{
    ClearError();
    if (!m_db)
        return Fail(QStringLiteral("The database is not open."));
    QString why;
    if (!IsValidName(name, &why))
        return Fail(why);
    if (!FindTable(name).isEmpty())
        return Fail(QStringLiteral("The table \"%1\" exists already.").arg(name));
    if (fields.isEmpty())
        return Fail(QStringLiteral("The table \"%1\" has no fields.").arg(name));
    QSet<QString> seen;
    QStringList columns;
    int autoFields = 0;
    for (const CDaoFieldInfo& f : fields) {
        if (!IsValidName(f.name, &why))
            return Fail(why);
        if (seen.contains(Fold(f.name)))
            return Fail(QStringLiteral("The field \"%1\" is given twice.").arg(f.name));
        seen.insert(Fold(f.name));
        if ((f.attributes & dbAutoIncrField) && ++autoFields > 1)
            return Fail(QStringLiteral("A table can have only one auto-increment field."));
        QString decl;
        if (!DeclaredType(f, &decl, &why))
            return Fail(why);
        columns.append(QuoteIdentifier(f.name) + u' ' + decl);
    }
    return ExecOwn(QStringLiteral("CREATE TABLE %1 (%2)")
                       .arg(QuoteIdentifier(name), columns.join(QStringLiteral(", "))));
}

bool CDaoDatabase::RenameTable(const QString& name, const QString& newName)
{
    ClearError();
    QString stored;
    if (!ResolveTable(name, &stored))
        return false;
    QString why;
    if (!IsValidName(newName, &why))
        return Fail(why);
    if (newName == stored)
        return true;
    const bool sameName = Fold(newName) == Fold(stored);
    if (!sameName && !FindTable(newName).isEmpty())
        return Fail(QStringLiteral("The table \"%1\" exists already.").arg(newName));
    if (!sameName)
        return ExecOwn(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                           .arg(QuoteIdentifier(stored), QuoteIdentifier(newName)));
    // A change of case only: the engine sees the same name, so go through a
    // temporary one.
    const QString temp = QStringLiteral("tervik_rename_%1").arg(qHash(stored));
    if (!ExecOwn(QStringLiteral("SAVEPOINT tervik_rename")))
        return false;
    const bool ok = ExecOwn(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                .arg(QuoteIdentifier(stored), QuoteIdentifier(temp))) &&
                    ExecOwn(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                .arg(QuoteIdentifier(temp), QuoteIdentifier(newName)));
    if (!ok) {
        const QString error = m_lastError;
        ExecOwn(QStringLiteral("ROLLBACK TO tervik_rename"));
        ExecOwn(QStringLiteral("RELEASE tervik_rename"));
        return Fail(error);
    }
    return ExecOwn(QStringLiteral("RELEASE tervik_rename"));
}

bool CDaoDatabase::DeleteTable(const QString& name)
{
    ClearError();
    QString stored;
    if (!ResolveTable(name, &stored))
        return false;
    return ExecOwn(QStringLiteral("DROP TABLE %1").arg(QuoteIdentifier(stored)));
}

bool CDaoDatabase::CreateField(const QString& table, const CDaoFieldInfo& field)
{
    ClearError();
    QString stored;
    if (!ResolveTable(table, &stored))
        return false;
    QString why;
    if (!IsValidName(field.name, &why))
        return Fail(why);
    if (!FindField(stored, field.name).isEmpty())
        return Fail(QStringLiteral("The table \"%1\" has a field \"%2\" already.").arg(stored, field.name));
    if (field.attributes & dbAutoIncrField)
        return Fail(QStringLiteral("An auto-increment field can only be made with its table."));
    QString decl;
    if (!DeclaredType(field, &decl, &why))
        return Fail(why);
    return ExecOwn(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(QuoteIdentifier(stored), QuoteIdentifier(field.name), decl));
}

bool CDaoDatabase::RenameField(const QString& table, const QString& field, const QString& newName)
{
    ClearError();
    QString storedTable;
    QString storedField;
    if (!ResolveField(table, field, &storedTable, &storedField))
        return false;
    QString why;
    if (!IsValidName(newName, &why))
        return Fail(why);
    if (newName == storedField)
        return true;
    const bool sameName = Fold(newName) == Fold(storedField);
    if (!sameName && !FindField(storedTable, newName).isEmpty())
        return Fail(QStringLiteral("The table \"%1\" has a field \"%2\" already.").arg(storedTable, newName));
    const QString sql = QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3");
    if (!sameName)
        return ExecOwn(sql.arg(QuoteIdentifier(storedTable), QuoteIdentifier(storedField),
                               QuoteIdentifier(newName)));
    const QString temp = QStringLiteral("tervik_rename_%1").arg(qHash(storedField));
    if (!ExecOwn(QStringLiteral("SAVEPOINT tervik_rename")))
        return false;
    const bool ok = ExecOwn(sql.arg(QuoteIdentifier(storedTable), QuoteIdentifier(storedField),
                                    QuoteIdentifier(temp))) &&
                    ExecOwn(sql.arg(QuoteIdentifier(storedTable), QuoteIdentifier(temp),
                                    QuoteIdentifier(newName)));
    if (!ok) {
        const QString error = m_lastError;
        ExecOwn(QStringLiteral("ROLLBACK TO tervik_rename"));
        ExecOwn(QStringLiteral("RELEASE tervik_rename"));
        return Fail(error);
    }
    return ExecOwn(QStringLiteral("RELEASE tervik_rename"));
}

bool CDaoDatabase::DeleteField(const QString& table, const QString& field)
{
    ClearError();
    QString storedTable;
    QString storedField;
    if (!ResolveField(table, field, &storedTable, &storedField))
        return false;
    return ExecOwn(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                       .arg(QuoteIdentifier(storedTable), QuoteIdentifier(storedField)));
}

// Names in square brackets are matched to the schema without regard to case. The
// engine itself ignores the case of Latin letters only, so only names with other
// letters are looked at.
QString CDaoDatabase::ResolveBracketNames(const QString& sql)
{
    const auto tokens = Tokenize(sql);
    bool needed = false;
    for (const Token& t : tokens) {
        if (t.kind == Token::BracketName && HasNonAscii(QStringView(sql).mid(t.start, t.length))) {
            needed = true;
            break;
        }
    }
    if (!needed || !m_db)
        return sql;
    QSet<QString> exact;
    QHash<QString, QString> byFold;
    auto add = [&](const QString& name) {
        exact.insert(name);
        const QString f = Fold(name);
        if (!byFold.contains(f))
            byFold.insert(f, name);
    };
    const QString savedError = m_lastError;
    const QStringList tables = GetTableNames();
    for (const QString& t : tables)
        add(t);
    for (const QString& t : tables) {
        for (const QString& f : GetFieldNames(t))
            add(f);
    }
    m_lastError = savedError;
    QString out = sql;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (it->kind != Token::BracketName || it->length < 2 ||
            sql[it->start + it->length - 1] != u']')
            continue;
        const QString name = sql.mid(it->start + 1, it->length - 2);
        if (exact.contains(name))
            continue;
        const auto found = byFold.constFind(Fold(name));
        if (found != byFold.constEnd())
            out.replace(it->start, it->length, QuoteIdentifier(found.value()));
    }
    return out;
}

// ---------------------------------------------------------------------------
// CDaoRecordset

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_db(database)
{
    if (m_db)
        m_db->Register(this);
}

CDaoRecordset::~CDaoRecordset()
{
    Close();
    if (m_db)
        m_db->Unregister(this);
}

bool CDaoRecordset::Fail(const QString& text) const
{
    m_lastError = text;
    return false;
}

void CDaoRecordset::FinalizeFetch()
{
    if (m_fetch)
        sqlite3_finalize(m_fetch);
    m_fetch = nullptr;
    m_cacheValid = false;
}

void CDaoRecordset::Close()
{
    FinalizeFetch();
    m_open = false;
    m_fieldNames.clear();
    m_table.clear();
    m_originColumns.clear();
    m_keyField = -1;
    m_keys.clear();
    m_rows.clear();
    m_updatable = false;
    m_pos = -1;
    m_onDeleted = false;
    CancelEdit();
}

bool CDaoRecordset::CanUpdate() const
{
    return m_open && m_updatable && m_db && m_db->CanUpdate();
}

bool CDaoRecordset::Open(const QString& sql, const QVariantList& params)
{
    Close();
    m_lastError.clear();
    if (!m_db || !m_db->IsOpen())
        return Fail(QStringLiteral("The database is not open."));
    m_sql = m_db->ResolveBracketNames(sql);
    m_params = params;
    if (!RunQuery()) {
        const QString error = m_lastError;
        Close();
        return Fail(error);
    }
    return true;
}

bool CDaoRecordset::OpenTable(const QString& table)
{
    Close();
    m_lastError.clear();
    if (!m_db || !m_db->IsOpen())
        return Fail(QStringLiteral("The database is not open."));
    const QString stored = m_db->FindTable(table);
    if (stored.isEmpty())
        return Fail(QStringLiteral("There is no table \"%1\".").arg(table));
    return Open(QStringLiteral("SELECT * FROM ") + CDaoDatabase::QuoteIdentifier(stored));
}

bool CDaoRecordset::Requery()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    if (!RunQuery()) {
        const QString error = m_lastError;
        Close();
        return Fail(error);
    }
    return true;
}

bool CDaoRecordset::RunQuery()
{
    FinalizeFetch();
    CancelEdit();
    m_open = false;
    m_fieldNames.clear();
    m_table.clear();
    m_originColumns.clear();
    m_keyField = -1;
    m_keys.clear();
    m_rows.clear();
    m_updatable = false;
    m_pos = -1;
    m_onDeleted = false;

    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (!m_db->Prepare(m_sql, m_params, &stmt, &error))
        return Fail(error);
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0 || !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        return Fail(QStringLiteral("Only a SELECT query can open a recordset."));
    }
    for (int i = 0; i < columns; ++i)
        m_fieldNames.append(Utf8(sqlite3_column_name(stmt, i)));

    // Are all columns straight from one table?
    QString table;
    QStringList origins;
    bool oneTable = true;
    for (int i = 0; i < columns && oneTable; ++i) {
        const char* db = sqlite3_column_database_name(stmt, i);
        const char* t = sqlite3_column_table_name(stmt, i);
        const char* c = sqlite3_column_origin_name(stmt, i);
        if (!db || !t || !c || std::strcmp(db, "main") != 0) {
            oneTable = false;
            break;
        }
        if (i == 0)
            table = Utf8(t);
        else if (table != Utf8(t))
            oneTable = false;
        origins.append(Utf8(c));
    }
    const int insertAt = oneTable ? RowKeyInsertPosition(m_sql) : -1;
    if (insertAt > 0) {
        const QString keyed = m_sql.left(insertAt) + QStringLiteral(", _rowid_ ") + m_sql.mid(insertAt);
        sqlite3_stmt* keyStmt = nullptr;
        QString keyError;
        if (m_db->Prepare(keyed, m_params, &keyStmt, &keyError) &&
            sqlite3_column_count(keyStmt) == columns + 1) {
            QList<qint64> keys;
            bool ok = true;
            int rc;
            while ((rc = sqlite3_step(keyStmt)) == SQLITE_ROW) {
                if (sqlite3_column_type(keyStmt, columns) != SQLITE_INTEGER) {
                    ok = false;
                    break;
                }
                keys.append(sqlite3_column_int64(keyStmt, columns));
            }
            if (ok && rc == SQLITE_DONE) {
                m_updatable = true;
                m_keys = keys;
                m_table = table;
                m_originColumns = origins;
            }
        }
        sqlite3_finalize(keyStmt);
    }
    if (m_updatable) {
        QList<CDaoFieldInfo> fields;
        const QString savedError = m_db->m_lastError;
        if (m_db->GetFields(m_table, fields)) {
            for (const CDaoFieldInfo& f : fields) {
                if (f.attributes & dbAutoIncrField) {
                    m_keyField = int(m_originColumns.indexOf(f.name));
                    break;
                }
            }
        }
        m_db->m_lastError = savedError;
    } else {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(ColumnValue(stmt, i));
            m_rows.append(row);
        }
        if (rc != SQLITE_DONE) {
            const QString text = ErrorText(m_db->Handle());
            sqlite3_finalize(stmt);
            m_rows.clear();
            return Fail(text);
        }
    }
    sqlite3_finalize(stmt);
    m_open = true;
    m_pos = GetRecordCount() > 0 ? 0 : -1;
    return true;
}

long CDaoRecordset::GetRecordCount() const
{
    if (!m_open)
        return 0;
    return long(m_updatable ? m_keys.size() : m_rows.size());
}

long CDaoRecordset::GetAbsolutePosition() const
{
    return HasCurrent(nullptr) ? m_pos : -1;
}

bool CDaoRecordset::IsBOF() const
{
    return !m_open || GetRecordCount() == 0 || m_pos < 0;
}

bool CDaoRecordset::IsEOF() const
{
    return !m_open || GetRecordCount() == 0 || m_pos >= GetRecordCount();
}

bool CDaoRecordset::HasCurrent(QString* why) const
{
    QString text;
    if (!m_open)
        text = QStringLiteral("The recordset is not open.");
    else if (m_onDeleted)
        text = QStringLiteral("Record is deleted.");
    else if (m_pos < 0 || m_pos >= GetRecordCount())
        text = QStringLiteral("No current record.");
    if (text.isEmpty())
        return true;
    if (why)
        *why = text;
    return false;
}

void CDaoRecordset::CancelEdit()
{
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_dirty.clear();
}

bool CDaoRecordset::MoveFirst()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    CancelEdit();
    m_cacheValid = false; // a move reads the record afresh
    if (GetRecordCount() == 0)
        return Fail(QStringLiteral("No current record."));
    m_onDeleted = false;
    m_pos = 0;
    return true;
}

bool CDaoRecordset::MoveLast()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    CancelEdit();
    m_cacheValid = false; // a move reads the record afresh
    if (GetRecordCount() == 0)
        return Fail(QStringLiteral("No current record."));
    m_onDeleted = false;
    m_pos = GetRecordCount() - 1;
    return true;
}

bool CDaoRecordset::MoveNext()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    CancelEdit();
    m_cacheValid = false;
    if (m_onDeleted) {
        // The records after the deleted one moved up by one: the next one is here.
        m_onDeleted = false;
        return true;
    }
    if (IsEOF())
        return Fail(QStringLiteral("No current record."));
    ++m_pos;
    return true;
}

bool CDaoRecordset::MovePrev()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    CancelEdit();
    m_cacheValid = false;
    if (m_onDeleted) {
        m_onDeleted = false;
        --m_pos;
        if (m_pos < -1)
            m_pos = -1;
        return true;
    }
    if (IsBOF())
        return Fail(QStringLiteral("No current record."));
    --m_pos;
    return true;
}

QString CDaoRecordset::GetFieldName(int index) const
{
    return index >= 0 && index < m_fieldNames.size() ? m_fieldNames[index] : QString();
}

int CDaoRecordset::GetFieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i] == name)
            return i;
    }
    const QString folded = Fold(name);
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (Fold(m_fieldNames[i]) == folded)
            return i;
    }
    return -1;
}

bool CDaoRecordset::LoadCurrent() const
{
    QString why;
    if (!HasCurrent(&why))
        return Fail(why);
    if (!m_updatable)
        return true;
    const qint64 key = m_keys[m_pos];
    if (m_cacheValid && m_cachedKey == key)
        return true;
    if (!m_db || !m_db->IsOpen())
        return Fail(QStringLiteral("The database is not open."));
    if (!m_fetch) {
        QStringList cols;
        for (const QString& c : m_originColumns)
            cols.append(CDaoDatabase::QuoteIdentifier(c));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?")
                                .arg(cols.join(QStringLiteral(", ")),
                                     CDaoDatabase::QuoteIdentifier(m_table));
        QString error;
        if (!m_db->Prepare(sql, {QVariant(qlonglong(0))}, &m_fetch, &error))
            return Fail(error);
    }
    sqlite3_reset(m_fetch);
    sqlite3_bind_int64(m_fetch, 1, key);
    const int rc = sqlite3_step(m_fetch);
    if (rc == SQLITE_ROW) {
        m_cachedRow.clear();
        for (int i = 0; i < m_originColumns.size(); ++i)
            m_cachedRow.append(ColumnValue(m_fetch, i));
        m_cachedKey = key;
        m_cacheValid = true;
    }
    const QString error = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : ErrorText(m_db->Handle());
    sqlite3_reset(m_fetch);
    if (rc == SQLITE_DONE)
        return Fail(QStringLiteral("Record is deleted."));
    if (rc != SQLITE_ROW)
        return Fail(error);
    return true;
}

bool CDaoRecordset::GetFieldValue(int index, QVariant& value) const
{
    m_lastError.clear();
    value = QVariant();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    if (index < 0 || index >= m_fieldNames.size())
        return Fail(QStringLiteral("There is no field %1.").arg(index));
    if (m_editMode != dbEditNone) {
        value = m_buffer[index];
        return true;
    }
    if (!LoadCurrent())
        return false;
    value = m_updatable ? m_cachedRow[index] : m_rows[m_pos][index];
    return true;
}

bool CDaoRecordset::GetFieldValue(const QString& name, QVariant& value) const
{
    const int index = GetFieldIndex(name);
    if (index < 0) {
        value = QVariant();
        return Fail(QStringLiteral("There is no field \"%1\".").arg(name));
    }
    return GetFieldValue(index, value);
}

QVariant CDaoRecordset::GetFieldValue(int index) const
{
    QVariant v;
    GetFieldValue(index, v);
    return v;
}

QVariant CDaoRecordset::GetFieldValue(const QString& name) const
{
    QVariant v;
    GetFieldValue(name, v);
    return v;
}

QString CDaoRecordset::GetFieldText(int index) const
{
    QVariant v;
    if (!GetFieldValue(index, v) || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString CDaoRecordset::GetFieldText(const QString& name) const
{
    const int index = GetFieldIndex(name);
    if (index < 0) {
        Fail(QStringLiteral("There is no field \"%1\".").arg(name));
        return QString();
    }
    return GetFieldText(index);
}

bool CDaoRecordset::IsFieldNull(int index) const
{
    QVariant v;
    return GetFieldValue(index, v) && !v.isValid();
}

qint64 CDaoRecordset::PredictNextKey() const
{
    qint64 next = 0;
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (m_db->Prepare(QStringLiteral("SELECT max(_rowid_) FROM %1").arg(CDaoDatabase::QuoteIdentifier(m_table)),
                      {}, &stmt, &error) &&
        sqlite3_step(stmt) == SQLITE_ROW)
        next = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // Keys of AUTOINCREMENT tables are never used twice: the engine keeps the last one.
    if (m_db->Prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {m_table},
                      &stmt, &error) &&
        sqlite3_step(stmt) == SQLITE_ROW)
        next = std::max<qint64>(next, sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    return next + 1;
}

bool CDaoRecordset::AddNew()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    if (!m_db->CanUpdate())
        return Fail(QStringLiteral("The database is open read-only."));
    if (!m_updatable)
        return Fail(QStringLiteral("The recordset cannot be updated."));
    CancelEdit();
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        m_buffer.append(QVariant());
        m_dirty.append(false);
    }
    // As the desktop engine numbers a new record at once, its key can be read
    // before Update.
    if (m_keyField >= 0)
        m_buffer[m_keyField] = QVariant(PredictNextKey());
    m_editMode = dbEditAdd;
    return true;
}

bool CDaoRecordset::Edit()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    if (!m_db->CanUpdate())
        return Fail(QStringLiteral("The database is open read-only."));
    if (!m_updatable)
        return Fail(QStringLiteral("The recordset cannot be updated."));
    CancelEdit();
    m_cacheValid = false; // edit what is stored now
    if (!LoadCurrent())
        return false;
    m_buffer = m_cachedRow;
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_dirty.append(false);
    m_editMode = dbEditInProgress;
    return true;
}

bool CDaoRecordset::SetFieldValue(int index, const QVariant& value)
{
    m_lastError.clear();
    if (m_editMode == dbEditNone)
        return Fail(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (index < 0 || index >= m_fieldNames.size())
        return Fail(QStringLiteral("There is no field %1.").arg(index));
    QVariant stored;
    QString error;
    if (!NormalizeValue(value, &stored, &error))
        return Fail(error);
    m_buffer[index] = stored;
    m_dirty[index] = true;
    return true;
}

bool CDaoRecordset::SetFieldValue(const QString& name, const QVariant& value)
{
    const int index = GetFieldIndex(name);
    if (index < 0)
        return Fail(QStringLiteral("There is no field \"%1\".").arg(name));
    return SetFieldValue(index, value);
}

bool CDaoRecordset::Update()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    if (m_editMode == dbEditNone)
        return Fail(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_dirty[i]) {
            columns.append(CDaoDatabase::QuoteIdentifier(m_originColumns[i]));
            values.append(m_buffer[i]);
        }
    }
    const QString table = CDaoDatabase::QuoteIdentifier(m_table);
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (m_editMode == dbEditInProgress) {
        QString why;
        if (!HasCurrent(&why))
            return Fail(why);
        const qint64 key = m_keys[m_pos];
        if (columns.isEmpty()) {
            CancelEdit();
            m_lastModifiedKey = key;
            return true;
        }
        QStringList sets;
        for (const QString& c : columns)
            sets.append(c + QStringLiteral("=?"));
        values.append(QVariant(key));
        if (!m_db->Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?")
                               .arg(table, sets.join(QStringLiteral(", "))),
                           values, &stmt, &error))
            return Fail(error);
        const int rc = sqlite3_step(stmt);
        const int changed = sqlite3_changes(m_db->Handle());
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return Fail(ErrorText(m_db->Handle()));
        if (changed == 0)
            return Fail(QStringLiteral("Record is deleted."));
        qint64 newKey = key;
        if (m_keyField >= 0 && m_dirty[m_keyField] && m_buffer[m_keyField].isValid())
            newKey = m_buffer[m_keyField].toLongLong();
        m_keys[m_pos] = newKey;
        m_lastModifiedKey = newKey;
    } else {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks.append(QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        if (!m_db->Prepare(sql, values, &stmt, &error))
            return Fail(error);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return Fail(ErrorText(m_db->Handle()));
        const qint64 key = sqlite3_last_insert_rowid(m_db->Handle());
        m_keys.append(key);
        m_lastModifiedKey = key;
    }
    m_cacheValid = false;
    CancelEdit();
    return true;
}

void CDaoRecordset::CancelUpdate()
{
    CancelEdit();
}

bool CDaoRecordset::Delete()
{
    m_lastError.clear();
    if (!m_open)
        return Fail(QStringLiteral("The recordset is not open."));
    if (!m_db->CanUpdate())
        return Fail(QStringLiteral("The database is open read-only."));
    if (!m_updatable)
        return Fail(QStringLiteral("The recordset cannot be updated."));
    CancelEdit();
    QString why;
    if (!HasCurrent(&why))
        return Fail(why);
    sqlite3_stmt* stmt = nullptr;
    QString error;
    if (!m_db->Prepare(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?")
                           .arg(CDaoDatabase::QuoteIdentifier(m_table)),
                       {QVariant(m_keys[m_pos])}, &stmt, &error))
        return Fail(error);
    const int rc = sqlite3_step(stmt);
    const int changed = sqlite3_changes(m_db->Handle());
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return Fail(ErrorText(m_db->Handle()));
    m_keys.removeAt(m_pos);
    m_onDeleted = true;
    m_cacheValid = false;
    if (changed == 0)
        return Fail(QStringLiteral("Record is deleted."));
    return true;
}
