#pragma once
// The view's print, preview and page set-up operations, as program A's view
// runs them (its commands 141, 142, 32780, 32788, 32789 and window.external's
// NewPageSetup, SetHeaderAndFooter and NewPrintMy), and printing a document
// file from the command line.
//
// What is printed: in the text-edit mode the edited page as it is shown, else
// the print form of the document (htmlview/ui/printmaker.h); the page shown
// in the view stays as it is. The main window's highlight mode is switched
// off while a print or preview runs and switched back on afterwards on every
// path, a failed print included.
#include "htmlview/ui/viewservices.h"

class CTervikView;
class CTervikDoc;
class QPrinter;
class QString;
class QWidget;

// The page set-up dialog on the view's document; true when OK changed the
// page (the document is then marked changed and the page shown again).
// parent: the window the dialog stands over (null: the view); the preview
// opens it over itself.
bool RunNewPageSetup(CTervikView& view, QWidget* parent = nullptr);
// The header and footer dialog on the view's document; true when confirmed.
bool RunHeaderFooterDialog(CTervikView& view, QWidget* parent = nullptr);
// The page the view prints: its edited page in the text-edit mode, else an
// empty text (the print form of the document).
QString PrintedPage(CTervikView& view);
// Print with the print dialog; true when something was printed. The page
// settings are read back first (CTervikView::SyncPageSettings).
bool PrintFromView(CTervikView& view);
// Whether the preview switches the highlight mode off while it runs
// (program A's does; program B's leaves it as it is).
enum class PreviewHighlight { Off, Keep };
// The print preview, modal; the page settings are read back and the print
// template is written first (a failed write is reported, the preview goes on).
void PreviewFromView(CTervikView& view, PreviewHighlight highlight = PreviewHighlight::Off);
// A document printed without a dialog on the printer (command-line printing);
// false with the reason shown when nothing was printed.
bool PrintDocumentDirect(CTervikDoc& doc, QPrinter& printer);
// The view's document printed without a dialog on the printer, as the print
// command would print it (the shell's print commands); false with the reason
// shown when nothing was printed.
bool PrintViewDirect(CTervikView& view, QPrinter& printer);

// The print part of the view services, the same in both programs: page
// set-up, headers and footers, print and preview from the view's commands
// and from window.external. Each program's services derive from it.
class CPrintViewServices : public IViewServices {
public:
    explicit CPrintViewServices(PreviewHighlight previewHighlight) : m_previewHighlight(previewHighlight) {}
    bool NewPageSetup(CTervikView& view) override;
    void RunHeaderFooter(CTervikView& view) override;
    void NewPrintMy(CTervikView& view) override;
    void PrintPreview(CTervikView& view) override;

private:
    PreviewHighlight m_previewHighlight;
};
