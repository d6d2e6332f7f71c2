/*
 * Connects the question code and the structure editor to the dialogs they open, by filling their
 * service slots at start-up. The question choosers are lambdas set one by one where a slot is
 * still empty, and the editor's dialogs are one object kept in the application context. Choosers
 * of the database organiser find their parent window through OrganiserParent at the time of the
 * call.
 */
#include "appshell/ui/shareddialogs.h"

#include <QString>
#include <QWidget>
#include <utility>

#include "appshell/ui/installedservice.h"
#include "document/tervikdoc.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/listmanager.h"
#include "editor/ui/treepunkt.h"
#include "library/ui/listservis.h"
#include "platform/appcontext.h"
#include "questions/questionpickers.h"
#include "model/ui/dialogparent.h"

namespace {

// What the installer put in place, a part of the application context.
struct InstalledSharedDialogs {
    // Kept as a function and asked at each use, so the main window need not exist yet when the
    // dialogs are installed.
    std::function<QWidget*()> mainWindow;
    // Held by value here because the structure editor's slot receives its address, which has to
    // stay valid while installed.
    CEditorDialogs editorDialogs;
};
InstalledSharedDialogs& Part() { return AppContext().Part<InstalledSharedDialogs>(); }

// The database organiser's dialogs are modal on the caller's window, else on
// the main window.
QWidget* OrganiserParent(QObject* owner)
{
    // The cast gives null both for a null owner and for one that is not a widget, and both cases
    // go on to the main window.
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget;
    return Part().mainWindow ? Part().mainWindow() : nullptr;
}

void InstallQuestionChoosers()
{
    // Setting an empty set is the way to get hold of the present one. Its empty members are filled
    // in below and the whole is put back at the end, so choosers installed earlier survive.
    QuestionServices services = SetQuestionServices({});
    if (!services.chooseRecord) {
        services.chooseRecord = [](const RecordChooserRequest& request, RecordChoice& choice) {
            int key = -1;
            QString text;
            // The dialog writes to locals, so a cancelled chooser leaves the caller's choice
            // untouched.
            if (!RunRecordChooserDialog(request.table, request.currentRecordId, request.pages, request.pageIndex,
                                        request.rowIndex, OrganiserParent(request.owner), &key, &text))
                return false;
            choice.id = key;
            choice.title = text;
            return true;
        };
    }
    if (!services.chooseDatabaseTable) {
        services.chooseDatabaseTable = [](const QString& table, QObject* owner, QString& chosen) {
            return RunTableChooserDialog(table, OrganiserParent(owner), &chosen);
        };
    }
    if (!services.chooseTableColumn) {
        services.chooseTableColumn = [](const QString& table, QObject* owner, QString& chosen) {
            return RunFieldChooserDialog(table, OrganiserParent(owner), &chosen);
        };
    }
    if (!services.chooseListName) {
        services.chooseListName = [](const QString& listName, QObject* owner, QString& chosenList) {
            QString element;
            // The list's name is the answer here; the element picked in it is dropped.
            return RunListManager(listName, qobject_cast<QWidget*>(owner), &chosenList, &element);
        };
    }
    if (!services.editStructure) {
        // Opened from the variables (its third argument 1): the editor's own
        // insert-variable command is off.
        services.editStructure = [](CTervikDoc& document, int itemCode, QObject* owner) {
            CTreePunkt editor(document, DialogParentWindow(qobject_cast<QWidget*>(owner)));
            editor.Init(StructureItemCode(itemCode), 1);
            editor.exec();
            // The answer is whether the body changed, not how the dialog was closed.
            return editor.Model().IsBodyChanged();
        };
    }
    SetQuestionServices(std::move(services));
}

} // namespace

void InstallSharedDialogs(std::function<QWidget*()> mainWindow)
{
    InstalledSharedDialogs& part = Part();
    part.mainWindow = std::move(mainWindow);
    InstallQuestionChoosers();
    InstallUnlessInstalled<IStructureEditorServices>(&SetStructureEditorServices, &part.editorDialogs);
}

void RemoveSharedDialogs()
{
    InstalledSharedDialogs& part = Part();
    RemoveIfOwn<IStructureEditorServices>(&SetStructureEditorServices, &part.editorDialogs);
    // From here on OrganiserParent gives null for an owner that is no widget, instead of calling a
    // function whose window may be gone.
    part.mainWindow = nullptr;
}
