#pragma once
// CChildFrame: the window of one document inside the main window, in both
// programs (program B's adds to it). It owns the document and shows it in its
// view; it always opens maximised and remembers
// its normal rectangle between runs. Closing it closes the document: the
// edited text is kept, the document writes itself when it was changed, and a
// document that refuses to close (an archived text whose question was
// cancelled) keeps its window. Its caption is its document's title, whenever
// that changes.
#include <QMdiSubWindow>
#include <memory>

class CTervikDoc;
class CTervikView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Takes the document and makes its view.
    explicit CChildFrame(std::unique_ptr<CTervikDoc> document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CTervikDoc* GetDocument() const { return m_document.get(); }
    CTervikView* GetView() const { return m_view; }

    // Shows the window maximised and makes it the active one; the stored
    // normal rectangle is applied the first time.
    void ActivateFrame();
    // Closes the window as the program does (no question; the document's own
    // closing runs). False when the document stayed open.
    bool DestroyWindow();

    int m_bPlacementRestored = 0;

Q_SIGNALS:
    // ActivateFrame made it the active window.
    void activatedByProgram();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SavePlacement();

    std::unique_ptr<CTervikDoc> m_document;
    CTervikView* m_view = nullptr;
    bool m_closed = false;
};
