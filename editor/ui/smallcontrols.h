#pragma once
// Small controls of the editor's and the library's dialogs: the search box that
// reports every typed change, and the new-template dialog.
#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "editor/newdocumentchoice.h"
#include "platform/program.h"

class QButtonGroup;
class QLabel;
class QPushButton;

// An edit box that tells its dialog about every change typed into it: each
// character, and the first press of the editing block's Delete key (not its
// repeats, not the keypad's Delete). The signal comes after the change.
class CMyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CMyEdit(QWidget* parent = nullptr, ProgramId program = CurrentProfile().id);
    // The command the dialogs map to their search (1131; program B 1133).
    int CommandId() const { return m_commandId; }

Q_SIGNALS:
    void editCommand(int id);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_commandId;
};

// "Новый шаблон документа": the name of a new template (1006) and its layout
// (1034 to 1037), or a template of the library to copy (1004, when the caller
// gives a picker). The caller reads Choice() after OK.
class CDlgNewDocument : public QDialog {
    Q_OBJECT
public:
    explicit CDlgNewDocument(QWidget* parent = nullptr);
    const CNewDocumentChoice& Choice() const { return m_choice; }

    // Lets the user pick a template to copy (owner window) → its path, empty
    // when nothing was picked. Without one, button 1004 is not shown.
    using TemplatePicker = std::function<QString(QWidget*)>;
    void SetTemplatePicker(TemplatePicker picker);
    // Why a choice cannot be made (empty when it can), asked on OK: a refused
    // choice is said and the dialog stays open with what the user typed.
    using ChoiceCheck = std::function<QString(const CNewDocumentChoice&)>;
    void SetChoiceCheck(ChoiceCheck check) { m_check = std::move(check); }

    void accept() override;

private:
    void OnPickTemplate();

    CNewDocumentChoice m_choice;
    QLineEdit* m_name;
    QButtonGroup* m_layouts;
    QPushButton* m_pick;
    QLabel* m_picked;
    TemplatePicker m_picker;
    ChoiceCheck m_check;
};
