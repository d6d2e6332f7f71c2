/*
 * Connects the question code to its Qt dialogs by registering one dialog runner and one set of
 * pickers. Each dialog picker opens a window over the owner's window, waits for it to close and
 * copies the answer out only when it was accepted.
 */
#include "questions/ui/questionsui.h"

#include <QApplication>

#include "model/choosefile.h"
#include "model/datafolders.h"
#include "questions/calculatormodel.h"
#include "questions/questionpickers.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "questions/ui/listdata.h"
#include "model/ui/dialogparent.h"

namespace {

// The cast gives null for an owner that is null or no widget, so DialogParentWindow must cope with
// null.
QWidget* OwnerWidget(QObject* owner)
{
    return DialogParentWindow(qobject_cast<QWidget*>(owner));
}

class CQtQuestionPickers : public IQuestionPickers {
public:
    bool PickDate(QObject* owner, const QString& text, QString& result) override
    {
        CCalendar calendar(text, OwnerWidget(owner));
        if (calendar.exec() != QDialog::Accepted)
            return false;
        result = calendar.text;
        return true;
    }
    bool PickNumber(QObject* owner, const QString& text, QString& result) override
    {
        // The calculator works on a shared global model: the text must be set before the window is
        // built, and the answer is read from the model afterwards.
        g_calculatorDlg.SetInitialText(text);
        CCalculator calculator(g_calculatorDlg, OwnerWidget(owner));
        if (calculator.exec() != QDialog::Accepted)
            return false;
        result = g_calculatorDlg.expression;
        return true;
    }
    bool PickListValue(QObject* owner, const QString& listName, const QString& text, const QString& caption,
                       QString& result) override
    {
        CListData list(listName, text, caption, OwnerWidget(owner));
        if (list.exec() != QDialog::Accepted)
            return false;
        result = list.value;
        return true;
    }
    QString ChoosePictureFile(QObject* owner) override
    {
        return ChooseTemplateOrPictureFile(OwnerWidget(owner), 2, g_dataFolders.picturesFolder);
    }
};

} // namespace

void InstallQuestionDialogs()
{
    // Static objects outlive this call, so the registered pointers stay valid; a repeated call
    // registers the same two objects again.
    static CQtDialogRunner runner;
    static CQtQuestionPickers pickers;
    SetDialogRunner(&runner);
    SetQuestionPickers(&pickers);
}
