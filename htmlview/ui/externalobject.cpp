/*
 * Passes both page calls straight to the view, whose pointer is used unchecked, so the view must
 * outlive this object.
 */
#include "htmlview/ui/externalobject.h"

#include "htmlview/ui/tervikview.h"

CTervikExternal::CTervikExternal(CTervikView* view) : QObject(nullptr), m_view(view) {}

void CTervikExternal::invoke(int call, const QString& name, const QJsonArray& args)
{
    m_view->PostExternalCall(call, name, args);
}

void CTervikExternal::pushBody(int generation, const QString& html, bool dirty)
{
    m_view->OnBodyPushed(generation, html, dirty);
}
