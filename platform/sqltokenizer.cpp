/*
 * Cuts SQL text into tokens that hold positions instead of text, and answers the other questions
 * from them. The tokens are therefore good only with the very string they were made from.
 * TokenizeSql makes one pass from left to right; RowKeyInsertPosition then looks at words outside
 * parentheses, and SplitSqlScript lets SQLite confirm each ";" that might end a statement.
 */
#include "platform/sqltokenizer.h"

#include <QSet>
#include <sqlite3.h>

namespace {

bool IsWordChar(QChar c)
{
    // Digits count too, so 12 is a Word, while 1.5 gives Word, Punct, Word.
    return c == u'_' || c == u'$' || c.isLetterOrNumber() || c.unicode() >= 0x80;
}

} // namespace

std::vector<SqlToken> TokenizeSql(const QString& sql)
{
    std::vector<SqlToken> tokens;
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
                    // A doubled quote stays inside: 'it''s' is one token of 7 characters.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.push_back({c == u'\'' ? SqlToken::String : SqlToken::QuotedName, start,
                              i - start, depth});
            continue;
        }
        if (c == u'[') {
            const int end = int(sql.indexOf(u']', i + 1));
            i = end < 0 ? n : end + 1;
            tokens.push_back({SqlToken::BracketName, start, i - start, depth});
            continue;
        }
        if (IsWordChar(c)) {
            while (i < n && IsWordChar(sql[i]))
                ++i;
            tokens.push_back({SqlToken::Word, start, i - start, depth});
            continue;
        }
        if (c == u'(') {
            // Stored before depth rises, as ")" is stored after it falls: "(a)" gets depths 0, 1,
            // 0.
            tokens.push_back({SqlToken::Punct, start, 1, depth});
            ++depth;
            ++i;
            continue;
        }
        if (c == u')') {
            // An unmatched ")" leaves depth at 0, never negative.
            if (depth > 0)
                --depth;
            tokens.push_back({SqlToken::Punct, start, 1, depth});
            ++i;
            continue;
        }
        tokens.push_back({SqlToken::Punct, start, 1, depth});
        ++i;
    }
    return tokens;
}

bool IsWord(const QString& sql, const SqlToken& t, QLatin1StringView word)
{
    return t.kind == SqlToken::Word && TokenText(sql, t).compare(word, Qt::CaseInsensitive) == 0;
}

QString TokenName(const QString& sql, const SqlToken& t)
{
    const QStringView text = TokenText(sql, t);
    switch (t.kind) {
    case SqlToken::QuotedName: {
        const QChar quote = text.front();
        // A lone quote is both first and last character; the size test makes it an unclosed, empty
        // name.
        const bool closed = text.size() >= 2 && text.back() == quote;
        QString name = text.mid(1, text.size() - (closed ? 2 : 1)).toString();
        name.replace(QString(2, quote), QString(quote));
        return name;
    }
    case SqlToken::BracketName: {
        const bool closed = text.size() >= 2 && text.back() == u']';
        return text.mid(1, text.size() - (closed ? 2 : 1)).toString();
    }
    default:
        return text.toString();
    }
}

int RowKeyInsertPosition(const QString& sql)
{
    const auto tokens = TokenizeSql(sql);
    if (tokens.empty() || !IsWord(sql, tokens[0], QLatin1StringView("SELECT")))
        return -1;
    static const QSet<QString> refused = {
        QStringLiteral("DISTINCT"), QStringLiteral("GROUP"), QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("JOIN"),
        QStringLiteral("HAVING"), QStringLiteral("WINDOW"), QStringLiteral("VALUES")};
    int fromPos = -1;
    for (const SqlToken& t : tokens) {
        // Words in parentheses are skipped, so a subquery's FROM or GROUP neither sets the
        // position nor refuses the query.
        if (t.kind != SqlToken::Word || t.depth != 0)
            continue;
        const QString word = TokenText(sql, t).toString().toUpper();
        if (refused.contains(word))
            return -1;
        // The first FROM is kept, but the loop goes on because GROUP, JOIN or UNION come after it.
        // "SELECT a FROM t" gives 9.
        if (word == u"FROM" && fromPos < 0)
            fromPos = t.start;
    }
    return fromPos;
}

std::vector<SqlStatement> SplitSqlScript(const QString& script)
{
    std::vector<SqlStatement> statements;
    const auto tokens = TokenizeSql(script);
    int firstToken = -1; // where the current statement begins; -1 before its first token
    auto lineAt = [&](int pos) { return int(QStringView(script).left(pos).count(u'\n')) + 1; };
    for (const SqlToken& t : tokens) {
        if (firstToken < 0)
            firstToken = t.start;
        if (t.kind != SqlToken::Punct || script[t.start] != u';')
            continue;
        // When SQLite finds this text incomplete, firstToken stays, so the next ";" tests a longer
        // piece from the same start.
        const QString text = script.mid(firstToken, t.start + 1 - firstToken);
        // The engine's own test, so that the ";" inside a trigger's body ends nothing.
        if (!sqlite3_complete16(text.utf16()))
            continue;
        // A lone ";" is an empty statement and is dropped.
        if (text.size() > 1)
            statements.push_back({text, lineAt(firstToken)});
        firstToken = -1;
    }
    // A last statement without its ";" is kept, together with whatever follows it up to the
    // script's end.
    if (firstToken >= 0)
        statements.push_back({script.mid(firstToken), lineAt(firstToken)});
    return statements;
}
