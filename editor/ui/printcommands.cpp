#include "editor/ui/printcommands.h"

#include <QPrinter>
#include <stdexcept>

#include "editor/printtemplate.h"
#include "editor/ui/dlgheaderfooter.h"
#include "editor/ui/newpagesetup.h"
#include "editor/ui/printing.h"
#include "editor/ui/printpreview.h"
#include "htmlview/ui/printmaker.h"
#include "htmlview/ui/tervikview.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

const QString kNotMade = QStringLiteral("Не удалось подготовить страницы к печати.");

// The main window's highlight mode off for a print or preview: the page is
// shown again without highlighting, and again with it afterwards. The edited
// page of the text-edit mode is left as it is.
class HighlightScope {
public:
    explicit HighlightScope(CTervikView& view, bool switchOff = true)
        : m_view(view), m_on(switchOff && g_appState.highlightText != 0 && view.GetViewMode() != ViewModeEditText)
    {
        if (m_on) {
            g_appState.highlightText = 0;
            m_view.RefreshBody(0);
        }
    }
    ~HighlightScope()
    {
        if (m_on) {
            g_appState.highlightText = 1;
            m_view.RefreshBody(0);
        }
    }

private:
    CTervikView& m_view;
    bool m_on;
};

// The print template is written for every print and preview; neither reads
// it, so a failed write is reported and the command goes on. Without a
// document the template's own message ends the command (false).
bool WritePrintTemplate(CTervikDoc* doc)
{
    try {
        const CPrintTemplate printTemplate(doc);
        QString error;
        if (!printTemplate.SaveToFile(&error))
            ShowMessage(QStringLiteral("Не удалось записать файл %1: %2").arg(printTemplate.Path(), error),
                        MsgButtons::Ok, MsgIcon::Warning);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

bool RunNewPageSetup(CTervikView& view, QWidget* parent)
{
    CTervikDoc* doc = view.GetDocument();
    if (!doc)
        return false;
    // A register record's archived text has no page of its own to set up.
    if (CurrentProfile().keepsRegister && doc->documentKind == DocKindArchived)
        return false;
    CNewPageSetup dialog(*doc, parent ? parent : &view);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const bool editing = view.GetViewMode() == ViewModeEditText;
    if (dialog.Changed()) {
        doc->m_bEditBufferChanged = 1;
        if (editing)
            view.OnRegenerate();
        else
            view.RefreshBody(0);
        if (CurrentProfile().autoSavesPageSetup)
            doc->AutoSave();
        return true;
    }
    if (!editing)
        view.RefreshBody(0);
    return false;
}

bool RunHeaderFooterDialog(CTervikView& view, QWidget* parent)
{
    CTervikDoc* doc = view.GetDocument();
    if (!doc)
        return false;
    DlgHeaderFooter dialog(*doc, parent ? parent : &view);
    return dialog.exec() == QDialog::Accepted;
}

QString PrintedPage(CTervikView& view)
{
    return view.GetViewMode() == ViewModeEditText ? view.GetPageHtml() : QString();
}

bool PrintFromView(CTervikView& view)
{
    CTervikDoc* doc = view.GetDocument();
    if (!doc)
        return false;
    view.SyncPageSettings();
    if (!WritePrintTemplate(doc))
        return false;
    HighlightScope highlight(view);
    const CPrintMaker::Result made = CPrintMaker::MakePdf(*doc, PrintedPage(view));
    if (!made.ok) {
        ShowMessage(kNotMade, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return PrintWithDialog(view.window(), made.pdf, 1);
}

void PreviewFromView(CTervikView& view, PreviewHighlight highlightMode)
{
    CTervikDoc* doc = view.GetDocument();
    if (!doc)
        return;
    view.SyncPageSettings();
    if (!WritePrintTemplate(doc))
        return;
    HighlightScope highlight(view, highlightMode == PreviewHighlight::Off);
    CPrintPreview::Hooks hooks;
    hooks.page = [&view] { return PrintedPage(view); };
    // The dialogs of the preview's buttons stand over the preview, not over
    // the view behind it.
    CPrintPreview* shown = nullptr;
    hooks.pageSetup = [&view, &shown] { return RunNewPageSetup(view, shown); };
    hooks.headerFooter = [&view, &shown] { return RunHeaderFooterDialog(view, shown); };
    hooks.print = [&shown](const QByteArray& pdf, int currentPage) { PrintWithDialog(shown, pdf, currentPage); };
    CPrintPreview preview(*doc, hooks, view.window());
    shown = &preview;
    preview.exec();
}

namespace {

// The made pages given whole to the printer; the reason shown when nothing was made.
bool PrintMadePages(const CPrintMaker::Result& made, QPrinter& printer)
{
    if (!made.ok) {
        ShowMessage(kNotMade, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    return PrintPdfPages(printer, made.pdf, PrintRangeChoice());
}

bool CheckPrinter(const QPrinter& printer)
{
    if (PrinterAvailable(printer))
        return true;
    ShowMessage(g_noPrinterMessage, MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

} // namespace

bool PrintDocumentDirect(CTervikDoc& doc, QPrinter& printer)
{
    if (!CheckPrinter(printer))
        return false;
    const int saved = g_appState.highlightText;
    g_appState.highlightText = 0;
    const CPrintMaker::Result made = CPrintMaker::MakePdf(doc);
    g_appState.highlightText = saved;
    return PrintMadePages(made, printer);
}

bool PrintViewDirect(CTervikView& view, QPrinter& printer)
{
    CTervikDoc* doc = view.GetDocument();
    if (!doc || !CheckPrinter(printer))
        return false;
    view.SyncPageSettings();
    HighlightScope highlight(view);
    return PrintMadePages(CPrintMaker::MakePdf(*doc, PrintedPage(view)), printer);
}

bool CPrintViewServices::NewPageSetup(CTervikView& view) { return RunNewPageSetup(view); }

void CPrintViewServices::RunHeaderFooter(CTervikView& view) { RunHeaderFooterDialog(view); }

void CPrintViewServices::NewPrintMy(CTervikView& view) { PrintFromView(view); }

void CPrintViewServices::PrintPreview(CTervikView& view) { PreviewFromView(view, m_previewHighlight); }
