// The field language declines a value as `tervik-tool decline` does: every
// phrase of the contract phrase table (tests/data/phrases-in-case.txt), put into
// a variable, comes out of {Р:…}, {Д:…}, {В:…}, {Т:…} and {П:…} in the form the
// phrase layer gives.
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "declension/declension.h"
#include "tests/fields/fieldtest.h"
#include "tervik_buildpaths.h"

namespace {

using fieldtest::FieldsTest;

class PhraseTableFields : public FieldsTest {};

TEST_F(PhraseTableFields, EachCaseFieldGivesThePhraseLayersForm)
{
    QFile file(QStringLiteral(TERVIK_TEST_DATA_DIR "/phrases-in-case.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    CPar& value = AddVariable(QStringLiteral("предмет"), QString());
    const struct {
        const char* prefix;
        int fieldCase;
    } fields[] = {{"Р:", 2}, {"Д:", 3}, {"В:", 4}, {"Т:", 6}, {"П:", 7}};
    int phrases = 0;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString phrase = line.section(QLatin1Char('|'), 0, 0);
        value.header.text2 = phrase;
        ++phrases;
        for (const auto& f : fields) {
            int animate = 0;
            const QString tool = DeclinePhrase(phrase, kPhraseGeneral, GetPhraseGender(phrase, &animate), f.fieldCase, 0);
            // The field writes HTML: a double quote of the value as &quot;.
            const QString field = Expand(QStringLiteral("{%1предмет}").arg(QString::fromUtf8(f.prefix)))
                                      .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            EXPECT_EQ(field, tool)
                << phrase.toStdString() << " " << f.prefix;
        }
    }
    EXPECT_GT(phrases, 200);
}

} // namespace
