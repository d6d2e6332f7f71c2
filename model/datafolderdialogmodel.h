#pragma once
// What the data-folder dialog ("Расположение файлов данных", `CNewDlgPaths`) reads,
// edits and writes, without its window.
//
// The dialog edits its own copies of the two folder sets of `g_dataFolders` (local
// and network, six folders each) and shows one set at a time. Only `Accept` (the OK
// button) writes: the folders and the chosen source go to the settings and into
// `g_dataFolders`, and the chosen set becomes current at once. No folder is
// created or tested here.
#include <QString>
#include <QStringList>

#include "platform/program.h"

// The six folders of a set, in the order of the dialog's rows.
enum DataFolderRole {
    kFolderWorkspace = 0,
    kFolderTemplates,
    kFolderDatabase,
    kFolderRegister,
    kFolderFragments,
    kFolderPictures,
};
inline constexpr int kDataFolderRoleCount = 6;

// The folder sets by their settings number: 1 local, 2 network.
inline constexpr int kLocalSet = 1;
inline constexpr int kNetworkSet = 2;

// A folder text as the dialog stores it: blanks, backslashes, slashes and blanks are
// taken off its end, in that order (each a whole run), every backslash becomes "/"
// and one "/" is appended; a text with nothing left stays empty.
QString NormalizeFolderPath(QString text);

class CNewDlgPathsModel {
public:
    CNewDlgPathsModel() = default;

    // Opening: copies the twelve folders of `g_dataFolders`, remembers them upper-cased
    // in `initialFolders`, reads "changeRestFolders" (a missing value is created as 1)
    // and shows the network set when `sourceType` is 2, else the local set.
    void Open();

    // The folder of a set (kLocalSet / kNetworkSet) and role as the dialog holds it.
    QString Folder(int set, int role) const;
    void SetFolder(int set, int role, const QString& text);
    // The folders of the set that is shown.
    QString ShownFolder(int role) const { return Folder(shownSet, role); }
    void SetShownFolder(int role, const QString& text) { SetFolder(shownSet, role, text); }
    // Shows a set (any value but kNetworkSet shows the local set).
    void ShowSet(int set) { shownSet = set == kNetworkSet ? kNetworkSet : kLocalSet; }

    // Rewrites the five other folders of the shown set under the working folder typed
    // in its edit; the working folder of the set becomes the normalised text. Nothing
    // happens (false) while `changeRestFolders` is off.
    bool RewriteUnderWorkspace(const QString& workspaceEditText);

    // The folder picker of a role: its title and the folder it starts in.
    static QString PickerTitle(int role);
    QString PickerStartFolder(int role) const { return ShownFolder(role); }
    // What the picker gave (the start folder when it was cancelled): an empty result
    // changes nothing (false); otherwise it becomes the role's folder of the shown set
    // and, for the working folder, the other folders are rewritten under it when
    // `changeRestFolders` is on.
    bool ApplyPickedFolder(int role, const QString& picked);

    // "По умолчанию": the local set takes the default folders while it is shown; while
    // the network set is shown, that set (its server included) is emptied and the
    // local set is shown unchanged.
    void RestoreDefaults();

    // OK: `workspaceEditText` is the text of the working-folder edit. An empty text (or
    // a lone separator) empties the network set (its server included) and chooses the
    // local set. Then the settings are written (`SaveSettings`) and `changed` is
    // computed (a changed server counts).
    void Accept(const QString& workspaceEditText);
    // Writes "changeRestFolders", the twelve folder values (normalised) into the
    // settings and into `g_dataFolders`, the network set's database server
    // ("connection_network_db"), "type_of_source", and makes the chosen set
    // current (`CDataFolders::SelectSource`).
    void SaveSettings();

    // The network set's database server as the dialog holds it (a PostgreSQL
    // connection; empty: the set keeps its databases as files in its folders).
    QString networkConnection;
    // The server as it was at opening.
    QString initialConnection;
    // Why OK cannot store the connection (not a server name, a password in it),
    // or empty; OK is refused while this is not empty.
    QString ConnectionProblem() const;
    // The "Проверить" button: opens the server databases with the connection; true
    // when they open and were made ready ("tervik-tool db init"). `text` says what
    // was found (a failure with the server's reason).
    bool CheckConnection(QString* text) const;

    // The settings value of a folder ("folder_local_workspace" …).
    static QString SettingsValueName(int set, int role);
    // The sub-folder of the working folder that a role is rewritten to ("Шаблоны/" …;
    // the register row of program B is "Подшивки/").
    static QString SubfolderName(int role, ProgramId program);

    int shownSet = kLocalSet;
    bool changeRestFolders = true;
    // The twelve folders upper-cased as they were at opening, in the order local
    // working folder, network working folder, local templates, network templates, …
    QStringList initialFolders;
    // 1 when OK found a folder changed, else 0.
    int changed = 0;
    ProgramId program = ProgramId::A;

private:
    QString m_folders[2][kDataFolderRoleCount];
};
