#include "programa/ui/tervikapp.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <memory>

#include "editor/ui/fontfacecombo.h"
#include "editor/ui/listmanager.h"
#include "editor/ui/printcommands.h"
#include "editor/ui/printing.h"
#include "editor/ui/stylesdialog.h"
#include "editor/ui/treepunkt.h"
#include "fields/regionalformats.h"
#include "htmlview/ui/tervikview.h"
#include "library/ui/listservis.h"
#include "htmlview/ui/viewservices.h"
#include "model/association.h"
#include "model/datafolders.h"
#include "model/ui/filedialogfit.h"
#include "model/usersettings.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/qttranslations.h"
#include "programa/ui/commandids_a.h"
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
#include "appshell/ui/startup.h"
#include "appshell/ui/aboutdlg.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/shareddialogs.h"
#include "appshell/ui/sharedservices.h"

CTervikApp theApp;

namespace {

// What program A's view asks of the program: its main window's status
// messages and commands, the regional settings, the data-folder warning
// (printing as program B's, CPrintViewServices).
class CProgramAViewServices : public CPrintViewServices {
public:
    CProgramAViewServices() : CPrintViewServices(PreviewHighlight::Off) {}
    // The database folder is checked first, as the main window's own command does.
    bool RunRegionalSettings(CTervikView& view) override
    {
        if (g_pMainFrame && !g_pMainFrame->CheckDataFolder(DataFolderKind::Databases))
            return false;
        return ShowRegionalFormatsDialog(view.window());
    }
    bool QuestionsOnLoad() override { return g_appState.runDialog != 0; }
    bool RunStructureEditor(CTervikView& view, int itemCode, bool withParent) override
    {
        return RunStructureEditorDialog(view, itemCode, withParent);
    }
    bool RunStyleList(CTervikView& view) override { return RunStyleListDialog(view); }
    bool ChooseInsertText(CTervikView& view, int command, QString* text) override
    {
        return ChooseInsertTextByCommand(command, view.window(), text);
    }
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
    void CardKontr(CTervikView& view, int id, int second) override { RegisterCardKontr(view, id, second); }
    void Direc(CTervikView& view, int id) override { RegisterDirec(view, id); }
    bool RunOuterDocumentRegistration(CTervikView& view) override { return RegisterOuterDocument(view); }
    bool RunContractList(CTervikView& view) override { return RegisterContractList(view); }
    bool RunPageParameters(CTervikView& view, int which) override { return RunRegisterPageParameters(view, which); }
    void ChooseRegisterOwner(CTervikView&) override
    {
        if (g_pMainFrame)
            g_pMainFrame->OnCmdMsg(Cmd(CommandIdA::RegisterOwner));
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

// The editor that the current-variables list opens from its "Изменить" on the
// program variables and that lives above the question dialogs: the register
// page's or extract's parameters (through the view that shows the document).
void InstallVariablesListEditors()
{
    QuestionServices services = SetQuestionServices({});
    services.editPageParameters = [](CTervikDoc& document, int which, QObject*) {
        auto* view = dynamic_cast<CTervikView*>(document.GetFirstView());
        return view && ViewServices().RunPageParameters(*view, which);
    };
    SetQuestionServices(std::move(services));
}

// The contract question's chooser is the register's contract list (unless a
// test installed its own answer before start-up).
void InstallContractChooser()
{
    QuestionServices services = SetQuestionServices({});
    if (!services.chooseContract) {
        services.chooseContract = [](int preselectId, QObject* owner, ContractChoice& choice) {
            return RunContractListDialog(nullptr, preselectId, qobject_cast<QWidget*>(owner), &choice);
        };
    }
    SetQuestionServices(std::move(services));
}

// What program A's main window opens beside the services both programs
// share: its register parts.
class CProgramAServices : public CSharedProgramServices {
public:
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

} // namespace

bool CTervikApp::InitInstance(const QStringList& arguments)
{
    m_initExitStatus = 1;
    InstallQtTranslations();
    InstallFileDialogFit();
    if (!CheckRussianLocale())
        return false;

    PrepareProgramData();
    ReadBrowserVersion();

    InstallComposer();
    InstallQuestionDialogs();
    InstallSharedDialogs([]() -> QWidget* { return g_pMainFrame; });
    InstallContractChooser();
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
    InstallSharedServices([]() -> CMainFrameBase* { return g_pMainFrame; }, &g_programServicesA);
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
    TellDamagedWordForms();
    // A register file that cannot be used is said at start, with the file
    // and why, not first when «Реестр» is opened.
    if (const QString damage = RegisterDamageAtStart(); !damage.isEmpty())
        ShowMessage(damage, MsgButtons::Ok, MsgIcon::Warning);
    TellCrashCopies();

    try {
        RegisterAdfFileType(qApp);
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
        // A file that does not open has been told with its reason; printing
        // from the command line then ends the program with a failure status.
        CTervikDoc* doc = OpenDocumentFile(QFileInfo(file).absoluteFilePath());
        if (doc == nullptr)
            return false;
        bool printed = false;
        if (printTo) {
            QPrinter named(QPrinter::HighResolution);
            named.setPrinterName(words.value(1));
            printed = PrintDocumentDirect(*doc, named);
        } else {
            printed = PrintDocumentDirect(*doc, ApplicationPrinter());
        }
        m_initExitStatus = printed ? 0 : 1;
        return false;
    }
    if (file.isEmpty()) {
        OnFileNew();
        return true;
    }
    // A file that does not open (missing, a folder, unreadable, damaged) has
    // been told with its path and the reason: the program's window shows, and
    // no other document is opened in its place.
    OpenDocumentFile(QFileInfo(file).absoluteFilePath());
    return true;
}

int CTervikApp::ExitInstance()
{
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    SetViewServices(nullptr);
    RemoveRegisterFieldServices();
    RemoveSharedDialogs();
    RemoveSharedServices();
    return 0;
}

bool CTervikApp::OnCmdMsg(int id)
{
    switch (id) {
    case Cmd(CommandIdA::AppAbout): OnAppAbout(); return true;
    case Cmd(CommandId::FileNew): OnFileNew(); return true;
    case Cmd(CommandId::FilePrintSetup): RunPrintSetup(m_pMainWnd); return true;
    case Cmd(CommandIdA::Register): OnRegister(); return true;
    case Cmd(CommandIdA::Control): OnControl(); return true;
    default: return false;
    }
}

CTervikDoc* CTervikApp::OpenDocumentFile(const QString& path, const NewDocumentRequest& request)
{
    if (!m_pMainWnd)
        return nullptr;
    return m_pMainWnd->OpenDocumentWindow(path, [this] { return QStringLiteral("Безымянный%1").arg(++m_untitledCount); },
                                          request);
}

void CTervikApp::OnFileNew(const NewDocumentRequest& request)
{
    if (m_pMainWnd)
        m_pMainWnd->OpenNewDocumentWindow([this] { return QStringLiteral("Безымянный%1").arg(++m_untitledCount); },
                                          request);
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
