#pragma once
// A small SQL tokenizer for the database layer: enough to find names in brackets,
// the clauses of a statement and its top-level FROM, and where one statement of a
// script ends. It does not parse: anything it does not know is punctuation.
#include <QString>
#include <QStringView>

#include <vector>

struct SqlToken {
    enum Kind { Word, String, QuotedName, BracketName, Punct } kind;
    int start;
    int length;
    int depth; // parentheses around the token ("(" and ")" count as outside)
};

// The tokens of query text; blanks and comments are left out.
std::vector<SqlToken> TokenizeSql(const QString& sql);

// The text of a token.
inline QStringView TokenText(const QString& sql, const SqlToken& t)
{
    return QStringView(sql).mid(t.start, t.length);
}

// Whether the token is the given word, without regard to case (ASCII words only).
bool IsWord(const QString& sql, const SqlToken& t, QLatin1StringView word);

// The name a name token stands for: a word as written, a quoted name without its
// quotes (doubled quotes made single), a bracketed name without its brackets.
QString TokenName(const QString& sql, const SqlToken& t);

// Where ", _rowid_" can be put before the top-level FROM of a plain one-table
// SELECT; -1 when the query groups, joins, combines or removes duplicates.
int RowKeyInsertPosition(const QString& sql);

// The statements of a script, in order: each one's text (with its ";") and the
// line (from 1) on which it starts. A ";" in a text, a name, a comment or the body
// of a trigger ends nothing; blank and comment-only pieces are left out.
struct SqlStatement {
    QString text;
    int line = 1;
};
std::vector<SqlStatement> SplitSqlScript(const QString& script);
