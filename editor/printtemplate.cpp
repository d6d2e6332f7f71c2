/*
 * Builds the HTML print template for Internet Explorer's preview as one string and writes it to a
 * file. The constructor chooses the path, LoadPageMetrics turns the stored millimetres into inch
 * texts, and BuildText places those in the style sheet, the script and the toolbar. That order is
 * required, because BuildText only reads what LoadPageMetrics has filled. Once loaded, the script
 * calls the host through `external` for page sizes, headers and footers, so the method names in it
 * must match those the host offers.
 */
#include "editor/printtemplate.h"

#include <stdexcept>

#include "htmlview/printlayout.h"
#include "htmlview/pagetext.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/htmltext.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"
#include "platform/wholefile.h"

namespace {

// Inches in one millimetre, rounded: 210 mm come to about 8.2677 in.
constexpr float kInch = 0.03937f;

// Writes six decimals with a point whatever the system locale, as 1.5 gives "1.500000"; a decimal
// comma would break both the CSS and the script values.
QString InchText(float value) { return QString::asprintf("%f", double(value)); }

// Every character outside ASCII as a decimal character reference.
QString Ncr(const QString& text)
{
    // Works on single UTF-16 units, so П (U+041F) becomes &#1055; and the output is pure ASCII,
    // readable under any charset. A character outside the basic plane would split into two
    // references, so captions must stay within it.
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 128)
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(c.unicode());
    }
    return out;
}

// Both texts go into double-quoted attributes unescaped. The caption must already be HTML, with
// its Cyrillic passed through Ncr, and the action must quote its strings with single quotes, as
// Zoomer('in') does.
QString Button(const QString& caption, const QString& action)
{
    return QStringLiteral("<INPUT TYPE=\"BUTTON\" STYLE=\"height:26px;font-size:11px\" VALUE=\"") + caption +
           QStringLiteral("\" ONMOUSEUP=\"") + action + QStringLiteral("\">&nbsp;");
}

// The script's functions, in their order in the file.
const char kScript[] = R"JS(
function SetWindowCaption(ttp)
{
}
function ResetParameters()
{
	var ext = dialogArguments.__IE_BrowseDocument.parentWindow.external;
	oPageStyleClass.style.width = ext.GetPageParam(1);
	oPageStyleClass.style.height = ext.GetPageParam(2);
	oLorStyleClass.style.marginTop = ext.GetPageParam(3);
	oLorStyleClass.style.marginLeft = ext.GetPageParam(4);
	oLorStyleClass.style.width = ext.GetPageParam(5);
	oLorStyleClass.style.height = ext.GetPageParam(6);
	for (var i = 1; i <= headfoot.pageTotal; i++)
	{
		var oHeader = document.all("myheaderi" + i);
		var oFooter = document.all("myfooteri" + i);
		if (oHeader != null) oHeader.outerHTML = ext.GetMyHeader(i, headfoot.pageTotal);
		if (oFooter != null) oFooter.outerHTML = ext.GetMyFooter(i, headfoot.pageTotal);
	}
}
function SetHeaderAndFooter()
{
	dialogArguments.__IE_BrowseDocument.parentWindow.external.SetHeaderAndFooter();
	ResetParameters();
}
function NewPageSetup()
{
	var ext = dialogArguments.__IE_BrowseDocument.parentWindow.external;
	if (ext.NewPageSetup() == true)
	{
		layoutrect1.contentDocument.body.innerHTML = ext.ReopenHTML();
	}
	ResetParameters();
}
function NewPrintMy()
{
	dialogArguments.__IE_BrowseDocument.parentWindow.external.NewPrintMy();
}
function HideLine()
{
	oPageStyleClass.style.borderBottom = "3 solid white";
	oPageStyleClass.style.borderRight = "3 solid white";
	oPageStyleClass.style.borderTop = "1 solid white";
	oPageStyleClass.style.borderLeft = "1 solid white";
}
function MouseDownHandler()
{
}
function MouseMoveHandler()
{
}
function MouseUpHandler()
{
}
function FindStyleRule(styleName)
{
	for (var i = 0; i < document.styleSheets.length; i++)
	{
		for (var j = 0; j < document.styleSheets(i).rules.length; j++)
		{
			if (document.styleSheets(i).rules(j).selectorText == styleName)
				return document.styleSheets(i).rules(j);
		}
	}
}
function InitClasses()
{
	oPageStyleClass.style.width = "%WIDTH%in";
	oPageStyleClass.style.height = "%HEIGHT%in";
	oLorStyleClass.style.marginTop = "%TOP%in";
	oLorStyleClass.style.marginLeft = "%LEFT%in";
	oLorStyleClass.style.width = "%CWIDTH%in";
	oLorStyleClass.style.height = "%CHEIGHT%in";
	printer.orientation = "%ORIENTATION%";
	ResetParameters();
}
function Init()
{
	NumberOfPages = document.all.tags("DEVICERECT").length;
	AddFirstPage();
	zoomcontainer.style.zoom = "%ZOOM%%";
	ui.style.width = document.body.clientWidth;
	ui.style.height = "40px";
	pagecontainer.style.height = document.body.clientHeight - ui.style.pixelHeight;
	oPageStyleClass = FindStyleRule(".pagestyle");
	oLorStyleClass = FindStyleRule(".lorstyle");
	oHeaderStyleClass = FindStyleRule(".headerstyle");
	oFooterStyleClass = FindStyleRule(".footerstyle");
	InitClasses();
	window.setTimeout("ResetParameters();", 100);
}
function InitMMarkers()
{
}
function CheckPrint()
{
	if (wasPrint == 1) return;
	switch (dialogArguments.__IE_PrintType)
	{
	case "Prompt":
		HideLine();
		wasPrint = 1;
		if (printer.showPrintDialog())
		{
			HideLine();
			PrintPrep();
		}
		break;
	case "NoPrompt":
		HideLine();
		PrintPrep();
		break;
	case "Preview":
	default:
		break;
	}
}
function PrintPrep()
{
	oLorStyleClass.style.border = "dashed 1 white";
	for (var i = 0; i < printer.copies; i++)
	{
		if (layoutrect1.contentDocument.readyState == "complete")
		{
			PrintNow();
		}
		else
		{
			layoutrect1.contentDocument.onreadystatechange = PrintWhenContentDocComplete;
		}
		oLorStyleClass.style.border = "dashed 1 white";
	}
}
function PrintWhenContentDocComplete()
{
	if (layoutrect1.contentDocument.readyState == "complete")
	{
		layoutrect1.contentDocument.onreadystatechange = null;
		PrintNow();
	}
}
function PrintNow()
{
	var oPages = document.all.tags("DEVICERECT");
	var startPage = 1;
	var endPage = oPages.length;
	if (dialogArguments.__IE_PrintType == "NoPrompt" || printer.selectedPages == false)
	{
	}
	else if (printer.currentPage == true)
	{
	}
	else
	{
		startPage = printer.pageFrom;
		endPage = printer.pageTo;
		if (startPage > endPage)
		{
			alert("\u041e\u0448\u0438\u0431\u043a\u0430: \u043d\u0430\u0447\u0430\u043b\u044c\u043d\u0430\u044f \u0441\u0442\u0440\u0430\u043d\u0438\u0446\u0430 \u0431\u043e\u043b\u044c\u0448\u0435 \u043a\u043e\u043d\u0435\u0447\u043d\u043e\u0439.");
			return;
		}
		if (startPage > oPages.length)
		{
			alert("\u041e\u0448\u0438\u0431\u043a\u0430: \u043d\u0430\u0447\u0430\u043b\u044c\u043d\u0430\u044f \u0441\u0442\u0440\u0430\u043d\u0438\u0446\u0430 \u0431\u043e\u043b\u044c\u0448\u0435 \u0447\u0438\u0441\u043b\u0430 \u0441\u0442\u0440\u0430\u043d\u0438\u0446 \u0434\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u0430.");
			return;
		}
		if (endPage > oPages.length)
		{
			alert("\u0412\u043d\u0438\u043c\u0430\u043d\u0438\u0435: \u043a\u043e\u043d\u0435\u0447\u043d\u0430\u044f \u0441\u0442\u0440\u0430\u043d\u0438\u0446\u0430 \u0431\u043e\u043b\u044c\u0448\u0435 \u0447\u0438\u0441\u043b\u0430 \u0441\u0442\u0440\u0430\u043d\u0438\u0446 \u0434\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u0430. \u0411\u0443\u0434\u0443\u0442 \u043d\u0430\u043f\u0435\u0447\u0430\u0442\u0430\u043d\u044b \u0441\u0442\u0440\u0430\u043d\u0438\u0446\u044b \u0434\u043e \u043f\u043e\u0441\u043b\u0435\u0434\u043d\u0435\u0439.");
			endPage = oPages.length;
		}
	}
	printer.startDoc("Tervik Document template");
	for (var i = startPage - 1; i < endPage; i++)
		printer.printPage(oPages[i]);
	printer.stopDoc();
}
function AddFirstPage()
{
	var ext = dialogArguments.__IE_BrowseDocument.parentWindow.external;
	zoomcontainer.insertAdjacentHTML("afterBegin", "<IE:DEVICERECT ID='page1' MEDIA='print' CLASS='pagestyle'><IE:LAYOUTRECT ID='layoutrect1' CONTENTSRC='document' ONLAYOUTCOMPLETE='OnRectComplete()' NEXTRECT='layoutrect2' CLASS='lorstyle'/></IE:DEVICERECT>");
	headfoot.textHead = printer.header;
	headfoot.textFoot = printer.footer;
	headfoot.page = 1;
	AddHeaderAndFooterToPage(1, ext.GetMyHeader(1, NumberOfPages), ext.GetMyFooter(1, NumberOfPages));
	iNextPageToCreate = 2;
}
function OnRectComplete()
{
	if (event.contentOverflow == true)
	{
		AddNewPage();
	}
	else
	{
		headfoot.pageTotal = document.all.tags("DEVICERECT").length;
		for (var i = 1; i <= headfoot.pageTotal; i++)
			AddPageTotalToPages();
		window.setTimeout("CheckPrint();", 100);
	}
}
function OnRectCompleteSimple()
{
	if (event.contentOverflow == true) return;
	headfoot.pageTotal = parseInt(event.srcElement.parentElement.id.substr(4), 10);
	AddPageTotalToPages();
	ShowFilledPagesAndHideExcessPages();
}
function ShowFilledPagesAndHideExcessPages()
{
	for (var i = 1; i <= headfoot.pageTotal; i++)
		document.all("page" + i).style.position = "static";
	var i = headfoot.pageTotal + 1;
	while (document.all("page" + i) != null)
	{
		document.all("page" + i).style.position = "absolute";
		i++;
	}
}
function AddHeaderAndFooterToPage(pageNum, newHeader, newFooter)
{
	document.all("page" + pageNum).insertAdjacentHTML("afterBegin", newHeader);
	document.all("page" + pageNum).insertAdjacentHTML("beforeEnd", newFooter);
}
function AddNewPage()
{
	var ext = dialogArguments.__IE_BrowseDocument.parentWindow.external;
	document.all("layoutrect" + (iNextPageToCreate - 1)).onlayoutcomplete = OnRectCompleteSimple;
	headfoot.pageTotal = iNextPageToCreate;
	var myheader = ext.GetMyHeader(iNextPageToCreate, NumberOfPages);
	var myfooter = ext.GetMyFooter(iNextPageToCreate, NumberOfPages);
	headfoot.page = iNextPageToCreate;
	zoomcontainer.insertAdjacentHTML("beforeEnd", "<IE:DEVICERECT ID='page" + iNextPageToCreate + "' MEDIA='print' CLASS='pagestyle'><IE:LAYOUTRECT ID='layoutrect" + iNextPageToCreate + "' ONLAYOUTCOMPLETE='OnRectComplete()' NEXTRECT='layoutrect" + (iNextPageToCreate + 1) + "' CLASS='lorstyle'/></IE:DEVICERECT>");
	AddHeaderAndFooterToPage(iNextPageToCreate, myheader, myfooter);
	headfoot.pageTotal = iNextPageToCreate;
	iNextPageToCreate++;
}
function AddPageTotalToPages()
{
	var oSpans = document.all.tags("SPAN");
	for (var i = 0; i < oSpans.length; i++)
	{
		if (oSpans[i].className == "hfPageTotal")
			oSpans[i].innerText = headfoot.pageTotal;
	}
}
function ResizeApp()
{
	ui.style.width = document.body.clientWidth;
	pagecontainer.style.height = document.body.clientHeight - ui.style.pixelHeight;
}
function Zoomer(string)
{
	var newZoom;
	if (string == "in")
	{
		var current = parseInt(zoomcontainer.style.zoom.substring(0, zoomcontainer.style.zoom.length - 1), 10);
		newZoom = current + 1;
		if (newZoom > 10000) return;
		dialogArguments.__IE_BrowseDocument.parentWindow.external.PutZoomNumber(newZoom);
		zoomcontainer.style.zoom = newZoom + "%";
		zoomnumber.value = newZoom;
	}
	else if (string == "out")
	{
		var current = parseInt(zoomcontainer.style.zoom.substring(0, zoomcontainer.style.zoom.length - 1), 10);
		newZoom = current - 1;
		if (newZoom < 1) return;
		dialogArguments.__IE_BrowseDocument.parentWindow.external.PutZoomNumber(newZoom);
		zoomcontainer.style.zoom = newZoom + "%";
		zoomnumber.value = newZoom;
	}
	else
	{
		if (event.srcElement.id != "zoomnumber" || event.keyCode != 13) return;
		newZoom = zoomnumber.value;
		if (parseInt(newZoom, 10) != newZoom || newZoom > 10000 || newZoom < 1) return;
		zoomcontainer.style.zoom = newZoom + "%";
	}
}
function DoPageSetup()
{
	printer.showPageSetupDialog();
	InitClasses();
}
function DoPrintFromPreview()
{
	if (printer.showPrintDialog())
	{
		HideLine();
		PrintPrep();
		oPageStyleClass.style.borderBottom = "3 solid black";
		oPageStyleClass.style.borderRight = "3 solid black";
		oPageStyleClass.style.borderTop = "1 solid black";
		oPageStyleClass.style.borderLeft = "1 solid black";
	}
}
function ShowHideMargins()
{
	if (marginbutton.value == "Show Margins")
	{
		oMMarkerClass.style.display = "none";
		oLorStyleClass.style.border = "dashed 1 white";
	}
	else
	{
		oMMarkerClass.style.display = "none";
		oLorStyleClass.style.border = "dashed 1 white";
	}
}
)JS";

} // namespace

CPrintTemplate::CPrintTemplate(CTervikDoc* document, const QString& tempFolder) : m_pDocument(document)
{
    const QString folder = tempFolder.isEmpty() ? g_dataFolders.tempFolder : tempFolder;
    // Joined without a separator, so the folder must already end with one. The constructor only
    // records this path; nothing is written until WriteTo is called.
    m_strPath = folder + QStringLiteral("pravek.htm");
    LoadPageMetrics();
    BuildText();
}

int CPrintTemplate::StartZoom()
{
    CSettingsStore store;
    int zoom = int(store.GetNumber(QStringLiteral("ZoomNumber")));
    // A saved zoom below 5 is replaced by a default, the smaller one when the screen is scaled up.
    // The floor applies to the starting value only; the script lets the user step down to 1.
    if (zoom < 5)
        zoom = g_screenScale > 1.0f ? 84 : 94;
    return zoom;
}

// Takes a snapshot of the page set-up for the first display. Later changes from the preview do not
// come back here: the script's ResetParameters asks the host for the new sizes through
// GetPageParam.
void CPrintTemplate::LoadPageMetrics()
{
    m_nZoom = StartZoom();
    // One text serves the style sheet, the script and the zoom edit, so all three start with the
    // same number.
    m_strZoom = QString::asprintf("%d", m_nZoom);
    if (m_pDocument == nullptr) {
        ShowMessage(QStringLiteral("Нет документа для печати."), MsgButtons::Ok, MsgIcon::None);
        // Thrown after the message, out of the constructor, so no template object exists without a
        // document and the caller has to catch it.
        throw std::runtime_error("Нет документа для печати.");
    }
    // Completes the section first; the paragraphs[0] read below has no check of its own and relies
    // on that.
    const CRaz& setup = EnsurePageSetup(*m_pDocument);
    const CPun& page = setup.header;
    // The width is stored as a double, unlike the other sizes, so it is multiplied in double and
    // narrowed once.
    m_fWidth = float(page.real1 * double(kInch));
    m_fHeight = float(page.val0) * kInch;
    // The page box is one inch taller than the paper: 297 mm give 11.69289 in, stored as 12.69289.
    // This has to precede the content height, which is meant to include the extra inch.
    m_fHeight = m_fHeight + 1.0f;
    m_fTop = float(page.val4) * kInch;
    m_fLeft = float(page.val5) * kInch;
    m_fBottom = float(page.val2) * kInch;
    m_fRight = float(page.val3) * kInch;
    // With a height of 297 mm and margins of 19 mm this is 12.69289 - 1.49606 = 11.19683 in. The
    // bottom and right margins reach the template only through these two differences; they get no
    // text of their own.
    m_fContentHeight = m_fHeight - (m_fTop + m_fBottom);
    m_fContentWidth = m_fWidth - (m_fLeft + m_fRight);
    m_strWidth = InchText(m_fWidth);
    m_strHeight = InchText(m_fHeight);
    m_strTop = InchText(m_fTop);
    m_strLeft = InchText(m_fLeft);
    m_strContentWidth = InchText(m_fContentWidth);
    m_strContentHeight = InchText(m_fContentHeight);
    // The first paragraph's header holds the font of the page header; its size is a whole number
    // of points, so 12 becomes "12.0pt".
    const CPun& header = setup.paragraphs[0].header;
    m_strHeaderFont = StyleFontFace(header.text3);
    m_strHeaderFontSize = QString::asprintf("%d.0pt", int(header.val0));
}

// Appends the pieces strictly in document order, from the head to the closing tags, so a new piece
// belongs where it should appear in the file.
void CPrintTemplate::BuildText()
{
    QString t;
    t += QStringLiteral("\n<HTML XMLNS:IE>\r\n<HEAD><TITLE>Tervikdocs</TITLE>\r\n");
    t += QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n");
    t += QStringLiteral("<META HTTP-EQUIV=\"msthemecompatible\" CONTENT=\"yes\">\r\n");
    // Binds the ie prefix declared on the HTML tag to the browser's built-in print elements.
    // Without it the DEVICERECT, LAYOUTRECT, TEMPLATEPRINTER and HEADERFOOTER tags would be
    // unknown elements and no pages would form.
    t += QStringLiteral("<?IMPORT NAMESPACE=\"ie\" IMPLEMENTATION=\"#default\">\r\n");
    t += QStringLiteral("<STYLE TYPE=\"text/css\">\n");
    // The one-inch sizes are placeholders that InitClasses overwrites at load. FindStyleRule looks
    // the rule up by its exact selector text, so renaming a class here means renaming it in Init
    // too.
    t += QStringLiteral(".lorstyle\n{\n\tbackground:white;\n\tmargin-top:1in;\n\tmargin-left:1in;\n\twidth:1in;\n"
                        "\theight:1in;\n\tborder:dashed 1 white;\n}\n");
    // Carries the real page size from the start. The borders draw the paper's edge on screen;
    // HideLine turns them white before printing and DoPrintFromPreview makes them black again,
    // with the same widths as here.
    t += QStringLiteral(".pagestyle\n{\n\twidth:") + m_strWidth + QStringLiteral("in;\n\theight:") + m_strHeight +
         QStringLiteral("in;\n\tmargin:10px;\n\toverflow:hidden;\n\tleft:-100in;\n\tbackground:white;\n"
                        "\tborder-left:1 solid black;\n\tborder-top:1 solid black;\n\tborder-right:3 solid black;\n"
                        "\tborder-bottom:3 solid black;\n}\n");
    // The page header takes its font from the document, while the footer rule below has a fixed
    // one.
    t += QStringLiteral(".headerstyle\n{\n\tposition:absolute;\n\tfont-family:") + m_strHeaderFont +
         QStringLiteral(";\n\tfont-size:") + m_strHeaderFontSize +
         QStringLiteral(";\n\tcolor:gray;\n\ttext-align:right;\n\ttop:.25in;\n\tleft:1in;\n}\n");
    t += QStringLiteral(".footerstyle\n{\n\tposition:absolute;\n\ttop:10.5in;\n\twidth:6in;\n\tleft:1in;\n"
                        "\tfont-family:arial;\n\tfont-size:12px;\n\tcolor:gray;\n\tborder-top:1 solid gray;\n}\n");
    // The 40px height is repeated in Init, which subtracts the bar from the window height to size
    // the page area, so both must change together.
    t += QStringLiteral("#ui\n{\n\theight:40px;\n\tbackground-color:#C0C0C0;\n\tmargin:0px;\n\tpadding:4px;\n}\n");
    t += QStringLiteral("#zoomcontainer\n{\n\tzoom:") + m_strZoom +
         QStringLiteral("%;\n\twidth:100%;\n\tposition:absolute;\n}\n");
    t += QStringLiteral("#pagecontainer\n{\n\twidth:100%;\n\toverflow:auto;\n\tborder:thin threedhighlight inset;\n"
                        "\tbackground:threedshadow;\n}\n");
    t += QStringLiteral(".mmarker\n{\n\tvisibility:hidden;\n\tposition:absolute;\n\ttop:0;\n\tleft:0;\n}\n");
    t += QStringLiteral("</STYLE>\n<SCRIPT LANGUAGE=\"JScript\">\n");
    // These globals carry state between the script's functions. iNextPageToCreate numbers the next
    // page box, and wasPrint stops CheckPrint from opening the print prompt again when layout
    // completes more than once.
    t += QStringLiteral("var iNextPageToCreate = 1;\nvar oPageStyleClass;\nvar oLorStyleClass;\nvar oHeaderStyleClass;\n"
                        "var oFooterStyleClass;\nvar oMMarkerClass;\nvar sSrcID = null;\nvar iStartingX;\n"
                        "var iStartingY;\nvar bMoveMMarkerLeft = false;\nvar bMoveMMarkerRight = false;\n"
                        "var bMoveMMarkerTop = false;\nvar bMoveMMarkerBottom = false;\nvar iDeltaX = 0;\n"
                        "var iDeltaY = 0;\nvar fZoomNum = 1;\nvar iPixelToInchRatio;\nvar oPopup;\n"
                        "var oPopupBody;\nvar wasPrint = 0;\nvar pprinter = new Object();\n");
    QString script = QString::fromLatin1(kScript);
    // The order of these replacements does not matter: %WIDTH% cannot match inside %CWIDTH%,
    // because the percent sign must stand right before the W, and no inserted value contains a
    // percent sign.
    script.replace(QStringLiteral("%WIDTH%"), m_strWidth);
    script.replace(QStringLiteral("%HEIGHT%"), m_strHeight);
    script.replace(QStringLiteral("%TOP%"), m_strTop);
    script.replace(QStringLiteral("%LEFT%"), m_strLeft);
    script.replace(QStringLiteral("%CWIDTH%"), m_strContentWidth);
    script.replace(QStringLiteral("%CHEIGHT%"), m_strContentHeight);
    // Fills the assignment to printer.orientation, which takes one of these two words.
    script.replace(QStringLiteral("%ORIENTATION%"),
                   IsLandscape() ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    // The script has %ZOOM%% there, so one percent sign survives and 94 becomes "94%". Zoomer
    // depends on it, as it drops the last character before reading the number.
    script.replace(QStringLiteral("%ZOOM%"), m_strZoom);
    t += script;
    t += QStringLiteral("</SCRIPT>\n</HEAD>\n");
    // The window itself does not scroll; the pagecontainer block does, and ResizeApp refits its
    // height to the window.
    t += QStringLiteral("<BODY ONLOAD=\"Init()\" ONRESIZE=\"ResizeApp()\" SCROLL=\"no\">\n");
    // The script reaches this element and the next by their IDs, printer and headfoot. The first
    // opens the print dialog and prints the page boxes, the second holds the current page number
    // and the page total.
    t += QStringLiteral("<IE:TEMPLATEPRINTER ID=\"printer\"/>\n");
    t += QStringLiteral("<IE:HEADERFOOTER ID=\"headfoot\" STYLE=\"text-height:1px;\"/>\n");
    t += QStringLiteral("<DIV ID=\"ui\">\n<TABLE HEIGHT=\"100%\" WIDTH=\"100%\"><TR>\n");
    t += QStringLiteral("<TD WIDTH=\"1%\"></TD>\n");
    // Goes to the host's own print command through NewPrintMy, not to the script's PrintPrep.
    t += QStringLiteral("<TD WIDTH=\"5%\">&nbsp;") +
         Button(QStringLiteral("&nbsp;&nbsp;&nbsp;") + Ncr(QStringLiteral("Печать...")) +
                    QStringLiteral("&nbsp;&nbsp;"),
                QStringLiteral("NewPrintMy()")) +
         QStringLiteral("</TD>\n");
    // When the host answers true, the script reloads the document text through ReopenHTML; the
    // sizes, headers and footers are refreshed either way.
    t += QStringLiteral("<TD WIDTH=\"5%\">") +
         Button(QStringLiteral("&nbsp;&nbsp;") + Ncr(QStringLiteral("Страница")) + QStringLiteral("&nbsp;&nbsp;"),
                QStringLiteral("NewPageSetup()")) +
         QStringLiteral("</TD>\n");
    // After the host's dialog, ResetParameters swaps each page's header and footer, found by the
    // IDs myheaderi and myfooteri plus the page number. The markup the host returns must carry
    // those IDs again, or the next refresh would not find them.
    t += QStringLiteral("<TD WIDTH=\"5%\">") +
         Button(Ncr(QStringLiteral("Колонтитулы")), QStringLiteral("SetHeaderAndFooter()")) +
         QStringLiteral("</TD>\n");
    // Steps by one point, tells the host through PutZoomNumber and updates the zoom edit.
    t += QStringLiteral("<TD WIDTH=\"5%\">") +
         Button(QStringLiteral("&nbsp;") + Ncr(QStringLiteral("Увеличить")) + QStringLiteral("&nbsp;"),
                QStringLiteral("Zoomer('in')")) +
         QStringLiteral("</TD>\n");
    // Zoomer runs on each key released here but acts only on Enter, and only when the event comes
    // from the ID zoomnumber, so the ID must stay. MAXLENGTH limits typing to three digits; larger
    // zooms are reached by the step button.
    t += QStringLiteral("<TD WIDTH=\"5%\"><INPUT ID=\"zoomnumber\" TYPE=\"TEXT\" VALUE=\"") + m_strZoom +
         QStringLiteral("\" SIZE=\"1\" MAXLENGTH=\"3\" STYLE=\"width:28px;height:24px;color:darkgray;"
                        "font-weight:400;font-size:12px;border:1 solid gray;text-align:right;padding:3px;\" "
                        "ONKEYUP=\"Zoomer('amount')\"><SPAN ID=\"myper\" STYLE=\"color:white;font-size:11px;"
                        "vertical-align:5px;\">&nbsp;%</SPAN></TD>\n");
    t += QStringLiteral("<TD WIDTH=\"3%\">") +
         Button(QStringLiteral("&nbsp;") + Ncr(QStringLiteral("Уменьшить")) + QStringLiteral("&nbsp;"),
                QStringLiteral("Zoomer('out')")) +
         QStringLiteral("</TD>\n");
    // The two words are joined by a non-breaking space, which keeps the caption on one line.
    t += QStringLiteral("<TD WIDTH=\"5%\">") +
         Button(Ncr(QStringLiteral("Закрыть")) + QStringLiteral("&nbsp;") + Ncr(QStringLiteral("окно")),
                QStringLiteral("window.close()")) +
         QStringLiteral("</TD>\n");
    // The wide empty cell takes the spare width and holds the buttons at the left.
    t += QStringLiteral("<TD WIDTH=\"90%\">&nbsp;</TD>\n</TR></TABLE>\n</DIV>\n");
    // The script inserts the pages straight into zoomcontainer: page 1 at its beginning, later
    // pages at its end, so they stay in order around the empty mybody block.
    t += QStringLiteral("<DIV ID=\"pagecontainer\">\n<DIV ID=\"zoomcontainer\">\n<DIV ID=\"mybody\">"
                        "<!-- Dynamically created pages go here. --></DIV>\n</DIV>\n</DIV>\n</BODY>\n</HTML>");
    m_strText = t;
}

// Writes to the path it is given, not to the member set by the constructor, and passes on the
// result and error text of WriteFileWhole.
bool CPrintTemplate::WriteTo(const QString& path, QString* error) const
{
    QByteArray bytes;
    // Each UTF-16 unit becomes exactly two bytes, so the buffer never has to grow.
    bytes.reserve(m_strText.size() * 2);
    for (const QChar c : m_strText) {
        // Low byte first, so the file is little-endian on any machine: П (U+041F) is written as 1F
        // 04.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return WriteFileWhole(path, bytes, error);
}
