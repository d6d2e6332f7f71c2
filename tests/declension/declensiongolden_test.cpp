// The golden file of the phrase layer: tests/data/declension-golden.txt holds the
// output for the phrases of the public table (phrases-in-case.txt), the field
// values of the sample templates (declension-golden-samples.txt), every sweep
// phrase and the shapes next to each class (phrasesweeps.cpp), in the six cases, one phrase a line:
//   phrase|nominative|genitive|dative|accusative|instrumental|prepositional
// Any difference fails the test, which prints the lines that differ. After a
// change whose every changed form has been judged, regenerate the file with
//   scripts/declension-golden.sh
// (it builds tests_declension and runs this test with TERVIK_WRITE_DECLENSION_GOLDEN=1,
// which writes the file instead of comparing).
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cstdio>

#include "declension/wordforms.h"
#include "phrasesweeps.h"
#include "phrasetesting.h"
#include "printqstring.h"
#include "tervik_buildpaths.h"

namespace {

QStringList ReadGoldenDataLines(const QString& name)
{
    QFile file(QStringLiteral(TERVIK_TEST_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The phrases of the golden file, each once, in the order of their sources.
QStringList GoldenPhrases()
{
    QStringList phrases;
    QSet<QString> seen;
    const auto add = [&](const QString& phrase) {
        if (!phrase.isEmpty() && !seen.contains(phrase)) {
            seen.insert(phrase);
            phrases << phrase;
        }
    };
    for (const QString& raw : ReadGoldenDataLines(QStringLiteral("phrases-in-case.txt"))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            add(line.section(u'|', 0, 0));
    }
    for (const QString& raw : ReadGoldenDataLines(QStringLiteral("declension-golden-samples.txt"))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            add(line);
    }
    for (const SweepClass& sweep : PhraseSweeps())
        for (const SweepPhrase& phrase : sweep.phrases)
            add(phrase.phrase);
    for (const QString& phrase : GoldenNeighbourPhrases())
        add(phrase);
    return phrases;
}

QString GoldenLine(const QString& phrase)
{
    QStringList cells = {phrase};
    for (int fieldCase : kSweepCases)
        cells << DeclinedAsAField(phrase, fieldCase);
    return cells.join(u'|');
}

TEST(DeclensionGolden, TheLayerGivesTheGoldenForms)
{
    ASSERT_TRUE(HasWordForms());
    const QStringList phrases = GoldenPhrases();
    ASSERT_GT(phrases.size(), 2000);
    const QString path = QStringLiteral(TERVIK_TEST_DATA_DIR "/declension-golden.txt");
    if (qEnvironmentVariableIntValue("TERVIK_WRITE_DECLENSION_GOLDEN") == 1) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringList lines = {QStringLiteral("# The phrase layer's output; made by scripts/declension-golden.sh: "
                                            "phrase|nominative|genitive|dative|accusative|instrumental|prepositional")};
        for (const QString& phrase : phrases)
            lines << GoldenLine(phrase);
        file.write((lines.join(u'\n') + u'\n').toUtf8());
        ASSERT_TRUE(file.flush());
        std::printf("wrote %lld phrases to %s\n", static_cast<long long>(phrases.size()), qPrintable(path));
        return;
    }
    QHash<QString, QString> golden;
    for (const QString& line : ReadGoldenDataLines(QStringLiteral("declension-golden.txt")))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            golden.insert(line.section(u'|', 0, 0), line);
    ASSERT_FALSE(golden.isEmpty()) << "tests/data/declension-golden.txt cannot be read";
    QStringList differences;
    for (const QString& phrase : phrases) {
        const QString now = GoldenLine(phrase);
        const QString was = golden.take(phrase);
        if (was.isEmpty())
            differences << QStringLiteral("new:  %1").arg(now);
        else if (was != now)
            differences << QStringLiteral("was:  %1\nnow:  %2").arg(was, now);
    }
    for (const QString& gone : golden)
        differences << QStringLiteral("gone: %1").arg(gone);
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " lines differ (judge each, then run "
                                       << "scripts/declension-golden.sh):\n"
                                       << differences.join(u'\n').toStdString();
}

} // namespace
