#pragma once
// "Определение переменной": the definition of one variable of a question
// page: its name, prompt, variants, hide condition, input type and number of
// lines. The dialog editor opens it for a new and for an existing variable and
// stores what it returns into the variable record.
#include <QDialog>
#include <QHash>
#include <QString>

class CPar;
class CShell;
class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;
struct VardefControls;

class CDlgVvod : public QDialog {
    Q_OBJECT
public:
    // pages: the dialog pages scanned when a chosen name needs a number; record:
    // a variable record or null (then the level of `pages` that holds it is
    // scanned instead). recordTable: the table of the record-bound sub-dialog
    // that holds the variable (empty outside one); listOnly: a list variable;
    // inRecordDialog: the name is to be a column of recordTable.
    CDlgVvod(const QString& name, const QString& prompt, const QString& variants, const QString& hideCondition,
             int type, int lines, const QString& recordTable, int listOnly, int inRecordDialog, CShell* pages,
             CPar* record, QWidget* parent = nullptr);
    ~CDlgVvod() override;

    // After OK: what the caller reads.
    QString name;
    QString openedName;
    QString prompt;
    QString variants;
    QString hideCondition;
    int type = 0;
    int lines = 1;

    QString recordTable;
    int listOnly = 0;
    int inRecordDialog = 0;
    CShell* pages = nullptr;
    CPar* record = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void OnRadio(int radioId);
    void OnNameMore();
    void OnTextMore(int mode);
    void TakeData();
    void ShowData();
    void ApplyControls(const VardefControls& controls);

    QLineEdit* m_name = nullptr;
    QLineEdit* m_prompt = nullptr;
    QLineEdit* m_variants = nullptr;
    QLineEdit* m_condition = nullptr;
    QLineEdit* m_lines = nullptr;
    QPushButton* m_nameMore = nullptr;
    QPushButton* m_promptMore = nullptr;
    QPushButton* m_variantsMore = nullptr;
    QPushButton* m_conditionMore = nullptr;
    QButtonGroup* m_radios = nullptr;
};
