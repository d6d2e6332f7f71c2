/*
 * Rewrites and classifies SQL statements by walking their tokens; there is no full parse, only
 * neighbouring tokens and parenthesis depth. For the local engine, bracketed names get their
 * stored spelling and compared text columns get a collation, both by editing the original text
 * from its end backwards so that token offsets stay valid. For the server, ServerQueryText keeps
 * one output piece per token, and its later passes merge or extend those pieces, so the order of
 * the passes matters. Name look-ups go through DbSchemaNames, which must be filled through AddName
 * beforehand. The last functions only read the tokens to tell what a statement does.
 */
#include "platform/dbquerytext.h"

#include <QSet>
#include <sqlite3.h>

#include <vector>

#include "platform/dbcollation.h"
#include "platform/sqltokenizer.h"

namespace {

bool HasNonAscii(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the quoted name early.
QString QuoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A null token gives false, which lets callers pass the missing neighbour of the first or last
// token without a check of their own.
bool IsPunct(const QString& sql, const SqlToken* t, char16_t c)
{
    return t && t->kind == SqlToken::Punct && sql[t->start] == c;
}

// A Word may also be a keyword; callers that must tell the two apart ask SQLite's keyword list as
// well.
bool IsNameToken(const SqlToken& t)
{
    return t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName ||
           t.kind == SqlToken::BracketName;
}

// What the tokens at one depth of a statement are part of.
enum class Clause {
    Names,    // tables, assigned or inserted columns, anything not compared
    Results,  // the result columns of a SELECT or RETURNING
    Compared, // expressions that compare or sort: WHERE, HAVING, ORDER BY, GROUP BY
    JoinCondition, // compared as well, up to the "," that names the next table
};

} // namespace

// When two names differ only in case, both are in the exact set but the folded map keeps the first
// one added. An exact spelling therefore finds itself, and any other spelling finds the first.
void DbSchemaNames::AddName(const QString& name)
{
    exact.insert(name);
    const QString folded = FoldName(name);
    if (!byFold.contains(folded))
        byFold.insert(folded, name);
}

// With "Имя" stored, [ИМЯ] becomes "Имя" in double quotes. Names that are stored exactly as
// written, and names not known at all, keep their brackets.
QString ResolveBracketNames(const QString& sql, const DbSchemaNames& names)
{
    if (!sql.contains(u'['))
        return sql;
    const auto tokens = TokenizeSql(sql);
    QString out = sql;
    // Going from the last token to the first means that a replacement of another length shifts
    // only text already dealt with.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        // SQLite itself ignores case in names for ASCII letters only, so just the names with other
        // letters need help. A bracket that is never closed is left as it is.
        if (it->kind != SqlToken::BracketName || it->length < 2 ||
            sql[it->start + it->length - 1] != u']' || !HasNonAscii(TokenText(sql, *it)))
            continue;
        const QString name = TokenName(sql, *it);
        if (names.exact.contains(name))
            continue;
        const auto found = names.byFold.constFind(FoldName(name));
        if (found != names.byFold.constEnd())
            out.replace(it->start, it->length, QuoteName(found.value()));
    }
    return out;
}

// With Name as a text column, "SELECT Name FROM T WHERE Name = ?" becomes "... WHERE Name COLLATE
// NOCASE_U = ?"; the result column stays as written, since nothing is compared there.
QString NameTextCollation(const QString& sql, const DbSchemaNames& names)
{
    if (names.foldedTextColumns.isEmpty())
        return sql;
    const auto tokens = TokenizeSql(sql);
    if (tokens.empty())
        return sql;
    const SqlToken& first = tokens.front();
    // Only statements that read or change rows compare; schema statements, PRAGMA
    // and transactions are left alone.
    bool readsRows = false;
    for (const char* word : {"SELECT", "WITH", "UPDATE", "DELETE", "INSERT", "REPLACE"})
        readsRows = readsRows || IsWord(sql, first, QLatin1StringView(word));
    if (!readsRows)
        return sql;

    const QString collate = QStringLiteral(" COLLATE ") + QLatin1StringView(kNoCaseCollation);
    // Starts with one entry and is resized to depth + 1 for each token, so back() is the clause of
    // the current depth. In "WHERE a IN (SELECT b FROM t) AND c = 1" the inner SELECT and FROM
    // change only the entry at depth 1, and c is again in a compared clause.
    std::vector<Clause> clauses{Clause::Names}; // one per depth
    std::vector<int> insertAfter;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        // Entering parentheses keeps the clause around them until the inside says
        // otherwise (a subquery); leaving them returns to it.
        clauses.resize(size_t(t.depth) + 1, clauses.back());
        Clause& clause = clauses.back();
        const SqlToken* prev = k > 0 ? &tokens[k - 1] : nullptr;
        const SqlToken* next = k + 1 < tokens.size() ? &tokens[k + 1] : nullptr;
        if (t.kind == SqlToken::Word) {
            const QString word = TokenText(sql, t).toString().toUpper();
            if (word == u"SELECT" || word == u"RETURNING") {
                clause = Clause::Results;
                continue;
            }
            // BY alone is enough to cover both ORDER BY and GROUP BY, and PARTITION BY with them.
            if (word == u"WHERE" || word == u"HAVING" || word == u"BY") {
                clause = Clause::Compared;
                continue;
            }
            if (word == u"ON") {
                // ON CONFLICT (...) names the columns of a unique index.
                clause = next && IsWord(sql, *next, QLatin1StringView("CONFLICT"))
                             ? Clause::Names
                             : Clause::JoinCondition;
                continue;
            }
            if (word == u"FROM" || word == u"JOIN" || word == u"SET" || word == u"INTO" ||
                word == u"VALUES" || word == u"USING" || word == u"WINDOW" || word == u"UPDATE" ||
                word == u"DELETE" || word == u"INSERT" || word == u"REPLACE" || word == u"WITH") {
                clause = Clause::Names;
                continue;
            }
        }
        if (clause == Clause::JoinCondition && IsPunct(sql, &t, u',')) {
            clause = Clause::Names;
            continue;
        }
        if ((clause != Clause::Compared && clause != Clause::JoinCondition) || !IsNameToken(t))
            continue;
        // In "t.Name" it is Name that passes this test, so the collation lands after the whole
        // qualified name; t is turned away by the check for a following ".".
        if (!names.foldedTextColumns.contains(FoldName(TokenName(sql, t))))
            continue;
        if (t.kind == SqlToken::Word) {
            // A keyword written as such is no name ("AS TEXT" in a CAST).
            const QByteArray utf8 = TokenText(sql, t).toUtf8();
            if (sqlite3_keyword_check(utf8.constData(), int(utf8.size())))
                continue;
        }
        // Not a table before its ".", a function before its "(", an alias, a
        // collation's own name, a named parameter, nor a column collated already.
        if (IsPunct(sql, next, u'.') || IsPunct(sql, next, u'('))
            continue;
        if (prev && (IsWord(sql, *prev, QLatin1StringView("AS")) ||
                     IsWord(sql, *prev, QLatin1StringView("COLLATE"))))
            continue;
        // The sign and the name must touch: ":Name" is a parameter, and a collation after it would
        // be put on the value instead of the column.
        if (prev && prev->start + prev->length == t.start &&
            (IsPunct(sql, prev, u':') || IsPunct(sql, prev, u'@')))
            continue;
        if (next && IsWord(sql, *next, QLatin1StringView("COLLATE")))
            continue;
        insertAfter.push_back(t.start + t.length);
    }
    QString out = sql;
    // The offsets were measured in the original text and collected in rising order; inserting from
    // the last one keeps the earlier ones right.
    for (auto it = insertAfter.rbegin(); it != insertAfter.rend(); ++it)
        out.insert(*it, collate);
    return out;
}

namespace {

bool IsPunctAt(const QString& sql, const std::vector<SqlToken>& tokens, int k, char16_t c)
{
    return k >= 0 && k < int(tokens.size()) && IsPunct(sql, &tokens[size_t(k)], c);
}

// The "(" that opens the parentheses around token k; -1 at depth 0.
int OpeningParen(const QString& sql, const std::vector<SqlToken>& tokens, int k)
{
    // The helpers here rely on a parenthesis carrying the depth outside it, with its contents one
    // deeper. So the nearest "(" to the left with depth - 1 is the one around token k, while a
    // pair of parentheses shares one depth.
    const int depth = tokens[size_t(k)].depth;
    if (depth == 0)
        return -1;
    for (int j = k - 1; j >= 0; --j) {
        if (tokens[size_t(j)].depth == depth - 1 && IsPunct(sql, &tokens[size_t(j)], u'('))
            return j;
    }
    return -1;
}

// The ")" that closes the "(" at k; the last token when none does.
int ClosingParen(const QString& sql, const std::vector<SqlToken>& tokens, int k)
{
    const int depth = tokens[size_t(k)].depth;
    for (int j = k + 1; j < int(tokens.size()); ++j) {
        if (tokens[size_t(j)].depth == depth && IsPunct(sql, &tokens[size_t(j)], u')'))
            return j;
    }
    return int(tokens.size()) - 1;
}

// The "(" that the ")" at k closes; k itself when none does.
int MatchingOpen(const QString& sql, const std::vector<SqlToken>& tokens, int k)
{
    const int depth = tokens[size_t(k)].depth;
    for (int j = k - 1; j >= 0; --j) {
        if (tokens[size_t(j)].depth == depth && IsPunct(sql, &tokens[size_t(j)], u'('))
            return j;
    }
    return k;
}

// The list is SQLite's own, also when the text is meant for the server.
bool IsKeyword(const QString& sql, const SqlToken& t)
{
    const QByteArray utf8 = TokenText(sql, t).toUtf8();
    return sqlite3_keyword_check(utf8.constData(), int(utf8.size())) != 0;
}

// The first token of the operand that ends at token k.
int OperandStart(const QString& sql, const std::vector<SqlToken>& tokens, int k)
{
    // An operand here is a literal, a name with its qualifiers, a call or a parenthesised
    // expression. From the last ")" of "lower(t.Name)" the walk goes to its "(" and then to lower;
    // in "AND (a)" it stops at the "(", because AND is a keyword.
    if (k < 0)
        return 0;
    int start = k;
    if (IsPunct(sql, &tokens[size_t(k)], u')')) {
        start = MatchingOpen(sql, tokens, k);
        if (start > 0 && tokens[size_t(start - 1)].kind == SqlToken::Word &&
            !IsKeyword(sql, tokens[size_t(start - 1)]))
            --start; // a function's name
    }
    // Each round takes one qualifier with its dot, so from Name in "s.t.Name" the start moves to t
    // and then to s.
    while (start >= 2 && IsPunct(sql, &tokens[size_t(start - 1)], u'.') && IsNameToken(tokens[size_t(start - 2)]))
        start -= 2;
    return start;
}

// The last token of the operand that starts at token k.
int OperandEnd(const QString& sql, const std::vector<SqlToken>& tokens, int k)
{
    const int n = int(tokens.size());
    if (k >= n)
        return n - 1;
    int end = k;
    if (IsPunct(sql, &tokens[size_t(k)], u'('))
        return ClosingParen(sql, tokens, k);
    // The qualifiers come first and the call after them, so "s.f(x)" is followed from s to f and
    // then on to its closing ")".
    while (end + 2 < n && IsPunct(sql, &tokens[size_t(end + 1)], u'.') && IsNameToken(tokens[size_t(end + 2)]))
        end += 2;
    if (tokens[size_t(end)].kind == SqlToken::Word && IsPunctAt(sql, tokens, end + 1, u'('))
        end = ClosingParen(sql, tokens, end + 1);
    return end;
}

} // namespace

// Works in passes over the pieces: names and parameters first, then COLLATE, LIKE, ORDER BY,
// subquery names and finally the order of groups. A second statement gives an empty text with
// *error set; *parameters ends as the number of "?" marks replaced.
QString ServerQueryText(const QString& sql, const DbSchemaNames& names, int* parameters, QString* error)
{
    *parameters = 0;
    const auto tokens = TokenizeSql(sql);
    const int n = int(tokens.size());
    std::vector<QString> pieces(static_cast<size_t>(n));
    // Gives the stored spelling, the exact one before the folded one, or an empty text for a name
    // the schema does not have.
    auto resolve = [&](const QString& name) {
        if (names.exact.contains(name))
            return name;
        const auto found = names.byFold.constFind(FoldName(name));
        return found != names.byFold.constEnd() ? found.value() : QString();
    };
    for (int k = 0; k < n; ++k) {
        const SqlToken& t = tokens[size_t(k)];
        QString& piece = pieces[size_t(k)];
        piece = TokenText(sql, t).toString();
        const SqlToken* prev = k > 0 ? &tokens[size_t(k - 1)] : nullptr;
        const SqlToken* next = k + 1 < n ? &tokens[size_t(k + 1)] : nullptr;
        switch (t.kind) {
        case SqlToken::Punct:
            if (sql[t.start] == u'?') {
                // Numbers follow the order of the "?" marks in the source, so "a = ? AND b = ?"
                // gives $1 and $2. They are fixed before later passes move or repeat text, so a
                // repeated $1 still means the same value.
                piece = QStringLiteral("$%1").arg(++*parameters);
            } else if (sql[t.start] == u';' && t.depth == 0) {
                if (next) {
                    *error = QStringLiteral("Запрос может содержать только одну команду.");
                    return QString();
                }
                // The closing ";" has to go because an ORDER BY may still be added after it.
                piece.clear();
            } else if (sql[t.start] == u'=' && prev && IsPunct(sql, prev, u'=') &&
                       prev->start + 1 == t.start) {
                // "==" arrives as two touching "=" tokens; emptying the second leaves the single
                // "=".
                piece.clear();
            }
            break;
        case SqlToken::BracketName: {
            const QString name = TokenName(sql, t);
            const QString stored = resolve(name);
            // Brackets are replaced by double quotes in either case; a name the schema does not
            // know keeps the spelling of the query.
            piece = QuoteName(stored.isEmpty() ? name : stored);
            break;
        }
        case SqlToken::QuotedName: {
            const QString name = TokenName(sql, t);
            const QString stored = resolve(name);
            if (sql[t.start] == u'`' || (!stored.isEmpty() && stored != name))
                piece = QuoteName(stored.isEmpty() ? name : stored);
            break;
        }
        case SqlToken::Word: {
            // A function's name before its "(", but not the table of INSERT INTO t (...).
            const bool intoTable = prev && IsWord(sql, *prev, QLatin1StringView("INTO"));
            // Function names, keywords and words that begin with a digit, such as numbers, go
            // through unquoted.
            if ((IsPunct(sql, next, u'(') && !intoTable) || IsKeyword(sql, t) || sql[t.start].isDigit())
                break;
            if (prev && IsWord(sql, *prev, QLatin1StringView("AS"))) {
                // In "CAST(x AS INTEGER)" the word after AS is a type and must stay bare; the
                // token before the surrounding "(" tells it from an alias.
                const int open = OpeningParen(sql, tokens, k);
                const bool castType = open > 0 && IsWord(sql, tokens[size_t(open - 1)], QLatin1StringView("CAST"));
                if (!castType)
                    piece = QuoteName(TokenName(sql, t)); // an alias keeps its case
                break;
            }
            const QString stored = resolve(TokenName(sql, t));
            if (!stored.isEmpty())
                piece = QuoteName(stored);
            break;
        }
        case SqlToken::String:
            break;
        }
    }

    // Tokens that a LIKE call took into its own text are left out, with the
    // blanks before them.
    const QString kTaken = QStringLiteral("\x01");
    // The text of tokens first..last with what lies between them.
    auto text = [&](int first, int last) {
        QString out;
        for (int k = first; k <= last; ++k) {
            if (pieces[size_t(k)] == kTaken)
                continue;
            if (k > first) {
                const SqlToken& before = tokens[size_t(k - 1)];
                out += QStringView(sql).mid(before.start + before.length,
                                            tokens[size_t(k)].start - before.start - before.length);
            }
            out += pieces[size_t(k)];
        }
        return out;
    };
    // x COLLATE BINARY: the text as it is; NOCASE, NOCASE_U: without regard to case.
    for (int k = n - 2; k > 0; --k) {
        if (!IsWord(sql, tokens[size_t(k)], QLatin1StringView("COLLATE")) || pieces[size_t(k)] == kTaken)
            continue;
        const QString collation = TokenName(sql, tokens[size_t(k + 1)]).toUpper();
        const char* type = collation == u"BINARY" ? "text"
                           : (collation == u"NOCASE" || collation == QLatin1String(kNoCaseCollation)) ? "citext"
                                                                                                     : nullptr;
        if (!type)
            continue;
        const int start = OperandStart(sql, tokens, k - 1);
        // The new text goes into the operand's first piece, and it must be put together before the
        // loop below marks the others as taken, since text() skips those.
        pieces[size_t(start)] = QStringLiteral("CAST(%1 AS %2) COLLATE \"C\"").arg(text(start, k - 1), QLatin1String(type));
        for (int j = start + 1; j <= k + 1; ++j)
            pieces[size_t(j)] = kTaken;
    }
    // LIKE, from the last one back, so that one inside an operand is made first.
    for (int k = n - 1; k > 0; --k) {
        if (!IsWord(sql, tokens[size_t(k)], QLatin1StringView("LIKE")) || k + 1 >= n)
            continue;
        // In "a NOT LIKE b" the operand ends before the NOT, and the NOT moves in front of the
        // call: NOT tervik_like(CAST(a AS text), CAST(b AS text)).
        const bool negated = IsWord(sql, tokens[size_t(k - 1)], QLatin1StringView("NOT"));
        const int leftEnd = negated ? k - 2 : k - 1;
        if (leftEnd < 0)
            continue;
        int leftStart = OperandStart(sql, tokens, leftEnd);
        while (leftStart > 0 && pieces[size_t(leftStart)] == kTaken)
            --leftStart; // the operand is a COLLATE made above
        int rightEnd = OperandEnd(sql, tokens, k + 1);
        // The pattern is often joined from parts, as in '%' || ? || '%'. Each "||" is two "|"
        // tokens, so the next part starts three tokens after the end of the last one.
        while (rightEnd + 3 < n && IsPunct(sql, &tokens[size_t(rightEnd + 1)], u'|') &&
               IsPunct(sql, &tokens[size_t(rightEnd + 2)], u'|'))
            rightEnd = OperandEnd(sql, tokens, rightEnd + 3);
        int last = rightEnd;
        QString escape;
        if (rightEnd + 2 < n && IsWord(sql, tokens[size_t(rightEnd + 1)], QLatin1StringView("ESCAPE"))) {
            last = OperandEnd(sql, tokens, rightEnd + 2);
            escape = QStringLiteral(", CAST(%1 AS text)").arg(text(rightEnd + 2, last));
        }
        // The text comes first and the pattern second, the reverse of SQLite's like(). All parts
        // go in through one arg() call, because with chained calls a "%1" inside a quoted pattern
        // would be taken for a placeholder.
        const QString call = QStringLiteral("%1tervik_like(CAST(%2 AS text), CAST(%3 AS text)%4)")
                                 .arg(negated ? QStringLiteral("NOT ") : QString(), text(leftStart, leftEnd),
                                      text(k + 1, rightEnd), escape);
        pieces[size_t(leftStart)] = call;
        for (int j = leftStart + 1; j <= last; ++j)
            pieces[size_t(j)] = kTaken;
    }
    // ORDER BY: empty values first going up and last going down, as on a local
    // file (the server's own habit is the other way round).
    for (int k = 0; k + 1 < n; ++k) {
        if (!IsWord(sql, tokens[size_t(k)], QLatin1StringView("ORDER")) ||
            !IsWord(sql, tokens[size_t(k + 1)], QLatin1StringView("BY")))
            continue;
        const int depth = tokens[size_t(k)].depth;
        int termStart = k + 2;
        // j runs up to n itself, so that the end of the text closes the last term just as a comma
        // or LIMIT does. "ORDER BY a, b DESC" becomes "ORDER BY a NULLS FIRST, b DESC NULLS LAST".
        for (int j = k + 2; j <= n; ++j) {
            const SqlToken* t = j < n ? &tokens[size_t(j)] : nullptr;
            // A token of lower depth is the ")" that closes the subquery or window around this
            // ORDER BY. Commas count only at its own depth, so the one in "f(a, b)" does not split
            // a term.
            const bool ends = !t || t->depth < depth ||
                              (t->depth == depth && (IsPunct(sql, t, u';') ||
                                                     IsWord(sql, *t, QLatin1StringView("LIMIT")) ||
                                                     IsWord(sql, *t, QLatin1StringView("OFFSET")) ||
                                                     IsWord(sql, *t, QLatin1StringView("FETCH")) ||
                                                     IsWord(sql, *t, QLatin1StringView("FOR"))));
            if (!ends && !(t->depth == depth && IsPunct(sql, t, u',')))
                continue;
            int last = j - 1;
            bool hasNulls = false;
            for (int m = termStart; m <= last; ++m)
                hasNulls = hasNulls || IsWord(sql, tokens[size_t(m)], QLatin1StringView("NULLS"));
            if (last >= termStart && !hasNulls) {
                const bool down = IsWord(sql, tokens[size_t(last)], QLatin1StringView("DESC"));
                // The suffix has to go on a piece that is still written out; added to a taken one,
                // it would spoil the marker, and the marker would appear in the query.
                while (last > termStart && pieces[size_t(last)] == kTaken)
                    --last;
                pieces[size_t(last)] += down ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
            }
            termStart = j + 1;
            if (ends)
                break;
        }
    }
    // A subquery in FROM or JOIN needs a name on the server.
    int subqueries = 0;
    for (int k = 0; k + 1 < n; ++k) {
        if (!(IsWord(sql, tokens[size_t(k)], QLatin1StringView("FROM")) ||
              IsWord(sql, tokens[size_t(k)], QLatin1StringView("JOIN"))) ||
            !IsPunct(sql, &tokens[size_t(k + 1)], u'('))
            continue;
        const int close = ClosingParen(sql, tokens, k + 1);
        const SqlToken* after = close + 1 < n ? &tokens[size_t(close + 1)] : nullptr;
        const bool named = after && ((after->kind == SqlToken::Word && !IsKeyword(sql, *after)) ||
                                     after->kind == SqlToken::QuotedName || IsWord(sql, *after, QLatin1StringView("AS")));
        // The counter keeps the made-up names apart within one statement. A closing ")" already
        // taken into a LIKE call is passed over, as its text now lives in another piece.
        if (!named && pieces[size_t(close)] != kTaken)
            pieces[size_t(close)] += QStringLiteral(" AS tervik_subquery_%1").arg(++subqueries);
    }
    QString out = n > 0 ? text(0, n - 1).trimmed() : QString();
    // GROUP BY without ORDER BY: the groups in their order, as on a local file.
    int groupBy = -1;
    int groupEnd = n;
    int limit = -1;
    bool ordered = false;
    for (int k = 0; k < n; ++k) {
        const SqlToken& t = tokens[size_t(k)];
        // Only the outermost query is looked at; a GROUP BY inside a subquery does not bring about
        // an ORDER BY here.
        if (t.depth != 0 || t.kind != SqlToken::Word)
            continue;
        if (IsWord(sql, t, QLatin1StringView("GROUP")) && k + 1 < n && IsWord(sql, tokens[size_t(k + 1)], QLatin1StringView("BY")))
            groupBy = k + 2;
        else if (IsWord(sql, t, QLatin1StringView("ORDER")))
            ordered = true;
        else if (IsWord(sql, t, QLatin1StringView("UNION")) || IsWord(sql, t, QLatin1StringView("INTERSECT")) ||
                 IsWord(sql, t, QLatin1StringView("EXCEPT")))
            return out; // the order of combined queries is left alone
        else if (groupBy >= 0 && groupEnd == n &&
                 (IsWord(sql, t, QLatin1StringView("HAVING")) || IsWord(sql, t, QLatin1StringView("LIMIT")) ||
                  IsWord(sql, t, QLatin1StringView("WINDOW"))))
            groupEnd = k;
        if (IsWord(sql, t, QLatin1StringView("LIMIT")))
            limit = k;
    }
    // A query with its own outer ORDER BY is returned as it is, and so is one with nothing after
    // its GROUP BY.
    if (groupBy < 0 || ordered || groupBy >= groupEnd)
        return out;
    // The grouping terms are repeated from the pieces, so they carry the stored names and
    // parameter numbers already put in.
    const QString orderBy = QStringLiteral(" ORDER BY ") + text(groupBy, groupEnd - 1);
    if (limit < 0)
        return out + orderBy;
    // ORDER BY must stand before LIMIT, so the text is cut there: "GROUP BY a LIMIT 5" becomes
    // "GROUP BY a ORDER BY a LIMIT 5".
    return text(0, limit - 1) + orderBy + u' ' + text(limit, n - 1).trimmed();
}

// Looks at calls at depth 0 before the outer FROM: "SELECT count(*) FROM t" gives true, while a
// max() inside a subquery or another call does not count. The set is in lower case, hence the
// toLower() before the look-up.
bool HasAggregate(const QString& sql)
{
    static const QSet<QString> aggregates = {
        QStringLiteral("count"), QStringLiteral("max"), QStringLiteral("min"), QStringLiteral("sum"),
        QStringLiteral("avg"), QStringLiteral("total"), QStringLiteral("group_concat"), QStringLiteral("string_agg"),
        QStringLiteral("array_agg"), QStringLiteral("every"), QStringLiteral("bool_and"), QStringLiteral("bool_or"),
        QStringLiteral("bit_and"), QStringLiteral("bit_or"), QStringLiteral("stddev"), QStringLiteral("variance"),
        QStringLiteral("json_agg")};
    const auto tokens = TokenizeSql(sql);
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.depth == 0 && IsWord(sql, t, QLatin1StringView("FROM")))
            return false;
        if (t.depth == 0 && t.kind == SqlToken::Word && IsPunct(sql, &tokens[k + 1], u'(') &&
            aggregates.contains(TokenText(sql, t).toString().toLower()))
            return true;
    }
    return false;
}

SqlStatementKind StatementKind(const QString& sql)
{
    const auto tokens = TokenizeSql(sql);
    if (tokens.empty())
        return SqlStatementKind::Other;
    const SqlToken& first = tokens.front();
    auto firstIs = [&](const char* word) { return IsWord(sql, first, QLatin1StringView(word)); };
    if (firstIs("CREATE") || firstIs("ALTER") || firstIs("DROP") || firstIs("COMMENT") || firstIs("TRUNCATE"))
        return SqlStatementKind::Schema;
    if (firstIs("INSERT") || firstIs("UPDATE") || firstIs("DELETE") || firstIs("REPLACE") || firstIs("MERGE"))
        return SqlStatementKind::Write;
    if (firstIs("SELECT") || firstIs("WITH") || firstIs("VALUES")) {
        // A statement that begins by reading may still write, as "WITH ... INSERT" or "SELECT ...
        // INTO" do; one such word at any depth is enough for Write.
        for (const SqlToken& t : tokens) {
            for (const char* word : {"INSERT", "UPDATE", "DELETE", "INTO", "MERGE", "TRUNCATE", "CREATE",
                                     "DROP", "ALTER"}) {
                if (IsWord(sql, t, QLatin1StringView(word)))
                    return SqlStatementKind::Write;
            }
        }
        return SqlStatementKind::Read;
    }
    return SqlStatementKind::Other;
}

// "INSERT INTO t (a, b) VALUES (1, 2)" gives t and the columns a and b. The columns are cleared
// first, so they are empty both when there is no list and when the statement has another form,
// which returns an empty text. Names come as the statement writes them, without a look-up in the
// schema.
QString InsertedTable(const QString& sql, QStringList* columns)
{
    columns->clear();
    const auto tokens = TokenizeSql(sql);
    if (tokens.size() < 4 || !IsWord(sql, tokens[0], QLatin1StringView("INSERT")) ||
        !IsWord(sql, tokens[1], QLatin1StringView("INTO")) || !IsNameToken(tokens[2]))
        return QString();
    if (IsPunct(sql, &tokens[3], u'(')) {
        // Commas are passed over, and a list that is never closed ends with the last token.
        for (size_t k = 4; k < tokens.size() && !IsPunct(sql, &tokens[k], u')'); ++k) {
            if (IsNameToken(tokens[k]))
                columns->append(TokenName(sql, tokens[k]));
        }
    }
    return TokenName(sql, tokens[2]);
}
