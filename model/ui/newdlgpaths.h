#pragma once
// The data-folder dialog ("Расположение файлов данных"; program B "Местоположение
// файлов данных"): the local and the network folder sets and the choice between them.
// Its logic is CNewDlgPathsModel; this is its window.
#include <QDialog>
#include <QString>
#include <functional>

#include "model/datafolderdialogmodel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CNewDlgPaths : public QDialog {
public:
    explicit CNewDlgPaths(QWidget* parent = nullptr);

    // 1 when OK found a folder changed, else 0 (read after the dialog closed).
    int changed() const { return m_model.changed; }
    const CNewDlgPathsModel& model() const { return m_model; }

    // The folder picker: (owner, title, start folder) → the chosen folder, empty when
    // cancelled. A folder dialog unless replaced (tests).
    using FolderPicker = std::function<QString(QWidget*, const QString&, const QString&)>;
    void SetFolderPicker(FolderPicker picker) { m_picker = std::move(picker); }

    void accept() override;

private:
    void OnInitDialog();
    void ShowSet(int set);
    void RefreshEdits(bool keepWorkspaceEdit);
    void OnEditLostFocus(int role);
    void CommitEdits();
    void OnWorkspaceTyped();
    void OnRestToggled(bool on);
    void OnDefaults();
    void OnChooseFolder(int role);
    void OnCheckConnection();

    CNewDlgPathsModel m_model;
    QRadioButton* m_local = nullptr;
    QRadioButton* m_network = nullptr;
    QLabel* m_networkIcon = nullptr;
    QLabel* m_localIcon = nullptr;
    QCheckBox* m_rest = nullptr;
    QLineEdit* m_edits[kDataFolderRoleCount] = {};
    // The network set's database server and its check (shown with the network set).
    QLabel* m_connectionLabel = nullptr;
    QLineEdit* m_connection = nullptr;
    QPushButton* m_checkConnection = nullptr;
    FolderPicker m_picker;
};
