#include "platform/dbquerytext.h"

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

QString QuoteName(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool IsPunct(const QString& sql, const SqlToken* t, char16_t c)
{
    return t && t->kind == SqlToken::Punct && sql[t->start] == c;
}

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

void DbSchemaNames::AddName(const QString& name)
{
    exact.insert(name);
    const QString folded = FoldName(name);
    if (!byFold.contains(folded))
        byFold.insert(folded, name);
}

QString ResolveBracketNames(const QString& sql, const DbSchemaNames& names)
{
    if (!sql.contains(u'['))
        return sql;
    const auto tokens = TokenizeSql(sql);
    QString out = sql;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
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
        if (prev && prev->start + prev->length == t.start &&
            (IsPunct(sql, prev, u':') || IsPunct(sql, prev, u'@')))
            continue;
        if (next && IsWord(sql, *next, QLatin1StringView("COLLATE")))
            continue;
        insertAfter.push_back(t.start + t.length);
    }
    QString out = sql;
    for (auto it = insertAfter.rbegin(); it != insertAfter.rend(); ++it)
        out.insert(*it, collate);
    return out;
}
