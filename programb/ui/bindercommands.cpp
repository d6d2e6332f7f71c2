#include "programb/ui/bindercommands.h"

#include <QFileInfo>

#include "htmlview/ui/tervikview.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/notifier.h"
#include "platform/questiontext.h"
#include "programb/bindernames.h"
#include "programb/cardmodel.h"
#include "programb/filing.h"
#include "programb/ui/dynamicdlgreg.h"
#include "programb/ui/holderapp.h"
#include "programb/ui/mainframe.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/mainframestate.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/sharedcommands.h"
#include "platform/database.h"
#include "register/registercard.h"
#include "register/registertable.h"

namespace progb {

namespace {

// The binder of an archived text: its title up to the first ":".
QString BinderOfArchivedTitle(const QString& title)
{
    const int colon = int(title.indexOf(QLatin1Char(':')));
    return colon < 0 ? QString() : title.left(colon);
}

bool BinderFileExists(const QString& name)
{
    const QString path = BinderTemplatePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The library window in binder mode; false when it was not confirmed.
bool ChooseBinderInLibrary(QWidget* parent, QString* name)
{
    LibraryChoice choice;
    if (!ProgramServices().RunLibraryWindow(1, 0, parent, &choice))
        return false;
    *name = choice.kind != -1 ? choice.name : QString();
    return true;
}

// Filing's window side: the library window, the card, the binder pages.
class CBinderFilingHost : public IFilingHost {
public:
    explicit CBinderFilingHost(CTervikView& view) : m_view(view) {}

    bool ChooseBinder(QString* name) override { return ChooseBinderInLibrary(m_view.window(), name); }

    FilingCardResult RunNewRecordCard(CTervikDoc& binderTemplate, const QString& binderName,
                                      BinderRecordValues& values, const FilingStore& store) override
    {
        DynamicDlgReg card(m_view.window(), binderTemplate, values, true,
                           [&store](const BinderRecordValues& filed, const QStringList&) {
                               QString error;
                               return store(filed, &error);
                           });
        card.SetBinderName(binderName);
        FilingCardResult result;
        result.endCode = card.DoModal();
        result.repeat = card.m_bRepeat;
        result.binderName = card.GetBinderName();
        values = card.Values();
        return result;
    }

    void RefreshBinderPages(const QString& binderName) override
    {
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->RefreshViewsOfDocument(binderName);
    }

private:
    CTervikView& m_view;
};

// The binder page's table: its title, which must name a binder.
bool BinderPageTable(CTervikView& view, QString* table)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return false;
    *table = document->GetTitle();
    return IsValidBinderName(*table);
}

} // namespace

QString UnfiledTextQuestion() { return QStringLiteral("Текст документа изменен. Сохранить его в подшивке?"); }

namespace {

// Files the view's document as «Сохранить» does; true when the text is in the binder.
bool FileViewToBinder(CTervikView& view)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return false;
    if (!CheckSharedDataFolder(DataFolderKind::Binders, view.window()))
        return false;
    if (document->documentKind == DocKindArchivedText && StoredViewMode(document->body) == ViewModeEditText &&
        document->m_nArchivedId > 0) {
        // A filed text edited by hand goes back into its record. The page
        // stays in «Правка», editable, as the ribbon and the status bar say,
        // with its caret: the next keys go on editing it, and it counts as
        // unchanged until they do. A write that failed (reported) leaves the
        // page changed.
        if (!document->IsModified())
            return false;
        if (!document->StoreArchivedText(document->m_nArchivedId, QString(),
                                         BinderOfArchivedTitle(document->GetTitle())))
            return false;
        view.m_bTextKept = 0;
        view.TakeShownPageAsStored();
        return true;
    }
    CBinderFilingHost host(view);
    bool filed = false;
    if (view.KeepsUnfiledText() && StoredViewMode(document->body) != ViewModeEditText) {
        // The text kept from «Правка» (shown in the mode now) is filed as a
        // new record, as it would have been from «Правка».
        const int mode = StoredViewMode(document->body);
        SetStoredViewMode(document->body, ViewModeEditText);
        const bool done = SaveToBinder(*document, host, &filed);
        SetStoredViewMode(document->body, mode);
        if (filed)
            view.m_bKeptTextFiled = 1;
        return done && filed;
    }
    // A filing that wrote no record leaves the document and its page as they were.
    if (!SaveToBinder(*document, host, &filed) || !filed)
        return false;
    if (StoredViewMode(document->body) == ViewModeEditText || document->documentKind == DocKindArchivedText) {
        if (filed && document->documentKind == DocKindArchivedText && document->m_nArchivedId <= 0)
            view.m_bKeptTextFiled = 1;
        return filed;
    }
    // The document keeps the number its record was filed under, and its page
    // states it.
    view.m_bPageLoaded = 0;
    view.RefreshBody(0);
    document->m_bEditBufferChanged = 1;
    document->AutoSave();
    return filed;
}

} // namespace

void SaveViewToBinder(CTervikView& view) { FileViewToBinder(view); }

bool OfferUnfiledTextOfView(CTervikView& view)
{
    CTervikDoc* document = view.GetDocument();
    if (!document || (!document->IsModified() && !view.HoldsUnfiledText()))
        return true;
    const MsgReply reply = ShowMessage(QuestionAboutDocument(document->GetTitle(), UnfiledTextQuestion()),
                                       MsgButtons::YesNoCancel, MsgIcon::Question);
    if (reply == MsgReply::Cancel)
        return false;
    // No: the action goes on without the hand edit. Yes: the text is filed
    // first; a filing that did not happen stops the action, keeping the text.
    return reply != MsgReply::Yes || FileViewToBinder(view);
}

void OpenActiveBinderOfView(CTervikView& view)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return;
    const int kind = document->documentKind;
    if (kind == DocKindRegister || kind == DocKindExtract)
        return;
    QString binder;
    if (kind == DocKindArchivedText) {
        binder = BinderOfArchivedTitle(document->GetTitle());
        if (!BinderFileExists(binder))
            return;
    } else {
        binder = LinkedBinder(document->body);
        while (!BinderFileExists(binder)) {
            if (ShowMessage(FilingChooseBinderText(), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
                return;
            QString chosen;
            if (!ChooseBinderInLibrary(view.window(), &chosen) || chosen.isEmpty())
                return;
            binder = chosen;
            SetLinkedBinder(document->body, chosen);
        }
    }
    // An open binder page is brought forward, else the file is opened.
    const QString path = BinderTemplatePath(binder);
    if (theApp.m_pMainWnd && theApp.m_pMainWnd->ActiveChildFrame() &&
        theApp.m_pMainWnd->ActivateOrCloseOpenDocument(binder, 0))
        return;
    theApp.OpenDocumentFile(path);
}

namespace {

// Why the binder database keeps the record from this user's «Удалить»:
// the file or its folder takes no change (its rights and owner and whom to
// ask); empty when it may be deleted.
QString BinderRecordDeleteRefusal(const QString& dbPath)
{
    CDaoDatabase db;
    // A database that does not open: the deletion says why.
    if (!db.Open(dbPath))
        return QString();
    // The engine keeps its journal beside the file: a folder that takes no
    // new file keeps the record too.
    const bool refused = !db.CanUpdate() || !DatabaseFileChangeRefusal(dbPath).isEmpty();
    return refused ? QStringLiteral("Запись о документе не может быть удалена: %1.").arg(RegisterReadOnlyReason(dbPath))
                   : QString();
}

} // namespace

void RunBinderCardOfRecord(CTervikView& view, int id)
{
    CTervikDoc* document = view.GetDocument();
    QString table;
    const QString dbPath = g_dataFolders.GetRegisterDbPath();
    BinderRecordValues values;
    QString error;
    if (!document || !BinderPageTable(view, &table) ||
        !BinderRecordStore::Load(dbPath, table, id, &values, &error)) {
        ShowMessage(QStringLiteral("Карточка документа не найдена"), MsgButtons::Ok);
        return;
    }
    DynamicDlgReg card(
        view.window(), *document, values, false,
        [&](const BinderRecordValues& changed, const QStringList& columns) {
            QString why;
            if (BinderRecordStore::Update(dbPath, table, changed, columns, &why))
                return true;
            ShowMessage(why, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        },
        [&](int bookId) {
            QString why;
            if (BinderRecordStore::Delete(dbPath, table, bookId, &why))
                return true;
            ShowMessage(why, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        });
    card.SetDeleteRefusal([&dbPath] { return BinderRecordDeleteRefusal(dbPath); });
    const int code = card.DoModal();
    if (card.m_bAccepted) {
        document->m_bEditBufferChanged = 1;
        view.RefreshBody(0);
        document->AutoSave();
    } else if (code == kCardTextWanted) {
        g_pendingArchiveTable = table;
        NewDocumentRequest request;
        request.archivedRecordId = card.m_nRecordId;
        theApp.OnFileNew(request);
    }
}

void OpenFiledTextOfRecord(CTervikView& view, int id)
{
    QString table;
    if (!BinderPageTable(view, &table))
        return;
    g_pendingArchiveTable = table;
    BinderRecordValues values;
    QString error;
    if (!BinderRecordStore::Load(g_dataFolders.GetRegisterDbPath(), table, id, &values, &error)) {
        if (!CDataFolders::FileExists(g_dataFolders.GetRegisterDbPath()))
            ShowMessage(QStringLiteral("Ошибка базы данных."), MsgButtons::Ok);
        return;
    }
    if (values.bookId != 0) {
        NewDocumentRequest request;
        request.archivedRecordId = values.bookId;
        theApp.OnFileNew(request);
    }
}

} // namespace progb
