#pragma once
// The find bar of the view (program A's "Найти", 130 and Ctrl+F; program B's
// "Найти", 799 and Ctrl+F): a row over the top right corner of the page with
// the text to find, "Найти далее", "С учетом регистра" and the state of the
// last search. It stays open while the user works in the page.
//
// Typing searches as the text grows, from where the last match began; Enter
// in the text and "Найти далее" go on to the next occurrence after the
// selection (after the caret when nothing is selected) and from the top after
// the last one. A match found becomes the page's selection, so that it can be
// copied or typed over, and the bar tells how many there are; a text that the
// page does not hold leaves nothing selected and the bar says so. Escape or
// the close button hide the bar and give the page the focus back.
//
// The page engine searches (QWebEnginePage::findText) and answers later; an
// answer to a search that a newer one replaced is dropped. The engine finds
// nothing in a page still loading: a search that found nothing is run again,
// from the top, when the view finishes loading a page.
#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWebEngineFindTextResult;
class QWebEnginePage;
class QWebEngineView;

class CFindBar : public QFrame {
    Q_OBJECT
public:
    enum class State {
        Empty,    // no text to find
        Searching,
        Found,    // the match is the page's selection
        NotFound,
    };

    explicit CFindBar(QWebEngineView* view);

    // Shows the bar with the focus in its text, all of it selected.
    void Open();
    // The next occurrence of the text after the page's selection.
    void FindNext();
    // Hides the bar and gives the page the focus back (Escape, the close button).
    void Close();

    State GetState() const { return m_state; }
    // How often the page holds the text (0 unless found).
    int Matches() const { return m_matches; }

    QLineEdit* TextEdit() const { return m_text; }
    QPushButton* NextButton() const { return m_next; }
    QCheckBox* MatchCase() const { return m_matchCase; }
    QLabel* StateLabel() const { return m_stateLabel; }

Q_SIGNALS:
    // A search ended (or the text was emptied): the state is known.
    void searched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class From {
        Selection,     // where the page's selection (or caret) begins
        PastSelection, // after the selection
        Top,           // the top of the page
    };
    void Search(From from);
    // One search of the engine, for the search `serial`; wrapped: it starts
    // from the top because nothing was found after the selection.
    void StartFind(int serial, const QString& text, bool matchCase, bool wrapped);
    void OnResult(int serial, const QString& text, bool matchCase, bool wrapped, int matches);
    void Finish(State state, int matches);
    void ShowState();
    void Place();

    QPointer<QWebEngineView> m_view;
    QLineEdit* m_text = nullptr;
    QPushButton* m_next = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QLabel* m_stateLabel = nullptr;
    QToolButton* m_close = nullptr;
    State m_state = State::Empty;
    int m_matches = 0;
    int m_serial = 0; // of the newest search
    int m_loads = 0;       // the pages the view finished loading
    int m_searchLoads = 0; // of them, when the newest search began
    QColor m_normalBase; // the text's background while nothing is amiss
};
