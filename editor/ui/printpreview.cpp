/*
 * Shows made PDF pages in a dialog and makes them again when a hook reports a change. Remake
 * starts a CPrintMaker, whose finished signal hands the result to Show; Show loads it into the
 * view and then serves what was put off meanwhile. While m_busy is set, a close or a further
 * Remake is only noted, in m_closePending or m_remakeAgain, and the close takes precedence. The
 * zoom lives in m_zoom as a percentage and is applied to the view apart from the making.
 */
#include "editor/ui/printpreview.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/previewrules.h"
#include "platform/notifier.h"
#include "editor/printtemplate.h"
#include "htmlview/pagetext.h"
#include "htmlview/ui/printmaker.h"

namespace {

QPushButton* ToolButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in the zoom box would also press one of
    // them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CPrintPreview::CPrintPreview(CTervikDoc& document, Hooks hooks, QWidget* parent)
    : QDialog(parent), m_doc(document), m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    setObjectName(QStringLiteral("printPreview"));
    resize(900, 760);
    m_zoom = CPrintTemplate::StartZoom();

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ui"));
    // A plain child widget does not paint its own background, so the grey set below would not show
    // without this.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    QPushButton* print = ToolButton(bar, QStringLiteral("print"), QStringLiteral("Печать..."));
    QPushButton* page = ToolButton(bar, QStringLiteral("pageSetup"), QStringLiteral("Страница"));
    QPushButton* headers = ToolButton(bar, QStringLiteral("headerFooter"), QStringLiteral("Колонтитулы"));
    QPushButton* zoomIn = ToolButton(bar, QStringLiteral("zoomIn"), QStringLiteral("Увеличить"));
    m_zoomBox = new QLineEdit(bar);
    m_zoomBox->setObjectName(QStringLiteral("zoomnumber"));
    m_zoomBox->setMaxLength(3);
    m_zoomBox->setFixedWidth(48);
    m_zoomBox->setAlignment(Qt::AlignRight);
    m_zoomBox->setText(QString::number(m_zoom));
    auto* percent = new QLabel(QStringLiteral("%"), bar);
    percent->setObjectName(QStringLiteral("myper"));
    QPushButton* zoomOut = ToolButton(bar, QStringLiteral("zoomOut"), QStringLiteral("Уменьшить"));
    QPushButton* close = ToolButton(bar, QStringLiteral("close"), QStringLiteral("Закрыть окно"));
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("status"));
    for (QWidget* w : std::initializer_list<QWidget*>{print, page, headers, zoomIn, m_zoomBox, percent, zoomOut, close})
        row->addWidget(w);
    row->addWidget(m_status, 1);

    m_document = new QPdfDocument(this);
    m_view = new QPdfView(this);
    m_view->setObjectName(QStringLiteral("pagecontainer"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    // Only the custom mode uses the factor that ApplyZoom sets; the fitting modes work out their
    // own.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    // While pages are being made m_pdf still holds the old ones, and after a failure it is empty;
    // neither is printed. The hook is tested because calling an empty std::function throws.
    connect(print, &QPushButton::clicked, this, [this] {
        if (!m_busy && !m_pdf.isEmpty() && m_hooks.print)
            m_hooks.print(m_pdf, CurrentPage());
    });
    // A false from the hook, as after a cancelled dialog, keeps the pages already shown.
    connect(page, &QPushButton::clicked, this, [this] {
        if (m_hooks.pageSetup && m_hooks.pageSetup())
            Remake();
    });
    connect(headers, &QPushButton::clicked, this, [this] {
        if (m_hooks.headerFooter && m_hooks.headerFooter())
            Remake();
    });
    connect(zoomIn, &QPushButton::clicked, this, [this] { StepZoom(1); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { StepZoom(-1); });
    connect(m_zoomBox, &QLineEdit::returnPressed, this, &CPrintPreview::TypedZoom);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    ApplyZoom();
    Remake();
}

CPrintPreview::~CPrintPreview() = default;

int CPrintPreview::PageCount() const { return m_document->pageCount(); }

// The navigator counts from 0, the print dialog's pages from 1.
int CPrintPreview::CurrentPage() const { return m_view->pageNavigator()->currentPage() + 1; }

// QDialog's accept and reject both end in done, so the close button, Esc and the window's own
// close all pass here. The result is kept for Show to close with.
void CPrintPreview::done(int result)
{
    if (m_busy) {
        m_closePending = true;
        m_closeResult = result;
        return;
    }
    QDialog::done(result);
}

void CPrintPreview::Remake()
{
    if (m_closePending)
        return;
    // A flag and not a counter: three changes during one run lead to a single further run.
    if (m_busy) {
        m_remakeAgain = true;
        return;
    }
    m_busy = true;
    // Taken before the old document is closed, as the position is lost with it. Counted from 0.
    m_keepPage = m_document->pageCount() > 0 ? m_view->pageNavigator()->currentPage() : 0;
    m_status->setText(QStringLiteral("  ..."));
    delete m_maker;
    m_maker = new CPrintMaker(this);
    connect(m_maker, &CPrintMaker::finished, this, [this] {
        const CPrintMaker::Result result = m_maker->GetResult();
        Show(result.ok ? result.pdf : QByteArray(), result.error);
    });
    // The page is asked for at each run, so an edited page goes in as it stands now.
    m_maker->Start(m_doc, m_hooks.page ? m_hooks.page() : QString());
}

void CPrintPreview::Show(const QByteArray& pdf, const QString& error)
{
    // Cleared before pagesReady goes out, so a slot that calls done or Remake is served at once
    // and not put off.
    m_busy = false;
    m_pdf = pdf;
    // The document reads from the buffer for as long as it is loaded, so it is closed before the
    // buffer is deleted.
    m_document->close();
    delete m_buffer;
    m_buffer = new QBuffer(this);
    m_buffer->setData(m_pdf);
    m_buffer->open(QIODevice::ReadOnly);
    // After a failure the document stays closed with no pages, and the status label gives the
    // reason.
    if (!m_pdf.isEmpty())
        m_document->load(m_buffer);
    m_status->setText(m_pdf.isEmpty() ? QStringLiteral("  ") + error : QString());
    ApplyZoom();
    if (m_document->pageCount() > 0) {
        // The new text may be shorter: with index 6 (page 7) kept and five pages made, min(6, 4)
        // goes to the last page.
        const int page = std::min(m_keepPage, m_document->pageCount() - 1);
        m_view->pageNavigator()->jump(page, QPointF(), m_view->pageNavigator()->currentZoom());
    }
    Q_EMIT pagesReady();
    // Tested before the remake: a preview about to close needs no new pages.
    if (m_closePending) {
        m_closePending = false;
        QDialog::done(m_closeResult);
        return;
    }
    if (m_remakeAgain) {
        m_remakeAgain = false;
        Remake();
    }
}

void CPrintPreview::StepZoom(int step)
{
    // The :: is needed, as the member of the same name hides the free function. No value means
    // that the step is refused, and the zoom stays.
    const auto next = ::StepZoom(m_zoom, step);
    if (!next)
        return;
    m_zoom = *next;
    StorePrintZoom(m_zoom);
    m_zoomBox->setText(QString::number(m_zoom));
    ApplyZoom();
}

void CPrintPreview::TypedZoom()
{
    QString refusal;
    const auto typed = ::TypedZoom(m_zoomBox->text(), &refusal);
    if (!typed) {
        // Said, never dropped: the box shows the zoom in use again.
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
        m_zoomBox->setText(QString::number(m_zoom));
        return;
    }
    m_zoom = *typed;
    ApplyZoom();
}

// Percent to factor, 94 to 0.94; the 100.0 keeps the division from being an integer one.
void CPrintPreview::ApplyZoom() { m_view->setZoomFactor(m_zoom / 100.0); }
