// The DOM helper of the formatting commands. The page collects the facts
// through the bridge script (htmlview/pagescripts.h); the decisions are the
// headless rules of htmlview/fontsize.h.
#include "htmlview/editcommands.h"
#include "htmlview/fontsize.h"
#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"

namespace {

// Turns the script's answer into the chain, in the order the page sent it. An answer that is no
// list gives an empty chain, and an entry that is no map gives an element with empty texts and
// hasStyle false, so a malformed answer raises no error here.
QList<FontChainElement> ChainFrom(const QVariant& result)
{
    QList<FontChainElement> chain;
    const QVariantList list = result.toList();
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        FontChainElement element;
        element.tag = map.value(QStringLiteral("tag")).toString();
        element.hasStyle = map.value(QStringLiteral("hasStyle")).toBool();
        element.styleFontSize = map.value(QStringLiteral("style")).toString();
        element.sizeAttribute = map.value(QStringLiteral("size")).toString();
        chain.append(element);
    }
    return chain;
}

} // namespace

// Sets the stored default size back to -1, which counts as unknown, so the next GetDefaultFontSize
// asks the page instead of answering for the one before.
void CTervikView::cHtmlDocument::Attach(CTervikView* view)
{
    m_view = view;
    m_defaultFontSize = -1;
}

bool CTervikView::cHtmlDocument::IsValid() const { return m_view && m_view->HasPage(); }

// The answer comes through done, later, when the page has run the script. With no page, done is
// not called at all, unlike in the setters below, which answer false.
void CTervikView::cHtmlDocument::GetSelectionFontSize(std::function<void(int)> done)
{
    if (!IsValid())
        return;
    QPointer<CTervikView> view = m_view;
    m_view->RunScript(QStringLiteral("(window.__tervik ? window.__tervik.fontChain() : [])"),
                      [this, view, done](const QVariant& result) {
                          // The view may be gone by the time the script answers; nothing of this
                          // object is touched then.
                          if (!view)
                              return;
                          // 0 means that the chain settles no size, as with the empty list sent
                          // when the bridge script is absent. The default size of the page is then
                          // reported instead.
                          const int points = SelectionFontSizeFromChain(ChainFrom(result));
                          if (points != 0)
                              done(points);
                          else
                              GetDefaultFontSize(done);
                      });
}

void CTervikView::cHtmlDocument::GetDefaultFontSize(std::function<void(int)> done)
{
    // A known size is answered at once, before the caller gets control back. A stored value below
    // 4, such as the initial -1, makes the page be asked again.
    if (m_defaultFontSize >= 4) {
        done(m_defaultFontSize);
        return;
    }
    if (!IsValid())
        return;
    QPointer<CTervikView> view = m_view;
    m_view->RunScript(QStringLiteral("(window.__tervik ? window.__tervik.bodyRuleFontSize() : '')"),
                      [this, view, done](const QVariant& result) {
                          if (!view)
                              return;
                          m_defaultFontSize = DefaultFontSizeFromRule(result.toString());
                          done(m_defaultFontSize);
                      });
}

// Refuses zero and negative sizes before the conversion to unsigned, which would turn -1 into a
// huge size. The page's own true or false is passed on; done may be empty.
void CTervikView::cHtmlDocument::SetSelectionFontSize(int points, std::function<void(bool)> done)
{
    if (!IsValid() || points <= 0) {
        if (done)
            done(false);
        return;
    }
    m_view->RunScript(QStringLiteral("(window.__tervik ? window.__tervik.setFontSize(%1) : false)")
                          .arg(ScriptString(PointSizeText(unsigned(points)))),
                      [done](const QVariant& result) {
                          if (done)
                              done(result.toBool());
                      });
}

void CTervikView::cHtmlDocument::ReplaceSelectionText(const QString& text, std::function<void(bool)> done)
{
    if (!IsValid()) {
        if (done)
            done(false);
        return;
    }
    m_view->RunScript(QStringLiteral("(window.__tervik ? window.__tervik.replaceSelection(%1) : false)")
                          .arg(ScriptString(text)),
                      [done](const QVariant& result) {
                          if (done)
                              done(result.toBool());
                      });
}

void CTervikView::cHtmlDocument::ExecCommand(int idm, const QVariant& value, bool /*showUI*/,
                                             std::function<void(bool)> done)
{
    // The size in points bypasses ExecuteEditCommand and must arrive as an int: a QVariant holding
    // the text "12" is refused, not converted.
    if (idm == IdmFontSizePoints) {
        if (value.typeId() != QMetaType::Int) {
            if (done)
                done(false);
            return;
        }
        SetSelectionFontSize(value.toInt(), std::move(done));
        return;
    }
    if (!IsValid()) {
        if (done)
            done(false);
        return;
    }
    m_view->ExecuteEditCommand(idm, value, std::move(done));
}
