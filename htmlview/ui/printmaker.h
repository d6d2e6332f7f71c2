#pragma once
// The print maker: one document's printed pages as one PDF, for the preview,
// the print command, printing from the command line and tervik-tool.
//
// How: the page to print (the print form of the document, or the edited page
// of a view in the text-edit mode) is loaded into a hidden page of the
// program's profile (no window.external, the shown page untouched) and
// printed to PDF on the paper and margins of the page set-up, backgrounds
// off. Its page count N known, a layer of N paper-sized boxes, each holding
// that page's header and footer DIV with the real page number and total, is
// printed without margins, and page i of the layer is laid over page i of the
// body as vectors (qpdf).
//
// Highlighting is switched off while the print form is composed and restored
// afterwards, on every path.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class CTervikDoc;
class CTervikPage;

class CPrintMaker : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        QByteArray pdf;
        int pages = 0;
        QString error; // why no PDF was made
    };

    explicit CPrintMaker(QObject* parent = nullptr);
    ~CPrintMaker() override;

    // Starts on the document; pageHtml: the page to print, or empty for the
    // print form of the document. finished() follows (also on a failure).
    void Start(CTervikDoc& doc, const QString& pageHtml = QString());
    bool IsDone() const { return m_done; }
    const Result& GetResult() const { return m_result; }

    // Makes the PDF and waits for it in a local event loop (at most timeoutMs).
    static Result MakePdf(CTervikDoc& doc, const QString& pageHtml = QString(), int timeoutMs = 60000);

Q_SIGNALS:
    void finished();

private:
    void Load(const QString& html, std::function<void()> then);
    void PrintBody();
    void PrintLayer();
    void Finish(const QString& error);

    CTervikDoc* m_doc = nullptr;
    CTervikPage* m_page = nullptr;
    QString m_path;
    QByteArray m_body;
    bool m_done = false;
    Result m_result;
    QMetaObject::Connection m_loadConnection;
};

// The print form of the document as the print lays it out: the archived text
// of an archived register document, else the composer's print form (the
// edited text in the text-edit mode); highlighting off meanwhile.
QString ComposePrintForm(CTervikDoc& doc);

// Page i of the layer over page i of the body, as vectors; empty with a reason
// when either cannot be read.
QByteArray OverlayPdfPages(const QByteArray& body, const QByteArray& layer, QString* error);
// Pages first to last (1-based) of a PDF, as a PDF of their own, text and all;
// empty with a reason when it cannot be read or the range holds no page.
QByteArray PdfPages(const QByteArray& pdf, int first, int last, QString* error);
// The number of pages of a PDF; -1 when it cannot be read.
int PdfPageCount(const QByteArray& pdf);
