#pragma once
// CPrintPreview: the print preview. A toolbar ("Печать...", "Страница",
// "Колонтитулы", "Увеличить", the zoom box, "Уменьшить", "Закрыть окно") over
// the made pages (htmlview/ui/printmaker.h) shown one under the other.
//
// Zoom: starts from the print template's zoom (editor/printtemplate.h); each
// button press moves it one point within 1 to 10000 and stores it as
// "ZoomNumber"; a zoom typed into the box applies on Enter and is not stored.
// "Страница" and "Колонтитулы" run their dialogs and, when the dialog was
// confirmed with a change, make the pages again at the same zoom and page (a
// change confirmed while pages are being made makes them again once those are
// done).
//
// Closing while pages are being made: the preview stays until the page engine
// has finished them, then closes, so that nothing it is printing goes away
// under it.
#include <QByteArray>
#include <QDialog>
#include <functional>

class QBuffer;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPushButton;
class CPrintMaker;
class CTervikDoc;

class CPrintPreview : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<QString()> page;            // the page to print (empty: the print form)
        std::function<bool()> pageSetup;          // "Страница"; true when the page changed
        std::function<bool()> headerFooter;       // "Колонтитулы"; true when confirmed
        std::function<void(const QByteArray& pdf, int currentPage)> print; // "Печать..."
    };

    CPrintPreview(CTervikDoc& document, Hooks hooks, QWidget* parent = nullptr);
    ~CPrintPreview() override;

    // Makes the pages (again), keeping zoom and page.
    void Remake();
    // Closes the preview; while pages are being made, once they are done.
    void done(int result) override;
    bool IsBusy() const { return m_busy; }
    const QByteArray& Pdf() const { return m_pdf; }
    int PageCount() const;
    int Zoom() const { return m_zoom; }
    // The page shown, from 1.
    int CurrentPage() const;
    QPdfDocument* Document() const { return m_document; }

Q_SIGNALS:
    // The pages were made (or failed: Pdf() is then empty).
    void pagesReady();

private:
    void StepZoom(int step);
    void TypedZoom();
    void ApplyZoom();
    void Show(const QByteArray& pdf, const QString& error);

    CTervikDoc& m_doc;
    Hooks m_hooks;
    int m_zoom = 94;
    bool m_busy = false;
    bool m_remakeAgain = false;   // a change came while pages were being made
    bool m_closePending = false;  // closed while pages were being made
    int m_closeResult = 0;
    int m_keepPage = 0;
    QByteArray m_pdf;
    CPrintMaker* m_maker = nullptr;
    QBuffer* m_buffer = nullptr;
    QPdfDocument* m_document = nullptr;
    QPdfView* m_view = nullptr;
    QLineEdit* m_zoomBox = nullptr;
    QLabel* m_status = nullptr;
};
