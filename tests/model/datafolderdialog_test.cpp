// The data-folder dialog's logic: folder texts, the two sets, the rewrite under the
// working folder, defaults and what OK writes.
#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "common/testenv.h"
#include "model/datafolderdialogmodel.h"
#include "model/datafolders.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace {

// Keeps a value that was never written (no value) apart from one that was written empty, a
// difference several tests below depend on.
std::optional<QString> StoredValue(const QString& name)
{
    QString text;
    CSettingsStore store;
    if (!store.ReadRegString(CSettingsStore::SettingsKeyPath(), name, text))
        return std::nullopt;
    return text;
}

// Makes folder texts comparable with plain literals and readable in failure output.
std::string S(const QString& text) { return text.toStdString(); }

// The end is stripped in a fixed order: blanks, backslashes, slashes, blanks again. If nothing is
// left the result is empty and no slash is added, which is why "/" alone gives an empty text and
// not the root folder.
TEST(NormalizeFolderPathTest, TakesSeparatorsAndBlanksOffTheEndAndAppendsOneSlash)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"   ", ""},
        {"/", ""},
        {"\\", ""},
        {"/data/x", "/data/x/"},
        {"/data/x/", "/data/x/"},
        {"/data/x///", "/data/x/"},
        {"/data/x  ", "/data/x/"},
        {"/data/x \\ ", "/data/x/"},      // blanks, backslashes, (no slashes), blanks
        {"C:\\Data\\Шаблоны\\", "C:/Data/Шаблоны/"}, // backslashes become "/"
        {"/data/x/ ", "/data/x/"},
        {"/data/x\\/", "/data/x//"},      // one pass in that order: the backslash stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(NormalizeFolderPath(QString::fromUtf8(c.text))), std::string(c.expected)) << "text: " << c.text;
    }
}

// Each test: its own settings file and folder sets made by hand (no first run).
class DataFolderDialogTest : public ::testing::Test {
protected:
    // The settings folder and g_dataFolders are process-wide, so both are set anew for each test.
    // The network set is left empty, and a test that needs it calls UseNetworkSet.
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
        // The defaults lie under another folder than the local set, otherwise restoring them could
        // not be told from leaving the folders alone.
        const QString defaults = m_root + QStringLiteral("default/");
        g_dataFolders.defaultWorkspaceFolder = defaults;
        g_dataFolders.defaultTemplatesFolder = defaults + QStringLiteral("Шаблоны/");
        g_dataFolders.defaultDbFolder = defaults + QStringLiteral("База данных/");
        g_dataFolders.defaultRegisterFolder = defaults + QStringLiteral("Реестр/");
        g_dataFolders.defaultFragmentsFolder = defaults + QStringLiteral("Фрагменты/");
        g_dataFolders.defaultPicturesFolder = defaults + QStringLiteral("Изображения/");
        // Source 1 is the local set and 2 the network set. SelectSource then makes the folders of
        // the local set the current ones.
        g_dataFolders.sourceType = 1;
        g_dataFolders.SelectSource(1);
    }

    // Undoes the process-wide changes, including the switch to program B that one test makes.
    void TearDown() override
    {
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_dataFolders = CDataFolders();
    }

    // Fills the network folders without choosing them as the source. The names are appended
    // directly, so the folder has to end in a slash. The one-letter names differ per role, which
    // makes a mix-up of two roles visible.
    void UseNetworkSet(const QString& folder)
    {
        g_dataFolders.networkWorkspaceFolder = folder;
        g_dataFolders.networkTemplatesFolder = folder + QStringLiteral("T/");
        g_dataFolders.networkDbFolder = folder + QStringLiteral("D/");
        g_dataFolders.networkRegisterFolder = folder + QStringLiteral("R/");
        g_dataFolders.networkFragmentsFolder = folder + QStringLiteral("F/");
        g_dataFolders.networkPicturesFolder = folder + QStringLiteral("P/");
    }

    QString m_root;
};

TEST_F(DataFolderDialogTest, OpeningCopiesBothSetsAndShowsTheCurrentOne)
{
    UseNetworkSet(QStringLiteral("/srv/share/"));
    g_dataFolders.sourceType = 2;
    CNewDlgPathsModel model;
    model.Open();

    EXPECT_EQ(model.shownSet, kNetworkSet);
    EXPECT_TRUE(model.changeRestFolders) << "a missing changeRestFolders reads as 1";
    EXPECT_EQ(S(model.Folder(kNetworkSet, kFolderRegister)), "/srv/share/R/");
    EXPECT_EQ(S(model.ShownFolder(kFolderTemplates)), "/srv/share/T/");
    // Six roles in two sets make 12 entries, stored in pairs with the local folder first: 0 and 1
    // are the working folders, and 3 is the network half of the templates pair. They are kept in
    // upper case, which fits the later check for changes that disregards letter case.
    ASSERT_EQ(model.initialFolders.size(), 12);
    EXPECT_EQ(S(model.initialFolders.at(0)), S(g_dataFolders.localWorkspaceFolder.toUpper()));
    EXPECT_EQ(S(model.initialFolders.at(1)), "/SRV/SHARE/");
    EXPECT_EQ(S(model.initialFolders.at(3)), "/SRV/SHARE/T/");

    // The same model is opened a second time to show that Open reads the check box and the source
    // again instead of keeping its earlier state.
    CSettingsStore store;
    store.SetNumber(QStringLiteral("changeRestFolders"), 0);
    g_dataFolders.sourceType = 1;
    model.Open();
    EXPECT_FALSE(model.changeRestFolders);
    EXPECT_EQ(model.shownSet, kLocalSet);
}

TEST_F(DataFolderDialogTest, RewriteUnderTheWorkingFolderFollowsTheProgramAndTheCheckBox)
{
    struct Case {
        ProgramId program;
        bool rest;
        const char* typed;
        const char* workspace;
        const char* registerFolder;
    };
    // Program B names its register folder differently from program A, while the other subfolders
    // are the same for both. The last case has no expected folders, because with the check box off
    // nothing is rewritten.
    const std::vector<Case> cases = {
        {ProgramId::A, true, "/srv/Data", "/srv/Data/", "/srv/Data/Реестр/"},
        {ProgramId::A, true, "/srv/Data//", "/srv/Data/", "/srv/Data/Реестр/"},
        {ProgramId::B, true, "/srv/Data", "/srv/Data/", "/srv/Data/Подшивки/"},
        {ProgramId::A, false, "/srv/Data", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The register folder's name depends on the current program, so it is set before the model
        // does any work.
        SetCurrentProgram(c.program);
        CNewDlgPathsModel model;
        model.Open();
        model.changeRestFolders = c.rest;
        const QString before = model.ShownFolder(kFolderRegister);
        // The return value tells whether a rewrite took place, which here follows the check box
        // alone.
        EXPECT_EQ(model.RewriteUnderWorkspace(QString::fromUtf8(c.typed)), c.rest);
        if (!c.rest) {
            EXPECT_EQ(S(model.ShownFolder(kFolderRegister)), S(before));
            continue;
        }
        EXPECT_EQ(S(model.ShownFolder(kFolderWorkspace)), c.workspace);
        EXPECT_EQ(S(model.ShownFolder(kFolderRegister)), c.registerFolder);
        EXPECT_EQ(S(model.ShownFolder(kFolderTemplates)), std::string(c.workspace) + "Шаблоны/");
        EXPECT_EQ(S(model.ShownFolder(kFolderDatabase)), std::string(c.workspace) + "База данных/");
        EXPECT_EQ(S(model.ShownFolder(kFolderFragments)), std::string(c.workspace) + "Фрагменты/");
        EXPECT_EQ(S(model.ShownFolder(kFolderPictures)), std::string(c.workspace) + "Изображения/");
        // The other set is never touched.
        EXPECT_TRUE(model.Folder(kNetworkSet, kFolderRegister).isEmpty());
    }
}

TEST_F(DataFolderDialogTest, APickedFolderGoesIntoTheShownSet)
{
    CNewDlgPathsModel model;
    model.Open();
    model.changeRestFolders = true;

    EXPECT_FALSE(model.ApplyPickedFolder(kFolderWorkspace, QString())) << "an empty result changes nothing";
    // With the check box on, picking the working folder also moves the folders below it, so this
    // one call changes the register folder too.
    ASSERT_TRUE(model.ApplyPickedFolder(kFolderWorkspace, QStringLiteral("/srv/Data")));
    EXPECT_EQ(S(model.ShownFolder(kFolderRegister)), "/srv/Data/Реестр/");

    model.changeRestFolders = false;
    ASSERT_TRUE(model.ApplyPickedFolder(kFolderTemplates, QStringLiteral("/srv/Шаблоны")));
    // The picked text is kept as it is. The final slash is only added by Accept, as the stored
    // value further down shows.
    EXPECT_EQ(S(model.ShownFolder(kFolderTemplates)), "/srv/Шаблоны");
    EXPECT_EQ(S(model.ShownFolder(kFolderRegister)), "/srv/Data/Реестр/") << "no rewrite for a templates folder";

    // Accept takes the text of the working folder separately. Passing the shown folder leaves it
    // unchanged, so that only the templates folder differs from the rewritten set.
    model.Accept(model.ShownFolder(kFolderWorkspace));
    EXPECT_EQ(S(g_dataFolders.localTemplatesFolder), "/srv/Шаблоны/");
    EXPECT_EQ(StoredValue(QStringLiteral("folder_local_templates")).value_or(QString()).toStdString(),
              "/srv/Шаблоны/");
    EXPECT_EQ(S(g_dataFolders.templatesFolder), "/srv/Шаблоны/") << "the set is current at once";
}

TEST_F(DataFolderDialogTest, DefaultsRestoreTheLocalSetOrEmptyTheNetworkSet)
{
    UseNetworkSet(QStringLiteral("/srv/share/"));
    CNewDlgPathsModel model;
    model.Open();

    model.ShowSet(kNetworkSet);
    // Remembered because the first call below must not touch the local set, even though it
    // switches the view to it.
    const QString localBefore = model.Folder(kLocalSet, kFolderDatabase);
    // On the network set this empties the folders and shows the local set. Restoring the local
    // folders to their defaults takes the second call, which then acts on the local set.
    model.RestoreDefaults();
    EXPECT_EQ(model.shownSet, kLocalSet);
    for (int role = 0; role < kDataFolderRoleCount; ++role)
        EXPECT_TRUE(model.Folder(kNetworkSet, role).isEmpty()) << "role " << role;
    EXPECT_EQ(S(model.Folder(kLocalSet, kFolderDatabase)), S(localBefore)) << "the local set stays as it was";

    model.RestoreDefaults();
    EXPECT_EQ(S(model.Folder(kLocalSet, kFolderWorkspace)), S(g_dataFolders.defaultWorkspaceFolder));
    EXPECT_EQ(S(model.Folder(kLocalSet, kFolderPictures)), S(g_dataFolders.defaultPicturesFolder));
}

TEST_F(DataFolderDialogTest, OkWritesEveryFolderAndTheSource)
{
    CNewDlgPathsModel model;
    model.Open();
    model.changeRestFolders = false;
    model.ShowSet(kNetworkSet);
    model.SetShownFolder(kFolderWorkspace, QStringLiteral("/srv/net"));
    // The text ends in a single backslash. Accept takes it off and appends a slash, which gives
    // "/srv/net/db/".
    model.SetShownFolder(kFolderDatabase, QStringLiteral("/srv/net/db\\"));
    model.Accept(QStringLiteral("/srv/net"));

    // The network set was the shown one and has a working folder, so it becomes the source.
    EXPECT_EQ(g_dataFolders.sourceType, 2);
    EXPECT_EQ(S(g_dataFolders.dbFolder), "/srv/net/db/");
    EXPECT_EQ(S(g_dataFolders.networkWorkspaceFolder), "/srv/net/");
    EXPECT_EQ(StoredValue(QStringLiteral("type_of_source")).value_or(QString()).toStdString(), "network");
    EXPECT_EQ(StoredValue(QStringLiteral("folder_network_db")).value_or(QString()).toStdString(), "/srv/net/db/");
    // The "?" stands in for a value that was never written, so this passes only if an empty text
    // was really stored for a folder nobody filled in.
    EXPECT_EQ(StoredValue(QStringLiteral("folder_network_pictures")).value_or(QStringLiteral("?")).toStdString(), "")
        << "every one of the twelve values is written";
    // Choosing the network set still writes the local folders, and with their old content.
    EXPECT_EQ(S(StoredValue(QStringLiteral("folder_local_workspace")).value_or(QString())),
              S(g_dataFolders.localWorkspaceFolder));
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("changeRestFolders")), 0u);
    // The network working folder went from empty to "/srv/net/", which counts as a change.
    EXPECT_EQ(model.changed, 1);
}

TEST_F(DataFolderDialogTest, AnEmptyWorkingFolderChoosesTheLocalSet)
{
    // Holds the text typed for the working folder, the set shown, and the source, stored type and
    // state of the network set expected after Accept.
    struct Case {
        const char* edit;
        int shown;
        int source;
        const char* typeOfSource;
        bool networkCleared;
    };
    const std::vector<Case> cases = {
        // An empty working folder (or a lone separator) clears the network set.
        {"", kNetworkSet, 1, "", true},
        {"\\", kNetworkSet, 1, "", true},
        // Blanks are no empty text: the network choice is written, but with no
        // network working folder the local set stays current.
        {"   ", kNetworkSet, 1, "network", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("edit: '") + c.edit + "'");
        // Set up again for each case, because an earlier one may have cleared the network set. The
        // templates folder gets a full path and serves as the sign of clearing: it is either
        // emptied with the set or still filled.
        UseNetworkSet(QString());
        g_dataFolders.networkTemplatesFolder = QStringLiteral("/srv/share/T/");
        CNewDlgPathsModel model;
        model.Open();
        model.ShowSet(c.shown);
        model.SetShownFolder(kFolderWorkspace, QString::fromUtf8(c.edit));
        model.Accept(QString::fromUtf8(c.edit));
        EXPECT_EQ(g_dataFolders.sourceType, c.source);
        // In the cleared cases the type must be present but empty. A missing value would read as
        // "?" and fail.
        EXPECT_EQ(StoredValue(QStringLiteral("type_of_source")).value_or(QStringLiteral("?")).toStdString(),
                  c.typeOfSource);
        EXPECT_EQ(g_dataFolders.networkTemplatesFolder.isEmpty(), c.networkCleared);
        // Whichever type was stored, the folders in use are those of the local set.
        EXPECT_EQ(S(g_dataFolders.workspaceFolder), S(g_dataFolders.localWorkspaceFolder));
    }
}

// Emptying the working folder has no fallback when the local set is shown: the empty text is
// stored and taken over as it is, and it counts as a change.
TEST_F(DataFolderDialogTest, OkWithAnEmptyLocalWorkingFolderWritesItEmpty)
{
    CNewDlgPathsModel model;
    model.Open();
    model.SetShownFolder(kFolderWorkspace, QString());
    model.Accept(QString());
    EXPECT_EQ(StoredValue(QStringLiteral("folder_local_workspace")).value_or(QStringLiteral("?")).toStdString(), "");
    EXPECT_TRUE(g_dataFolders.localWorkspaceFolder.isEmpty());
    EXPECT_EQ(model.changed, 1);
}

TEST_F(DataFolderDialogTest, ChangedTellsWhetherAFolderReallyChanged)
{
    struct Case {
        const char* what;
        int role;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        QString (*edit)(const QString& before);
        int changed;
    };
    // Folders are compared without regard to letter case and after the final slash is restored.
    // Dropping the last character of the database folder is therefore no change, since Accept puts
    // the slash back, while a new pictures folder is one.
    const std::vector<Case> cases = {
        {"nothing", kFolderPictures, [](const QString& b) { return b; }, 0},
        {"only the pictures folder", kFolderPictures, [](const QString&) { return QStringLiteral("/srv/pic"); }, 1},
        {"letter case only", kFolderTemplates, [](const QString& b) { return b.toUpper(); }, 0},
        {"the final separator only", kFolderDatabase, [](const QString& b) { return b.chopped(1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model is opened for each case, so the comparison starts from the folders the
        // previous case left behind and not from the first ones.
        CNewDlgPathsModel model;
        model.Open();
        model.SetShownFolder(c.role, c.edit(model.ShownFolder(c.role)));
        model.Accept(model.ShownFolder(kFolderWorkspace));
        EXPECT_EQ(model.changed, c.changed);
    }
}

} // namespace

namespace {

// The network set's database server in the dialog: stored on OK, a change counts,
// a password is never stored, and the defaults drop it with the network set.
TEST_F(DataFolderDialogTest, TheNetworkSetsServer)
{
    UseNetworkSet(QStringLiteral("/srv/share/"));
    CNewDlgPathsModel model;
    model.Open();
    // The shown set decides the source on Accept, so the network set must be shown for the server
    // to come into use.
    model.ShowSet(kNetworkSet);
    // The blanks around the name are taken off before it is stored.
    model.networkConnection = QStringLiteral(" service=office ");
    EXPECT_TRUE(model.ConnectionProblem().isEmpty());
    model.Accept(QStringLiteral("/srv/share/"));
    EXPECT_EQ(model.changed, 1);
    EXPECT_EQ(StoredValue(QStringLiteral("connection_network_db")), QStringLiteral("service=office"));
    EXPECT_EQ(g_dataFolders.sourceType, kNetworkSet);
    // With a server set for the network, the tables are reached through a connection text instead
    // of a file path. The search path is appended to the stored name and looks in "tables" first,
    // then in "public".
    EXPECT_EQ(S(g_dataFolders.GetTablesDbPath()), "service=office options='-csearch_path=tables,public'");

    // Opened again with nothing changed: unchanged.
    model.Open();
    EXPECT_EQ(S(model.networkConnection), "service=office");
    // The first Accept made the server the new starting point, so accepting the same name again is
    // no change.
    model.Accept(QStringLiteral("/srv/share/"));
    EXPECT_EQ(model.changed, 0);

    // A password or a key's passphrase, or a name that cannot be read: OK is
    // refused (the dialog checks first), "Проверить" says why without showing
    // the secret, and nothing with it is stored.
    for (const char* name : {"postgresql://u:secret@db/office", "host=db dbname=office sslpassword=secret",
                             "passwd=secret host=db dbname=office", "postgresql://u:sec/ret@db/office",
                             "postgresql://u:P@secret@db/office", "postgresql:/u:secret@db/office",
                             "1host=127.0.0.1 password=secret", "host=db user=u \"secret\"",
                             // The user's part runs to the last "@"; another
                             // scheme before the client library's.
                             "postgresql://u:P@ss/secret@db/office", "postgresql://u:2024/secret@db/office",
                             "jdbc:postgresql://u:secret@db/office", "jdbc:postgresql://db/office?secret"}) {
        SCOPED_TRACE(name);
        model.networkConnection = QString::fromUtf8(name);
        EXPECT_FALSE(model.ConnectionProblem().isEmpty());
        // The explanation is handed back through this text and must be the same one that
        // ConnectionProblem gives.
        QString text;
        EXPECT_FALSE(model.CheckConnection(&text));
        EXPECT_EQ(text, model.ConnectionProblem());
        // The short piece "sec" also catches a password that was split at its slash, as in
        // "sec/ret", of which only a part might be shown. "2024" covers the one that starts with
        // digits.
        EXPECT_FALSE(text.contains(QStringLiteral("sec")) || text.contains(QStringLiteral("2024")))
            << text.toStdString();
        // Called directly, although the name was refused, to show that saving drops such a name by
        // itself and does not rely on the earlier check.
        model.SaveSettings();
        // The value must exist and be empty. If it had never been written, the optional would hold
        // nothing and the comparison would fail.
        EXPECT_EQ(StoredValue(QStringLiteral("connection_network_db")), QString());
        EXPECT_TRUE(g_dataFolders.networkDbConnection.isEmpty());
    }

    // "По умолчанию" on the network set drops its server with its folders.
    model.networkConnection = QStringLiteral("service=office");
    // RestoreDefaults acts on the shown set, so the network set has to be shown for its server to
    // be dropped.
    model.ShowSet(kNetworkSet);
    model.RestoreDefaults();
    EXPECT_TRUE(model.networkConnection.isEmpty());
    // RestoreDefaults has switched the view to the local set, so this Accept writes the local
    // source along with the emptied server name.
    model.Accept(QStringLiteral("/local/"));
    EXPECT_EQ(StoredValue(QStringLiteral("connection_network_db")), QString());
    EXPECT_EQ(g_dataFolders.sourceType, kLocalSet);
}

} // namespace
