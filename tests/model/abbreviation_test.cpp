/*
 * Exercises LookUpAbbreviation against a real database file that the fixture builds for each test.
 * The lookup finds that file through a process-wide path provider, so a test reaches the failure
 * branches by swapping the provider or damaging the file it names. The word itself comes back
 * whenever no full name can be found. A MessageRecorder separates the quiet failures from the
 * reported one: a database that cannot be read stays silent, while a path that is not set produces
 * a message.
 */
#include "model/abbreviation.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "platform/database.h"
#include "platform/notifier.h"

namespace {

class AbbreviationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testenv::MakeTempFolder(QStringLiteral("serv")) + QStringLiteral("serv.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("abbr"), {{QStringLiteral("uid"), dbText, 50, 0},
                                                            {QStringLiteral("name"), dbText, 255, 0}}));
        // The last row has a null name, so a word that is found without a full name is tested
        // apart from one that is not in the table at all, such as "ЗАО".
        const QList<QVariantList> rows = {
            {QStringLiteral("ООО"), QStringLiteral("Общество с ограниченной ответственностью")},
            {QStringLiteral("АО"), QStringLiteral("Акционерное общество")},
            {QStringLiteral("ИП"), QVariant()},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO abbr VALUES (?, ?)"), row));
        // The provider holds its own copy of the path, so it does not depend on the fixture
        // object.
        const QString p = path;
        SetServiceDatabasePathProvider([p] { return p; });
    }
    // The provider outlives the fixture, so it is removed here to keep one test's path out of the
    // next.
    void TearDown() override { SetServiceDatabasePathProvider({}); }

    QString path;
    MessageRecorder messages;
};

TEST_F(AbbreviationTest, KnownFormsGiveTheirFullName)
{
    struct Case { QString word; QString expected; };
    const QString llc = QStringLiteral("Общество с ограниченной ответственностью");
    // Words with quotes or SQL text must come back unchanged. If the word were pasted into the
    // statement, the condition "1"="1" would match a row and give a full name instead of the word.
    const std::vector<Case> cases = {
        {QStringLiteral("ООО"), llc},
        {QStringLiteral("ооо"), llc}, // without regard to case, as the desktop engine
        {QStringLiteral("АО"), QStringLiteral("Акционерное общество")},
        {QStringLiteral("ЗАО"), QStringLiteral("ЗАО")},
        {QStringLiteral("ИП"), QStringLiteral("ИП")}, // no full name stored
        {QString(), QString()},
        {QStringLiteral("ООО\""), QStringLiteral("ООО\"")},
        {QStringLiteral("\" OR \"1\"=\"1"), QStringLiteral("\" OR \"1\"=\"1")},
        {QStringLiteral("ООО\" OR uid<>\""), QStringLiteral("ООО\" OR uid<>\"")},
        {QStringLiteral("'; DROP TABLE abbr; --"), QStringLiteral("'; DROP TABLE abbr; --")},
        {QStringLiteral("\"; DROP TABLE abbr; --"), QStringLiteral("\"; DROP TABLE abbr; --")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpAbbreviation(c.word), c.expected) << c.word.toStdString();
    EXPECT_TRUE(messages.Texts().isEmpty());
    // Opened again after the lookups to show that the DROP TABLE words left the table in place.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_TRUE(db.HasTable(QStringLiteral("abbr")));
}

TEST_F(AbbreviationTest, UnreadableDatabaseGivesTheWordQuietly)
{
    const QString missing = path + QStringLiteral(".missing");
    SetServiceDatabasePathProvider([missing] { return missing; });
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ООО")), QStringLiteral("ООО"));
    EXPECT_FALSE(QFileInfo::exists(missing)); // never created

    // Unlike the missing path, this file exists and has content, but 4096 letters "x" are no
    // database.
    const QString garbage = path + QStringLiteral(".bad");
    ASSERT_TRUE(testenv::WriteFileBytes(garbage, QByteArray(4096, 'x')));
    SetServiceDatabasePathProvider([garbage] { return garbage; });
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ООО")), QStringLiteral("ООО"));

    // A database without the table.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    ASSERT_TRUE(db.DeleteTable(QStringLiteral("abbr")));
    // This connection is closed before the lookup opens the same file.
    db.Close();
    const QString p = path;
    SetServiceDatabasePathProvider([p] { return p; });
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ООО")), QStringLiteral("ООО"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(AbbreviationTest, UnknownDatabasePathIsReported)
{
    // No provider and a provider that returns an empty path count as the same condition and give
    // the same message.
    SetServiceDatabasePathProvider({});
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ООО")), QStringLiteral("ООО"));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Не удалось открыть базу данных.\nПричина: не задан файл служебной базы данных.\nСокращение не раскрыто: "
                                                   "слово оставлено как написано.")});
    // Without this the second comparison would also see the message of the first lookup.
    messages.Clear();
    SetServiceDatabasePathProvider([] { return QString(); });
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("АО")), QStringLiteral("АО"));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Не удалось открыть базу данных.\nПричина: не задан файл служебной базы данных.\nСокращение не раскрыто: "
                                                   "слово оставлено как написано.")});
}

} // namespace
