#include "programa/ui/tervikapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <memory>

#include "editor/ui/clausesdialog.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/fontfacecombo.h"
#include "editor/ui/listmanager.h"
#include "editor/ui/printcommands.h"
#include "editor/ui/printing.h"
#include "editor/ui/stylesdialog.h"
#include "editor/ui/treepunkt.h"
#include "fields/regionalformats.h"
#include "htmlview/ui/tervikview.h"
#include "library/libraryhost.h"
#include "library/ui/absentdata.h"
#include "library/ui/listlibraries.h"
#include "library/ui/listservis.h"
#include "library/ui/treescenaries.h"
#include "htmlview/ui/viewservices.h"
#include "model/association.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/qttranslations.h"
#include "questions/questionpickers.h"
#include "questions/ui/questionsui.h"
#include "questions/ui/treecheckchange.h"
#include "questions/ui/treechange.h"
#include "register/registerservices.h"
#include "register/registertable.h"
#include "register/ui/registerui.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/mainframestate.h"
#include "programa/ui/aboutdlg.h"
#include "programa/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "programa/ui/programservices.h"

CTervikApp theApp;

namespace {

// What program A's view asks of the program: its main window's status
// messages and commands, the regional settings, the data-folder warning.
class CProgramAViewServices : public IViewServices {
public:
    bool RunRegionalSettings(CTervikView&) override { return ShowRegionalFormatsDialog(nullptr); }
    bool QuestionsOnLoad() override { return g_appState.runDialog != 0; }
    bool NewPageSetup(CTervikView& view) override { return RunNewPageSetup(view); }
    void RunHeaderFooter(CTervikView& view) override { RunHeaderFooterDialog(view); }
    bool RunStructureEditor(CTervikView& view, int itemCode, bool withParent) override
    {
        return RunStructureEditorDialog(view, itemCode, withParent);
    }
    bool RunStyleList(CTervikView& view) override { return RunStyleListDialog(view); }
    bool RunVariablesList(CTervikView& view, bool& changed) override
    {
        return RunTreeCheckChange(view.GetDocument(), 0, &view, &changed, nullptr);
    }
    bool RunDialogEditor(CTervikView& view) override
    {
        // The document's questions change only after OK, and not under the
        // hand-edited text.
        CTervikDoc* document = view.GetDocument();
        return document && RunDialogEditorOnDocument(*document, view.GetViewMode() != ViewModeEditText, view.window());
    }
    void NewPrintMy(CTervikView& view) override { PrintFromView(view); }
    void PrintPreview(CTervikView& view) override { PreviewFromView(view); }
    void CardKontr(CTervikView& view, int id, int second) override { RegisterCardKontr(view, id, second); }
    void Direc(CTervikView& view, int id) override { RegisterDirec(view, id); }
    bool RunOuterDocumentRegistration(CTervikView& view) override { return RegisterOuterDocument(view); }
    bool RunContractList(CTervikView& view) override { return RegisterContractList(view); }
    bool RunPageParameters(CTervikView& view, int which) override { return RunRegisterPageParameters(view, which); }
    void ChooseRegisterOwner(CTervikView&) override
    {
        if (g_pMainFrame)
            g_pMainFrame->OnCmdMsg(202);
    }
    void RefreshRegisterAndControlPages() override
    {
        if (g_pMainFrame)
            g_pMainFrame->RefreshRegisterAndControlPages();
    }
    void ShowAbsentData(const QString& heading, const QString& advice) override
    {
        if (g_pMainFrame)
            g_pMainFrame->HandleAbsentData({heading, advice});
    }
    void SetStatusMessage(int code) override
    {
        if (g_pMainFrame)
            g_pMainFrame->SetStatusMessage(code);
    }
    void ClearStatusTextWhenNoDocument() override
    {
        if (g_pMainFrame)
            g_pMainFrame->GetActiveChildFrame();
    }
};

CProgramAViewServices g_viewServicesA;

// The editors that the current-variables list opens from its "Изменить" and
// that live above the question dialogs: the register page's or extract's
// parameters (through the view that shows the document) and the structure
// editor opened from the variables.
void InstallVariablesListEditors()
{
    QuestionServices services = SetQuestionServices({});
    services.editPageParameters = [](CTervikDoc& document, int which, QObject*) {
        auto* view = dynamic_cast<CTervikView*>(document.GetFirstView());
        return view && ViewServices().RunPageParameters(*view, which);
    };
    services.editStructure = [](CTervikDoc& document, int itemCode, QObject* owner) {
        CTreePunkt editor(document, qobject_cast<QWidget*>(owner));
        editor.Init(StructureItemCode(itemCode), 1);
        editor.exec();
        return editor.Model().IsBodyChanged();
    };
    SetQuestionServices(std::move(services));
}

// The database organiser's dialogs are modal on the main window unless the
// caller names another window.
QWidget* OrganiserParent(QObject* owner)
{
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget;
    return g_pMainFrame;
}

// The record, table and column choosers of the questions are the database
// organiser (unless a test installed its own answer before start-up).
void InstallDatabaseChoosers()
{
    QuestionServices services = SetQuestionServices({});
    if (!services.chooseRecord) {
        services.chooseRecord = [](const RecordChooserRequest& request, RecordChoice& choice) {
            int key = -1;
            QString text;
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
    if (!services.chooseContract) {
        services.chooseContract = [](int preselectId, QObject* owner, ContractChoice& choice) {
            return RunContractListDialog(nullptr, preselectId, qobject_cast<QWidget*>(owner), &choice);
        };
    }
    if (!services.chooseTableColumn) {
        services.chooseTableColumn = [](const QString& table, QObject* owner, QString& chosen) {
            return RunFieldChooserDialog(table, OrganiserParent(owner), &chosen);
        };
    }
    SetQuestionServices(std::move(services));
}

// What program A's main window opens of the dialogs that live elsewhere.
class CProgramAServices : public IProgramServices {
public:
    bool RunAbsentData(const QString& heading, const QString& advice, QWidget* parent,
                       bool* restoreDefaults) override
    {
        return RunAbsentDataDialog(heading, advice, parent, restoreDefaults);
    }
    bool RunLibraryWindow(int mode, int help, QWidget* parent, LibraryChoice* choice) override
    {
        LibraryWindowResult result;
        if (!RunLibraryWindowDialog(LibraryWindowMode(mode), help != 0, parent, &result))
            return false;
        if (choice) {
            choice->kind = result.kind;
            choice->name = result.label;
            choice->folder = result.folder;
            choice->library = result.library;
        }
        return true;
    }
    void RunLibraryList(const QString& currentLibrary, QWidget* parent) override
    {
        RunListLibrariesDialog(currentLibrary, parent);
    }
    void RunClauseCollection(QWidget* parent) override { RunClauseCollectionDialog(parent); }
    void RunFragmentLists(QWidget* parent) override { RunFragmentListsDialog(parent); }
    void RunDatabaseOrganiser(QWidget* parent) override { RunDatabaseOrganiserDialog(OrganiserParent(parent)); }
    bool ChooseRecord(const QString& table, int recordId, QWidget* parent, int* chosenId) override
    {
        return RunRecordChooserDialog(table, recordId, nullptr, 0, 0, OrganiserParent(parent), chosenId, nullptr);
    }
    int LoadRegisterOwner() override { return ::LoadRegisterOwner(); }
    QString GetRegisterOwnerName() override { return ::GetRegisterOwnerName(); }
    void SaveRegisterOwner(int number) override { ::SaveRegisterOwner(number); }
    bool EnsureRegisterTable() override { return ::EnsureRegisterTable(); }
    bool RunRegisterFilter(CTervikDoc& extract, QWidget* parent) override
    {
        return RunRegisterFilterDialog(extract, parent);
    }
};

CProgramAServices g_programServicesA;

// The open documents as the library window finds them: the main window's
// document windows.
class CProgramADocuments : public ILibraryOpenDocuments {
public:
    bool HasOpenDocuments() override { return g_pMainFrame && !g_pMainFrame->ChildFrames().isEmpty(); }
    bool ActivateOpenDocument(const QString& name) override
    {
        return g_pMainFrame && g_pMainFrame->ActivateOrCloseOpenDocument(name, 0);
    }
    bool CloseActiveDocument() override
    {
        CChildFrame* frame = g_pMainFrame ? g_pMainFrame->ActiveChildFrame() : nullptr;
        return frame && frame->DestroyWindow();
    }
    void RenameActiveDocument(const QString& newPath, const QString& title, bool moveAutosaveCopy) override
    {
        CChildFrame* frame = g_pMainFrame ? g_pMainFrame->ActiveChildFrame() : nullptr;
        CTervikDoc* document = frame ? frame->GetDocument() : nullptr;
        if (!document)
            return;
        if (moveAutosaveCopy)
            document->RenameAutoSaveCopy(title);
        document->SetPathName(newPath, true);
        document->SetTitle(title);
        frame->setWindowTitle(title);
    }
    void ActivateMainWindow() override
    {
        if (!g_pMainFrame)
            return;
        if (g_pMainFrame->isMinimized())
            g_pMainFrame->showNormal();
        g_pMainFrame->raise();
        g_pMainFrame->activateWindow();
    }
};

CProgramADocuments g_libraryDocumentsA;
CEditorDialogs g_editorDialogsA;

// Installs the program's own services unless others were installed before
// start-up (a test's recorders), which stay.
template <typename Services>
void InstallUnlessInstalled(Services* (*install)(Services*), Services* own)
{
    if (Services* previous = install(own))
        install(previous);
}

// Removes the program's own services, leaving others in place.
template <typename Services>
void RemoveIfOwn(Services* (*install)(Services*), Services* own)
{
    Services* current = install(nullptr);
    if (current != own)
        install(current);
}

QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The desktop's regional settings, when one of the known settings programs is there.
void OpenRegionalSettings()
{
    struct Program {
        const char* name;
        const char* argument;
    };
    static const Program programs[] = {
        {"gnome-control-center", "region"},
        {"systemsettings", "kcm_regionandlang"},
        {"systemsettings5", "kcm_formats"},
    };
    for (const Program& program : programs) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program.name));
        if (!path.isEmpty() && QProcess::startDetached(path, {QString::fromLatin1(program.argument)}))
            return;
    }
}

// The variable definition's "..." of a list variable opens the fragment lists
// (unless a test installed its own answer before start-up).
void InstallVariableListChooser()
{
    QuestionServices services = SetQuestionServices({});
    if (!services.chooseListName) {
        services.chooseListName = [](const QString& listName, QObject* owner, QString& chosenList) {
            QString element;
            return RunListManager(listName, qobject_cast<QWidget*>(owner), &chosenList, &element);
        };
    }
    SetQuestionServices(std::move(services));
}

} // namespace

void InstallMessageBoxes()
{
    SetMessageHandler([](const MessageRequest& request) {
        QMessageBox box(IconOf(request.icon), request.caption, QString(), QMessageBox::NoButton,
                        QApplication::activeWindow());
        // The texts carry file names, paths and data: never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(request.text);
        switch (request.buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        if (QAbstractButton* b = box.button(QMessageBox::Ok))
            b->setText(QStringLiteral("ОК"));
        if (QAbstractButton* b = box.button(QMessageBox::Cancel))
            b->setText(QStringLiteral("Отмена"));
        if (QAbstractButton* b = box.button(QMessageBox::Yes))
            b->setText(QStringLiteral("Да"));
        if (QAbstractButton* b = box.button(QMessageBox::No))
            b->setText(QStringLiteral("Нет"));
        switch (box.exec()) {
        case QMessageBox::Ok: return MsgReply::Ok;
        case QMessageBox::Yes: return MsgReply::Yes;
        case QMessageBox::No: return MsgReply::No;
        case QMessageBox::Cancel: return MsgReply::Cancel;
        default: break;
        }
        // Closed by its window button: the answer that ends nothing.
        return request.buttons == MsgButtons::YesNo ? MsgReply::No
               : request.buttons == MsgButtons::Ok   ? MsgReply::Ok
                                                     : MsgReply::Cancel;
    });
}

CommandLineSwitch ClassifyCommandLineArgument(const QString& argument)
{
    // The class library's switches, written with "/" or "-", in any case.
    if (argument.size() < 2 || (argument.at(0) != QLatin1Char('/') && argument.at(0) != QLatin1Char('-')))
        return CommandLineSwitch::None;
    const QString word = argument.mid(1).toLower();
    if (word == QLatin1String("p") || word == QLatin1String("pt"))
        return CommandLineSwitch::Print;
    static const char* const others[] = {"dde", "automation", "embedding", "unregister", "unregserver",
                                         "regserver", "register"};
    for (const char* other : others)
        if (word == QLatin1String(other))
            return CommandLineSwitch::Other;
    // Anything else after "-" is an option of the toolkit; after "/" a path.
    return argument.at(0) == QLatin1Char('-') && !QFileInfo::exists(argument) ? CommandLineSwitch::Other
                                                                              : CommandLineSwitch::None;
}

bool CheckRussianLocale()
{
    if (IsRussianLocale(QLocale::system()))
        return true;
    if (ShowMessage(RussianLocaleQuestion(), MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes)
        OpenRegionalSettings();
    return false;
}

QString ReadBrowserVersion()
{
    // The page engine is built in: its version stands for the browser's.
    const QString version = QString::fromLatin1(qWebEngineChromiumVersion());
    ApplyBrowserVersion(version);
    return version;
}

bool CTervikApp::InitInstance(const QStringList& arguments)
{
    InstallQtTranslations();
    if (!CheckRussianLocale())
        return false;

    PrepareProgramData();
    ReadBrowserVersion();

    InstallComposer();
    InstallQuestionDialogs();
    InstallVariableListChooser();
    InstallDatabaseChoosers();
    LoadInstalledFonts();
    SetViewServices(&g_viewServicesA);
    InstallRegisterFieldServices();
    SetArchivedTextOpener([](int recordId) {
        // The new document of File New shows the record's text.
        // File New is the application's command, not the main window's own.
        if (g_pMainFrame) {
            NewDocumentRequest request;
            request.archivedRecordId = recordId;
            theApp.OnFileNew(request);
        }
    });
    SetRegisterWindowHooks(
        [](const QString& name, int action) {
            return g_pMainFrame && g_pMainFrame->ActivateOrCloseOpenDocument(name, action);
        },
        []() -> CTervikView* { return g_pMainFrame ? g_pMainFrame->ActiveView() : nullptr; });
    InstallUnlessInstalled<IProgramServices>(&SetProgramServices, &g_programServicesA);
    InstallUnlessInstalled<IStructureEditorServices>(&SetStructureEditorServices, &g_editorDialogsA);
    InstallUnlessInstalled<ILibraryOpenDocuments>(&SetLibraryOpenDocuments, &g_libraryDocumentsA);
    CTervikView::InstallProgramACommands();
    InstallVariablesListEditors();
    InstallDialogEditor([this](int value) {
        if (m_pMainWnd)
            m_pMainWnd->ApplyLargeDialogSetting(value);
    });

    m_pMainWnd = new CMainFrame();
    if (!m_pMainWnd->OnCreate()) {
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        return false;
    }
    if (!ProcessShellCommand(arguments))
        return false;

    const int show = m_pMainWnd->property("startShowCmd").toInt();
    if (show == SwShowMaximized)
        m_pMainWnd->showMaximized();
    else
        m_pMainWnd->show();

    try {
        RegisterAdfFileType();
    } catch (...) {
        // The association is a convenience; the program runs without it.
    }
    return true;
}

bool CTervikApp::ProcessShellCommand(const QStringList& arguments)
{
    // The class library's command line: a file opens it; "/p FILE" prints it
    // on the application's printer and "/pt FILE PRINTER [DRIVER PORT]" on
    // the named printer, without a dialog, and the program then ends. Its
    // other switches are not used by this program. A switch is one of those
    // words exactly: anything else is a path, so that a path beginning with
    // "/" is opened (or reported missing) and never taken for a switch.
    QStringList words;
    bool print = false;
    bool printTo = false;
    for (const QString& argument : arguments) {
        const CommandLineSwitch kind = ClassifyCommandLineArgument(argument);
        if (kind == CommandLineSwitch::Print) {
            print = true;
            printTo = argument.mid(1).compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (kind == CommandLineSwitch::Other)
            continue;
        words << argument;
    }
    const QString file = words.value(0);
    if (print) {
        if (file.isEmpty())
            return false;
        CTervikDoc* doc = OpenDocumentFile(QFileInfo(file).absoluteFilePath());
        if (doc == nullptr)
            return false;
        if (printTo) {
            QPrinter named(QPrinter::HighResolution);
            named.setPrinterName(words.value(1));
            PrintDocumentDirect(*doc, named);
        } else {
            PrintDocumentDirect(*doc, ApplicationPrinter());
        }
        return false;
    }
    if (file.isEmpty()) {
        OnFileNew();
        return true;
    }
    return OpenDocumentFile(QFileInfo(file).absoluteFilePath()) != nullptr;
}

int CTervikApp::ExitInstance()
{
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    SetViewServices(nullptr);
    RemoveRegisterFieldServices();
    RemoveIfOwn<IProgramServices>(&SetProgramServices, &g_programServicesA);
    RemoveIfOwn<IStructureEditorServices>(&SetStructureEditorServices, &g_editorDialogsA);
    RemoveIfOwn<ILibraryOpenDocuments>(&SetLibraryOpenDocuments, &g_libraryDocumentsA);
    return 0;
}

bool CTervikApp::OnCmdMsg(int id)
{
    switch (id) {
    case 57664: OnAppAbout(); return true;
    case 57600: OnFileNew(); return true;
    case 57606: RunPrintSetup(m_pMainWnd); return true;
    case 132: OnRegister(); return true;
    case 133: OnControl(); return true;
    default: return false;
    }
}

CTervikDoc* CTervikApp::OpenDocumentFile(const QString& path, const NewDocumentRequest& request)
{
    if (!m_pMainWnd)
        return nullptr;
    if (!path.isEmpty()) {
        const QString wanted = QFileInfo(path).absoluteFilePath();
        for (CChildFrame* frame : m_pMainWnd->ChildFrames()) {
            CTervikDoc* open = frame->GetDocument();
            if (open && !open->GetPathName().isEmpty() && QFileInfo(open->GetPathName()).absoluteFilePath() == wanted) {
                frame->ActivateFrame();
                return open;
            }
        }
    }
    auto doc = std::make_unique<CTervikDoc>();
    try {
        const bool opened = path.isEmpty() ? doc->OnNewDocument(request) : doc->OnOpenDocument(path);
        if (!opened)
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    if (doc->GetTitle().isEmpty())
        doc->SetTitle(QStringLiteral("Untitled%1").arg(++m_untitledCount));
    CTervikDoc* raw = doc.get();
    auto* frame = new CChildFrame(std::move(doc));
    m_pMainWnd->AddChildFrame(frame);
    frame->ActivateFrame();
    frame->GetView()->OnInitialUpdate();
    return raw;
}

void CTervikApp::OnFileNew(const NewDocumentRequest& request)
{
    try {
        if (CDataFolders::FileExists(g_dataFolders.workspaceFolder) && CDataFolders::FileExists(g_dataFolders.dbFolder) &&
            CDataFolders::FileExists(g_dataFolders.registerFolder))
            OpenDocumentFile(QString(), request);
    } catch (...) {
        // File New opens nothing then.
    }
}

void CTervikApp::OpenRegisterPage(const QString& name, NewDocumentRequest::Page page)
{
    if (!m_pMainWnd)
        return;
    if (!CDataFolders::FileExists(g_dataFolders.registerFolder)) {
        m_pMainWnd->HandleAbsentData(AbsentFolderTexts(DataFolderKind::Register, g_dataFolders.registerFolder));
        return;
    }
    if (m_pMainWnd->ActiveChildFrame() && m_pMainWnd->ActivateOrCloseOpenDocument(name, 0))
        return;
    NewDocumentRequest request;
    request.page = page;
    try {
        OpenDocumentFile(QString(), request);
    } catch (...) {
    }
}

void CTervikApp::OnRegister() { OpenRegisterPage(QStringLiteral("Реестр"), NewDocumentRequest::Page::Register); }

void CTervikApp::OnControl() { OpenRegisterPage(QStringLiteral("Контроль"), NewDocumentRequest::Page::Control); }

void CTervikApp::OnAppAbout()
{
    CAboutDlg about(ProgramId::A, m_pMainWnd);
    about.exec();
}
