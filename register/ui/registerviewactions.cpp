// What the view's register commands and the register pages' links do: the
// card of a row, a new registration, the archived text of a record, the
// outside document and the contract list, with what each opener does after
// the card.
#include <QWidget>

#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "register/registercard.h"
#include "register/registertable.h"
#include "register/ui/registerui.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// Both hooks start as null, and the users of each test it before the call, so the actions also
// work with no main window installed.
struct RegisterWindowHookSet {
    OpenDocumentAction openDocumentAction = nullptr;
    ActiveViewFinder activeView = nullptr;
};

RegisterWindowHookSet& RegisterViewWindowHooks()
{
    static RegisterWindowHookSet hooks;
    return hooks;
}

// True only when a hook is installed and it found the document. Callers use it as a condition, so
// a missing hook reads as "not open".
bool ActivateOrCloseRegisterDocument(const QString& name, int action)
{
    const RegisterWindowHookSet& hooks = RegisterViewWindowHooks();
    return hooks.openDocumentAction && hooks.openDocumentAction(name, action);
}

QWidget* RegisterViewParent(CTervikView& view) { return view.window(); }

// While the view is in text editing mode the actions below skip RefreshBody on it.
bool RegisterViewEditsText(const CTervikView& view) { return view.GetViewMode() == ViewModeEditText; }

// The register folder that cannot be reached: the data-source warning.
bool RegisterFolderReported()
{
    // True means that the folder failed the check and the user has been told, so the caller must
    // stop; false lets it go on. The folder's name goes into both the heading and the advice.
    const QString folder = g_dataFolders.registerFolder;
    if (CDataFolders::FileExists(folder))
        return false;
    ViewServices().ShowAbsentData(
        QStringLiteral("Указанная вами папка для размешения реестра ") + folder + QStringLiteral(" не доступна."),
        QStringLiteral("- изменить текущие настройки пути к папке, указав действительное местоположение реестра, "
                       "или\n\n- создать папку '")
            + folder
            + QStringLiteral("' и скопировать в нее файлы реестра, или\n\n- установить соответствующие права доступа "
                             "к папке (если папка существует, но доступ к ней ограничен), или\n\n- восстановить все "
                             "файлы данных и пути к ним в соответствии с настройками программы по умолчанию.\n"));
    return true;
}

// The card of a register page's row, and what the page does after it.
void RegisterRowCard(CTervikView& view, int recordId, int mainRecordId)
{
    const RegisterCardOutcome outcome =
        RunRegisterCard(view.GetDocument(), recordId, mainRecordId, 0, QString(), RegisterViewParent(view));
    // The branch follows the card's result code. Any code not listed, such as 0, leaves the pages
    // as they are.
    switch (outcome.resultCode) {
    case 1:
        if (!RegisterViewEditsText(view))
            view.RefreshBody(0);
        // The order of the conditions matters: the control document is activated only after a
        // control change, and the editing mode is tested last. A view in text editing mode
        // therefore still brings that document forward but refreshes nothing.
        if (outcome.controlChanged && ActivateOrCloseRegisterDocument(QStringLiteral("Контроль"), 0)
            && !RegisterViewEditsText(view)) {
            // After the activation the active view is the control document's, not the one the card
            // was opened from, so it has to be asked for anew. Both the finder and its answer may
            // be null.
            const ActiveViewFinder activeView = RegisterViewWindowHooks().activeView;
            if (CTervikView* active = activeView ? activeView() : nullptr)
                active->RefreshBody(0);
        }
        return;
    case kCardTextWanted:
        // The id comes from the card's outcome, not from the row that was clicked.
        OpenArchivedTextDocument(outcome.textRecordId);
        return;
    case kCardDeleted:
        if (!RegisterViewEditsText(view)) {
            // Action 1 closes the control document here, where a save activates it with action 0;
            // the register page itself is then composed again.
            ActivateOrCloseRegisterDocument(QStringLiteral("Контроль"), 1);
            view.RefreshBody(0);
        }
        return;
    default: return;
    }
}

// A new registration of the view's document (a main record, or a
// supplementary record of mainRecordId).
void RegisterNewRecord(CTervikView& view, int mainRecordId)
{
    // A supplementary record ends here: its outcome is not used, the page is not refreshed and the
    // document's next number is left alone.
    if (mainRecordId >= 1) {
        RunRegisterCard(view.GetDocument(), -1, mainRecordId, 0, QString(), RegisterViewParent(view));
        return;
    }
    const RegisterCardOutcome outcome =
        RunRegisterCard(view.GetDocument(), -1, 0, 0, QString(), RegisterViewParent(view));
    if (outcome.accepted && !RegisterViewEditsText(view)) {
        // The next number is set before the refresh, so that the page composed by RefreshBody can
        // already show it.
        if (CTervikDoc* document = view.GetDocument())
            document->SetNextRegisterNumber();
        view.RefreshBody(0);
    }
    ActivateOrCloseRegisterDocument(QStringLiteral("Реестр"), 1);
}

} // namespace

void SetRegisterWindowHooks(OpenDocumentAction openDocumentAction, ActiveViewFinder activeView)
{
    RegisterViewWindowHooks().openDocumentAction = openDocumentAction;
    RegisterViewWindowHooks().activeView = activeView;
}

// One link serves three kinds of page, and the document's kind decides what the numbers mean. On a
// register page they are the record and its main record, on a control page id is the record, and
// on other documents only second counts. Nothing happens without a document or when the register
// folder is reported as absent.
void RegisterCardKontr(CTervikView& view, int id, int second)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return;
    if (RegisterFolderReported())
        return;
    switch (document->documentKind) {
    case DocKindRegister:
        RegisterRowCard(view, id, second);
        return;
    case DocKindControl:
        // The page is composed again only when the settings were stored and the view is not in
        // text editing mode.
        if (RunControlSettings(document, id, 0, RegisterViewParent(view)) && !RegisterViewEditsText(view))
            view.RefreshBody(0);
        return;
    default:
        // Values below 1 become 0, which asks for a main record: second = 7 registers a
        // supplementary record of 7, second = -1 a main one.
        RegisterNewRecord(view, second >= 1 ? second : 0);
        return;
    }
}

void RegisterDirec(CTervikView&, int id)
{
    // The text opens only for a record that is there.
    CDaoDatabase db;
    // An unopened register is the one failure reported to the user; a missing table, a failed
    // query or an absent record ends the action silently.
    if (!OpenRegisterDb(db)) {
        ShowMessage(RegisterOpenFailureText(QStringLiteral("Реестр недоступен. Проверьте расположение реестра и "
                                                           "разрешения на доступ в окне \"Пути к реестру и базам "
                                                           "данным\"."),
                                            db),
                    MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    CDaoRecordset rs(&db);
    // The table is checked before the query that names it. The id is bound to the placeholder and
    // not written into the SQL text.
    if (!db.HasTable(RegisterTableName(g_registerOwner))
        || !rs.Open(QStringLiteral("SELECT BookID FROM ") + QuotedRegisterTable() + QStringLiteral(" WHERE BookID=?"),
                    {id})
        || rs.IsEOF())
        return;
    const int recordId = rs.GetFieldValue(0).toInt();
    // The recordset and then the database are closed before the opener runs, so this function
    // holds no connection while the new document is made.
    rs.Close();
    db.Close();
    if (recordId != 0)
        OpenArchivedTextDocument(recordId);
}

bool RegisterOuterDocument(CTervikView& view)
{
    // Filled only when the user goes on; it then becomes the text of a new main record (record -1,
    // main record 0).
    QString text;
    if (!RunOuterDocumentDialog(RegisterViewParent(view), &text))
        return false;
    return RunRegisterCard(view.GetDocument(), -1, 0, 0, text, RegisterViewParent(view)).accepted;
}

bool RegisterContractList(CTervikView& view)
{
    // With no document, no preselected contract and a null choice the list serves for browsing:
    // only the OK answer comes back.
    return RunContractListDialog(nullptr, -1, RegisterViewParent(view), nullptr);
}
