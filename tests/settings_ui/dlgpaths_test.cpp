// The database paths dialog in its window: access labels, the file picker, the
// defaults and OK.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/dbpathsmodel.h"
#include "model/settingsdialogs.h"
#include "model/ui/dlgpaths.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "common/uitest.h"

namespace {

using uitest::Control;
using uitest::S;

// Drives the database paths dialog over real database files in a temporary folder and reads the
// outcome from its labels, the recorded messages and the settings store. The fixture points the
// settings and g_dataFolders at that folder before a test builds its dialog, and the tests compare
// the dialog's fields with the paths g_dataFolders gives. Stored starts from a marker text that
// survives when the value is absent, so a path that was never written can be told from one that
// was.
QString Stored(const QString& name)
{
    QString text = QStringLiteral("<missing>");
    CSettingsStore store;
    store.ReadRegString(CSettingsStore::SettingsKeyPath(), name, text);
    return text;
}

class DbPathsUiTest : public ::testing::Test {
protected:
    // Starts from a fresh CDataFolders so that nothing from an earlier test remains, then makes
    // the folders on disk before the database files that go into them. Names are appended to
    // m_root without a separator, which relies on MakeTempFolder returning a path that ends in a
    // slash.
    void SetUp() override
    {
        m_root = testenv::MakeTempFolder(QStringLiteral("dbpaths"));
        CSettingsStore::SetSettingsFolder(m_root + QStringLiteral("conf"));
        g_dataFolders = CDataFolders();
        g_dataFolders.dbFolder = m_root + QStringLiteral("db/");
        g_dataFolders.registerFolder = m_root + QStringLiteral("reg/");
        QDir().mkpath(g_dataFolders.dbFolder);
        QDir().mkpath(g_dataFolders.registerFolder);
        MakeDatabase(g_dataFolders.GetTablesDbPath());
        MakeDatabase(g_dataFolders.GetRegisterDbPath());
    }

    // ProgramBHasNoDefaults changes both the current program and g_dataFolders, so both are put
    // back here and not at the end of that test, where a failed ASSERT could skip it.
    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
    }

    // A failed ASSERT leaves only this helper. A test that calls it directly carries on
    // afterwards, with the failure recorded.
    static void MakeDatabase(const QString& path)
    {
        ASSERT_TRUE(CDaoDatabase::CreateNew(path)) << S(path);
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.CreateTable(QStringLiteral("t"), {{QStringLiteral("a"), dbText, 50}}));
    }

    QString m_root;
};

TEST_F(DbPathsUiTest, OpensWithTheCurrentFilesAndTheirAccess)
{
    CDlgPaths dialog;
    EXPECT_EQ(S(dialog.windowTitle()), "Пути к реестру и базам данных");
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1019)->text()), S(g_dataFolders.GetTablesDbPath()));
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1251)->text()), S(g_dataFolders.GetRegisterDbPath()));
    // The access labels run in the opposite order to what their numbers suggest: 1022 belongs to
    // the tables path in 1019, and 1021 to the register path in 1251.
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1022)->text()), S(AccessFullText()));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1021)->text()), S(AccessFullText()));
}

TEST_F(DbPathsUiTest, AChosenRegisterFileIsStoredOnOk)
{
    const QString other = m_root + QStringLiteral("other/registry.mdb");
    QDir().mkpath(m_root + QStringLiteral("other"));
    MakeDatabase(other);
    // Taking the write permission away is what turns the label to read-only. It has to come after
    // MakeDatabase, which still writes to the file.
    ASSERT_TRUE(QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    CDlgPaths dialog;
    QString askedFilter;
    QString askedStart;
    // The picker stands in for the file window and returns at once, so the click below finishes
    // without a modal loop. It notes the start folder and the filter for the checks that follow.
    dialog.SetFilePicker([&](QWidget*, const QString&, const QString& start, const QString& filter) {
        askedStart = start;
        askedFilter = filter;
        return other;
    });
    dialog.show();
    Control<QPushButton>(&dialog, 1279)->click();
    EXPECT_EQ(S(askedFilter), "Файл реестра (registry.mdb REGISTRY.MDB)");
    EXPECT_EQ(S(askedStart), S(g_dataFolders.registerFolder));
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1251)->text()), S(other));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1021)->text()), S(AccessReadOnlyText()));

    MessageRecorder messages;
    Control<QPushButton>(&dialog, 1)->click();
    // Read-only access is enough for OK: there is no message, and neither path counts as
    // unreachable.
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.registerUnreachable());
    EXPECT_FALSE(dialog.databaseUnreachable());
    EXPECT_EQ(S(Stored(QStringLiteral("PathArchive"))), S(other));
    // The tables path was not touched, yet OK writes it along with the changed one.
    EXPECT_EQ(S(Stored(QStringLiteral("PathDb"))), S(g_dataFolders.GetTablesDbPath()));
}

TEST_F(DbPathsUiTest, AChosenFileThatIsMissingKeepsThePathButTellsNoAccess)
{
    CDlgPaths dialog;
    dialog.SetFilePicker([&](QWidget*, const QString&, const QString&, const QString&) {
        // The folder "gone" is never created, so the picked file cannot exist. The edit line keeps
        // its old path while the label answers for the refused file.
        return m_root + QStringLiteral("gone/tables.mdb");
    });
    dialog.show();
    Control<QPushButton>(&dialog, 1020)->click();
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1019)->text()), S(g_dataFolders.GetTablesDbPath()));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1022)->text()), S(AccessNoneText()));
}

TEST_F(DbPathsUiTest, OkWithAMissingFileReportsItAndStaysOpen)
{
    CDlgPaths dialog;
    dialog.show();
    // Setting the text directly goes round the picker, so the missing file is first met when OK
    // tests the paths.
    Control<QLineEdit>(&dialog, 1019)->setText(m_root + QStringLiteral("missing.mdb"));
    MessageRecorder messages;
    Control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Указанный файл базы данных не существует.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The two paths are tested and stored one by one: the bad tables path keeps the dialog open
    // and stays unwritten, while the good register path is saved all the same.
    EXPECT_EQ(S(Stored(QStringLiteral("PathDb"))), "<missing>");
    EXPECT_EQ(S(Stored(QStringLiteral("PathArchive"))), S(g_dataFolders.GetRegisterDbPath()))
        << "the register path passed its test and is written";
}

TEST_F(DbPathsUiTest, DefaultsAskFirstAndKnowWhenTheyAreThere)
{
    CDlgPaths dialog;
    dialog.show();
    MessageRecorder messages;
    // The question is asked and answered inside click(), so the reply has to be queued beforehand.
    messages.QueueReply(MsgReply::No);
    Control<QPushButton>(&dialog, 1023)->click();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Установить пути к файлам по умолчанию?")});
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1019)->text()), S(g_dataFolders.GetTablesDbPath()));

    // Emptied so that the next check sees only the messages of the next click.
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    Control<QPushButton>(&dialog, 1023)->click();
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1019)->text()), S(CDlgPathsModel::DefaultDatabasePath()));
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1251)->text()), S(CDlgPathsModel::DefaultRegisterPath()));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1021)->text()), S(AccessNoneText()));

    messages.Clear();
    // Both lines hold the defaults by now, and upper case changes only the spelling. The
    // comparison ignores letter case, so the button gives one notice instead of the question and
    // leaves the text as typed.
    Control<QLineEdit>(&dialog, 1019)->setText(CDlgPathsModel::DefaultDatabasePath().toUpper());
    Control<QPushButton>(&dialog, 1023)->click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(S(messages.Messages().at(0).text),
              "Текущее рабочее окружение соответствует расположению файлов по умолчанию.");
    EXPECT_EQ(messages.Messages().at(0).icon, MsgIcon::Information);
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1019)->text()), S(CDlgPathsModel::DefaultDatabasePath().toUpper()));
}

TEST_F(DbPathsUiTest, TheEntryFunctionHandsBackWhatIsUnreachable)
{
    // A register file that exists but is no database.
    const QString broken = g_dataFolders.GetRegisterDbPath();
    // The register is replaced by a file that exists but cannot be opened as a database. Existence
    // is enough for OK to close the dialog, unlike the missing file above, and the failure comes
    // back as registerUnreachable.
    ASSERT_TRUE(QFile::remove(broken));
    ASSERT_TRUE(testenv::WriteFileBytes(broken, QByteArrayLiteral("no database in here, plain text only")));
    DatabasePathsResult result;
    bool ok = false;
    uitest::WithModal([&] { ok = ShowDatabasePathsDialog(nullptr, &result); },
                      [](QWidget* modal) { Control<QPushButton>(modal, 1)->click(); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(result.registerUnreachable);
    EXPECT_FALSE(result.databaseUnreachable);
}

TEST_F(DbPathsUiTest, ProgramBHasNoDefaults)
{
    SetCurrentProgram(ProgramId::B);
    // CDataFolders keeps a program of its own beside the current one, so both must be switched for
    // the register path to end in archives.mdb.
    g_dataFolders.program = ProgramId::B;
    CDlgPaths dialog;
    dialog.show();
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1251)->text()), S(g_dataFolders.registerFolder + QStringLiteral("archives.mdb")));
    MessageRecorder messages;
    // In program B the button neither asks nor changes a path, so no reply is queued.
    Control<QPushButton>(&dialog, 1023)->click();
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1019)->text()), S(g_dataFolders.GetTablesDbPath()));
}

} // namespace
