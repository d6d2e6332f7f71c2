#pragma once
// Small controls of the editor's and the library's dialogs: the search box that
// reports every typed change, and the new-template dialog.
#include <QDialog>
#include <QLineEdit>

#include "editor/newdocumentchoice.h"
#include "platform/program.h"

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
// (1034 to 1037). The caller reads Choice() after OK.
class CDlgNewDocument : public QDialog {
    Q_OBJECT
public:
    explicit CDlgNewDocument(QWidget* parent = nullptr);
    const CNewDocumentChoice& Choice() const { return m_choice; }

    void accept() override;

private:
    CNewDocumentChoice m_choice;
    QLineEdit* m_name;
};
