// Contract phrases in five cases, written by hand (tests/data/phrases-in-case.txt),
// declined as the field language and `tervik-tool decline` decline them: the
// phrase's own gender, no animacy asked. Every form must come out right, except
// the forms listed in phrases-in-case-known-wrong.txt, which must still be wrong:
// a listed form that turns right is to be taken off the list, so a form that was
// right can never turn wrong unnoticed.
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "phrasetesting.h"
#include "printqstring.h"
#include "tervik_buildpaths.h"

namespace {

struct CaseColumn {
    const char* name;
    int fieldCase;
};

// The columns after the phrase, in the order of the table's lines.
const CaseColumn kColumns[] = {{"genitive", 2}, {"dative", 3}, {"accusative", 4}, {"instrumental", 6}, {"prepositional", 7}};

struct TableForm {
    int line;
    QString group;
    QString phrase;
    const CaseColumn* column;
    QStringList right; // any one of them is right
};

QStringList ReadLines(const QString& name)
{
    QFile file(QStringLiteral(TERVIK_TEST_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// ё and е count as one letter; the engine's HTML blank is a blank.
QString Comparable(QString text)
{
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(QChar(u'ё'), QChar(u'е'));
    text.replace(QChar(u'Ё'), QChar(u'Е'));
    return text;
}

std::vector<TableForm> ReadTable(QString* error)
{
    std::vector<TableForm> forms;
    const QStringList lines = ReadLines(QStringLiteral("phrases-in-case.txt"));
    if (lines.isEmpty())
        *error = QStringLiteral("tests/data/phrases-in-case.txt cannot be read");
    QString group;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("# ")) || line == QLatin1String("#"))
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            group = line.mid(1);
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() != 1 + int(std::size(kColumns))) {
            *error = QStringLiteral("line %1 has %2 cells").arg(i + 1).arg(cells.size());
            return {};
        }
        for (size_t c = 0; c < std::size(kColumns); ++c)
            forms.push_back({int(i + 1), group, cells.at(0), &kColumns[c], cells.at(int(c) + 1).split(QLatin1Char('~'))});
    }
    return forms;
}

// "phrase|column" lines; "#" starts a comment.
QSet<QString> ReadKnownWrong()
{
    QSet<QString> known;
    for (const QString& raw : ReadLines(QStringLiteral("phrases-in-case-known-wrong.txt"))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            known.insert(line);
    }
    return known;
}

TEST(PhraseTable, EveryFormIsRightButTheKnownWrongOnes)
{
    QString error;
    const std::vector<TableForm> forms = ReadTable(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(forms.size(), 1000u);
    QSet<QString> knownWrong = ReadKnownWrong();
    int right = 0;
    for (const TableForm& form : forms) {
        const QString key = form.phrase + QLatin1Char('|') + QLatin1String(form.column->name);
        const bool listed = knownWrong.remove(key);
        const QString got = DeclinedAsAField(form.phrase, form.column->fieldCase);
        bool isRight = false;
        for (const QString& expected : form.right)
            isRight = isRight || Comparable(got) == Comparable(expected.trimmed());
        right += isRight ? 1 : 0;
        if (listed)
            EXPECT_FALSE(isRight) << "now right, take it off the known-wrong list: " << key.toStdString();
        else
            EXPECT_TRUE(isRight) << QStringLiteral("line %1 (%2), %3: «%4» gave «%5», expected «%6»")
                                        .arg(form.line)
                                        .arg(form.group, QLatin1String(form.column->name), form.phrase, got,
                                             form.right.join(QStringLiteral("» or «")))
                                        .toStdString();
    }
    EXPECT_TRUE(knownWrong.isEmpty()) << "known-wrong lines that name no form of the table: "
                                      << QStringList(knownWrong.values()).join(QStringLiteral("; ")).toStdString();
    std::printf("phrase table: %d of %zu forms right\n", right, forms.size());
}

} // namespace
