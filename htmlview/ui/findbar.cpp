#include "htmlview/ui/findbar.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "htmlview/ui/tervikview.h"

namespace {

// The page's selection collapsed to its end, so that the next search starts
// past the match it holds.
const char* const kCollapseSelectionToEnd =
    "(function () { var s = window.getSelection(); if (s && s.rangeCount) s.collapseToEnd(); return true; })()";

// The caret to the top of the page, in place of any selection.
const char* const kCaretToTheTop =
    "(function () { var s = window.getSelection(); if (!s || !document.body) return true;"
    " var r = document.createRange(); r.setStart(document.body, 0); r.collapse(true);"
    " s.removeAllRanges(); s.addRange(r); return true; })()";

// Whether the page has a text selected; when not, the caret goes to the top
// of the page, so that a search starts there.
const char* const kSelectedOrFromTheTop =
    "(function () { var s = window.getSelection(); if (!s) return true;"
    " if (s.rangeCount && s.toString().length) return true; if (!document.body) return true;"
    " var r = document.createRange(); r.setStart(document.body, 0); r.collapse(true);"
    " s.removeAllRanges(); s.addRange(r); return false; })()";

// Distance of the bar from the page's top and right edges; on the right it
// leaves the page's scroll bar free.
constexpr int kFindBarMargin = 4;
constexpr int kFindBarScrollBarRoom = 18;

} // namespace

CFindBar::CFindBar(QWebEngineView* view) : QFrame(view), m_view(view)
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 3, 3);
    auto* caption = new QLabel(QStringLiteral("Найти:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setMinimumWidth(200);
    m_text->setClearButtonEnabled(true);
    caption->setBuddy(m_text);
    m_normalBase = m_text->palette().color(QPalette::Base);
    m_next = new QPushButton(QStringLiteral("Найти далее"), this);
    m_next->setObjectName(QStringLiteral("findNext"));
    m_next->setAutoDefault(false);
    m_matchCase = new QCheckBox(QStringLiteral("С учетом регистра"), this);
    m_matchCase->setObjectName(QStringLiteral("findMatchCase"));
    m_stateLabel = new QLabel(this);
    m_stateLabel->setObjectName(QStringLiteral("findState"));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("findClose"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setToolTip(QStringLiteral("Закрыть"));
    m_close->setAutoRaise(true);
    row->addWidget(caption);
    row->addWidget(m_text, 1);
    row->addWidget(m_next);
    row->addWidget(m_matchCase);
    row->addWidget(m_stateLabel);
    row->addWidget(m_close);

    connect(m_text, &QLineEdit::textChanged, this, [this] { Search(From::Selection); });
    connect(m_text, &QLineEdit::returnPressed, this, &CFindBar::FindNext);
    connect(m_next, &QPushButton::clicked, this, &CFindBar::FindNext);
    connect(m_matchCase, &QCheckBox::toggled, this, [this] { Search(From::Selection); });
    connect(m_close, &QToolButton::clicked, this, &CFindBar::Close);
    // The engine finds nothing in a page that has not finished loading, though
    // its text may be there, and a search still running when the page is
    // replaced may never be answered: a search that ran on it, or is still
    // running, is run again, from the top, on the loaded page (the late answer
    // of the one it replaces, if any, is dropped by its serial).
    connect(view, &QWebEngineView::loadFinished, this, [this] {
        ++m_loads;
        if (isVisible() && (m_state == State::NotFound || m_state == State::Searching))
            Search(From::Top);
    });

    view->installEventFilter(this);
    ShowState();
    hide();
}

void CFindBar::Open()
{
    show();
    raise();
    Place();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void CFindBar::FindNext() { Search(From::PastSelection); }

void CFindBar::Search(From from)
{
    const int serial = ++m_serial;
    QWebEnginePage* page = m_view ? m_view->page() : nullptr;
    const QString text = m_text->text();
    if (!page || text.isEmpty()) {
        if (page)
            page->findText(QString());
        Finish(State::Empty, 0);
        return;
    }
    m_state = State::Searching;
    m_searchLoads = m_loads;
    ShowState();
    const bool matchCase = m_matchCase->isChecked();
    if (from == From::Selection) {
        StartFind(serial, text, matchCase, false);
        return;
    }
    QPointer<CFindBar> self(this);
    page->runJavaScript(QString::fromLatin1(from == From::Top ? kCaretToTheTop : kCollapseSelectionToEnd),
                        QWebEngineScript::MainWorld,
                        [self, serial, text, matchCase](const QVariant&) {
                            if (self)
                                self->StartFind(serial, text, matchCase, false);
                        });
}

void CFindBar::StartFind(int serial, const QString& text, bool matchCase, bool wrapped)
{
    QWebEnginePage* page = m_view ? m_view->page() : nullptr;
    if (!page || serial != m_serial)
        return;
    // Each search is one search of its own, which begins in the page's
    // selection; ended, it leaves its match selected.
    QPointer<CFindBar> self(this);
    page->findText(text, matchCase ? QWebEnginePage::FindCaseSensitively : QWebEnginePage::FindFlags(),
                   [self, serial, text, matchCase, wrapped](const QWebEngineFindTextResult& result) {
                       if (self)
                           self->OnResult(serial, text, matchCase, wrapped, result.numberOfMatches());
                   });
}

void CFindBar::OnResult(int serial, const QString& text, bool matchCase, bool wrapped, int matches)
{
    QWebEnginePage* page = m_view ? m_view->page() : nullptr;
    if (!page || serial != m_serial) // a newer search replaced this one
        return;
    // Ending the search turns its match into the page's selection.
    page->findText(QString());
    if (matches == 0 && m_searchLoads != m_loads) {
        Search(From::Top);
        return;
    }
    if (matches == 0) {
        Finish(State::NotFound, 0);
        return;
    }
    // The page holds the text, but not after where the search began: once
    // more from the top.
    QPointer<CFindBar> self(this);
    page->runJavaScript(QString::fromLatin1(kSelectedOrFromTheTop), QWebEngineScript::MainWorld,
                        [self, serial, text, matchCase, wrapped, matches](const QVariant& selected) {
                            if (!self || serial != self->m_serial)
                                return;
                            if (selected.toBool() || wrapped)
                                self->Finish(State::Found, matches);
                            else
                                self->StartFind(serial, text, matchCase, true);
                        });
}

void CFindBar::Finish(State state, int matches)
{
    m_state = state;
    m_matches = matches;
    ShowState();
    Q_EMIT searched();
}

void CFindBar::ShowState()
{
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, m_normalBase);
    QString text;
    switch (m_state) {
    case State::Found: text = QStringLiteral("Найдено: %1").arg(m_matches); break;
    case State::NotFound:
        text = QStringLiteral("Текст не найден");
        palette.setColor(QPalette::Base, QColor(0xFF, 0xDD, 0xDD));
        break;
    case State::Empty:
    case State::Searching: break;
    }
    m_text->setPalette(palette);
    m_stateLabel->setText(text);
    if (isVisible())
        Place();
}

void CFindBar::Place()
{
    if (!m_view)
        return;
    const QSize wanted = sizeHint();
    const int right = kFindBarMargin + kFindBarScrollBarRoom;
    const int width = qMin(wanted.width(), qMax(0, m_view->width() - kFindBarMargin - right));
    setGeometry(m_view->width() - right - width, kFindBarMargin, width, wanted.height());
}

void CFindBar::Close()
{
    hide();
    if (m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

bool CFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize && isVisible())
        Place();
    return QFrame::eventFilter(watched, event);
}

void CFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QFrame::keyPressEvent(event);
}

// ---- the view's find command --------------------------------------------------------------

void CTervikView::OnFind()
{
    if (!m_page || !HasPage())
        return;
    if (!m_findBar)
        m_findBar = new CFindBar(this);
    m_findBar->Open();
}

CFindBar* CTervikView::FindBar() const { return m_findBar; }
