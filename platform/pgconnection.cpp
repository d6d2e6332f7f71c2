#include "platform/pgconnection.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <libpq-fe.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/database.h"
#include "platform/dbvalues.h"

namespace {

// The advisory lock that writers take in turn; its space is per database.
#define TERVIK_WRITE_LOCK "SELECT pg_advisory_xact_lock(7310034317406089547)"
constexpr const char* kWriteLock = TERVIK_WRITE_LOCK;
constexpr const char* kBeginWrite = "BEGIN; " TERVIK_WRITE_LOCK;

// The layer's server functions; the comment on tervik_like names their version.
constexpr const char* kLayerVersion = "tervik layer 1";

// Server type ids (pg_type.oid) the layer reads.
enum : unsigned {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kNumeric = 1700,
};

QString FromServer(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

const char* const kPrepareScript = R"SQL(
SELECT pg_advisory_xact_lock(7310034317406089548);
CREATE EXTENSION IF NOT EXISTS citext;
CREATE OR REPLACE FUNCTION tervik_regex_char(c text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$f$ SELECT '\U' || lpad(to_hex(ascii(c)), 8, '0') $f$;
CREATE OR REPLACE FUNCTION tervik_like_regex(pattern text, esc text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  p text[] := regexp_split_to_array(pattern, '');
  n int := coalesce(array_length(p, 1), 0);
  i int := 1;
  k int;
  close int;
  c text;
  lo text;
  hi text;
  t text;
  r text := '^';
  lastAny boolean := false;
BEGIN
  IF esc IS NOT NULL AND length(esc) <> 1 THEN
    RAISE EXCEPTION 'ESCAPE expression must be a single character';
  END IF;
  IF pattern = '' THEN
    RETURN '^$';
  END IF;
  WHILE i <= n LOOP
    c := p[i];
    IF esc IS NOT NULL AND c = esc AND i < n THEN
      i := i + 1;
      r := r || tervik_regex_char(p[i]);
      lastAny := false;
    ELSIF c = '*' OR c = '%' THEN
      IF NOT lastAny THEN
        r := r || '.*';
      END IF;
      lastAny := true;
    ELSIF c = '?' OR c = '_' THEN
      r := r || '.';
      lastAny := false;
    ELSIF c = '#' THEN
      r := r || '[0-9]';
      lastAny := false;
    ELSIF c = '[' THEN
      close := i + 1;
      IF close <= n AND p[close] = '!' THEN close := close + 1; END IF;
      IF close <= n AND p[close] = ']' THEN close := close + 1; END IF;
      WHILE close <= n AND p[close] <> ']' LOOP close := close + 1; END LOOP;
      IF close > n THEN
        r := r || tervik_regex_char(c);
      ELSE
        k := i + 1;
        t := '[';
        IF p[k] = '!' THEN
          t := '[^';
          k := k + 1;
        END IF;
        WHILE k < close LOOP
          lo := p[k];
          hi := lo;
          IF k + 2 < close AND p[k + 1] = '-' THEN
            hi := p[k + 2];
            k := k + 3;
          ELSE
            k := k + 1;
          END IF;
          IF ascii(hi) < ascii(lo) THEN
            c := lo; lo := hi; hi := c;
          END IF;
          t := t || tervik_regex_char(lo) || '-' || tervik_regex_char(hi);
        END LOOP;
        r := r || t || ']';
        i := close;
      END IF;
      lastAny := false;
    ELSE
      r := r || tervik_regex_char(c);
      lastAny := false;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || '$';
END
$f$;
CREATE OR REPLACE FUNCTION tervik_like(t text, pattern text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$f$ SELECT lower(t COLLATE "default") ~ tervik_like_regex(lower(pattern COLLATE "default"), NULL) $f$;
CREATE OR REPLACE FUNCTION tervik_like(t text, pattern text, esc text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS
$f$ SELECT lower(t COLLATE "default") ~ tervik_like_regex(lower(pattern COLLATE "default"), lower(esc COLLATE "default")) $f$;
)SQL";

} // namespace

// ---------------------------------------------------------------------------
// Results

PgResult::~PgResult()
{
    if (m_r)
        PQclear(m_r);
}

PgResult& PgResult::operator=(PgResult&& other) noexcept
{
    if (this != &other) {
        if (m_r)
            PQclear(m_r);
        m_r = other.m_r;
        other.m_r = nullptr;
    }
    return *this;
}

int PgResult::Rows() const { return m_r ? PQntuples(m_r) : 0; }
int PgResult::Columns() const { return m_r ? PQnfields(m_r) : 0; }
QString PgResult::ColumnName(int column) const { return FromServer(PQfname(m_r, column)); }
unsigned PgResult::ColumnTable(int column) const { return m_r ? PQftable(m_r, column) : 0; }
int PgResult::ColumnNumber(int column) const { return m_r ? PQftablecol(m_r, column) : 0; }
qint64 PgResult::Bytes(int row, int column) const { return PQgetlength(m_r, row, column); }

qint64 PgResult::RowsAffected() const
{
    const char* n = m_r ? PQcmdTuples(m_r) : nullptr;
    return n && *n ? QByteArray(n).toLongLong() : 0;
}

QVariant PgResult::Value(int row, int column) const
{
    if (!m_r || PQgetisnull(m_r, row, column))
        return QVariant();
    const char* text = PQgetvalue(m_r, row, column);
    const int length = PQgetlength(m_r, row, column);
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    switch (PQftype(m_r, column)) {
    case kBool:
        return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return QVariant(bytes.toLongLong());
    case kNumeric: {
        bool whole = false;
        const qlonglong n = bytes.toLongLong(&whole);
        if (whole)
            return QVariant(n);
        [[fallthrough]];
    }
    case kFloat4:
    case kFloat8: {
        if (bytes == "NaN")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (bytes == "Infinity")
            return QVariant(std::numeric_limits<double>::infinity());
        if (bytes == "-Infinity")
            return QVariant(-std::numeric_limits<double>::infinity());
        return QVariant(bytes.toDouble());
    }
    case kBytea:
        if (bytes.startsWith("\\x"))
            return QVariant(QByteArray::fromHex(bytes.mid(2)));
        {
            size_t size = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            const QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(size));
            PQfreemem(raw);
            return QVariant(out);
        }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

// ---------------------------------------------------------------------------
// Connecting

PgConnection::~PgConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

bool PgConnection::IsServerName(const QString& name)
{
    const QString n = name.trimmed();
    // A URI of any scheme names a server (the client library reads only its
    // "postgresql://" and "postgres://" forms; another scheme is a name that
    // cannot be read, never a file).
    // Schemes may stand one before another ("jdbc:postgresql://").
    static const QRegularExpression kUri(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*:)+//"));
    if (kUri.match(n).hasMatch())
        return true;
    // The client library's schemes with any number of slashes, also after
    // another scheme ("jdbc:postgresql:"): a mistyped URI is still a server
    // name (and may hold a password), never a file.
    static const QRegularExpression kPgScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*:)*postgres(ql)?:"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (kPgScheme.match(n).hasMatch())
        return true;
    // A name that gives a password or a key's passphrase as a keyword is
    // meant for the server, whatever else it holds.
    static const QRegularExpression kSecretKeyword(QStringLiteral("password\\s*="),
                                                   QRegularExpression::CaseInsensitiveOption);
    if (kSecretKeyword.match(n).hasMatch())
        return true;
    const int eq = int(n.indexOf(u'='));
    if (eq <= 0)
        return false;
    // A file that exists is that file, though its name reads as keyword=value
    // pairs ("reg=1.mdb"); it holds no password (that was decided above).
    if (const QFileInfo file(name); file.exists() || file.isSymLink())
        return false;
    // The first keyword=value pair's keyword before the first "=": letters and "_".
    const QString key = n.left(eq).trimmed();
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'))
            return false;
    }
    return true;
}

namespace {

// The options whose values are secrets (the client library marks them as
// such, shown as "*"): the password and the passphrase of the client's key.
// One keyword = value pair of a connection string, read as libpq reads it,
// from `*at` on (moved past it): where it starts and ends (a quoted value
// with its quotes and escapes), its keyword, and whether an "=" follows the
// keyword (else it is no pair). False at the end of the text.
struct ConnectionPair {
    qsizetype start = 0;
    qsizetype end = 0;
    QString keyword;
    bool hasEquals = false;
};

bool NextConnectionPair(const QString& text, qsizetype* at, ConnectionPair* pair)
{
    qsizetype i = *at;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i >= n) {
        *at = i;
        return false;
    }
    pair->start = i;
    while (i < n && text.at(i) != QLatin1Char('=') && !text.at(i).isSpace())
        ++i;
    pair->keyword = text.mid(pair->start, i - pair->start);
    while (i < n && text.at(i).isSpace())
        ++i;
    pair->hasEquals = i < n && text.at(i) == QLatin1Char('=');
    if (pair->hasEquals)
        ++i;
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && text.at(i) == QLatin1Char('\'')) {
        for (++i; i < n && text.at(i) != QLatin1Char('\''); ++i) {
            if (text.at(i) == QLatin1Char('\\'))
                ++i;
        }
        ++i;
    } else {
        for (; i < n && !text.at(i).isSpace(); ++i) {
            if (text.at(i) == QLatin1Char('\\'))
                ++i;
        }
    }
    pair->end = qMin(i, n);
    *at = i;
    return true;
}

bool IsSecretKey(QStringView key)
{
    const QStringView k = key.trimmed();
    return k.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0 ||
           k.compare(QLatin1String("sslpassword"), Qt::CaseInsensitive) == 0;
}

// A server name with every secret it names taken out, as text: a URI's
// "user:secret@" becomes "user@" and its "password" and "sslpassword"
// parameters go (their keys read as libpq reads them, percent-encoding
// decoded); a keyword string's "password=…" and "sslpassword=…" pairs go (a
// quoted value with its quotes and escapes). What cannot be read as pairs
// after a secret's keyword is cut.
//
// A URI is any name that starts with schemes ("postgresql:", "jdbc:postgres:",
// "mysql://"). Everything between the schemes and the last "@" of the name is
// the user's part, which may hold the password with any character in it (a
// raw "@", "/", "?" or ":"; the client library stops the user part at the
// first "/" or "@" and would read such a password as a host, a port or a
// database). A user's part that is more than a user name (a ":", "/", "?",
// "#" or "@" in it) is cut down to the user name before the first of them.
QString CutPasswordText(const QString& name, bool* cut = nullptr)
{
    bool cutHere = false;
    bool& anyCut = cut != nullptr ? *cut : cutHere;
    anyCut = false;
    const QString text = name.trimmed();
    static const QRegularExpression kUriStart(
        QStringLiteral("^(?:(?:[A-Za-z][A-Za-z0-9+.-]*:)*postgres(?:ql)?:/*|(?:[A-Za-z][A-Za-z0-9+.-]*:)+//+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch uriStart = kUriStart.match(text);
    if (uriStart.hasMatch()) {
        QString uri = text;
        const qsizetype authority = uriStart.capturedEnd();
        // The query's secret parameters go first, so that an "@" in their
        // values is not taken for the end of the user's part. The query runs
        // from the first "?" after the scheme (a "?" in the user's part only
        // keeps more of the name in the user's part, which is cut below).
        const qsizetype query = uri.indexOf(QLatin1Char('?'), authority);
        if (query >= 0) {
            QStringList kept;
            for (const QString& parameter : uri.mid(query + 1).split(QLatin1Char('&'))) {
                const QString key = QString::fromUtf8(
                    QByteArray::fromPercentEncoding(parameter.section(QLatin1Char('='), 0, 0).toUtf8()));
                if (!IsSecretKey(key))
                    kept << parameter;
                else
                    anyCut = true;
            }
            uri = uri.left(query) + (kept.isEmpty() ? QString() : QLatin1Char('?') + kept.join(QLatin1Char('&')));
        }
        const qsizetype at = uri.lastIndexOf(QLatin1Char('@'));
        if (at >= authority) {
            const QString user = uri.mid(authority, at - authority);
            static const QRegularExpression kBeyondUserName(QStringLiteral("[:/?#@]"));
            const qsizetype end = user.indexOf(kBeyondUserName);
            if (end >= 0) {
                anyCut = true;
                uri = uri.left(authority) + user.left(end) + uri.mid(at);
            }
        }
        return uri;
    }
    // keyword = value pairs, read as libpq reads them.
    QStringList kept;
    qsizetype at = 0;
    for (ConnectionPair pair; NextConnectionPair(text, &at, &pair);) {
        const bool isPassword = IsSecretKey(pair.keyword);
        if (!pair.hasEquals) {
            // Not a pair: the rest is kept unless it could hold a password.
            const QString rest = text.mid(pair.start);
            if (!isPassword && !rest.contains(QLatin1String("password"), Qt::CaseInsensitive))
                kept << rest;
            else
                anyCut = true;
            break;
        }
        if (!isPassword)
            kept << text.mid(pair.start, pair.end - pair.start);
        else
            anyCut = true;
    }
    if (!anyCut)
        return text;
    return kept.join(QLatin1Char(' '));
}

// A reason of the client library for a name it cannot read, without the
// name's text: libpq quotes what it stumbled on (a word, a parameter, the
// whole URI), which may be a password. Each quoted text becomes where it
// stands in the name ("[characters 1–6]"); the quoted punctuation of libpq's
// own wording ("=", "]") stays.
QString ReasonWithoutText(const QString& reason, const QString& name)
{
    static const QStringList kPunctuation = {QStringLiteral("="), QStringLiteral("]"), QStringLiteral(":"),
                                             QStringLiteral("/")};
    const QString trimmed = name.trimmed();
    QString out;
    qsizetype i = 0;
    const qsizetype n = reason.size();
    while (i < n) {
        const QChar open = reason.at(i);
        if (open != QLatin1Char('"') && open != QChar(0x00AB)) {
            out += open;
            ++i;
            continue;
        }
        const QChar close = open == QLatin1Char('"') ? QLatin1Char('"') : QChar(0x00BB);
        // The quoted text is the longest one that is a piece of the name (a
        // piece may hold the quote itself); else up to the next closing quote.
        qsizetype end = -1;
        for (qsizetype q = reason.indexOf(close, i + 1); q >= 0; q = reason.indexOf(close, q + 1)) {
            const QString candidate = reason.mid(i + 1, q - i - 1);
            if (!candidate.isEmpty() && trimmed.contains(candidate))
                end = q;
        }
        if (end < 0)
            end = reason.indexOf(close, i + 1);
        if (end < 0) {
            // An unpaired quote: nothing after it is shown.
            out += QStringLiteral("[…]");
            break;
        }
        const QString quoted = reason.mid(i + 1, end - i - 1);
        if (kPunctuation.contains(quoted))
            out += reason.mid(i, end - i + 1);
        else
            out += PgConnection::PlaceInName(trimmed, quoted);
        i = end + 1;
    }
    return out;
}

struct ServerOption {
    QByteArray keyword;
    QByteArray value;
    bool secret = false;
};

// The name's options as libpq reads them; false with the reason when it
// cannot read the name (libpq's, with no text of the name in it), or when an
// option that must be a number is not one (libpq would refuse it only when
// connecting, with the value in its message).
bool ParseServerName(const QString& name, std::vector<ServerOption>* options, QString* reason)
{
    const QString trimmed = name.trimmed();
    const QByteArray utf8 = trimmed.toUtf8();
    char* parseError = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(utf8.constData(), &parseError);
    if (!parsed) {
        if (reason != nullptr)
            *reason = parseError ? ReasonWithoutText(FromServer(parseError).trimmed(), trimmed)
                                 : QStringLiteral("не хватает памяти (out of memory)");
        PQfreemem(parseError);
        return false;
    }
    std::vector<ServerOption> read;
    for (PQconninfoOption* o = parsed; o->keyword; ++o) {
        if (o->val && *o->val) {
            const bool secret = (o->dispchar != nullptr && std::strchr(o->dispchar, '*') != nullptr) ||
                                IsSecretKey(QString::fromUtf8(o->keyword));
            read.push_back({QByteArray(o->keyword), QByteArray(o->val), secret});
        }
    }
    PQconninfoFree(parsed);
    static const QRegularExpression kNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    static const QRegularExpression kPort(QStringLiteral("^\\s*[0-9]*\\s*$"));
    for (const ServerOption& option : read) {
        const QString value = QString::fromUtf8(option.value);
        bool number = true;
        if (option.keyword == "port") {
            for (const QString& port : value.split(QLatin1Char(',')))
                number = number && kPort.match(port).hasMatch();
        } else if (option.keyword == "connect_timeout" || option.keyword.startsWith("keepalives") ||
                   option.keyword == "tcp_user_timeout") {
            number = kNumber.match(value).hasMatch();
        }
        if (!number) {
            if (reason != nullptr)
                *reason = QStringLiteral("the value %1 of \"%2\" is not a number")
                              .arg(PgConnection::PlaceInName(trimmed, value), QString::fromUtf8(option.keyword));
            return false;
        }
    }
    *options = std::move(read);
    return true;
}

// Whether the options name a secret: a password or a key's passphrase, or a
// database name that is itself a server name holding one.
bool NamesPassword(const std::vector<ServerOption>& options)
{
    for (const auto& option : options) {
        if (option.secret)
            return true;
        if (option.keyword == "dbname") {
            const QString inner = QString::fromUtf8(option.value);
            if (PgConnection::IsServerName(inner) && PgConnection::HoldsPassword(inner))
                return true;
        }
    }
    return false;
}

} // namespace

QString PgConnection::PlaceInName(const QString& name, const QString& part)
{
    const qsizetype at = part.isEmpty() ? -1 : name.trimmed().indexOf(part);
    if (at < 0)
        return QStringLiteral("[…]");
    if (part.size() == 1)
        return QStringLiteral("[character %1]").arg(at + 1);
    return QStringLiteral("[characters %1–%2]").arg(at + 1).arg(at + part.size());
}

bool PgConnection::HoldsPassword(const QString& name, QString* unreadable)
{
    if (unreadable != nullptr)
        unreadable->clear();
    // A secret as the text shows it, whether libpq can read the name or not.
    bool cut = false;
    CutPasswordText(name, &cut);
    if (cut)
        return true;
    std::vector<ServerOption> options;
    if (!ParseServerName(name, &options, unreadable))
        return false;
    return NamesPassword(options);
}

namespace {

// The secrets a name holds in every form its text may give them: as the client
// library reads them, percent-encoded, and as a URI's query writes them.
QStringList SecretTexts(const QString& name, const std::vector<ServerOption>& options)
{
    QStringList secrets;
    for (const auto& option : options) {
        if (!option.secret)
            continue;
        secrets << QString::fromUtf8(option.value) << QString::fromLatin1(option.value.toPercentEncoding());
    }
    const QString text = name.trimmed();
    const qsizetype query = text.indexOf(QLatin1Char('?'));
    if (query >= 0) {
        for (const QString& parameter : text.mid(query + 1).split(QLatin1Char('&'))) {
            const QString key = QString::fromUtf8(
                QByteArray::fromPercentEncoding(parameter.section(QLatin1Char('='), 0, 0).toUtf8()));
            if (IsSecretKey(key))
                secrets << parameter.section(QLatin1Char('='), 1);
        }
    }
    return secrets;
}

// Whether a text shows any piece of four characters or more of a secret (a
// shorter piece, "=re", stands in too many names by chance).
bool ShowsPieceOf(const QString& shown, const QStringList& secrets)
{
    for (const QString& secret : secrets) {
        for (qsizetype i = 0; i + 4 <= secret.size(); ++i) {
            if (shown.contains(QStringView(secret).mid(i, 4)))
                return true;
        }
    }
    return false;
}

} // namespace

QString PgConnection::WithoutPassword(const QString& name)
{
    // A name that cannot be read is never shown: what it holds is unknown.
    QString reason;
    std::vector<ServerOption> options;
    if (!ParseServerName(name, &options, &reason))
        return UnreadableName(reason);
    const QStringList secrets = SecretTexts(name, options);
    const QString cut = CutPasswordText(name);
    QString shown;
    if (!ParseServerName(cut, &options, nullptr) || !NamesPassword(options)) {
        shown = cut;
    } else {
        // libpq still finds one that the text does not show: the name is shown
        // as the pairs libpq reads, without it.
        QStringList pairs;
        for (const auto& option : options) {
            if (option.secret)
                continue;
            QString value = QString::fromUtf8(option.value);
            if (option.keyword == "dbname" && IsServerName(value))
                value = WithoutPassword(value);
            value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
            pairs << QString::fromUtf8(option.keyword) + QStringLiteral("='") + value + QLatin1Char('\'');
        }
        shown = pairs.join(QLatin1Char(' '));
    }
    // Whatever the name's form, no piece of a secret is ever shown: a name
    // whose other parts share one with its secret is not shown at all.
    if (ShowsPieceOf(shown, secrets))
        return QStringLiteral("(имя сервера с паролем; не показано, чтобы не показать часть пароля)");
    return shown;
}

namespace {

// The keyword=value pairs of a connection string that libpq reads, without
// those whose keyword is `key` (a quoted value with its quotes and escapes).
QString WithoutPairs(const QString& text, QLatin1StringView key)
{
    QStringList kept;
    qsizetype at = 0;
    for (ConnectionPair pair; NextConnectionPair(text, &at, &pair);) {
        if (pair.keyword != key)
            kept << text.mid(pair.start, pair.end - pair.start);
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace

// The value of `key` in the section of the service in a connection service
// file, as libpq reads the file: whether the file has the service (then
// *value is the key's first value there, empty when it has none).
bool ServiceFileValue(const QString& path, const QByteArray& service, const QByteArray& key, QByteArray* value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool inService = false;
    bool found = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (found && inService)
                break;
            inService = line.endsWith(']') && line.mid(1, line.size() - 2) == service;
            found = found || inService;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (inService && eq > 0 && line.left(eq) == key && value->isEmpty())
            *value = line.mid(eq + 1);
    }
    return found;
}

// The options a connection's service gives it when the name gives none: the
// service (the name's "service", else PGSERVICE) as libpq finds it, in the
// user's service file (PGSERVICEFILE, else ~/.pg_service.conf), else in the
// system's (PGSYSCONFDIR's, else Debian's /etc/postgresql-common).
QByteArray ServiceOptions(const std::vector<ServerOption>& options)
{
    QByteArray service = qgetenv("PGSERVICE");
    for (const auto& option : options) {
        if (option.keyword == "service")
            service = option.value;
    }
    if (service.isEmpty())
        return QByteArray();
    QString userFile = qEnvironmentVariable("PGSERVICEFILE");
    if (userFile.isEmpty() && !qEnvironmentVariable("HOME").isEmpty())
        userFile = qEnvironmentVariable("HOME") + QStringLiteral("/.pg_service.conf");
    QByteArray value;
    if (!userFile.isEmpty() && ServiceFileValue(userFile, service, "options", &value))
        return value;
    const QString folder = qEnvironmentVariable("PGSYSCONFDIR", QStringLiteral("/etc/postgresql-common"));
    ServiceFileValue(folder + QStringLiteral("/pg_service.conf"), service, "options", &value);
    return value;
}

QString PgConnection::WithServerOptions(const QString& name, const QString& serverOptions)
{
    std::vector<ServerOption> options;
    if (!ParseServerName(name, &options, nullptr))
        return name;
    // The options the connection has without ours: the name's own, else its
    // service's, else the environment's (PGOPTIONS), as libpq takes them;
    // ours given in the name would hide the service's and the environment's.
    QByteArray own;
    bool named = false;
    for (const auto& option : options) {
        if (option.keyword == "options") {
            own = option.value;
            named = true;
        }
    }
    if (!named)
        own = ServiceOptions(options);
    if (own.isEmpty())
        own = qgetenv("PGOPTIONS");
    const QByteArray merged = own.trimmed().isEmpty() ? serverOptions.toUtf8() : own + ' ' + serverOptions.toUtf8();
    const QString text = name.trimmed();
    static const QRegularExpression kUri(QStringLiteral("^postgres(?:ql)?://"), QRegularExpression::CaseInsensitiveOption);
    if (kUri.match(text).hasMatch()) {
        // A URI's query runs from its first "?"; its "options" parameters (the
        // key as libpq decodes it) give way to the one made here.
        QString uri = text;
        QStringList kept;
        const qsizetype query = uri.indexOf(QLatin1Char('?'));
        if (query >= 0) {
            for (const QString& parameter : uri.mid(query + 1).split(QLatin1Char('&'))) {
                const QString key = QString::fromUtf8(
                    QByteArray::fromPercentEncoding(parameter.section(QLatin1Char('='), 0, 0).toUtf8()));
                if (key != QLatin1String("options") && !parameter.isEmpty())
                    kept << parameter;
            }
            uri.truncate(query);
        }
        kept << QStringLiteral("options=") + QString::fromLatin1(merged.toPercentEncoding());
        return uri + QLatin1Char('?') + kept.join(QLatin1Char('&'));
    }
    QString value = QString::fromUtf8(merged);
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    const QString rest = WithoutPairs(text, QLatin1StringView("options"));
    return (rest.isEmpty() ? QString() : rest + QLatin1Char(' ')) + QStringLiteral("options='") + value
         + QLatin1Char('\'');
}

QString PgConnection::UnreadableName(const QString& reason)
{
    return QStringLiteral("(имя сервера, которое не удалось разобрать: %1)").arg(reason);
}

bool PgConnection::NameFits(const QString& name, QString* why)
{
    if (name.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0) {
        *why = QStringLiteral("Название \"%1\" зарезервировано.").arg(name);
        return false;
    }
    if (name.toUtf8().size() <= 63)
        return true;
    *why = QStringLiteral("Название \"%1\" длиннее, чем допускает база данных на сервере (63 байта UTF-8, "
                          "около 31 русской буквы).")
               .arg(name);
    return false;
}

bool PgConnection::Connect(const QString& name, bool readOnly, QString* error)
{
    const QByteArray utf8 = name.trimmed().toUtf8();
    QString unreadable;
    if (HoldsPassword(name, &unreadable)) {
        *error = QStringLiteral("Имя подключения к серверу содержит пароль. Программа никогда не хранит "
                                "пароль: запишите его в файл паролей (~/.pgpass) или в файл служб "
                                "(~/.pg_service.conf) либо поручите серверу проверку пользователя, и укажите "
                                "имя без пароля.");
        return false;
    }
    std::vector<ServerOption> options;
    if (!ParseServerName(name, &options, &unreadable)) {
        *error = QStringLiteral("Не удалось разобрать имя подключения к серверу: %1").arg(unreadable);
        return false;
    }
    bool hasTimeout = false;
    for (const auto& option : options) {
        if (option.keyword == "connect_timeout")
            hasTimeout = true;
    }
    std::vector<const char*> keys;
    std::vector<const char*> values;
    if (!hasTimeout) {
        keys.push_back("connect_timeout");
        values.push_back("10");
    }
    keys.push_back("fallback_application_name");
    values.push_back("tervik");
    keys.push_back("dbname");
    values.push_back(utf8.constData());
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        *error = QStringLiteral("Не удалось подключиться к серверу баз данных \"%1\": %2")
                     .arg(WithoutPassword(name), FromServer(PQerrorMessage(m_conn)).trimmed());
        PQfinish(m_conn);
        m_conn = nullptr;
        return false;
    }
    // The server's notices ("already exists, skipping") are no errors and go nowhere.
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    m_readOnly = readOnly;
    m_lost = false;
    m_inTransaction = false;
    QString setup = QStringLiteral("SET lock_timeout = %1").arg(m_lockTimeout);
    if (readOnly)
        setup += QStringLiteral("; SET default_transaction_read_only = on");
    if (!Simple(setup.toUtf8().constData(), error)) {
        PQfinish(m_conn);
        m_conn = nullptr;
        return false;
    }
    return true;
}

bool PgConnection::SearchPathHoldsPublic(const QString& name, QString* error)
{
    // The layer's text type (citext) and functions live in "public": a
    // search path without it (however the name, its service, the role or the
    // database sets it) would find tables and then fail on the first one
    // made or compared, so it is refused before anything is read or written.
    PgResult path;
    if (!Run(QStringLiteral("SELECT 'public' = ANY(current_schemas(false))"), {}, Kind::Read, &path, error))
        return false;
    if (path.Rows() == 1 && path.Value(0, 0).toLongLong() == 1)
        return true;
    *error = QStringLiteral("Путь поиска схем (search_path) подключения к серверу%1 не содержит схему "
                            "public, в которой лежат тип citext и функции программы: допишите её в конец "
                            "пути (options=-csearch_path=СХЕМА,public).")
                 .arg(name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(WithoutPassword(name)));
    return false;
}

QString PgConnection::ServerError(pg_result* r) const
{
    QString text = r ? FromServer(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (text.isEmpty())
        text = FromServer(PQerrorMessage(m_conn));
    text = text.trimmed();
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    if (state && qstrcmp(state, "55P03") == 0)
        text = QStringLiteral("База данных занята: в нее записывает другое рабочее место (%1).").arg(text);
    if (text.isEmpty())
        text = QStringLiteral("Сервер баз данных отказал без сообщения.");
    return text;
}

bool PgConnection::CheckLost(QString* error)
{
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return false;
    m_lost = true;
    QString why = m_conn ? FromServer(PQerrorMessage(m_conn)).trimmed() : QString();
    *error = QStringLiteral("Соединение с сервером баз данных потеряно%1%2")
                 .arg(why.isEmpty() ? QString() : QStringLiteral(": "), why);
    if (m_inTransaction)
        *error += QStringLiteral(" Ничего из записанного открытой транзакцией не сохранено.");
    return true;
}

bool PgConnection::EnsureConnected(QString* error)
{
    if (!m_conn) {
        *error = QStringLiteral("База данных не открыта.");
        return false;
    }
    if (!m_lost && PQstatus(m_conn) == CONNECTION_OK)
        return true;
    if (m_inTransaction) {
        *error = QStringLiteral("Соединение с сервером баз данных потеряно во время транзакции; "
                                "ничего из записанного ею не сохранено. Отмените транзакцию.");
        return false;
    }
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        *error = QStringLiteral("Соединение с сервером баз данных потеряно, и восстановить его не удалось: %1")
                     .arg(FromServer(PQerrorMessage(m_conn)).trimmed());
        return false;
    }
    m_lost = false;
    QString setup = QStringLiteral("SET lock_timeout = %1").arg(m_lockTimeout);
    if (m_readOnly)
        setup += QStringLiteral("; SET default_transaction_read_only = on");
    return Simple(setup.toUtf8().constData(), error);
}

bool PgConnection::Simple(const char* sql, QString* error)
{
    PgResult r(PQexec(m_conn, sql));
    const ExecStatusType status = PQresultStatus(r.Raw());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return true;
    if (!CheckLost(error))
        *error = ServerError(r.Raw());
    return false;
}

// ---------------------------------------------------------------------------
// Statements

bool PgConnection::Run(const QString& sql, const QVariantList& params, Kind kind, PgResult* result,
                       QString* error, const RowSink* rows)
{
    if (!EnsureConnected(error))
        return false;
    // Values: unspecified type as text (the server infers it from where the
    // value is used), blobs as binary bytea.
    const int n = int(params.size());
    std::vector<QByteArray> buffers(static_cast<size_t>(n));
    std::vector<const char*> values(static_cast<size_t>(n), nullptr);
    std::vector<int> lengths(static_cast<size_t>(n), 0);
    std::vector<int> formats(static_cast<size_t>(n), 0);
    std::vector<unsigned> types(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        QVariant v;
        if (!NormalizeValue(params[i], &v, error))
            return false;
        if (!v.isValid())
            continue;
        QByteArray& b = buffers[size_t(i)];
        switch (v.typeId()) {
        case QMetaType::LongLong:
            b = QByteArray::number(v.toLongLong());
            break;
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (std::isnan(d))
                b = "NaN";
            else if (std::isinf(d))
                b = d > 0 ? "Infinity" : "-Infinity";
            else
                b = QByteArray::number(d, 'g', 17);
            break;
        }
        case QMetaType::QByteArray:
            b = v.toByteArray();
            formats[size_t(i)] = 1;
            types[size_t(i)] = kBytea;
            break;
        default: {
            const QString text = v.toString();
            if (text.contains(QChar(0))) {
                *error = QStringLiteral("Текст с нулевым символом (NUL) не может быть записан на сервер баз данных.");
                return false;
            }
            b = text.toUtf8();
            break;
        }
        }
        if (b.isNull())
            b = QByteArray("");
        values[size_t(i)] = b.constData();
        lengths[size_t(i)] = int(b.size());
    }

    // A write outside a transaction takes the writers' lock for its own
    // transaction; inside one, a savepoint keeps a failed statement from
    // ending the transaction.
    const bool inTransaction = m_inTransaction;
    const bool ownTransaction = !inTransaction && kind == Kind::Write;
    if ((inTransaction || ownTransaction) && !rows) {
        // The statement and what surrounds it in one message to the server.
        if (kind != Kind::Fetch)
            ++m_generation;
        return RunWrapped(sql.toUtf8(), n, types.data(), values.data(), lengths.data(), formats.data(),
                          ownTransaction, result, error);
    }
    if (inTransaction && !Simple("SAVEPOINT tervik_statement", error))
        return false;
    if (ownTransaction && !Simple(kBeginWrite, error)) {
        QString ignored;
        if (!m_lost)
            Simple("ROLLBACK", &ignored);
        return false;
    }
    if (kind != Kind::Fetch)
        ++m_generation;
    const QByteArray text = sql.toUtf8();
    PgResult r;
    if (!rows) {
        r = PgResult(PQexecParams(m_conn, text.constData(), n, n ? types.data() : nullptr,
                                  n ? values.data() : nullptr, n ? lengths.data() : nullptr,
                                  n ? formats.data() : nullptr, 0));
    } else if (PQsendQueryParams(m_conn, text.constData(), n, n ? types.data() : nullptr,
                                 n ? values.data() : nullptr, n ? lengths.data() : nullptr,
                                 n ? formats.data() : nullptr, 0) == 1) {
        // Row by row: the rows go to the caller as they come, and only the
        // last, empty result (which still describes the columns) is kept.
        PQsetSingleRowMode(m_conn);
        while (pg_result* next = PQgetResult(m_conn)) {
            PgResult part(next);
            if (PQresultStatus(next) == PGRES_SINGLE_TUPLE)
                (*rows)(part);
            else if (r.IsNull() || PQresultStatus(next) != PGRES_TUPLES_OK)
                r = std::move(part);
        }
    }
    pg_result* raw = r.Raw();
    const ExecStatusType status = PQresultStatus(raw);
    bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok && !CheckLost(error))
        *error = ServerError(raw);
    if (m_lost)
        return false;
    QString ignored;
    if (inTransaction) {
        if (ok) {
            ok = Simple("RELEASE SAVEPOINT tervik_statement", error);
        } else if (!Simple("ROLLBACK TO SAVEPOINT tervik_statement; RELEASE SAVEPOINT tervik_statement", &ignored)) {
            return false;
        }
    } else if (ownTransaction) {
        if (ok) {
            ok = Simple("COMMIT", error);
            if (!ok && !m_lost)
                Simple("ROLLBACK", &ignored);
        } else if (!m_lost) {
            Simple("ROLLBACK", &ignored);
        }
    }
    if (ok && result)
        *result = std::move(r);
    return ok;
}

bool PgConnection::RunWrapped(const QByteArray& sql, int n, const unsigned* types, const char* const* values,
                              const int* lengths, const int* formats, bool ownTransaction, PgResult* result,
                              QString* error)
{
    // Inside the caller's transaction: SAVEPOINT, the statement, RELEASE. A
    // write on its own: BEGIN, the writers' lock, the statement, COMMIT.
    std::vector<QByteArray> steps;
    if (ownTransaction)
        steps = {"BEGIN", kWriteLock, sql, "COMMIT"};
    else
        steps = {"SAVEPOINT tervik_statement", sql, "RELEASE SAVEPOINT tervik_statement"};
    const size_t statement = ownTransaction ? 2 : 1;
    bool sent = PQenterPipelineMode(m_conn) == 1;
    for (size_t i = 0; sent && i < steps.size(); ++i) {
        if (i == statement)
            sent = PQsendQueryParams(m_conn, sql.constData(), n, n ? types : nullptr, n ? values : nullptr,
                                     n ? lengths : nullptr, n ? formats : nullptr, 0) == 1;
        else
            sent = PQsendQueryParams(m_conn, steps[i].constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    }
    sent = sent && PQpipelineSync(m_conn) == 1;
    std::vector<PgResult> results;
    if (sent) {
        for (size_t i = 0; i < steps.size(); ++i) {
            PgResult first;
            while (pg_result* r = PQgetResult(m_conn)) {
                if (first.IsNull())
                    first = PgResult(r);
                else
                    PQclear(r);
            }
            results.push_back(std::move(first));
        }
        PgResult sync(PQgetResult(m_conn)); // the end of the message
    }
    PQexitPipelineMode(m_conn);
    // The first step that failed, if any.
    size_t failed = steps.size();
    for (size_t i = 0; i < results.size() && failed == steps.size(); ++i) {
        const ExecStatusType status = PQresultStatus(results[i].Raw());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            failed = i;
    }
    if (!sent || results.size() != steps.size()) {
        if (!CheckLost(error))
            *error = ServerError(nullptr);
        return false;
    }
    if (failed == steps.size()) {
        if (result)
            *result = std::move(results[statement]);
        return true;
    }
    if (!CheckLost(error))
        *error = ServerError(results[failed].Raw());
    if (m_lost)
        return false;
    QString ignored;
    if (ownTransaction)
        Simple("ROLLBACK", &ignored);
    else if (failed > 0)
        Simple("ROLLBACK TO SAVEPOINT tervik_statement; RELEASE SAVEPOINT tervik_statement", &ignored);
    return false;
}

bool PgConnection::FollowKey(const QString& table, const QString& key, QString* error)
{
    const QString quotedTable = CDaoDatabase::QuoteIdentifier(table);
    const QString quotedKey = CDaoDatabase::QuoteIdentifier(key);
    return Run(QStringLiteral("SELECT setval(s.seq, m.top) FROM "
                              "(SELECT pg_get_serial_sequence($1, $2)::regclass AS seq) s, "
                              "(SELECT max(%1) AS top FROM %2) m "
                              "WHERE m.top > coalesce(pg_sequence_last_value(s.seq), 0)")
                   .arg(quotedKey, quotedTable),
               {quotedTable, key}, Kind::Fetch, nullptr, error);
}

bool PgConnection::RunScript(const QString& sql, QString* error)
{
    if (!EnsureConnected(error))
        return false;
    ++m_generation;
    const bool inTransaction = m_inTransaction;
    if (inTransaction && !Simple("SAVEPOINT tervik_statement", error))
        return false;
    const bool ok = Simple(sql.toUtf8().constData(), error);
    if (m_lost)
        return false;
    QString ignored;
    if (inTransaction) {
        if (ok)
            return Simple("RELEASE SAVEPOINT tervik_statement", error);
        Simple("ROLLBACK TO SAVEPOINT tervik_statement; RELEASE SAVEPOINT tervik_statement", &ignored);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Transactions

bool PgConnection::Begin(QString* error)
{
    if (!EnsureConnected(error))
        return false;
    if (m_inTransaction) {
        *error = QStringLiteral("Транзакция уже начата.");
        return false;
    }
    ++m_generation;
    if (!Simple(kBeginWrite, error)) {
        QString ignored;
        if (!m_lost)
            Simple("ROLLBACK", &ignored);
        return false;
    }
    m_inTransaction = true;
    return true;
}

bool PgConnection::Commit(QString* error)
{
    if (!m_inTransaction) {
        *error = QStringLiteral("Транзакция не начата.");
        return false;
    }
    if (m_lost || !m_conn) {
        *error = QStringLiteral("Соединение с сервером баз данных потеряно во время транзакции; "
                                "ничего из записанного ею не сохранено.");
        return false;
    }
    ++m_generation;
    PgResult r(PQexec(m_conn, "COMMIT"));
    pg_result* raw = r.Raw();
    if (PQresultStatus(raw) != PGRES_COMMAND_OK) {
        if (!CheckLost(error))
            *error = ServerError(raw);
        if (PQtransactionStatus(m_conn) == PQTRANS_IDLE)
            m_inTransaction = false;
        return false;
    }
    m_inTransaction = false;
    // A transaction that the server had ended in failure answers COMMIT with a rollback.
    if (qstrcmp(PQcmdStatus(raw), "ROLLBACK") == 0) {
        *error = QStringLiteral("Транзакция не удалась на сервере и отменена.");
        return false;
    }
    return true;
}

bool PgConnection::Rollback(QString* error)
{
    if (!m_inTransaction)
        return true;
    m_inTransaction = false;
    if (m_lost || !m_conn)
        return true; // the server dropped it with the connection
    ++m_generation;
    return Simple("ROLLBACK", error);
}

void PgConnection::SetLockTimeout(int milliseconds)
{
    m_lockTimeout = milliseconds < 0 ? 0 : milliseconds;
    if (!m_conn || m_lost)
        return;
    QString ignored;
    // In a transaction the setting must outlive it: SET, not SET LOCAL.
    Simple(QStringLiteral("SET lock_timeout = %1").arg(m_lockTimeout).toUtf8().constData(), &ignored);
}

// ---------------------------------------------------------------------------
// The server made ready

bool PgConnection::IsPrepared(QString* error)
{
    PgResult r;
    if (!Run(QStringLiteral("SELECT obj_description(to_regprocedure('tervik_like(text,text,text)'), 'pg_proc'), "
                            "to_regtype('citext') IS NOT NULL"),
             {}, Kind::Read, &r, error))
        return false;
    error->clear();
    return r.Rows() == 1 && r.Value(0, 0).toString() == QLatin1String(kLayerVersion) &&
           r.Value(0, 1).toLongLong() == 1;
}

bool PgConnection::Prepare(QString* error)
{
    if (!EnsureConnected(error))
        return false;
    if (m_readOnly) {
        *error = QStringLiteral("База данных открыта только для чтения.");
        return false;
    }
    if (!SearchPathHoldsPublic(QString(), error))
        return false;
    // The functions go into the "public" schema, which every search path of
    // the programs ends with, whatever schema comes first in this
    // connection's path; the path is set back after them (inside a caller's
    // transaction too).
    PgResult path;
    if (!Run(QStringLiteral("SELECT current_setting('search_path')"), {}, Kind::Read, &path, error))
        return false;
    QString searchPath = path.Value(0, 0).toString();
    searchPath.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString script = QStringLiteral("SELECT set_config('search_path', 'public', true);\n") +
                           QString::fromUtf8(kPrepareScript) +
                           QStringLiteral("COMMENT ON FUNCTION tervik_like(text, text, text) IS '%1';\n")
                               .arg(QLatin1String(kLayerVersion)) +
                           QStringLiteral("SELECT set_config('search_path', '%1', true);\n").arg(searchPath);
    // One transaction (the script's statements in one message are one), or a
    // savepoint inside the caller's.
    if (!RunScript(script, error)) {
        *error = QStringLiteral("Не удалось подготовить базу данных для программы: %1").arg(*error);
        return false;
    }
    PgResult r;
    if (!Run(QStringLiteral("SELECT lower('ЁЖZ' COLLATE \"default\") = 'ёжz', 'ЁЖ'::citext = 'ёж'::citext"), {},
             Kind::Read, &r, error))
        return false;
    if (r.Value(0, 0).toLongLong() != 1 || r.Value(0, 1).toLongLong() != 1) {
        *error = QStringLiteral("База данных не различает прописные и строчные русские буквы по своему типу символов; "
                                "создайте базу данных с локалью UTF-8 (LC_CTYPE C.UTF-8 или ru_RU.UTF-8).");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Schema

bool PgConnection::DeclaredType(const CDaoFieldInfo& f, QString* declared, QString* comment, QString* error)
{
    const long size = f.size > 0 ? f.size : 255;
    if (f.attributes & dbAutoIncrField) {
        if (f.type != dbLong && f.type != dbInteger && f.type != dbByte) {
            *error = QStringLiteral("Счетчиком может быть только целочисленное поле: %1").arg(f.name);
            return false;
        }
        *declared = QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        *comment = QStringLiteral("tervik:%1:4").arg(f.type);
        return true;
    }
    long stored = f.size;
    switch (f.type) {
    case dbBoolean: *declared = QStringLiteral("bigint"); stored = 1; break;
    case dbByte: *declared = QStringLiteral("bigint"); stored = 1; break;
    case dbInteger: *declared = QStringLiteral("bigint"); stored = 2; break;
    case dbLong: *declared = QStringLiteral("bigint"); stored = 4; break;
    case dbCurrency: *declared = QStringLiteral("double precision"); stored = 8; break;
    case dbSingle: *declared = QStringLiteral("double precision"); stored = 4; break;
    case dbDouble: *declared = QStringLiteral("double precision"); stored = 8; break;
    case dbDate: *declared = QStringLiteral("double precision"); stored = 8; break;
    case dbBinary: *declared = QStringLiteral("bytea"); stored = size; break;
    case dbLongBinary: *declared = QStringLiteral("bytea"); stored = 0; break;
    case dbText: *declared = QStringLiteral("citext COLLATE \"C\""); stored = size; break;
    case dbMemo: *declared = QStringLiteral("citext COLLATE \"C\""); stored = 0; break;
    default:
        *error = QStringLiteral("Неизвестный тип %1 поля %2").arg(f.type).arg(f.name);
        return false;
    }
    *comment = QStringLiteral("tervik:%1:%2").arg(f.type).arg(stored);
    return true;
}

namespace {

// The type code of a column that the layer did not make.
void TypeFromServer(const QString& type, CDaoFieldInfo* f)
{
    const QString t = type.toLower();
    struct Known { const char* name; int type; long size; };
    static const Known known[] = {
        {"bigint", dbLong, 4},  {"integer", dbLong, 4},        {"smallint", dbInteger, 2},
        {"boolean", dbBoolean, 1}, {"real", dbSingle, 4},      {"double precision", dbDouble, 8},
        {"numeric", dbDouble, 8},  {"bytea", dbLongBinary, 0}, {"text", dbMemo, 0},
        {"citext", dbMemo, 0},     {"date", dbDate, 8},
    };
    for (const Known& k : known) {
        if (t == QLatin1String(k.name)) {
            f->type = k.type;
            f->size = k.size;
            return;
        }
    }
    static const QRegularExpression sized(QStringLiteral("^(character varying|character|varchar)\\((\\d+)\\)$"));
    const auto m = sized.match(t);
    if (m.hasMatch()) {
        f->type = dbText;
        f->size = m.captured(2).toLong();
        return;
    }
    f->type = t.startsWith(QLatin1String("timestamp")) ? dbDate : dbMemo;
    f->size = t.startsWith(QLatin1String("timestamp")) ? 8 : 0;
}

} // namespace

bool PgConnection::LoadSchema(PgSchema* schema, QString* error)
{
    PgResult r;
    if (!Run(QStringLiteral(
                 "SELECT c.oid, c.relname, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), "
                 "a.attidentity, col_description(c.oid, a.attnum) "
                 "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                 "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                 "WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() "
                 "ORDER BY c.oid, a.attnum"),
             {}, Kind::Read, &r, error))
        return false;
    schema->tables.clear();
    for (int row = 0; row < r.Rows(); ++row) {
        const unsigned id = unsigned(r.Value(row, 0).toLongLong());
        if (schema->tables.isEmpty() || schema->tables.last().id != id) {
            PgSchema::Table t;
            t.id = id;
            t.name = r.Value(row, 1).toString();
            schema->tables.append(t);
        }
        PgSchema::Table& t = schema->tables.last();
        const int number = int(r.Value(row, 2).toLongLong());
        const QString column = r.Value(row, 3).toString();
        const QString identity = r.Value(row, 5).toString();
        t.columnByNumber.insert(number, column);
        if (column == QLatin1String("_rowid_") && !identity.isEmpty()) {
            t.hiddenKeyNumber = number;
            if (t.rowKey.isEmpty())
                t.rowKey = column;
            continue;
        }
        CDaoFieldInfo f;
        f.name = column;
        f.ordinal = int(t.fields.size());
        const QString comment = r.Value(row, 6).toString();
        const QStringList parts = comment.split(u':');
        if (parts.size() == 3 && parts[0] == QLatin1String("tervik")) {
            f.type = parts[1].toInt();
            f.size = parts[2].toLong();
        } else {
            TypeFromServer(r.Value(row, 4).toString(), &f);
        }
        f.attributes = 0;
        if (f.type == dbText || f.type == dbMemo)
            f.attributes |= dbUpdatableField;
        if (!identity.isEmpty()) {
            f.attributes |= dbAutoIncrField;
            t.rowKey = column; // the auto-increment field is the key
        }
        t.fields.append(f);
    }
    return true;
}
