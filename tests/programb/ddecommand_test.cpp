// The shell's commands to a running program B: the length limit, the
// association's forms and the files they may name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/testenv.h"
#include "programb/ddecommand.h"
#include <unistd.h>

using namespace progb;

namespace {

QString MakeFile(const QString& folder, const QString& name)
{
    const QString path = folder + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

// "[open("FILE")]" of exactly the length, naming an existing ".adf" file.
QString OpenCommandOfLength(int length)
{
    // Folders of 60 letters each, then the file: no name longer than the file system allows.
    QString folder = testenv::MakeTempFolder(QStringLiteral("dde"));
    const int frame = int(QStringLiteral("[open(\"\")]").size());
    while (length - frame - int(folder.size()) > 100) {
        folder += QString(60, QChar(u'п')) + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(folder));
    }
    const int nameLength = length - frame - int(folder.size());
    EXPECT_GT(nameLength, 4);
    const QString name = QString(nameLength - 4, QChar(u'д')) + QStringLiteral(".adf");
    const QString command = MakeOpenCommand(MakeFile(folder, name));
    EXPECT_EQ(command.size(), length);
    return command;
}

TEST(DdeCommandB, FiveHundredNineteenCharactersAreAnsweredAndRun)
{
    const DdeCommand command = ReadDdeCommand(OpenCommandOfLength(519));
    EXPECT_TRUE(command.acknowledged);
    EXPECT_EQ(command.verb, DdeVerb::Open);
    EXPECT_TRUE(QFileInfo(command.file).isFile());
}

TEST(DdeCommandB, FiveHundredTwentyCharactersAreIgnored)
{
    const DdeCommand command = ReadDdeCommand(OpenCommandOfLength(520));
    EXPECT_FALSE(command.acknowledged);
    EXPECT_EQ(command.verb, DdeVerb::None);
}

TEST(DdeCommandB, OnlyTheAssociationsFormsOnExistingAdfFilesRun)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("dde"));
    const QString adf = MakeFile(folder, QStringLiteral("Договор.adf"));
    const QString upper = MakeFile(folder, QStringLiteral("ДОГОВОР2.ADF"));
    const QString text = MakeFile(folder, QStringLiteral("notes.txt"));
    struct Case {
        QString command;
        DdeVerb verb;
    } const cases[] = {
        {QStringLiteral("[open(\"%1\")]").arg(adf), DdeVerb::Open},
        {QStringLiteral("[OPEN(\"%1\")]").arg(upper), DdeVerb::Open},
        {QStringLiteral("  [open( \"%1\" )]  ").arg(adf), DdeVerb::Open},
        {QStringLiteral("[print(\"%1\")]").arg(adf), DdeVerb::Print},
        {QStringLiteral("[printto(\"%1\",\"Принтер\",\"drv\",\"port\")]").arg(adf), DdeVerb::PrintTo},
        // Refused: another file type, a missing file, a folder, a relative path.
        {QStringLiteral("[open(\"%1\")]").arg(text), DdeVerb::None},
        {QStringLiteral("[open(\"%1\")]").arg(folder + QStringLiteral("нет.adf")), DdeVerb::None},
        {QStringLiteral("[open(\"%1\")]").arg(folder), DdeVerb::None},
        {QStringLiteral("[open(\"Договор.adf\")]"), DdeVerb::None},
        // Refused: other verbs, extra arguments, broken forms, two commands.
        {QStringLiteral("[delete(\"%1\")]").arg(adf), DdeVerb::None},
        {QStringLiteral("[open(\"%1\",\"x\")]").arg(adf), DdeVerb::None},
        {QStringLiteral("[open(%1)]").arg(adf), DdeVerb::None},
        {QStringLiteral("[open(\"%1\")][open(\"%1\")]").arg(adf), DdeVerb::None},
        {QStringLiteral("open(\"%1\")").arg(adf), DdeVerb::None},
        {QString(), DdeVerb::None},
    };
    for (const Case& c : cases) {
        const DdeCommand command = ReadDdeCommand(c.command);
        EXPECT_TRUE(command.acknowledged) << c.command.toStdString();
        EXPECT_EQ(command.verb, c.verb) << c.command.toStdString();
        if (c.verb != DdeVerb::None)
            EXPECT_FALSE(command.file.isEmpty());
    }
    EXPECT_EQ(ReadDdeCommand(QStringLiteral("[printto(\"%1\",\"Принтер\")]").arg(adf)).printer,
              QStringLiteral("Принтер"));
}

TEST(DdeCommandB, ServerNameIsTheUsersOwn)
{
    const QString name = DdeServerName();
    EXPECT_TRUE(name.contains(QStringLiteral("tervikdoc-dde-")));
    EXPECT_TRUE(name.startsWith(QLatin1Char('/')));
    EXPECT_TRUE(name.endsWith(QString::number(uint(getuid()))));
}

} // namespace
