#include "programb/ui/holderapp.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "appshell/ui/aboutdlg.h"
#include "appshell/ui/installedservice.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/shareddialogs.h"
#include "appshell/ui/sharedservices.h"
#include "appshell/ui/startup.h"
#include "editor/ui/fontfacecombo.h"
#include "editor/ui/printcommands.h"
#include "editor/ui/printing.h"
#include "editor/ui/treepunkt.h"
#include "fields/regionalformats.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "model/association.h"
#include "model/datafolders.h"
#include "model/ui/filedialogfit.h"
#include "model/templateroot.h"
#include "model/usersettings.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/qttranslations.h"
#include "programb/binderservices.h"
#include "programb/commandids_b.h"
#include "programb/ddecommand.h"
#include "programb/fontlists.h"
#include "programb/framesettings.h"
#include "programb/questionpages.h"
#include "programb/ui/binderdialogs.h"
#include "programb/ui/bindercommands.h"
#include "programb/ui/childframe.h"
#include "programb/ui/ddeserver.h"
#include "programb/ui/mainframe.h"
#include "programb/ui/spellcheck.h"
#include "questions/questionpickers.h"
#include "questions/questionwizard.h"
#include "questions/ui/questionsui.h"
#include "questions/ui/treecheckchange.h"
#include "questions/ui/treechange.h"
#include "register/ui/registerui.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace progb {

CHolderApp theApp;

namespace {

// The view as the host of program B's question wizard: the page it stands on
// is remembered by the command's rule, and OK of the first dialog in the
// text-edit mode takes the answers and synchronises the page
// ("Синхронизировать") instead of composing it; the document is changed
// then only when the answers changed something.
class CHolderQuestionHost : public IQuestionWizardHost {
public:
    CHolderQuestionHost(CTervikView& view, int command) : m_view(view), m_command(command) {}
    bool IsTextEditMode() const override
    {
        return m_command == Cmd(CommandId::FirstDialog) && m_view.m_nViewMode == ViewModeEditText;
    }
    void OnTextEditOk(CTervikDoc& document, const CShell& pages, bool answersChanged) override
    {
        document.CopyDialogsFrom(pages);
        m_view.OnCommand(Cmd(CommandId::Regenerate));
        if (answersChanged) {
            document.m_bEditBufferChanged = 1;
            document.AutoSave();
        }
    }
    void RefreshBody() override { m_view.RefreshBody(0); }
    QObject* OwnerWindow() const override { return &m_view; }
    void OnWizardStep(int currentPage) override
    {
        if (CTervikDoc* document = m_view.GetDocument()) {
            uint16_t page = uint16_t(LastQuestionPage(document->body));
            StoreQuestionPage(m_command, currentPage, page);
            SetLastQuestionPage(document->body, page);
        }
    }

private:
    CTervikView& m_view;
    int m_command;
};

// The question wizard of 807 (first page) and 808 (the last page shown).
void RunHolderQuestions(CTervikView& view, int command)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return;
    const bool last = command == Cmd(CommandId::LastDialog);
    if (last || document->m_pTemplateDb)
        document->OpenTemplateDatabase();
    g_programBState.callEditor = g_appState.developMode == 1 ? 1 : 0;
    try {
        while (document->body.dialogTree.GetCount() == 0) {
            if (ShowMessage(QStringLiteral("Переменные не определены. Определить?"), MsgButtons::YesNo,
                            MsgIcon::Question) != MsgReply::Yes ||
                !RunDialogEditorOnDocument(*document, true, view.window())) {
                if (last)
                    g_programBState.callEditor = 0;
                return;
            }
        }
    } catch (...) {
        ShowMessage(QStringLiteral("Операция не выполнена. Попробуйте еще раз."), MsgButtons::Ok);
    }
    const int start =
        QuestionStartPage(command, LastQuestionPage(document->body), document->body.dialogTree.GetCount());
    CHolderQuestionHost host(view, command);
    RunQuestionWizard(*document, start, &host);
    // The document the questions were for is the one worked on: its window
    // stays active and its page takes the keys again.
    if (view.isVisible()) {
        for (QWidget* w = view.parentWidget(); w; w = w->parentWidget()) {
            if (auto* window = qobject_cast<QMdiSubWindow*>(w)) {
                if (window->mdiArea() && window->mdiArea()->activeSubWindow() != window)
                    window->mdiArea()->setActiveSubWindow(window);
                break;
            }
        }
        view.setFocus(Qt::OtherFocusReason);
    }
    if (last)
        g_programBState.callEditor = 0;
}

// What program B's view asks of the program (printing as program A's,
// CPrintViewServices, but its preview leaves the highlight mode as it is).
class CProgramBViewServices : public CPrintViewServices {
public:
    CProgramBViewServices() : CPrintViewServices(PreviewHighlight::Keep) {}
    bool RunStructureEditor(CTervikView& view, int itemCode, bool withParent) override
    {
        return RunStructureEditorDialog(view, itemCode, withParent);
    }
    bool RunRegionalSettings(CTervikView& view) override { return ShowRegionalFormatsDialog(view.window()); }
    void RunFirstQuestions(CTervikView& view) override { RunHolderQuestions(view, Cmd(CommandId::FirstDialog)); }
    void RunLastQuestions(CTervikView& view) override { RunHolderQuestions(view, Cmd(CommandId::LastDialog)); }
    bool QuestionsOnLoad() override { return g_appState.runDialog == 1; }
    bool RunDialogEditor(CTervikView& view) override
    {
        CTervikDoc* document = view.GetDocument();
        return document && RunDialogEditorOnDocument(*document, true, view.window());
    }
    bool RunVariablesList(CTervikView& view, bool& changed) override
    {
        return RunTreeCheckChange(view.GetDocument(), 0, &view, &changed, nullptr);
    }
    void ShowAbsentData(const QString& heading, const QString& advice) override
    {
        if (g_pMainFrame)
            g_pMainFrame->HandleAbsentData({heading, advice});
    }
    void SetStatusText(const QString& text) override
    {
        if (g_pMainFrame)
            g_pMainFrame->SetStatusText(text);
    }
    void ClearStatusTextWhenNoDocument() override
    {
        if (g_pMainFrame)
            g_pMainFrame->ClearStatusTextWhenNoDocument();
    }
    // Spelling: the dialog works on the main window's two languages, which
    // its language chooser may change.
    int RunSpellCheck(CTervikView& view, QString& html) override
    {
        return RunSpellCheckDialog(html, g_programBState.spellLang1, g_programBState.spellLang2, view.window());
    }
    void GetSpellingCodes(QString& first, QString& second) override
    {
        first = g_programBState.spellLang1;
        second = g_programBState.spellLang2;
    }
    void SetSpellingCodes(const QString& first, const QString& second) override
    {
        g_programBState.spellLang1 = first;
        g_programBState.spellLang2 = second;
    }
    bool ChooseInsertText(CTervikView& view, int command, QString* text) override
    {
        return ChooseInsertTextByCommand(command, view.window(), text);
    }
    // The date and number of a template (804), the period of a binder page
    // (804, 825) and the binder's fields (window.external.Stolbzy, 809 and the
    // context menu of a binder page; after OK the page is composed again).
    bool RunDateAndNumber(CTervikView& view) override
    {
        CTervikDoc* document = view.GetDocument();
        return document && RunDateAndNumberDialog(*document, view.window());
    }
    bool RunPeriod(CTervikView& view) override
    {
        CTervikDoc* document = view.GetDocument();
        return document && RunBinderPeriodDialog(*document, view.window());
    }
    void Stolbzy(CTervikView& view) override
    {
        CTervikDoc* document = view.GetDocument();
        if (document && RunBinderFieldsEditor(*document, view.window()))
            view.RefreshBody(0);
    }
    // The binders: filing, the active document's binder, a binder page's links.
    void SaveToBinder(CTervikView& view) override { SaveViewToBinder(view); }
    bool OfferUnfiledText(CTervikView& view) override { return OfferUnfiledTextOfView(view); }
    void OpenActiveBinder(CTervikView& view) override { OpenActiveBinderOfView(view); }
    void CardKontr(CTervikView& view, int id, int) override { RunBinderCardOfRecord(view, id); }
    void Direc(CTervikView& view, int id) override { OpenFiledTextOfRecord(view, id); }
};

// The variables list's "Программные переменные" of a binder page open its
// period, of a template its date and number (unless a test installed its own
// answer before start-up).
void InstallBinderPeriodForVariables()
{
    QuestionServices services = SetQuestionServices({});
    if (!services.editPageParameters) {
        services.editPageParameters = [](CTervikDoc& document, int, QObject* owner) {
            if (document.documentKind == DocKindComposed || document.documentKind == DocKindTemplate)
                return RunDateAndNumberDialog(document, qobject_cast<QWidget*>(owner));
            if (document.documentKind == DocKindRegister || document.documentKind == DocKindExtract)
                return RunBinderPeriodDialog(document, qobject_cast<QWidget*>(owner));
            return false;
        };
    }
    SetQuestionServices(std::move(services));
}

CProgramBViewServices g_viewServicesHolder;

} // namespace

void InstallViewServicesB() { SetViewServices(&g_viewServicesHolder); }

void RemoveViewServicesB() { RemoveIfOwn<IViewServices>(&SetViewServices, &g_viewServicesHolder); }

bool CHolderApp::InitInstance(const QStringList& arguments)
{
    m_bHandedOver = false;
    // A start numbers its new documents from «Документ 1».
    m_untitledCount = 0;
    InstallQtTranslations();
    InstallFileDialogFit();
    if (!CheckRussianLocale())
        return false;

    // The file named on the command line goes to program B when it runs already.
    QString file;
    for (const QString& argument : arguments) {
        if (ClassifyCommandLineArgument(argument) == CommandLineSwitch::None) {
            file = argument;
            break;
        }
    }
    if (!file.isEmpty() && SendDdeCommand(DdeServerName(), MakeOpenCommand(file), 2000)) {
        m_bHandedOver = true;
        return false;
    }

    PrepareProgramData();
    ReadBrowserVersion();
    InstallComposer();
    InstallQuestionDialogs();
    InstallSharedDialogs([]() -> QWidget* { return g_pMainFrame; });
    LoadInstalledFonts();
    SetFontFamilies(QFontDatabase::families(QFontDatabase::Latin));
    InstallViewServicesB();
    CTervikView::InstallProgramBCommands();
    InstallBinderServices();
    InstallSharedServices([]() -> CMainFrameBase* { return g_pMainFrame; });
    SetArchivedTextOpener([](int recordId) {
        // The new document shows the record's text.
        NewDocumentRequest request;
        request.archivedRecordId = recordId;
        theApp.OnFileNew(request);
    });
    InstallDialogEditor([this](int value) {
        if (m_pMainWnd)
            m_pMainWnd->ApplyLargeDialogSetting(value);
    });
    InstallBinderPeriodForVariables();

    m_pMainWnd = new CMainFrame();
    if (!m_pMainWnd->OnCreate()) {
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        return false;
    }
    // A file that does not open (missing, damaged, write-protected) has been
    // told with its reason: the program starts as it does without one.
    if (file.isEmpty() || !OpenDocumentFile(QFileInfo(file).absoluteFilePath()))
        OnFileNew();

    if (m_pMainWnd->property("startShowCmd").toInt() == SwShowMaximized)
        m_pMainWnd->showMaximized();
    else
        m_pMainWnd->show();
    // The document window opened before the main window was shown becomes the active tab.
    m_pMainWnd->ActivateStartDocument();
    m_pMainWnd->StartDdeServer();
    TellDamagedWordForms();
    TellCrashCopies();

    try {
        RegisterAdfFileType(qApp);
    } catch (...) {
        // The association is a convenience; the program runs without it.
    }
    return true;
}

int CHolderApp::ExitInstance()
{
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    RemoveViewServicesB();
    RemoveBinderServices();
    RemoveSharedDialogs();
    RemoveSharedServices();
    return 0;
}

bool CHolderApp::OnCmdMsg(int id)
{
    // The recent-file entries (the class library's 57616 and up, 15 of them):
    // a file that cannot be opened leaves the list.
    if (id >= Cmd(CommandId::FileMruFirst) && id < Cmd(CommandId::FileMruFirst) + 15) {
        const QString path = GetRecentFile(id - Cmd(CommandId::FileMruFirst));
        if (!path.isEmpty() && !OpenDocumentFile(path))
            RemoveFromRecentFileList(path);
        return true;
    }
    switch (id) {
    case Cmd(CommandId::FileNew): OnFileNew(); return true;
    case Cmd(CommandIdB::FileOpen): {
        const QString path = QFileDialog::getOpenFileName(m_pMainWnd, QString(), g_dataFolders.templatesFolder,
                                                          QStringLiteral("Шаблон документа (*.adf)"));
        if (!path.isEmpty())
            OpenDocumentFile(path);
        return true;
    }
    case Cmd(CommandId::FilePrintSetup): RunPrintSetup(m_pMainWnd); return true;
    case Cmd(CommandIdB::AppAbout): {
        CAboutDlg about(ProgramId::B, m_pMainWnd);
        about.exec();
        return true;
    }
    default: return false;
    }
}

CTervikDoc* CHolderApp::OpenDocumentFile(const QString& path, const NewDocumentRequest& request)
{
    if (!m_pMainWnd)
        return nullptr;
    return m_pMainWnd->OpenDocumentWindow(path,
                                          [this] { return QStringLiteral("Документ %1").arg(++m_untitledCount); },
                                          request);
}

void CHolderApp::OnFileNew(const NewDocumentRequest& request)
{
    if (m_pMainWnd)
        m_pMainWnd->OpenNewDocumentWindow([this] { return QStringLiteral("Документ %1").arg(++m_untitledCount); },
                                          request);
}

} // namespace progb
