#pragma once
// The view's tests: running a script in the shown page.
#include <QVariant>
#include <QWebEngineScript>
#include <memory>
#include <utility>

#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"

namespace viewtest {

using uitest::WaitUntil;

// Runs a script in the page and waits for its result.
inline QVariant RunJs(CTervikView& view, const QString& script)
{
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    view.page()->runJavaScript(script, QWebEngineScript::MainWorld, [state](const QVariant& result) {
        state->first = true;
        state->second = result;
    });
    WaitUntil([&] { return state->first; });
    return state->second;
}

} // namespace viewtest
