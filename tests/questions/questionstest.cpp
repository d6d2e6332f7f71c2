/*
 * Points the global data folders at fresh temporary folders while a helper object lives; the
 * settings are saved before any change, and the destructor restores them whole.
 */
#include "questionstest.h"

#include "common/testenv.h"

namespace qtest {

TempDataFolders::TempDataFolders()
    : saved(g_dataFolders)
{
    dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
    fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragments"));
    picturesFolder = testenv::MakeTempFolder(QStringLiteral("pictures"));
    g_dataFolders.dbFolder = dbFolder;
    g_dataFolders.fragmentsFolder = fragmentsFolder;
    g_dataFolders.picturesFolder = picturesFolder;
}

TempDataFolders::~TempDataFolders()
{
    g_dataFolders = saved;
}

} // namespace qtest
