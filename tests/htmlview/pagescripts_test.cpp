/*
 * Checks the pieces that tie a page to the program: the paths that name a page, the script text
 * put into pages, and the rule for which picture files may be handed out. Paths are built and
 * parsed back, scripts are compared as text without being run, and pictures are tried on real
 * files in a temporary folder. The last test changes the shared folder settings for its own
 * duration.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/testenv.h"
#include "htmlview/pagescripts.h"
#include "htmlview/pictures.h"
#include "model/datafolders.h"

TEST(PageScripts, PagePathsRoundTrip)
{
    int view = 0, generation = 0;
    bool editable = false;
    EXPECT_EQ(PagePath(3, 17, true), QStringLiteral("/~page/3/17/edit"));
    ASSERT_TRUE(ParsePagePath(PagePath(3, 17, true), &view, &generation, &editable));
    EXPECT_EQ(view, 3);
    EXPECT_EQ(generation, 17);
    EXPECT_TRUE(editable);
    // The flag is still true from the parse before, so false here shows that the parser writes it
    // for a path without the edit part too.
    ASSERT_TRUE(ParsePagePath(PagePath(1, 2, false), &view, &generation, &editable));
    EXPECT_FALSE(editable);
    // These have a part missing, a part that is no number, a trailing slash or a part too many, or
    // are no page path at all. Null is passed for the outputs, as the answer alone matters.
    for (const char* path : {"/~page/1", "/~page/a/2", "/~page/1/2/", "/~page/1/2/edit/x", "/home/u/a.png", ""})
        EXPECT_FALSE(ParsePagePath(QString::fromLatin1(path), nullptr, nullptr, nullptr)) << path;
}

TEST(PageScripts, ScriptStringsCannotEndTheLiteral)
{
    // The quote, the backslash and the line break must be escaped, as each would end or change the
    // literal. Cyrillic letters go through as they are.
    EXPECT_EQ(ScriptString(QStringLiteral("a\"b\\c\nd")), QStringLiteral("\"a\\\"b\\\\c\\nd\""));
    EXPECT_EQ(ScriptString(QStringLiteral("Текст")), QStringLiteral("\"Текст\""));
}

TEST(PageScripts, BridgeActsOnlyInTheProgramsOwnPages)
{
    const QString bridge = BridgeScript(QStringLiteral("/*channel*/"));
    // The text handed in comes first, so whatever it defines exists by the time the bridge code
    // after it runs.
    EXPECT_TRUE(bridge.startsWith(QStringLiteral("/*channel*/")));
    EXPECT_TRUE(bridge.contains(QStringLiteral("location.protocol !== 'tervik:'")));
    EXPECT_TRUE(bridge.contains(QStringLiteral("channel.objects[\"tervikExternal\"]")));
    EXPECT_TRUE(bridge.contains(QStringLiteral("var INLINE = \"<A><B><U><I><EM><STRONG><NOBR>\";")));
    EXPECT_TRUE(DragBlockScript().contains(QStringLiteral("'dragstart'")));
}

TEST(Pictures, OnlyPictureFilesInsideTheDataFolders)
{
    const QString root = testenv::MakeTempFolder(QStringLiteral("pics"));
    const QString pictures = root + QStringLiteral("Рисунки/");
    const QString outside = root + QStringLiteral("Личное/");
    QDir().mkpath(pictures);
    QDir().mkpath(outside);
    // The content is three plain letters and the extension is in capitals, so the file is accepted
    // by its name, in any letter case, and not by its bytes.
    ASSERT_TRUE(testenv::WriteFileBytes(pictures + QStringLiteral("герб.PNG"), "png"));
    ASSERT_TRUE(testenv::WriteFileBytes(pictures + QStringLiteral("notes.txt"), "txt"));
    ASSERT_TRUE(testenv::WriteFileBytes(outside + QStringLiteral("фото.jpg"), "jpg"));
    // The link lies in the allowed folder and ends in .jpg, so its own path looks right. It can be
    // refused only by following it to its target.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("фото.jpg"), pictures + QStringLiteral("ссылка.jpg")));

    const QStringList folders{pictures};
    EXPECT_TRUE(IsServablePicture(pictures + QStringLiteral("герб.PNG"), folders));
    EXPECT_FALSE(IsServablePicture(pictures + QStringLiteral("notes.txt"), folders)) << "not a picture";
    EXPECT_FALSE(IsServablePicture(outside + QStringLiteral("фото.jpg"), folders)) << "outside";
    EXPECT_FALSE(IsServablePicture(pictures + QStringLiteral("../Личное/фото.jpg"), folders)) << "dot-dot";
    EXPECT_FALSE(IsServablePicture(pictures + QStringLiteral("ссылка.jpg"), folders)) << "a link out";
    EXPECT_FALSE(IsServablePicture(pictures + QStringLiteral("нет.png"), folders)) << "missing";
    EXPECT_FALSE(IsServablePicture(QStringLiteral("герб.PNG"), folders)) << "relative";
    EXPECT_FALSE(IsServablePicture(pictures + QStringLiteral("герб.PNG"), {})) << "no folders";
    // A folder name that is only a prefix of another folder's name is not that folder.
    EXPECT_FALSE(IsServablePicture(pictures + QStringLiteral("герб.PNG"), {root + QStringLiteral("Рис")}));

    EXPECT_EQ(PictureMimeType(QStringLiteral("a.JPEG")), QByteArray("image/jpeg"));
    // An empty type is the answer for an extension that is not served, as for svg here.
    EXPECT_EQ(PictureMimeType(QStringLiteral("a.svg")), QByteArray());
}

TEST(Pictures, FoldersOfTheDataFoldersAndTheDocument)
{
    // The folder settings are shared by the whole process, so the old value is put back at the
    // end. The checks between are EXPECT, which do not leave the function early.
    const QString saved = g_dataFolders.picturesFolder;
    g_dataFolders.picturesFolder = QStringLiteral("/data/Рисунки/");
    const QStringList folders = PictureFolders(QStringLiteral("/work/Шаблоны/Договор.adf"));
    EXPECT_TRUE(folders.contains(QStringLiteral("/data/Рисунки/")));
    EXPECT_TRUE(folders.contains(QStringLiteral("/work/Шаблоны")));
    // A folder that is not set must be left out of the list, not added as an empty entry.
    EXPECT_FALSE(folders.contains(QString()));
    g_dataFolders.picturesFolder = saved;
}
