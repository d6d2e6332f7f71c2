/*
 * Checks the folder paths the program gets from FolderText and GetSpecialFolder. The first test
 * feeds literal paths to FolderText; the others ask GetSpecialFolder for real folders and look for
 * the same form: absolute, forward slashes, one at the end. Two tests change what the process
 * shares, the documents folder on disk and the TERVIK_DATA_DIR variable, and put it back before
 * they end.
 */
#include "platform/specialfolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "tervik_buildpaths.h"

namespace {

TEST(FolderText, SeparatorsBecomeSlashesAndTheFolderEndsWithOne)
{
    struct Case { QString in; QString out; };
    // A slash is added only where none ends the text, and the leading pair of a network path stays
    // double. An empty text stays empty: a slash added to it would name the root folder.
    const std::vector<Case> cases = {
        {QStringLiteral("C:\\Users\\Иван\\Documents\\ТЕРВИК Документы\\"),
         QStringLiteral("C:/Users/Иван/Documents/ТЕРВИК Документы/")},
        {QStringLiteral("C:\\Данные\\Шаблоны"), QStringLiteral("C:/Данные/Шаблоны/")},
        {QStringLiteral("\\\\server\\share"), QStringLiteral("//server/share/")},
        {QStringLiteral("/home/user/Реестр/"), QStringLiteral("/home/user/Реестр/")},
        {QStringLiteral("/home/user/Реестр"), QStringLiteral("/home/user/Реестр/")},
        {QStringLiteral("База данных\\"), QStringLiteral("База данных/")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderText(c.in), c.out) << c.in.toStdString();
}

TEST(SpecialFolders, EveryFolderIsAFolderText)
{
    const std::vector<std::pair<SpecialFolder, const char*>> folders = {
        {SpecialFolder::Documents, "documents"}, {SpecialFolder::Pictures, "pictures"},
        {SpecialFolder::LocalAppData, "local data"}, {SpecialFolder::Program, "program"},
        {SpecialFolder::Temp, "temp"}};
    for (const auto& [folder, what] : folders) {
        const QString text = GetSpecialFolder(folder);
        EXPECT_FALSE(text.isEmpty()) << what;
        EXPECT_TRUE(text.endsWith(u'/')) << what;
        EXPECT_FALSE(text.contains(u'\\')) << what;
        EXPECT_TRUE(QDir::isAbsolutePath(text)) << what;
    }
    // The per-user folders lie in the (test's) home.
    EXPECT_TRUE(GetSpecialFolder(SpecialFolder::Documents).startsWith(testenv::HomeFolder()));
    EXPECT_TRUE(GetSpecialFolder(SpecialFolder::LocalAppData).startsWith(testenv::HomeFolder()));
}

TEST(SpecialFolders, AMissingDocumentsFolderIsMade)
{
    const QString documents = GetSpecialFolder(SpecialFolder::Documents);
    ASSERT_FALSE(documents.isEmpty());
    // This deletes the folder with all it holds, so it must lie in the test's own home.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    ASSERT_FALSE(QFileInfo::exists(documents));

    QString error;
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Documents, &error), documents);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(documents).isDir());

    // When it cannot be made, the failure is reported, not skipped.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    // Without its last slash the path names a plain file, which takes the folder's place and keeps
    // it from being made.
    const QString asFile = documents.left(documents.size() - 1);
    ASSERT_TRUE(testenv::WriteFileBytes(asFile, "not a folder"));
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Documents, &error), QString());
    EXPECT_FALSE(error.isEmpty());
    QFile::remove(asFile);
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Documents), documents);
}

TEST(SpecialFolders, ProgramFolderIsTheInstallationDataFolder)
{
    const QByteArray saved = qgetenv("TERVIK_DATA_DIR");
    // With the variable unset, the expected folder is the build's macro of the same name.
    qunsetenv("TERVIK_DATA_DIR");
    // The tests run from the build tree: its data folder.
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Program), FolderText(QStringLiteral(TERVIK_DATA_DIR)));

    const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("install"));
    // The variable gets the path without its final slash, so the match below shows that the slash
    // is put back.
    qputenv("TERVIK_DATA_DIR", elsewhere.left(elsewhere.size() - 1).toUtf8());
    EXPECT_EQ(GetSpecialFolder(SpecialFolder::Program), elsewhere);

    // A null value means the variable was unset, unlike one set to nothing. The checks above are
    // EXPECTs, so a failed one still gets here.
    if (saved.isNull())
        qunsetenv("TERVIK_DATA_DIR");
    else
        qputenv("TERVIK_DATA_DIR", saved);
}

} // namespace
