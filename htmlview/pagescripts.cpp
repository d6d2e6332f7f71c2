#include "htmlview/pagescripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "htmlview/fontsize.h"

const QString g_tervikScheme = QStringLiteral("tervik");
const QString g_tervikChannelObject = QStringLiteral("tervikExternal");

namespace {

// The bridge proper. %1 is the channel object's name, %2 the inline tag list
// of the font-size helpers.
const char* const kBridge = R"JS(
;(function () {
  'use strict';
  if (location.protocol !== 'tervik:' || window.top !== window || window.__tervik)
    return;
  var match = /^\/~page\/(\d+)\/(\d+)(\/edit)?$/.exec(location.pathname);
  if (!match)
    return;

  var host = null;   // the view's object, once the channel is ready
  var queue = [];    // what the page asked for before that
  function send(fn) { if (host) fn(host); else queue.push(fn); }

  // window.external: every name goes to the program, which looks it up in its
  // table (unknown names do nothing); the result arrives as a promise. The
  // program runs a call later, from its event loop, and answers it by its
  // number (answer below).
  var calls = { next: 1, waiting: {} };
  function call(name, args) {
    return new Promise(function (resolve) {
      var id = calls.next++;
      calls.waiting[id] = resolve;
      send(function (h) { h.invoke(id, name, args); });
    });
  }
  var external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== 'string' || name === 'then')
        return undefined;
      if (name === 'toString' || name === 'valueOf')
        return Object.prototype[name];
      return function () { return call(name, Array.prototype.slice.call(arguments)); };
    },
    set: function () { return true; },
    defineProperty: function () { return true; },
    deleteProperty: function () { return true; }
  });
  try {
    Object.defineProperty(window, 'external', { value: external, writable: false, configurable: false });
  } catch (e) {
    window.external = external;
  }

  // The mirror of the body and the changed flag.
  var state = { gen: Number(match[2]), editing: !!match[3], dirty: false, scheduled: false, observer: null };
  function pushNow() {
    state.scheduled = false;
    var html = document.body ? document.body.innerHTML : '';
    var gen = state.gen, dirty = state.dirty;
    send(function (h) { h.pushBody(gen, html, dirty); });
  }
  function schedule() {
    if (!state.scheduled) {
      state.scheduled = true;
      setTimeout(pushNow, 0);
    }
  }
  function start() {
    if (state.editing)
      document.designMode = 'on';
    if (!state.observer) {
      state.observer = new MutationObserver(function () {
        if (state.editing)
          state.dirty = true;
        schedule();
      });
      state.observer.observe(document.documentElement,
                             { subtree: true, childList: true, characterData: true, attributes: true });
    }
    pushNow();
  }

  // The element the selection stands in: a single selected picture, table
  // or control stands for itself, a text selection for its enclosing element.
  var CONTROLS = { IMG: 1, TABLE: 1, INPUT: 1, HR: 1, OBJECT: 1, EMBED: 1, IFRAME: 1, SELECT: 1, TEXTAREA: 1, BUTTON: 1 };
  function selectedControl(range) {
    if (range.startContainer !== range.endContainer || range.startContainer.nodeType !== 1 ||
        range.endOffset - range.startOffset !== 1)
      return null;
    var only = range.startContainer.childNodes[range.startOffset];
    return only && only.nodeType === 1 && CONTROLS[only.tagName.toUpperCase()] ? only : null;
  }
  function selectedElement() {
    var sel = window.getSelection();
    if (!sel || sel.rangeCount === 0)
      return null;
    var range = sel.getRangeAt(0);
    var control = selectedControl(range);
    if (control)
      return control;
    var node = range.commonAncestorContainer;
    return node.nodeType === 1 ? node : node.parentElement;
  }
  var INLINE = %2;
  function skipInline(e) {
    while (e && INLINE.indexOf('<' + e.tagName.toUpperCase() + '>') >= 0)
      e = e.parentElement;
    return e;
  }
  function embeddedSheet() {
    for (var i = 0; i < document.styleSheets.length; ++i) {
      var sheet = document.styleSheets[i];
      if (!sheet.href)
        return sheet;
    }
    return null;
  }
  function exec(name, value) {
    try {
      if (!document.queryCommandSupported(name) || !document.queryCommandEnabled(name))
        return false;
      return document.execCommand(name, false, value === undefined ? null : value);
    } catch (e) {
      return false;
    }
  }

  window.__tervik = {
    // The program's answer to a window.external call.
    answer: function (id, value) {
      var resolve = calls.waiting[id];
      if (!resolve)
        return false;
      delete calls.waiting[id];
      resolve(value === undefined ? null : value);
      return true;
    },
    // Replaces the body (a refresh from the program): not a change by the user.
    setBody: function (gen, html) {
      if (!document.body)
        return false;
      document.body.innerHTML = html;
      if (state.observer)
        state.observer.takeRecords();
      state.gen = gen;
      state.dirty = false;
      pushNow();
      return true;
    },
    exec: exec,
    status: function (name) {
      var s = { supported: false, enabled: false, latched: false, value: null };
      try {
        s.supported = document.queryCommandSupported(name);
        s.enabled = s.supported && document.queryCommandEnabled(name);
        s.latched = s.enabled && document.queryCommandState(name);
        var v = s.enabled ? document.queryCommandValue(name) : null;
        s.value = typeof v === 'string' ? v : null;
      } catch (e) {}
      return s;
    },
    // The chain from the selected element to the root, for the font size.
    fontChain: function () {
      var chain = [];
      for (var e = selectedElement(); e; e = e.parentElement)
        chain.push({ tag: e.tagName, hasStyle: !!e.style, style: e.style ? String(e.style.fontSize) : '',
                     size: e.getAttribute('size') || '' });
      return chain;
    },
    // The font-size text of the BODY rule of the page's embedded style sheet;
    // a page without one gets an empty STYLE element in its HEAD.
    bodyRuleFontSize: function () {
      var sheet = embeddedSheet();
      for (var attempt = 0; !sheet && attempt < 2; ++attempt) {
        var head = document.head || document.getElementsByTagName('HEAD')[0];
        if (!head)
          return '';
        head.appendChild(document.createElement('STYLE'));
        sheet = attempt === 0 ? embeddedSheet() : null;
      }
      if (!sheet)
        return '';
      var rules;
      try { rules = sheet.cssRules; } catch (e) { return ''; }
      for (var i = 0; rules && i < rules.length; ++i) {
        var rule = rules[i];
        if (rule.selectorText && rule.selectorText.toLowerCase() === 'body')
          return String(rule.style.fontSize || '');
      }
      return '';
    },
    // Font size 7 on the selection, then every FONT with a size attribute in
    // the nearest non-inline element around the selection gets the size.
    setFontSize: function (sizeText) {
      if (!exec('fontSize', '7'))
        return false;
      // The new FONT stands for the text it wraps: its enclosing element counts.
      var e = selectedElement();
      if (e && e.tagName.toUpperCase() === 'FONT')
        e = e.parentElement;
      e = skipInline(e);
      if (!e)
        return false;
      (function apply(el) {
        if (el.tagName.toUpperCase() === 'FONT' && el.getAttribute('size')) {
          el.removeAttribute('size');
          el.style.fontSize = sizeText;
        }
        for (var c = el.firstElementChild; c; c = c.nextElementSibling)
          apply(c);
      })(e);
      return true;
    },
    // Plain text in place of a text selection (at the caret when nothing is
    // selected); a selected picture or control is left alone.
    replaceSelection: function (text) {
      var sel = window.getSelection();
      if (!sel || sel.rangeCount === 0)
        return false;
      var range = sel.getRangeAt(0);
      if (selectedControl(range))
        return false;
      range.deleteContents();
      var node = document.createTextNode(text);
      range.insertNode(node);
      range.setStartAfter(node);
      range.collapse(true);
      sel.removeAllRanges();
      sel.addRange(range);
      return true;
    }
  };

  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', start);
  else
    start();

  new QWebChannel(qt.webChannelTransport, function (channel) {
    host = channel.objects[%1];
    var waiting = queue;
    queue = [];
    waiting.forEach(function (fn) { fn(host); });
  });
})();
)JS";

const char* const kDragBlock = R"JS(
;(function () {
  'use strict';
  if (location.protocol !== 'tervik:' || window.__tervikNoDrag)
    return;
  window.__tervikNoDrag = true;
  window.addEventListener('dragstart', function (e) { e.preventDefault(); return false; }, true);
})();
)JS";

} // namespace

QString ScriptString(const QString& text)
{
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" + string + "]"
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString BridgeScript(const QString& webChannelClientJs)
{
    return webChannelClientJs + QString::fromUtf8(kBridge)
                                    .arg(ScriptString(g_tervikChannelObject), ScriptString(g_inlineTagList));
}

QString DragBlockScript() { return QString::fromUtf8(kDragBlock); }

QString PagePath(int viewId, int generation, bool editable)
{
    return QString::asprintf("/~page/%d/%d", viewId, generation) + (editable ? QStringLiteral("/edit") : QString());
}

bool ParsePagePath(const QString& path, int* viewId, int* generation, bool* editable)
{
    static const QRegularExpression re(QStringLiteral("^/~page/(\\d{1,9})/(\\d{1,9})(/edit)?$"));
    const QRegularExpressionMatch m = re.match(path);
    if (!m.hasMatch())
        return false;
    if (viewId)
        *viewId = m.captured(1).toInt();
    if (generation)
        *generation = m.captured(2).toInt();
    if (editable)
        *editable = !m.captured(3).isEmpty();
    return true;
}
