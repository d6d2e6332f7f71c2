// The data-folder dialog in its window: typing, the set switch, the folder picker and OK.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/settingsdialogs.h"
#include "model/ui/newdlgpaths.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "common/uitest.h"

namespace {

using uitest::Control;
using uitest::S;

QString StoredNewPath(const QString& name)
{
    QString text = QStringLiteral("<missing>");
    CSettingsStore store;
    store.ReadRegString(CSettingsStore::SettingsKeyPath(), name, text);
    return text;
}

class DataFolderDialogUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = testenv::MakeTempFolder(QStringLiteral("folders"));
        CSettingsStore::SetSettingsFolder(m_root + QStringLiteral("conf"));
        g_dataFolders = CDataFolders();
        const QString local = m_root + QStringLiteral("local/");
        g_dataFolders.localWorkspaceFolder = local;
        g_dataFolders.localTemplatesFolder = local + QStringLiteral("Шаблоны/");
        g_dataFolders.localDbFolder = local + QStringLiteral("База данных/");
        g_dataFolders.localRegisterFolder = local + QStringLiteral("Реестр/");
        g_dataFolders.localFragmentsFolder = local + QStringLiteral("Фрагменты/");
        g_dataFolders.localPicturesFolder = local + QStringLiteral("Изображения/");
        g_dataFolders.networkWorkspaceFolder = QStringLiteral("/srv/net/");
        g_dataFolders.networkTemplatesFolder = QStringLiteral("/srv/net/T/");
        g_dataFolders.sourceType = 1;
        g_dataFolders.SelectSource(1);
    }

    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
    }

    QString m_root;
};

TEST_F(DataFolderDialogUiTest, OpensOnTheCurrentSet)
{
    CNewDlgPaths dialog;
    dialog.show();
    EXPECT_EQ(S(dialog.windowTitle()), "Расположение файлов данных");
    EXPECT_TRUE(Control<QRadioButton>(&dialog, 1132)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(&dialog, 1321)->isChecked());
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1041)->text()), S(g_dataFolders.localTemplatesFolder));
    EXPECT_TRUE(Control<QLabel>(&dialog, 1058)->isVisible());
    EXPECT_FALSE(Control<QLabel>(&dialog, 1057)->isVisible());
    EXPECT_EQ(S(Control<QPushButton>(&dialog, 1)->text()), "ОК");
}

TEST_F(DataFolderDialogUiTest, TypingAWorkingFolderRewritesTheOthersAndOkStoresThem)
{
    CNewDlgPaths dialog;
    dialog.show();
    QLineEdit* workspace = Control<QLineEdit>(&dialog, 1038);
    workspace->clear();
    uitest::TypeKeys(workspace, QStringLiteral("/srv/Данные"));
    EXPECT_EQ(S(workspace->text()), "/srv/Данные") << "the edit keeps what was typed";
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1047)->text()), "/srv/Данные/Реестр/");
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1053)->text()), "/srv/Данные/Изображения/");
    uitest::TypeKeys(workspace, QStringLiteral("2"));
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1041)->text()), "/srv/Данные2/Шаблоны/") << "after every character";

    Control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.changed(), 1);
    EXPECT_EQ(S(g_dataFolders.localWorkspaceFolder), "/srv/Данные2/");
    EXPECT_EQ(S(g_dataFolders.registerFolder), "/srv/Данные2/Реестр/");
    EXPECT_EQ(S(StoredNewPath(QStringLiteral("folder_local_reestr"))), "/srv/Данные2/Реестр/");
    EXPECT_EQ(S(StoredNewPath(QStringLiteral("type_of_source"))), "");
}

TEST_F(DataFolderDialogUiTest, TypedTextStaysInItsSetAcrossTheSwitch)
{
    CNewDlgPaths dialog;
    dialog.show();
    Control<QCheckBox>(&dialog, 1321)->click(); // off
    QLineEdit* pictures = Control<QLineEdit>(&dialog, 1053);
    pictures->setText(QStringLiteral("/srv/pictures"));
    Control<QRadioButton>(&dialog, 1133)->click();
    EXPECT_TRUE(Control<QLabel>(&dialog, 1057)->isVisible());
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1041)->text()), "/srv/net/T/");
    EXPECT_EQ(S(pictures->text()), "");
    Control<QRadioButton>(&dialog, 1132)->click();
    EXPECT_EQ(S(pictures->text()), "/srv/pictures");

    Control<QRadioButton>(&dialog, 1133)->click();
    Control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(g_dataFolders.sourceType, 2);
    EXPECT_EQ(S(g_dataFolders.templatesFolder), "/srv/net/T/");
    EXPECT_EQ(S(g_dataFolders.localPicturesFolder), "/srv/pictures/");
    EXPECT_EQ(S(StoredNewPath(QStringLiteral("type_of_source"))), "network");
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("changeRestFolders")), 0u);
}

TEST_F(DataFolderDialogUiTest, ThePickerChoosesAFolderAndCancelKeepsEverything)
{
    const QString before = g_dataFolders.localTemplatesFolder;
    {
        CNewDlgPaths dialog;
        QString askedTitle;
        QString askedStart;
        dialog.SetFolderPicker([&](QWidget*, const QString& title, const QString& start) {
            askedTitle = title;
            askedStart = start;
            return QStringLiteral("/srv/Шаблоны");
        });
        dialog.show();
        Control<QPushButton>(&dialog, 1042)->click();
        EXPECT_EQ(S(askedTitle), "Выберите папку для размещения библиотек шаблонов автоматических документов");
        EXPECT_EQ(S(askedStart), S(before));
        EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1041)->text()), "/srv/Шаблоны");
        Control<QPushButton>(&dialog, 2)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(S(g_dataFolders.localTemplatesFolder), S(before));
    EXPECT_EQ(S(StoredNewPath(QStringLiteral("folder_local_templates"))), "<missing>");

    CNewDlgPaths dialog;
    dialog.SetFolderPicker([](QWidget*, const QString&, const QString&) { return QStringLiteral("/srv/Шаблоны"); });
    bool changed = false;
    dialog.show();
    Control<QPushButton>(&dialog, 1042)->click();
    Control<QPushButton>(&dialog, 1)->click();
    changed = dialog.changed() == 1;
    EXPECT_TRUE(changed);
    EXPECT_EQ(S(g_dataFolders.localTemplatesFolder), "/srv/Шаблоны/");
    EXPECT_EQ(S(StoredNewPath(QStringLiteral("folder_local_templates"))), "/srv/Шаблоны/");
}

TEST_F(DataFolderDialogUiTest, TheEntryFunctionReportsAChange)
{
    bool changed = true;
    bool ok = false;
    uitest::WithModal([&] { ok = ShowDataFolderDialog(nullptr, &changed); },
                      [](QWidget* modal) { Control<QPushButton>(modal, 1)->click(); });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(changed) << "OK without a change";
}

TEST_F(DataFolderDialogUiTest, ProgramBNamesItsControlsItsOwnWay)
{
    SetCurrentProgram(ProgramId::B);
    CNewDlgPaths dialog;
    EXPECT_EQ(S(dialog.windowTitle()), "Местоположение файлов данных");
    EXPECT_EQ(S(Control<QRadioButton>(&dialog, 1166)->text()), "Автономная работа");
    EXPECT_EQ(S(Control<QRadioButton>(&dialog, 1167)->text()), "Сетевая работа");
    Control<QCheckBox>(&dialog, 1172);
    EXPECT_EQ(S(Control<QPushButton>(&dialog, 1)->text()), "OK");
    dialog.show();
    QLineEdit* workspace = Control<QLineEdit>(&dialog, 1038);
    workspace->clear();
    uitest::TypeKeys(workspace, QStringLiteral("/srv/d"));
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1047)->text()), "/srv/d/Подшивки/");
}

} // namespace
