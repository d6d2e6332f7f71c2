#include "questions/ui/recordeditor.h"

#include <QApplication>
#include <QWidget>

#include "platform/database.h"
#include "platform/notifier.h"
#include "questions/dynamicdialog.h"
#include "questions/recordeditor.h"
#include "questions/ui/questionsui.h"

bool RunRecordEditor(CDaoDatabase& database, const QString& table, int recordId, QWidget* parent)
{
    if (!GetDialogRunner())
        InstallQuestionDialogs();
    // The editor becomes the engine object whose dialog runs; whoever ran
    // before it (a wizard that opened the organiser) gets it back afterwards.
    DynamicDialog* const savedDialog = g_pDynamicDialog;
    bool written = false;
    {
        DynamicDlgFields2 editor(database, table, recordId, parent);
        if (!editor.IsLoaded()) {
            ShowMessage(editor.LoadError(), MsgButtons::Ok, MsgIcon::Warning);
        } else {
            editor.DoModal();
            written = editor.result == 1;
        }
    }
    g_pDynamicDialog = savedDialog;
    return written;
}
