#pragma once
// The database paths dialog ("Пути к реестру и базам данных"): the reference
// database and the register database, what the user may do with each, and the
// settings values "PathDb" and "PathArchive". Its logic is CDlgPathsModel.
#include <QDialog>
#include <QString>
#include <functional>

#include "model/dbpathsmodel.h"

class QLabel;
class QLineEdit;

class CDlgPaths : public QDialog {
public:
    explicit CDlgPaths(QWidget* parent = nullptr);

    // Read after OK: whether the register and the database could not be opened at all.
    bool registerUnreachable() const { return m_model.registerUnreachable; }
    bool databaseUnreachable() const { return m_model.databaseUnreachable; }

    // The file picker: (owner, title, start folder, filter) → the chosen file, empty
    // when cancelled. A file dialog unless replaced (tests).
    using FilePicker = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    void SetFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    void accept() override;

private:
    void OnInitDialog();
    void OnChooseDatabase();
    void OnChooseRegister();
    void OnDefaults();

    CDlgPathsModel m_model;
    QLineEdit* m_database = nullptr;
    QLineEdit* m_register = nullptr;
    QLabel* m_databaseAccess = nullptr;
    QLabel* m_registerAccess = nullptr;
    FilePicker m_picker;
};
