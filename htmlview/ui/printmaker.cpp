/*
 * Makes a PDF of a document in two printings and merges them with qpdf. The body is printed first,
 * with margins; its page count goes into the header and footer layer, which is printed on the bare
 * sheet and laid over the body page by page. Both go through one engine page, one after the other,
 * each step starting from the callback of the step before, and every run ends in Finish. MakePdf
 * wraps this in a local event loop for callers that want to wait.
 */
#include "htmlview/ui/printmaker.h"

#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QWebEngineSettings>
// qpdf 11 without its old smart-pointer names.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Buffer.hh>
#include <memory>
#include <stdexcept>
#include <vector>

#include "htmlview/pagescripts.h"
#include "htmlview/printlayout.h"
#include "htmlview/ui/webengine.h"
#include "platform/program.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// Shared by all makers and never set back, so each load gets an address that no earlier one had.
int g_printPageCounter = 0;

// Paper sizes are in millimetres. ExactMatch keeps a size such as 209 by 297 as it is, where a
// fuzzy match could make it A4.
QPageLayout LayoutOf(const PrintPaper& paper, bool withMargins)
{
    const QPageSize size(QSizeF(paper.width, paper.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const QMarginsF margins = withMargins ? QMarginsF(paper.left, paper.top, paper.right, paper.bottom)
                                          : QMarginsF(0, 0, 0, 0);
    QPageLayout layout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
    // In full page mode Qt does not hold margins to a minimum or maximum; they are set again after
    // the switch under that rule.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    return layout;
}

// Highlighting off while the print form is composed, back on every path.
class HighlightOff {
public:
    HighlightOff() : m_saved(g_appState.highlightText) { g_appState.highlightText = 0; }
    ~HighlightOff() { g_appState.highlightText = m_saved; }

private:
    int m_saved;
};

// The engine's own graphics states inside the layer name the normal blend
// mode, which would replace the multiply set around the layer and let the
// layer's white page hide the body in most PDF viewers: every graphics state
// of the layer multiplies.
void MultiplyEverything(QPDFObjectHandle form)
{
    // A missing key comes back as a null object, so the dictionary checks also cover a layer
    // without resources or graphics states. Handles refer to the object itself: replacing /BM
    // changes the form, whatever blend mode the state named before.
    QPDFObjectHandle resources = form.getDict().getKey("/Resources");
    if (!resources.isDictionary())
        return;
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    if (!states.isDictionary())
        return;
    for (const std::string& key : states.getKeys()) {
        QPDFObjectHandle state = states.getKey(key);
        if (state.isDictionary())
            state.replaceKey("/BM", QPDFObjectHandle::newName("/Multiply"));
    }
}

} // namespace

QString ComposePrintForm(CTervikDoc& doc)
{
    // Lives until the returned text is complete, so the highlighting comes back only after the
    // form is composed, or when composing throws.
    HighlightOff off;
    if (CurrentProgram() == ProgramId::A && doc.documentKind == DocKindArchived)
        return doc.LoadArchivedText(doc.m_nArchivedId, 1);
    return doc.ComposePrintHtml(0);
}

// Returns -1 for bytes qpdf cannot read, empty ones included; PrintBody treats that like a PDF
// without pages.
int PdfPageCount(const QByteArray& pdf)
{
    try {
        QPDF reader;
        reader.setSuppressWarnings(true);
        // qpdf reads from the caller's bytes without copying them, so they must outlive the
        // reader.
        reader.processMemoryFile("pages", pdf.constData(), size_t(pdf.size()));
        return int(QPDFPageDocumentHelper(reader).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

// The document written whole into memory.
static QByteArray WrittenPdf(QPDF& document)
{
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // Copies the bytes, since the buffer goes away with the writer's result at the end of the
    // function.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Keeps the pages first to last, counted from 1 and both included: 2 to 3 of 5 removes pages 1, 4
// and 5. A range outside the document is refused, not trimmed. Failure is an empty array, with the
// reason in error if the caller gave one.
QByteArray PdfPages(const QByteArray& pdf, int first, int last, QString* error)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("pages", pdf.constData(), size_t(pdf.size()));
        QPDFPageDocumentHelper helper(document);
        std::vector<QPDFPageObjectHelper> pages = helper.getAllPages();
        const int count = int(pages.size());
        if (first < 1 || last > count || last < first) {
            if (error)
                *error = QStringLiteral("страницы %1–%2 из %3").arg(first).arg(last).arg(count);
            return QByteArray();
        }
        // The list was taken before the first removal, so its indexes still name the original
        // pages while the document shrinks.
        for (int i = 0; i < count; ++i)
            if (i + 1 < first || i + 1 > last)
                helper.removePage(pages[size_t(i)]);
        return WrittenPdf(document);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return QByteArray();
    }
}

// Lays page n of the layer over page n of the body. Body pages beyond the layer's last stay as
// they are, and surplus layer pages are left out. An empty array means failure.
QByteArray OverlayPdfPages(const QByteArray& body, const QByteArray& layer, QString* error)
{
    try {
        QPDF target;
        target.setSuppressWarnings(true);
        target.processMemoryFile("body", body.constData(), size_t(body.size()));
        QPDF over;
        over.setSuppressWarnings(true);
        over.processMemoryFile("layer", layer.constData(), size_t(layer.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(target).getAllPages();
        std::vector<QPDFPageObjectHelper> layers = QPDFPageDocumentHelper(over).getAllPages();
        for (size_t i = 0; i < pages.size() && i < layers.size(); ++i) {
            QPDFPageObjectHelper& page = pages[i];
            // An object of one PDF cannot be used directly in another; the layer's page becomes a
            // form and is copied into the target first.
            QPDFObjectHandle form = target.copyForeignObject(layers[i].getFormXObjectForPage());
            MultiplyEverything(form);
            // With true, qpdf gives the page its own copy of a resource dictionary that it
            // inherits or shares, before names are added to it.
            QPDFObjectHandle resources = page.getAttribute("/Resources", true);
            if (!resources.isDictionary()) {
                resources = QPDFObjectHandle::newDictionary();
                page.getObjectHandle().replaceKey("/Resources", resources);
            }
            QPDFObjectHandle xobjects = resources.getKey("/XObject");
            if (!xobjects.isDictionary()) {
                xobjects = QPDFObjectHandle::newDictionary();
                resources.replaceKey("/XObject", xobjects);
            }
            QPDFObjectHandle states = resources.getKey("/ExtGState");
            if (!states.isDictionary()) {
                states = QPDFObjectHandle::newDictionary();
                resources.replaceKey("/ExtGState", states);
            }
            int suffix = 0;
            // Takes the first free number, so nothing the body already uses is replaced: with /Fx0
            // taken, the form becomes /Fx1.
            const std::string name = resources.getUniqueResourceName("/Fx", suffix);
            xobjects.replaceKey(name, form);
            // The engine paints every page white before its content: the layer
            // is multiplied onto the page, so its white leaves the body as it
            // is and its grey text shows.
            suffix = 0;
            const std::string multiply = resources.getUniqueResourceName("/GsHf", suffix);
            states.replaceKey(multiply, QPDFObjectHandle::parse("<< /Type /ExtGState /BM /Multiply >>"));
            // The form is scaled up or down as needed to fit the page's trim box.
            const std::string placement =
                page.placeFormXObject(form, name, page.getTrimBox().getArrayAsRectangle(), true, true, true);
            // The body's content is enclosed in q and Q, so a scale or colour it leaves set does
            // not carry over to the layer. The second q and Q keep the multiply state to the layer
            // alone.
            page.addPageContents(QPDFObjectHandle::newStream(&target, "q\n"), true);
            page.addPageContents(
                QPDFObjectHandle::newStream(&target, "\nQ\nq\n" + multiply + " gs\n" + placement + "Q\n"), false);
        }
        return WrittenPdf(target);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return QByteArray();
    }
}

CPrintMaker::CPrintMaker(QObject* parent) : QObject(parent) {}

CPrintMaker::~CPrintMaker()
{
    // Finish clears the path, so one is left here only when the maker goes in the middle of a run,
    // as after a timeout in MakePdf.
    if (!m_path.isEmpty())
        CTervikSchemeHandler::WithdrawPage(m_path);
    delete m_page;
}

// Starts a run and returns before the PDF is there. Only a pointer to the document is kept, so it
// must live until finished is emitted. If composing throws, finished is emitted from within this
// call. An empty pageHtml means that the form is composed here.
void CPrintMaker::Start(CTervikDoc& doc, const QString& pageHtml)
{
    m_doc = &doc;
    m_done = false;
    m_result = Result();
    EnsurePageSetup(doc);
    QString html;
    try {
        html = pageHtml.isEmpty() ? ComposePrintForm(doc) : pageHtml;
    } catch (const std::exception& e) {
        Finish(QString::fromLocal8Bit(e.what()));
        return;
    }
    if (!m_page) {
        m_page = new CTervikPage(this);
        m_page->settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, false);
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    }
    Load(html, [this] { PrintBody(); });
}

// Replaces the maker's published page with html and calls then once it has loaded; a failed load
// ends the run instead.
void CPrintMaker::Load(const QString& html, std::function<void()> then)
{
    if (!m_path.isEmpty())
        CTervikSchemeHandler::WithdrawPage(m_path);
    m_path = QString::asprintf("/~print/%d", ++g_printPageCounter);
    CTervikSchemeHandler::PublishPage(m_path, html.toUtf8(), m_doc ? m_doc->filePath : QString());
    QUrl url;
    url.setScheme(g_tervikScheme);
    url.setPath(m_path);
    QObject::disconnect(m_loadConnection);
    m_loadConnection = connect(m_page, &QWebEnginePage::loadFinished, this, [this, then](bool ok) {
        // Each load is answered once: without this, another loadFinished would run the same step
        // again.
        QObject::disconnect(m_loadConnection);
        if (!ok) {
            Finish(QStringLiteral("the page to print did not load"));
            return;
        }
        then();
    });
    m_page->ExpectNavigation(url);
    m_page->load(url);
}

// Keeps the printed body in m_body, because PrintLayer loads another page into the same engine
// page. The callback may come after the maker is gone, hence the guarded pointer.
void CPrintMaker::PrintBody()
{
    const PrintPaper paper = PaperOf(*m_doc);
    QPointer<CPrintMaker> self(this);
    m_page->printToPdf(
        [self](const QByteArray& pdf) {
            if (!self)
                return;
            self->m_body = pdf;
            const int pages = PdfPageCount(pdf);
            if (pdf.isEmpty() || pages <= 0) {
                self->Finish(QStringLiteral("the page engine made no PDF"));
                return;
            }
            self->m_result.pages = pages;
            self->PrintLayer();
        },
        LayoutOf(paper, true));
}

// Comes after the body because the layer is built for its page count. It is printed without
// margins, so that its text can stand where the body's margins are.
void CPrintMaker::PrintLayer()
{
    const QString layer = BuildHeaderFooterLayer(*m_doc, m_result.pages);
    Load(layer, [this] {
        const PrintPaper paper = PaperOf(*m_doc);
        QPointer<CPrintMaker> self(this);
        m_page->printToPdf(
            [self](const QByteArray& pdf) {
                if (!self)
                    return;
                if (pdf.isEmpty()) {
                    self->Finish(QStringLiteral("the page engine made no PDF of the headers and footers"));
                    return;
                }
                QString error;
                const QByteArray merged = OverlayPdfPages(self->m_body, pdf, &error);
                // An empty array is how the merge reports failure; the text in error may be empty
                // too, so there is a general one to fall back on.
                if (merged.isEmpty()) {
                    self->Finish(error.isEmpty() ? QStringLiteral("the pages could not be merged") : error);
                    return;
                }
                self->m_result.pdf = merged;
                self->m_result.ok = true;
                self->Finish(QString());
            },
            LayoutOf(paper, false));
    });
}

// The single end of a run, good or bad; an empty error leaves the result as PrintLayer set it.
void CPrintMaker::Finish(const QString& error)
{
    if (!error.isEmpty()) {
        m_result.ok = false;
        m_result.error = error;
    }
    if (!m_path.isEmpty()) {
        CTervikSchemeHandler::WithdrawPage(m_path);
        m_path.clear();
    }
    // Set before the signal, so that whoever it wakes already finds the run done.
    m_done = true;
    Q_EMIT finished();
}

// Blocks the caller but not the event loop, so other events are handled meanwhile. The time for
// composing the form counts towards timeoutMs, since the timer starts before Start.
CPrintMaker::Result CPrintMaker::MakePdf(CTervikDoc& doc, const QString& pageHtml, int timeoutMs)
{
    CPrintMaker maker;
    QEventLoop loop;
    connect(&maker, &CPrintMaker::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    maker.Start(doc, pageHtml);
    // A run that failed inside Start has already emitted finished; quit has no effect on a loop
    // not yet running, and exec would then wait for the whole timeout.
    if (!maker.IsDone())
        loop.exec();
    // The loop ended by the timer. The maker is destroyed on return, and print callbacks that
    // still arrive find their guarded pointer null.
    if (!maker.IsDone()) {
        Result r;
        r.error = QStringLiteral("the PDF was not made in time");
        return r;
    }
    return maker.GetResult();
}
