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

  // Text put in by the program or pasted takes the look of the place it goes
  // to: it stands inside the paragraph and inside the font elements around
  // the caret, as typed text does. The paragraphs of a page are its DIVs
  // (and P, LI, headings); the wrappers that give the look are FONT and SPAN.
  var BLOCKS = { DIV: 1, P: 1, LI: 1, H1: 1, H2: 1, H3: 1, H4: 1, H5: 1, H6: 1, PRE: 1, BLOCKQUOTE: 1 };
  var WRAPPERS = { FONT: 1, SPAN: 1, B: 1, I: 1, U: 1, EM: 1, STRONG: 1, SUB: 1, SUP: 1, S: 1, STRIKE: 1, NOBR: 1 };
  function tagOf(node) { return node && node.nodeType === 1 ? node.tagName.toUpperCase() : ''; }
  function paragraphOf(node) {
    for (var e = node && (node.nodeType === 1 ? node : node.parentElement); e && e !== document.body; e = e.parentElement)
      if (BLOCKS[tagOf(e)])
        return e;
    return null;
  }
  // The text node at the edge of an inline wrapper (the last one when atEnd).
  function edgeText(node, atEnd) {
    while (node) {
      if (node.nodeType === 3)
        return node;
      if (!WRAPPERS[tagOf(node)])
        return null;
      node = atEnd ? node.lastChild : node.firstChild;
    }
    return null;
  }
  // A caret between elements goes into the text of the wrapper before it (or
  // after it), so that what is put there takes that text's look.
  function caretIntoText(range) {
    var c = range.startContainer;
    if (!range.collapsed || c.nodeType !== 1)
      return;
    var t = edgeText(c.childNodes[range.startOffset - 1], true);
    if (t) {
      range.setStart(t, t.data.length);
    } else {
      t = edgeText(c.childNodes[range.startOffset], false);
      if (t)
        range.setStart(t, 0);
    }
    range.collapse(true);
  }
  // The last top paragraph before the caret (a paragraph in no other).
  function paragraphBefore(range) {
    var all = document.body.getElementsByTagName('DIV'), found = null;
    for (var i = 0; i < all.length; ++i) {
      var d = all[i];
      if (paragraphOf(d.parentElement))
        continue;
      var r = document.createRange();
      r.selectNode(d);
      if (r.compareBoundaryPoints(Range.END_TO_START, range) > 0)
        break;
      found = d;
    }
    return found;
  }
  // Text outside every paragraph goes into a new paragraph after the last one
  // before it, with that paragraph's style and its FONT and SPAN wrappers.
  function textInNewParagraph(range, text) {
    var model = paragraphBefore(range);
    if (!model)
      return null;
    var para = model.cloneNode(false), inner = para;
    for (var w = model.firstElementChild; w && (tagOf(w) === 'FONT' || tagOf(w) === 'SPAN'); w = w.firstElementChild)
      inner = inner.appendChild(w.cloneNode(false));
    var lines = text.split(/\r\n|\r|\n/), last = null;
    for (var i = 0; i < lines.length; ++i) {
      if (i > 0)
        inner.appendChild(document.createElement('BR'));
      last = inner.appendChild(document.createTextNode(lines[i]));
    }
    model.parentNode.insertBefore(para, model.nextSibling);
    return last;
  }
  // The places for text in an edited page: its paragraphs, and the cells of
  // a table that hold text, not paragraphs. The sheet (the body, the table
  // that gives the page its width and face, and its cell) is no place: an
  // edit never takes it.
  function hasBlockChild(e) {
    for (var c = e.firstElementChild; c; c = c.nextElementSibling)
      if (BLOCKS[tagOf(c)] || tagOf(c) === 'TABLE')
        return true;
    return false;
  }
  function placeOf(node) {
    for (var e = node && (node.nodeType === 1 ? node : node.parentElement); e && e !== document.body; e = e.parentElement) {
      var tag = tagOf(e);
      if (tag === 'STYLE' || tag === 'SCRIPT' || tag === 'TITLE')
        return null;
      if (BLOCKS[tag] || ((tag === 'TD' || tag === 'TH') && !hasBlockChild(e)))
        return e;
    }
    return null;
  }
  // The text nodes of the body that stand in a place, in order.
  function placedTexts() {
    var found = [];
    if (!document.body)
      return found;
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null);
    for (var t = walker.nextNode(); t; t = walker.nextNode())
      if (placeOf(t))
        found.push(t);
    return found;
  }
  // Whether the point (container, offset) comes before the start of the node.
  function pointBefore(container, offset, node) {
    var r = document.createRange();
    r.setStart(container, offset);
    r.collapse(true);
    var n = document.createRange();
    n.selectNode(node);
    return r.compareBoundaryPoints(Range.START_TO_START, n) <= 0;
  }
  function pointAfter(container, offset, node) {
    var r = document.createRange();
    r.setStart(container, offset);
    r.collapse(true);
    var n = document.createRange();
    n.selectNode(node);
    return r.compareBoundaryPoints(Range.START_TO_END, n) >= 0;
  }
  // The selection of an edited page taken into its places: a boundary on the
  // sheet moves to the nearest text inside (select-all takes the body's text,
  // a caret at the start of the page stands at the start of its first
  // paragraph). False when the page has no text in a place.
  function fitSelection(sel) {
    if (!sel)
      return false;
    if (sel.rangeCount === 0)
      return caretToStart();
    var range = sel.getRangeAt(0);
    var startIn = !!placeOf(range.startContainer), endIn = !!placeOf(range.endContainer);
    if (startIn && endIn)
      return true;
    var texts = placedTexts();
    if (!texts.length)
      return false;
    var i, first = null, last = null;
    for (i = 0; i < texts.length && !first; ++i)
      if (pointBefore(range.startContainer, range.startOffset, texts[i]))
        first = texts[i];
    for (i = texts.length - 1; i >= 0 && !last; --i)
      if (pointAfter(range.endContainer, range.endOffset, texts[i]))
        last = texts[i];
    var sc = range.startContainer, so = range.startOffset, ec = range.endContainer, eo = range.endOffset;
    if (range.collapsed) {
      if (first) {
        sc = ec = first;
        so = eo = 0;
      } else {
        sc = ec = texts[texts.length - 1];
        so = eo = sc.data.length;
      }
    } else {
      if (!startIn) {
        if (!first)
          return false;
        sc = first;
        so = 0;
      }
      if (!endIn) {
        if (!last)
          return false;
        ec = last;
        eo = last.data.length;
      }
      var check = document.createRange();
      check.setStart(sc, so);
      check.setEnd(ec, eo);
      if (check.collapsed) {
        ec = sc;
        eo = so;
      }
    }
    sel.setBaseAndExtent(sc, so, ec, eo);
    return true;
  }
  // Fitted as it changes, and before every key and every input acts on it
  // (the change is told a moment later than the next key may come).
  function fitNow() {
    if (state.editing)
      fitSelection(window.getSelection());
  }
  document.addEventListener('selectionchange', fitNow);
  document.addEventListener('keydown', fitNow, true);
  document.addEventListener('beforeinput', fitNow, true);
  // The caret at the start of the body's text, nothing selected.
  function caretToStart() {
    var sel = window.getSelection();
    var texts = placedTexts();
    if (!sel || !texts.length)
      return false;
    // The edited body takes the keys (as after a click in it).
    if (state.editing && document.body) {
      window.focus();
      document.body.focus({ preventScroll: true });
    }
    sel.setBaseAndExtent(texts[0], 0, texts[0], 0);
    return true;
  }

  // Puts plain text in place of the selection; false when a picture or a
  // control is selected. typed: as the keys would (the editor's own insert,
  // which the user can take back) where the page is edited.
  function putText(text, typed) {
    var sel = window.getSelection();
    if (state.editing)
      fitSelection(sel);
    if (!sel || sel.rangeCount === 0)
      return false;
    var range = sel.getRangeAt(0);
    if (selectedControl(range))
      return false;
    // A page without paragraphs (an empty or plain text) takes it where it
    // stands, as the keys would.
    var inPlace = (placeOf(range.startContainer) && placeOf(range.endContainer)) || !placedTexts().length;
    if (typed && state.editing && inPlace) {
      if (range.collapsed) {
        caretIntoText(range);
        sel.removeAllRanges();
        sel.addRange(range);
      }
      if (exec('insertText', text))
        return true;
      range = sel.rangeCount ? sel.getRangeAt(0) : range;
    }
    range.deleteContents();
    caretIntoText(range);
    var node = paragraphOf(range.startContainer) ? null : textInNewParagraph(range, text);
    if (!node) {
      node = document.createTextNode(text);
      range.insertNode(node);
    }
    range = document.createRange();
    range.setStartAfter(node);
    range.collapse(true);
    sel.removeAllRanges();
    sel.addRange(range);
    return true;
  }

  // Pasted text goes in as plain text, as typed (a paste without text, such
  // as a picture alone, is the editor's own).
  document.addEventListener('paste', function (e) {
    if (!state.editing || !e.clipboardData)
      return;
    var text = e.clipboardData.getData('text/plain');
    if (!text)
      return;
    e.preventDefault();
    putText(text, true);
  }, true);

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
    // selected), in the look of its place; a selected picture or control is
    // left alone.
    replaceSelection: function (text) {
      return putText(text, false);
    },
    caretToStart: caretToStart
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
