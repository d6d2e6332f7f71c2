/*
 * Registers one named script with the attached page and also runs it there directly, since a
 * registered script only takes effect from the next load. Attaching to another page first takes
 * the script off the old one.
 */
#include "htmlview/ui/dragdesigner.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "htmlview/pagescripts.h"

namespace {
const QString kScriptName = QStringLiteral("tervik-disable-drag");

void RemoveScript(QWebEnginePage* page)
{
    const QList<QWebEngineScript> found = page->scripts().find(kScriptName);
    for (const QWebEngineScript& script : found)
        page->scripts().remove(script);
}
} // namespace

bool CMSHTMLDisableDragHTMLEditDesigner::Attach(QWebEnginePage* page)
{
    if (m_page && m_page != page && m_attached)
        RemoveScript(m_page);
    m_page = page;
    m_attached = false;
    if (!page)
        return false;
    // Looking the script up by name keeps a repeated attach from registering a second copy.
    if (page->scripts().find(kScriptName).isEmpty()) {
        QWebEngineScript script;
        script.setName(kScriptName);
        script.setSourceCode(DragBlockScript());
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(true);
        page->scripts().insert(script);
    }
    // The page shown now gets it at once (the script does nothing twice).
    page->runJavaScript(DragBlockScript(), QWebEngineScript::MainWorld);
    m_attached = true;
    return true;
}

void CMSHTMLDisableDragHTMLEditDesigner::Detach()
{
    // The QPointer turns null once the page is destroyed, so a page that is gone is not touched.
    if (m_page && m_attached)
        RemoveScript(m_page);
    m_attached = false;
}

bool CMSHTMLDisableDragHTMLEditDesigner::IsAttached() const { return m_page && m_attached; }
