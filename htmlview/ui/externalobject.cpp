#include "htmlview/ui/externalobject.h"

#include "htmlview/ui/tervikview.h"

CTervikExternal::CTervikExternal(CTervikView* view) : QObject(nullptr), m_view(view) {}

QVariant CTervikExternal::invoke(const QString& name, const QJsonArray& args)
{
    QVariant result;
    m_view->CallExternal(name, args, &result);
    return result;
}

void CTervikExternal::pushBody(int generation, const QString& html, bool dirty)
{
    m_view->OnBodyPushed(generation, html, dirty);
}
