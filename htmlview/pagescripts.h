#pragma once
// The scripts that the view puts into its own pages (and into no other page):
//
// - the bridge: window.external as an object whose every name is forwarded to
//   the program over the web channel (calls made before the channel is ready
//   wait in a queue and go out in order when it is), the mirror of the shown
//   body with the changed flag that the page pushes to the view, the
//   text-edit switch, and the DOM helpers of the formatting commands;
// - the drag blocker: every drag that starts inside the page is refused.
//
// Both scripts act only in the top frame of a page of the program's own
// scheme ("tervik:"). Page addresses are "tervik:/~page/<view>/<generation>"
// with "/edit" appended for the text-edit mode; the generation tells the
// view which page (or which replaced body) a pushed mirror belongs to.
#include <QString>

// The scheme of the program's own pages and pictures.
extern const QString g_tervikScheme;          // "tervik"
// The name under which the view's object is registered on the channel.
extern const QString g_tervikChannelObject;   // "tervikExternal"

// The bridge, with the web channel's client library in front of it.
QString BridgeScript(const QString& webChannelClientJs);
// The drag blocker (safe to run more than once in a page).
QString DragBlockScript();

// The path of a page address for a view and generation.
QString PagePath(int viewId, int generation, bool editable);
// Reads a page path back; false for anything that is not a page path.
bool ParsePagePath(const QString& path, int* viewId, int* generation, bool* editable);

// A text as a script string literal (JSON string: quotes, backslashes and
// control characters escaped, so that no text can end the literal).
QString ScriptString(const QString& text);
