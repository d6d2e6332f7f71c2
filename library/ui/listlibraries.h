#pragma once
// The list of libraries ("Список библиотек").
#include <QDialog>
#include <QString>

class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

// Runs the list modally; true when a library was chosen (it is then the
// current library and stored in the settings).
bool RunListLibrariesDialog(const QString& currentLibrary, QWidget* parent);

// Lists the libraries below the templates folder; the user chooses the current
// library, creates, renames or deletes one. Create, rename and delete change
// the files at once, whether the dialog then ends with OK or not.
class CListLibraries : public QDialog {
    Q_OBJECT
public:
    // `currentLibrary` may be neither deleted nor renamed in this run.
    CListLibraries(const QString& currentLibrary, QWidget* parent);

    QListWidget* List() const { return m_list; }

    // Set by OK: the chosen library's file and name.
    QString chosenPath;
    QString chosenName;
    // The text height of the dialog's font is below 17 pixels: the smaller
    // measures of size and layout.
    bool smallFonts = false;

public Q_SLOTS:
    // OK and a double click on an entry: choose the selected library; with
    // nothing selected the dialog ends as cancelled.
    void accept() override;
    // "Отмена", Escape and the close box.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCreateLibrary();
    void OnDeleteLibrary();
    void OnRenameLibrary();
    void OnSelChangeLibrary();
    void FillList();
    int SelectedRow() const;
    QString SelectedText() const;
    // Selects the row (none for -1) and sets Delete and Change by the selection.
    void SelectRow(int row);
    void DisableChangeDeleteButtons(bool disable);
    void RestoreSize();
    void SaveSize();

    QString m_currentLibrary;
    QGroupBox* m_group = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_buttons[5] = {};
};
