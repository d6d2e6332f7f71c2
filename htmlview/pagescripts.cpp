/*
 * Builds the scripts that run inside composed pages, and writes and reads the paths those pages
 * load from. The bridge script gives a page its window.external, reports its body to the program,
 * and on an edited page switches on the engine's own editing while keeping the selection on text.
 * BridgeScript completes it with two values quoted by ScriptString; the drag script needs none and
 * stands alone. The form of a path is known in three places, PagePath, ParsePagePath and a pattern
 * at the top of the bridge, and these must change together.
 */
#include "htmlview/pagescripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "htmlview/fontsize.h"

// Both scripts compare location.protocol with the literal 'tervik:' and do not take it from this
// constant. With a new value here alone, the bridge would return at its first test, leaving the
// page without the program's window.external and without __tervik, and the drag script would
// install no listener.
const QString g_tervikScheme = QStringLiteral("tervik");
// The view's object must be in the web channel under exactly this name, since the bridge takes it
// from channel.objects. A call on window.external gets the next number from calls.next, stores its
// promise's resolve function under that number and goes out as invoke(id, name, args). Until the
// channel is ready, such calls wait in queue and are then run in order. The result returns through
// __tervik.answer, which deletes the entry before resolving it, so a second answer to the same
// number finds nothing and returns false. The name "then" reads as undefined, or promise code
// would take the object for a promise.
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
  var state = { gen: Number(match[2]), editing: !!match[3], dirty: false, scheduled: false, observer: null,
                givenLook: null };
  function pushNow() {
    state.scheduled = false;
    var html = document.body ? document.body.innerHTML : '';
    var gen = state.gen, dirty = state.dirty && !undoneToGiven();
    send(function (h) { h.pushBody(gen, html, dirty); });
  }
  function changed() {
    if (state.editing)
      state.dirty = true;
    schedule();
  }
  // The changes made since the observer last reported, reported now; false
  // when there were none.
  function takeChanges() {
    var found = state.observer ? state.observer.takeRecords().length > 0 : false;
    if (found)
      changed();
    return found;
  }

  // What the user sees of the body, without the markup that gives it: each
  // run of text with its face, size, weight, slant, lines and colours, and
  // each element that is more than such a wrapper (a paragraph, a break, a
  // picture, a cell) with its alignment, indents and size. The engine's
  // Undo gives the look back, not always the markup.
  var LOOK_OF_TEXT = ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'color', 'backgroundColor',
                      'verticalAlign', 'textTransform', 'letterSpacing', 'visibility'];
  var LOOK_OF_BOX = ['display', 'textAlign', 'textIndent', 'marginTop', 'marginRight', 'marginBottom',
                     'marginLeft', 'paddingLeft', 'lineHeight', 'width', 'height'];
  function look() {
    var keys = new Map(), lines = new Map(), out = [], lastKey = null, lastBox = null;
    function linesOf(e) {
      if (!e || e.nodeType !== 1)
        return '';
      if (!lines.has(e)) {
        var own = getComputedStyle(e).textDecorationLine, all = linesOf(e.parentElement);
        lines.set(e, own && own !== 'none' && all.indexOf(own) < 0 ? all + ' ' + own : all);
      }
      return lines.get(e);
    }
    function keyOf(e) {
      if (!keys.has(e)) {
        var cs = getComputedStyle(e);
        keys.set(e, LOOK_OF_TEXT.map(function (p) { return cs[p]; }).join('|') + '|' + linesOf(e));
      }
      return keys.get(e);
    }
    function isWrapper(e) { return WRAPPERS[tagOf(e)] && getComputedStyle(e).display === 'inline'; }
    function boxOf(e) {
      while (e && e !== document.body && isWrapper(e))
        e = e.parentElement;
      return e;
    }
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, null), n;
    while ((n = walker.nextNode())) {
      if (n.nodeType === 3) {
        var text = n.data.replace(/\s+/g, ' '), parent = n.parentElement;
        if (!text || !parent)
          continue;
        var key = keyOf(parent), box = boxOf(parent);
        if (key === lastKey && box === lastBox)
          out[out.length - 1] += text;
        else
          out.push(key + '>' + text);
        lastKey = key;
        lastBox = box;
      } else if (!isWrapper(n)) {
        var bs = getComputedStyle(n);
        out.push('<' + tagOf(n) + ' ' + LOOK_OF_BOX.map(function (p) { return bs[p]; }).join('|') + ' ' +
                 (n.getAttribute('src') || '') + ' ' + (n.colSpan || '') + ' ' + (n.rowSpan || ''));
        lastKey = null;
      }
    }
    return out.join('\n');
  }
  // The look of the page as given, taken just before the first change.
  function noteGivenLook() {
    if (state.editing && !state.dirty && state.givenLook === null && document.body)
      state.givenLook = look();
  }
  // An edit undone back to the page as given is no hand edit, whatever
  // markup the engine left: nothing is left to undo, and the page looks as
  // it was given.
  function undoneToGiven() {
    if (state.givenLook === null || !document.body)
      return false;
    try {
      if (document.queryCommandEnabled('undo'))
        return false;
    } catch (e) {
      return false;
    }
    return look() === state.givenLook;
  }
  function schedule() {
    if (!state.scheduled) {
      state.scheduled = true;
      setTimeout(pushNow, 0);
    }
  }
  function start() {
    if (state.editing) {
      document.designMode = 'on';
      // The edited page shows a caret from the start, where the keys go:
      // at the start of its text, in the sheet of a page without text.
      var sel = window.getSelection(), p = sel && sel.rangeCount === 0 ? startPoint() : null;
      if (p)
        sel.setBaseAndExtent(p[0], p[1], p[0], p[1]);
    }
    if (!state.observer) {
      state.observer = new MutationObserver(changed);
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
  // A command that changes the text acts on the selection taken into its
  // places (fitSelection, below).
  var KEEPS_SELECTION = { copy: 1, undo: 1, redo: 1, selectAll: 1, unselect: 1 };
  function exec(name, value) {
    if (state.editing && !KEEPS_SELECTION[name]) {
      noteGivenLook();
      fitSelection(window.getSelection());
    }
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
  // The places for text in an edited page: its paragraphs, the cells of a
  // table that hold text, not paragraphs, and text that stands directly in
  // the sheet (a blank document's first line, a filed plain text). The sheet
  // itself (the body, the table that gives the page its width and face, and
  // its cell) is no place: an edit never takes it.
  function hasBlockChild(e) {
    for (var c = e.firstElementChild; c; c = c.nextElementSibling)
      if (BLOCKS[tagOf(c)] || tagOf(c) === 'TABLE')
        return true;
    return false;
  }
  // Whether a text node shows something (not the line breaks between tags).
  function shownText(t) { return /[^ \t\r\n]/.test(t.data); }
  // The sheet's cell: the one cell of the table the program writes around
  // the text, when the body starts with it. The program marks that table
  // (class tervik-pagetable); a text stored before the mark has the table as the
  // program wrote it then (no border, its spacing, a width in millimetres).
  // A table of the text, of whatever shape, is a table of the text.
  var SHEET_WIDTH = /width:\s*[0-9.]+mm/i;
  function sheetCell() {
    var t = document.body && document.body.firstElementChild;
    if (tagOf(t) !== 'TABLE' || t.rows.length !== 1 || t.rows[0].cells.length !== 1)
      return null;
    var marked = t.classList.contains('tervik-pagetable') ||
                 (t.getAttribute('border') === '0' && t.getAttribute('cellpadding') === '2' &&
                  t.getAttribute('cellspacing') === '0' && SHEET_WIDTH.test(t.getAttribute('style') || ''));
    return marked ? t.rows[0].cells[0] : null;
  }
  // The body and the sheet's cell hold text only where a line of it stands.
  function isSheet(e) { return e === document.body || ((tagOf(e) === 'TD' || tagOf(e) === 'TH') && e === sheetCell()); }
  function placeOf(node) {
    var text = node && node.nodeType === 3 ? node : null;
    for (var e = node && (node.nodeType === 1 ? node : node.parentElement); e; e = e.parentElement) {
      var tag = tagOf(e);
      if (tag === 'STYLE' || tag === 'SCRIPT' || tag === 'TITLE' || tag === 'HEAD')
        return null;
      if (BLOCKS[tag])
        return e;
      if (tag === 'TD' || tag === 'TH' || e === document.body) {
        if (!hasBlockChild(e) && !isSheet(e))
          return e;
        return text && shownText(text) ? e : null;
      }
    }
    return null;
  }
  // Whether a node stands on a line of text directly in the sheet.
  function inlineWithText(n) {
    if (!n)
      return false;
    if (n.nodeType === 3)
      return shownText(n);
    var tag = tagOf(n);
    return tag === 'BR' || (!!WRAPPERS[tag] && /[^ \t\r\n]/.test(n.textContent));
  }
  // The place of a selection point: a point between the children of the
  // sheet counts when a line of text stands there.
  function placeOfPoint(c, o) {
    if (!c)
      return null;
    if (c.nodeType === 1 && (tagOf(c) === 'TD' || tagOf(c) === 'TH' || c === document.body) && (hasBlockChild(c) || isSheet(c)))
      return inlineWithText(c.childNodes[o - 1]) || inlineWithText(c.childNodes[o]) ? c : null;
    return placeOf(c);
  }
  function deepestLast(n) {
    while (n.lastChild)
      n = n.lastChild;
    return n;
  }
  // The first text in a place after the point (the last before it when
  // backwards); it walks only as far as that text.
  function textFrom(c, o, backwards) {
    if (!document.body || !c || !document.body.contains(c))
      return null;
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null);
    var t;
    if (c.nodeType === 3) {
      walker.currentNode = c;
      t = backwards ? walker.previousNode() : walker.nextNode();
    } else if (!backwards) {
      var next = c.childNodes[o];
      if (next) {
        walker.currentNode = next;
        t = next.nodeType === 3 ? next : walker.nextNode();
      } else {
        walker.currentNode = deepestLast(c);
        t = walker.nextNode();
      }
    } else {
      var prev = c.childNodes[o - 1];
      if (prev) {
        walker.currentNode = deepestLast(prev);
        t = walker.currentNode.nodeType === 3 ? walker.currentNode : walker.previousNode();
      } else {
        walker.currentNode = c;
        t = walker.previousNode();
      }
    }
    while (t && !placeOf(t))
      t = backwards ? walker.previousNode() : walker.nextNode();
    return t || null;
  }
  function firstText() { return document.body ? textFrom(document.body, 0, false) : null; }
  function lastText() { return document.body ? textFrom(document.body, document.body.childNodes.length, true) : null; }
  // A point off the places moved to the nearest text in document order: a
  // start to the text after it (the end of the text before when there is
  // none), an end to the text before it.
  function fitPoint(c, o, asStart) {
    if (placeOfPoint(c, o))
      return [c, o];
    var t = textFrom(c, o, !asStart);
    if (t)
      return asStart ? [t, 0] : [t, t.data.length];
    t = textFrom(c, o, asStart);
    if (t)
      return asStart ? [t, t.data.length] : [t, 0];
    return null;
  }
  function pointsInOrder(a, b) {
    var r = document.createRange();
    r.setStart(a[0], a[1]);
    r.collapse(true);
    var s = document.createRange();
    s.setStart(b[0], b[1]);
    s.collapse(true);
    return r.compareBoundaryPoints(Range.START_TO_START, s) <= 0;
  }
  // The selection of an edited page taken into its places, just before an
  // edit acts on it: an edge on the sheet moves to the nearest text inside
  // (select-all keeps the body's text only), and the anchor stays the
  // anchor. A selection that stands in places is left as it is (and nothing
  // is walked). False when the page has no text in a place.
  function fitSelection(sel) {
    if (!sel)
      return false;
    if (sel.rangeCount === 0)
      return caretToStart();
    if (placeOfPoint(sel.anchorNode, sel.anchorOffset) && placeOfPoint(sel.focusNode, sel.focusOffset))
      return true;
    var range = sel.getRangeAt(0);
    var backward = !range.collapsed && sel.anchorNode === range.endContainer && sel.anchorOffset === range.endOffset;
    var start = fitPoint(range.startContainer, range.startOffset, true);
    if (!start) {
      // A page without text: what is written goes into the sheet.
      var cell = sheetCell();
      if (cell && !cell.contains(range.startContainer))
        sel.setBaseAndExtent(cell, 0, cell, 0);
      return false;
    }
    var end = range.collapsed ? start : fitPoint(range.endContainer, range.endOffset, false);
    if (!end)
      return false;
    if (!pointsInOrder(start, end))
      end = start;
    if (backward)
      sel.setBaseAndExtent(end[0], end[1], start[0], start[1]);
    else
      sel.setBaseAndExtent(start[0], start[1], end[0], end[1]);
    return true;
  }
  function fitNow() {
    if (state.editing)
      fitSelection(window.getSelection());
  }
  // The keys that change the text (typed characters, Enter, Tab, Backspace,
  // Delete, cut and paste); moving and selecting keys leave the selection to
  // the engine.
  function editKey(e) {
    var k = e.key || '';
    if (e.ctrlKey || e.metaKey)
      return !e.altKey && (k === 'x' || k === 'X' || k === 'v' || k === 'V' || k === 'ч' || k === 'Ч' || k === 'м' || k === 'М' ||
                           k === 'Delete' || k === 'Backspace' || k === 'Insert');
    if (k.length === 1)
      return !e.altKey || !!e.getModifierState && e.getModifierState('AltGraph');
    return k === 'Enter' || k === 'Tab' || k === 'Backspace' || k === 'Delete' || (e.shiftKey && k === 'Insert');
  }
  // The caret at a point (the selection's moving end there, when extend),
  // brought into view.
  function caretAt(t, offset, extend) {
    var sel = window.getSelection();
    if (extend)
      sel.extend(t, offset);
    else
      sel.setBaseAndExtent(t, offset, t, offset);
    var r = document.createRange();
    r.setStart(t, offset);
    r.collapse(true);
    var box = r.getBoundingClientRect();
    if (!box.height && t.parentElement)
      box = t.parentElement.getBoundingClientRect();
    var height = window.innerHeight || document.documentElement.clientHeight;
    if (box.top < 0 || box.bottom > height) {
      if (t.parentElement)
        t.parentElement.scrollIntoView({ block: 'nearest' });
      box = r.getBoundingClientRect();
      if (box.height && (box.top < 0 || box.bottom > height))
        window.scrollBy(0, box.top < 0 ? box.top - 8 : box.bottom - height + 8);
    }
  }
  var MOVES = { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, Home: 1, End: 1, PageUp: 1, PageDown: 1 };
  document.addEventListener('keydown', function (e) {
    // A key ends the putting back of a kept selection: the user acts on the
    // caret as it is (and any mouse press whose release the page missed).
    restoring = null;
    pressing = false;
    if (!state.editing)
      return;
    var sel = window.getSelection();
    // Ctrl+Home and Ctrl+End: the caret (with Shift, the selection's moving
    // end) at the start of the first text, the end of the last one, in view;
    // Ctrl+Home shows the page from its top (the sheet's top margin).
    if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'Home' || e.key === 'End')) {
      var t = e.key === 'Home' ? firstText() : lastText();
      if (t && sel) {
        e.preventDefault();
        caretAt(t, e.key === 'Home' ? 0 : t.data.length, e.shiftKey && sel.rangeCount > 0);
        if (e.key === 'Home')
          window.scrollTo(window.scrollX, 0);
      }
      return;
    }
    // A selecting key goes on from the text: a moving end that the engine
    // left on the sheet (before the page's table, after it) first steps
    // onto the nearest text; the anchor stays.
    if (e.shiftKey && MOVES[e.key] && sel && sel.rangeCount > 0 && !sel.isCollapsed &&
        !placeOfPoint(sel.focusNode, sel.focusOffset)) {
      var r = sel.getRangeAt(0);
      var focusFirst = sel.focusNode === r.startContainer && sel.focusOffset === r.startOffset;
      var p = fitPoint(sel.focusNode, sel.focusOffset, focusFirst);
      if (p)
        sel.extend(p[0], p[1]);
      return;
    }
    if (editKey(e))
      fitSelection(sel);
  }, true);
  // Whether a range holds all the text of the page, from the start of the
  // first text to the end of the last.
  function holdsAllText(range) {
    var sc = range.startContainer, ec = range.endContainer;
    if (sc.nodeType === 3 && /[^ \t\r\n]/.test(sc.data.slice(0, range.startOffset)))
      return false;
    if (ec.nodeType === 3 && /[^ \t\r\n]/.test(ec.data.slice(range.endOffset)))
      return false;
    return !textFrom(sc, range.startOffset, true) && !textFrom(ec, range.endOffset, false);
  }
  document.addEventListener('beforeinput', function (e) {
    if (!state.editing)
      return;
    var sel = window.getSelection();
    fitSelection(sel);
    // Deleting all the text empties the sheet and keeps it: the engine's
    // own delete would take the page's table with its last text.
    if (e.cancelable && /^delete/.test(e.inputType || '') && sel && sel.rangeCount && !sel.isCollapsed &&
        holdsAllText(sel.getRangeAt(0))) {
      e.preventDefault();
      exec('insertText', '');
    }
  }, true);
  document.addEventListener('drop', fitNow, true);
  // The selection survives the page's losing the keys and getting them back
  // (after the find bar, a dialog): the engine, focusing the document rather
  // than its body again, would put the caret at the start of the page.
  var keptSelection = null, restoring = null;
  // The engine's own caret as the page takes the keys back: on the sheet, or
  // before every text of the page.
  function engineReset(sel) {
    if (!sel.isCollapsed)
      return false;
    var n = sel.focusNode, o = sel.focusOffset;
    if (!placeOfPoint(n, o))
      return true;
    if (n.nodeType === 3 && /\S/.test(n.data.slice(0, o)))
      return false;
    return !textFrom(n, o, true);
  }
  function restore(k) {
    var sel = window.getSelection();
    if (sel.anchorNode === k[0] && sel.anchorOffset === k[1] && sel.focusNode === k[2] && sel.focusOffset === k[3])
      return;
    if (document.contains(k[0]) && document.contains(k[2]))
      sel.setBaseAndExtent(k[0], k[1], k[2], k[3]);
  }
  // A mouse press moves the focus inside the page (a click on the sheet off
  // the text takes it from the body to the page and back): the page does not
  // lose the keys then, and the caret is the click's, never a kept one.
  var pressing = false;
  window.addEventListener('blur', function (e) {
    var sel = window.getSelection();
    if (state.editing && e.target === document.body && !pressing && !e.relatedTarget && sel && sel.rangeCount)
      keptSelection = [sel.anchorNode, sel.anchorOffset, sel.focusNode, sel.focusOffset];
  }, true);
  window.addEventListener('focus', function (e) {
    var k = keptSelection;
    var toBody = e.target && e.target.nodeType === 1 && document.body && document.body.contains(e.target);
    // (the body's own focus event may come first: the kept selection waits
    // for the page's)
    if (!state.editing || !k || toBody || pressing)
      return;
    keptSelection = null;
    // The engine moves the caret now or a moment later: to the sheet, or to
    // the start of the first text.
    restoring = k;
    var sel = window.getSelection();
    if (sel && sel.rangeCount && (engineReset(sel) || !placeOfPoint(sel.focusNode, sel.focusOffset)))
      restore(k);
  }, true);
  document.addEventListener('selectionchange', function () {
    var k = restoring, sel = window.getSelection();
    // A selection made while the page has not the keys (a match found, text
    // put in by a command; not the engine's own reset) is kept for its return.
    if (state.editing && !document.hasFocus() && sel && sel.rangeCount && !k && !engineReset(sel))
      keptSelection = [sel.anchorNode, sel.anchorOffset, sel.focusNode, sel.focusOffset];
    // Until the user's next key or click: the engine may move the caret
    // more than once while the page takes the keys back.
    if (k && sel && sel.rangeCount && engineReset(sel))
      restore(k);
  });
  // A click places the caret itself: nothing kept is put back over it.
  document.addEventListener('mousedown', function () {
    restoring = null;
    keptSelection = null;
    pressing = true;
  }, true);
  document.addEventListener('mouseup', function () { pressing = false; }, true);

  // A caret that a click put on the sheet (a margin, below the last line)
  // goes to the text nearest to the click: the line at its height, at its
  // near end; below the last line, the end of the text (above the first,
  // its start).
  function pointNear(x, y) {
    var first = firstText(), last = lastText();
    if (!first || !last)
      return null;
    function boxOf(node) {
      var r = document.createRange();
      r.selectNodeContents(node);
      return r.getBoundingClientRect();
    }
    var top = boxOf(first), bottom = boxOf(last);
    if (y >= bottom.bottom)
      return [last, last.data.length];
    if (y < top.top)
      return [first, 0];
    var left = Math.min(placeOf(first).getBoundingClientRect().left, placeOf(last).getBoundingClientRect().left);
    var right = Math.max(placeOf(first).getBoundingClientRect().right, placeOf(last).getBoundingClientRect().right);
    var cy = Math.min(Math.max(y, top.top + 1), bottom.bottom - 1);
    var cx = Math.min(Math.max(x, left + 1), right - 1);
    var r = document.caretRangeFromPoint(cx, cy);
    if (r && placeOfPoint(r.startContainer, r.startOffset))
      return [r.startContainer, r.startOffset];
    // Along the line at that height, from the click's side.
    var step = x < cx ? 6 : -6;
    for (var px = cx + step; px > left && px < right; px += step) {
      r = document.caretRangeFromPoint(px, cy);
      if (r && placeOfPoint(r.startContainer, r.startOffset))
        return [r.startContainer, r.startOffset];
    }
    r = r || document.caretRangeFromPoint(cx, cy);
    return r ? fitPoint(r.startContainer, r.startOffset, true) : null;
  }
  document.addEventListener('click', function (e) {
    if (!state.editing || e.button !== 0)
      return;
    var sel = window.getSelection();
    if (!sel || sel.rangeCount === 0 || !sel.isCollapsed || placeOfPoint(sel.anchorNode, sel.anchorOffset))
      return;
    var p = pointNear(e.clientX, e.clientY);
    if (p)
      sel.setBaseAndExtent(p[0], p[1], p[0], p[1]);
  }, true);
  // A drag let go on the sheet (the desk beside the sheet, a margin) ends on
  // the line at the release's height, at its near end: the engine would
  // take the selection to the end of the page there.
  document.addEventListener('mouseup', function (e) {
    if (!state.editing || e.button !== 0)
      return;
    var sel = window.getSelection();
    if (!sel || sel.rangeCount === 0 || sel.isCollapsed || placeOfPoint(sel.focusNode, sel.focusOffset))
      return;
    var p = pointNear(e.clientX, e.clientY);
    if (p && placeOfPoint(sel.anchorNode, sel.anchorOffset))
      sel.extend(p[0], p[1]);
  }, true);
  // Where the text starts: its first text; in a page without text, the
  // sheet (its cell, else the body), where what is written goes.
  function startPoint() {
    var t = firstText();
    if (t)
      return [t, 0];
    var cell = sheetCell();
    if (cell)
      return [cell, 0];
    return document.body ? [document.body, 0] : null;
  }
  // The caret at the start of the body's text (in the sheet of a page
  // without text), nothing selected; false when the page has no text.
  function caretToStart() {
    var sel = window.getSelection();
    var p = startPoint();
    if (!sel || !p)
      return false;
    // The edited body takes the keys (as after a click in it).
    if (state.editing && document.body) {
      window.focus();
      document.body.focus({ preventScroll: true });
    }
    sel.setBaseAndExtent(p[0], p[1], p[0], p[1]);
    return p[0].nodeType === 3;
  }

  // Puts plain text in place of the selection; false when a picture or a
  // control is selected. typed: as the keys would (the editor's own insert,
  // which the user can take back) where the page is edited.
  function putText(text, typed) {
    noteGivenLook();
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
    var inPlace = (placeOfPoint(range.startContainer, range.startOffset) && placeOfPoint(range.endContainer, range.endOffset)) ||
                  !firstText();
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

  // One action of the user's that takes the engine several steps (a font
  // dialog's OK: the face, the size, the styles) is one step of Undo and
  // Redo: the engine's Undo or Redo, asked while the page is as that action
  // left it (or as its Undo left it), takes all its steps. The pages are told
  // apart by a mark of the body's text.
  var groups = { done: [], undone: [] };
  // The FONT elements the last size given took the size into their style
  // (the engine's Redo of the size puts back its own size attribute alone).
  var lastSized = null;
  function bodyMark() {
    var h = document.body ? document.body.innerHTML : '', x = 2166136261;
    for (var i = 0; i < h.length; ++i)
      x = Math.imul(x ^ h.charCodeAt(i), 16777619);
    return h.length + ':' + (x >>> 0);
  }
  function execAsOne(commands) {
    noteGivenLook();
    takeChanges();
    var steps = 0, sized = null;
    for (var i = 0; i < commands.length; ++i) {
      var name = String(commands[i][0]), value = commands[i][1];
      lastSized = null;
      if (name === 'fontSizeText')
        window.__tervik.setFontSize(String(value));
      else
        exec(name, value ? String(value) : undefined);
      if (takeChanges()) {
        ++steps;
        sized = lastSized || sized;
      }
    }
    if (steps > 1 || sized) {
      groups.done.push({ steps: steps, after: bodyMark(), before: '', sized: sized });
      if (groups.done.length > 20)
        groups.done.shift();
    }
    groups.undone = [];
    return steps > 0;
  }
  document.addEventListener('beforeinput', function (e) {
    if (!state.editing)
      return;
    noteGivenLook();
    var undo = e.inputType === 'historyUndo';
    if (!undo && e.inputType !== 'historyRedo') {
      groups.undone = [];
      return;
    }
    var from = undo ? groups.done : groups.undone, group = from[from.length - 1];
    if (!group || !e.cancelable || bodyMark() !== (undo ? group.after : group.before))
      return;
    e.preventDefault();
    from.pop();
    for (var i = 0; i < group.steps; ++i)
      document.execCommand(undo ? 'undo' : 'redo', false, null);
    if (!undo && group.sized)
      group.sized.fonts.forEach(function (font) {
        if (font.isConnected && font.getAttribute('size')) {
          font.removeAttribute('size');
          font.style.fontSize = group.sized.text;
        }
      });
    if (undo)
      group.before = bodyMark();
    else
      group.after = bodyMark();
    (undo ? groups.undone : groups.done).push(group);
  }, true);

  // The selection a font box's choice is for (program B's face and size
  // boxes): kept when the focus goes into the box, as a live range that
  // follows the changes of the text.
  var fontTarget = null;
  function liveRange(sel) {
    return sel && sel.rangeCount ? sel.getRangeAt(0).cloneRange() : null;
  }
  function rangeInPage(r) {
    return r && document.contains(r.startContainer) && document.contains(r.endContainer);
  }
  function selectRange(sel, r) {
    sel.removeAllRanges();
    sel.addRange(r);
  }
  // The characters of the page's text before a point.
  function charsBefore(node, offset) {
    var r = document.createRange();
    r.selectNodeContents(document.body);
    r.setEnd(node, offset);
    return r.toString().length;
  }
  // A point kept by its place and by the characters before it: a command
  // that wraps text anew moves text nodes (and a live range with them), the
  // text stays. The place holds when it still has those characters before it.
  function keptPoint(node, offset) {
    return { node: node, offset: offset, chars: charsBefore(node, offset) };
  }
  function pointNow(p) {
    var length = p.node.nodeType === 3 ? p.node.data.length : p.node.childNodes.length;
    if (document.body.contains(p.node) && p.offset <= length && charsBefore(p.node, p.offset) === p.chars)
      return [p.node, p.offset];
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT), n, before = 0;
    while ((n = walker.nextNode())) {
      if (before + n.data.length >= p.chars)
        return [n, p.chars - before];
      before += n.data.length;
    }
    return null;
  }

  window.__tervik = {
    keepFontTarget: function () {
      fontTarget = liveRange(window.getSelection());
      return !!fontTarget;
    },
    // Runs apply() on the kept selection, then puts back the selection the
    // page has now (a click since has put the caret elsewhere); the kept one
    // becomes the text as apply() left it selected, for a next choice.
    onFontTarget: function (apply) {
      var sel = window.getSelection();
      if (!sel || !document.body || !rangeInPage(fontTarget))
        return apply();
      var now = liveRange(sel);
      var kept = fontTarget;
      var moved = now && (now.compareBoundaryPoints(Range.START_TO_START, kept) !== 0 ||
                          now.compareBoundaryPoints(Range.END_TO_END, kept) !== 0);
      var start = moved && keptPoint(now.startContainer, now.startOffset);
      var end = moved && keptPoint(now.endContainer, now.endOffset);
      if (moved)
        selectRange(sel, kept);
      var done = apply();
      fontTarget = liveRange(sel);
      if (moved) {
        var a = pointNow(start), b = pointNow(end);
        if (a && b) {
          var r = document.createRange();
          r.setStart(a[0], a[1]);
          r.setEnd(b[0], b[1]);
          selectRange(sel, r);
        }
      }
      // A selection kept for the page's return, or being put back, names the
      // text as it stood before the command: it is the selection now.
      var k = sel.rangeCount ? [sel.anchorNode, sel.anchorOffset, sel.focusNode, sel.focusOffset] : null;
      if (keptSelection)
        keptSelection = k;
      if (restoring)
        restoring = k;
      return done;
    },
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
      state.givenLook = null;
      groups = { done: [], undone: [] };
      pushNow();
      return true;
    },
    exec: exec,
    execAsOne: execAsOne,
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
      var sized = [];
      (function apply(el) {
        if (el.tagName.toUpperCase() === 'FONT' && el.getAttribute('size')) {
          el.removeAttribute('size');
          el.style.fontSize = sizeText;
          sized.push(el);
        }
        for (var c = el.firstElementChild; c; c = c.nextElementSibling)
          apply(c);
      })(e);
      lastSized = { fonts: sized, text: sizeText };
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

// Cancels every drag that starts in the page. The listener sits on the window in the capture
// phase, so it runs before handlers on the elements themselves. The script has its own flag, which
// makes a second run in the same window do nothing. Unlike the bridge, it does not ask for the top
// window, so it also works in a frame of the same scheme. It is used as it stands, without arg, so
// it has no placeholders to fill.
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

// Gives a text as a script literal with its quotes included, so the place that receives it must
// not add any: the bridge writes channel.objects[%1] bare. JSON escaping takes care of quotes,
// backslashes and line breaks. The text a"b, for example, becomes "a\"b" and reads back in the
// script as the three characters it was.
QString ScriptString(const QString& text)
{
    // The array is there because a QJsonDocument holds an array or an object, not a lone string.
    // The compact form is required: it puts exactly one bracket at each end, which the cut below
    // removes. The indented form adds spaces and line breaks, the last one after the closing
    // bracket, so the same cut would leave that bracket in the script.
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" + string + "]"
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The channel client has to come first, because the bridge ends by creating a QWebChannel, which
// that client defines. The bridge opens with a semicolon, so a client text whose last statement is
// not closed cannot run into it. The page must also offer qt.webChannelTransport. The bridge
// installs itself once, in the top window only, and on a path of the PagePath form: it returns
// early when window.__tervik already exists, so running the joined script again in the same page
// adds no second set of listeners.
QString BridgeScript(const QString& webChannelClientJs)
{
    // The arg call belongs to the bridge text alone, so percent signs in the client are left as
    // they are. Within the bridge every %1 and %2 is replaced, wherever it stands, so script code
    // added there must not write a remainder as n%2. Both values go in with one call, which does
    // not search the inserted text for further placeholders. The text is read as UTF-8 because the
    // bridge's key test holds the Cyrillic letters that share the X and V keys on a Russian
    // keyboard. Passing the tag list from C++ makes skipInline in the page and TagInList skip the
    // same tags.
    return webChannelClientJs + QString::fromUtf8(kBridge)
                                    .arg(ScriptString(g_tervikChannelObject), ScriptString(g_inlineTagList));
}

// Independent of the bridge: neither script uses anything the other defines, so they can be put
// into a page in either order.
QString DragBlockScript() { return QString::fromUtf8(kDragBlock); }

// PagePath(3, 12, true) gives "/~page/3/12/edit". For ParsePagePath to read the numbers back, both
// must lie between 0 and 999999999: a minus sign or a tenth digit does not match its pattern. The
// bridge takes the second number as its first state.gen and sends it along with each body it
// reports. When setBody replaces the content, it brings a new number while the path stays the
// same, so after a refresh the path no longer tells the current generation.
QString PagePath(int viewId, int generation, bool editable)
{
    // The suffix is what makes a page editable. With it the bridge turns designMode on, places a
    // caret if there is none, and marks the page dirty on a change. Without it changes are still
    // reported, but with the dirty flag false. On an edited page the flag is also reported as
    // false once nothing is left to undo and the page looks as it did before the first change. A
    // body replaced through setBody does not count as an edit, because the bridge discards the
    // observer's records of it and clears the flag.
    return QString::asprintf("/~page/%d/%d", viewId, generation) + (editable ? QStringLiteral("/edit") : QString());
}

// The reverse of PagePath. Each output may be null when the caller does not need it, and all of
// them are left untouched when the path does not match, so a caller must look at the result before
// using them. Leading zeros are accepted: "/~page/007/1" gives view 7, so two different paths can
// name the same page.
bool ParsePagePath(const QString& path, int* viewId, int* generation, bool* editable)
{
    // Nine digits at most keep both numbers inside an int, 999999999 being below 2147483647, so
    // the toInt calls below cannot overflow. The bridge's own pattern sets no such limit. The
    // expression is static, so it is built on the first call only.
    static const QRegularExpression re(QStringLiteral("^/~page/(\\d{1,9})/(\\d{1,9})(/edit)?$"));
    const QRegularExpressionMatch m = re.match(path);
    if (!m.hasMatch())
        return false;
    if (viewId)
        *viewId = m.captured(1).toInt();
    if (generation)
        *generation = m.captured(2).toInt();
    // The third group is optional. When the path ends after the generation it captured nothing,
    // its text is empty, and the page is read-only.
    if (editable)
        *editable = !m.captured(3).isEmpty();
    return true;
}
