// The model's process-wide names are parts of the application context: a reset
// starts them afresh where they are, so nothing one test (or one start of a
// program) left there reaches the next.
#include <gtest/gtest.h>

#include "model/abbreviation.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"

TEST(ModelContext, DataFoldersUserSettingsAndProvidersStartAfresh)
{
    EXPECT_EQ(&g_dataFolders, &AppContext().Part<CDataFolders>());
    EXPECT_EQ(&g_userSettings, &AppContext().Part<CUserSettings>());

    SetCurrentProgram(ProgramId::B);
    g_dataFolders.Initialize();
    ASSERT_FALSE(g_dataFolders.privateFolder.isEmpty());
    EXPECT_TRUE(g_dataFolders.privateFolder.endsWith(ProfileOf(ProgramId::B).privateFolderName));
    g_userSettings.currencyName = QStringLiteral("долл.");
    g_screenScale = 1.25f;
    SetServiceDatabasePathProvider([] { return QStringLiteral("/nowhere/serv.mdb"); });

    AppContext().Reset();
    EXPECT_EQ(&g_dataFolders, &AppContext().Part<CDataFolders>());
    EXPECT_TRUE(g_dataFolders.privateFolder.isEmpty());
    EXPECT_EQ(g_dataFolders.program, ProgramId::A);
    EXPECT_EQ(g_userSettings.currencyName, QStringLiteral("руб."));
    EXPECT_EQ(g_screenScale, 0.0f);
    // Without a provider the look-up reports that it has no database.
    MessageRecorder messages;
    EXPECT_EQ(LookUpAbbreviation(QStringLiteral("ООО")), QStringLiteral("ООО"));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Не удалось открыть базу данных.\nПричина: не задан файл служебной базы данных.\nСокращение не раскрыто: "
                                                   "слово оставлено как написано.")});

    // Program A's folders after the reset are program A's, not the last program's.
    g_dataFolders.Initialize();
    EXPECT_TRUE(g_dataFolders.privateFolder.endsWith(ProfileOf(ProgramId::A).privateFolderName));
}
