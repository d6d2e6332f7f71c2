#!/usr/bin/env python3
"""Checks that the texts the programs show a user are Russian.

A text is shown to a user when a string literal of a product source file
(not tools/, tests/ or benchmarks/) is handed to a call that shows it: a
message (ShowMessage, a message box, a script's alert), a window's or a
control's text (setText, setWindowTitle, setToolTip, setPlaceholderText,
setTitle, addItem, addAction, addButton, addTab, setTabText, header labels,
status messages), a control made with its text (QLabel, QPushButton,
QCheckBox, QRadioButton, QGroupBox, QAction, QMenu, QToolButton), tr(); or
when it is a named message, caption or title constant (kSomethingMessage =
"…"), a reason handed back to be shown (*error = "…", *why = "…", a refusal)
or a thrown text (an exception that reports a program fault, such as
std::invalid_argument, is read by developers and not checked). Wrappers (QStringLiteral, QString::fromLatin1/fromUtf8, QLatin1String,
.arg(), "+" joins) are looked through to the call they are handed to.

Such a text must not be an English sentence: Latin letters only (no Cyrillic),
with at least two words of two or more letters, one of them in small letters
(«Start page greater than end page»; a single word such as "Print" in a
caption is caught too). Technical texts that a user sees as they are (font
and paper names, file patterns, formats, identifiers) are allowed by ALLOWED
below, each by its exact text.

Usage: check_russian.py [--root DIR] [--self-test]. Exit status 1 on a text
that is not Russian; each is printed with its file and line.
"""

import argparse
import os
import re
import sys
import tempfile

PRODUCT_DIRS = [
    "appshell", "composer", "converter", "declension", "document", "editor", "fields", "htmlview", "library",
    "model", "platform", "programa", "programb", "questions", "register",
]
EXTENSIONS = (".cpp", ".h")

# Calls that show the text handed to them.
SHOWING_CALLS = {
    "ShowMessage", "ShowMessageBox", "ShowStatus", "tr", "setText", "setWindowTitle", "setToolTip", "setStatusTip",
    "setWhatsThis", "setPlaceholderText", "setTitle", "addItem", "addItems", "insertItem", "setItemText", "addAction",
    "addMenu", "addButton", "addTab", "insertTab", "setTabText", "setHeaderLabel", "setHeaderLabels",
    "setHorizontalHeaderLabels", "setVerticalHeaderLabels", "setLabelText", "setAccessibleName", "showMessage",
    "QLabel", "QPushButton", "QCheckBox", "QRadioButton", "QGroupBox", "QAction", "QMenu", "QToolButton",
    "QMessageBox", "information", "warning", "critical", "question", "about", "alert", "setPrefix", "setSuffix",
    "setSpecialValueText", "setOkButtonText", "setCancelButtonText", "setDefaultSuffix",
}
# Calls that only wrap a text on its way to another call.
WRAPPERS = {"QStringLiteral", "QLatin1String", "QString", "fromLatin1", "fromUtf8", "fromUtf16", "QStringView",
            "arg", "u", "QT_TR_NOOP", "Ncr", "EscapePlainText"}
# A named text that is shown: kSomethingMessage, kFooTitle, ….
NAMED_TEXT = re.compile(r"\bk\w*(?:Message|Text|Title|Caption|Prompt|Question|Error|Warning|Label)s?\b\s*(?:\[\s*\w*\s*\])*\s*=\s*$")
# A reason handed back to be shown: assigned to an error, a reason or a
# refusal (*error = "…", why = "…"), or thrown.
REASON_STATEMENT = re.compile(
    r"(?:(?:^|[^\w.>])\*?\s*\w*(?:error|Error|why|refusal|Refusal|reason|Reason|failure|Failure|message|Message)\w*"
    r"\s*\+?=\s*(?:(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8|tr)\s*\(\s*)?"
    r"|\bthrow\b[^;]*)$")

# Texts shown as they are, each by its exact text: the names of fonts, of
# paper sizes and of formats, file patterns and program names.
ALLOWED = {
    "Folio (216x330mm)", "Letter (8.5x11\\\")", "SemiLetter (5.5x8.5\\\")", "Legal (8.5x14\\\")",
    "Executive (7.25x10.5\\\")", "Tabloid (11x17\\\")",
    "Times New Roman", "Courier New", "Microsoft Sans Serif", "MS Sans Serif", "Liberation Serif", "Liberation Sans",
    "DejaVu Sans", "Arial Narrow", "Comic Sans MS", "Lucida Console", "Segoe UI",
}

# Files whose texts only a developer reads, each with the reason.
ALLOWED_FILES = {
    # The declension rule rows are the program's own, compiled when it
    # starts: a refused row is a developer's fault, reported to developers.
    "declension/rules/ruletable.cpp",
    "declension/rules/ruletable.h",
    # The system's loader says why a library is missing; these complete it.
    "platform/lazylibrary.cpp",
}
# A program fault, never a text for a user: what these exceptions say is read
# by developers.
PROGRAM_FAULT = re.compile(r"\bthrow\s+std::(?:invalid_argument|logic_error|out_of_range|length_error|domain_error)\b")

LITERAL = re.compile(r'(?<![A-Za-z0-9_])(?:u8|u|L|U)?"((?:[^"\\\n]|\\.)*)"')
CYRILLIC = re.compile(r"[\u0400-\u04FF]")
WORD = re.compile(r"[A-Za-z]{2,}")


def strip_comments(text):
    """The text with comments blanked out (line numbers kept), literals as they are."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            # A raw string literal R"delim( … )delim" is kept whole.
            if c == '"' and i > 0 and text[i - 1] == "R":
                m = re.match(r'"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i)
                    end = n if end < 0 else end + len(m.group(1)) + 2
                    out.append(text[i:end])
                    i = end
                    continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_english_sentence(content, single_word_too):
    if CYRILLIC.search(content) or content.strip() in ALLOWED:
        return False
    plain = re.sub(r"\\[nrt]", " ", content)
    plain = re.sub(r"%\d|%[sdl]|&\w+;|<[^>]*>", " ", plain)
    # Identifiers, paths, formats and markup are no sentences.
    if re.search(r"[{}=_\\/;#@|\[\]]|::|\w\.\w|\w\(", plain):
        return False
    words = WORD.findall(plain)
    if any(re.search(r"[a-z][A-Z]", w) for w in words):
        return False  # camelCase: an identifier
    # Every run of letters is a word: "x86", "A4" are no sentence words.
    tokens = plain.split()
    if not tokens or any(not re.fullmatch(r"[A-Za-z'’,.:!?()\-]+|\d+[.,]?\d*|[-–—:,.!?]", t) for t in tokens):
        return False
    if len(words) >= 2:
        return any(w.islower() for w in words)
    return single_word_too and len(words) == 1 and re.fullmatch(r"[A-Z][a-z]{2,}[.:!?]?", plain.strip()) is not None


def enclosing_call(code, at):
    """The name of the call that the text at `at` is handed to, looking through
    wrappers; None when it is handed to no call of its statement."""
    depth = 0
    i = at - 1
    names = []
    while i >= 0:
        c = code[i]
        if c == ")" or c == "]":
            depth += 1
        elif c == "(" or c == "[":
            if depth == 0:
                m = re.search(r"([A-Za-z_]\w*)\s*(?:<[^<>()]*>)?\s*$", code[max(0, i - 80):i])
                name = m.group(1) if m else ""
                if name and name not in WRAPPERS:
                    return name
                names.append(name)
            else:
                depth -= 1
        elif c in ";{}" and depth == 0:
            return None
        i -= 1
    return None


def check_file(path, rel):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (UnicodeDecodeError, OSError):
        return []
    code = strip_comments(text)
    found = []
    for m in LITERAL.finditer(code):
        # A raw string literal is checked only for a script's alert below.
        if m.start() > 0 and code[m.start() - 1] == "R":
            continue
        content = m.group(1)
        call = enclosing_call(code, m.start())
        statement_head = code[max(0, m.start() - 200):m.start()]
        statement = re.split(r"[;{}]", statement_head)[-1]
        named = NAMED_TEXT.search(statement) is not None or REASON_STATEMENT.search(statement) is not None
        if call not in SHOWING_CALLS and not named:
            continue
        if PROGRAM_FAULT.search(statement):
            continue
        single = call in {"setWindowTitle", "QLabel", "QPushButton", "QCheckBox", "QRadioButton", "QGroupBox",
                          "QAction", "addAction", "addButton", "setTitle", "addTab", "setTabText", "QMenu", "addMenu",
                          "ShowMessage", "alert"}
        if is_english_sentence(content, single):
            line = code.count("\n", 0, m.start()) + 1
            found.append((rel, line, content))
    # A script's alert inside a raw string literal.
    for m in re.finditer(r'\balert\s*\(\s*"((?:[^"\\\n]|\\.)*)"', code):
        if is_english_sentence(m.group(1), True):
            found.append((rel, code.count("\n", 0, m.start()) + 1, m.group(1)))
    return found


def check_tree(root):
    found = []
    for top in PRODUCT_DIRS:
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    path = os.path.join(folder, name)
                    if os.path.relpath(path, root).replace(os.sep, "/") in ALLOWED_FILES:
                        continue
                    found.extend(check_file(path, os.path.relpath(path, root)))
    return sorted(set(found))


def self_test():
    """Plants English and Russian texts of each form and expects exactly the English ones."""
    planted = r'''
void F(QWidget* w, QLabel* label)
{
    ShowMessage(QStringLiteral("Error: Start page greater than end page"), MsgButtons::Ok);
    ShowMessage(QStringLiteral("Ошибка: начальная страница больше конечной."), MsgButtons::Ok);
    label->setText(QString::fromLatin1("File %1 could not be read").arg(name));
    w->setWindowTitle(QStringLiteral("Print"));
    auto* b = new QPushButton(QStringLiteral("Отмена"), w);
    auto* f = new QLabel(QStringLiteral("Times New Roman"), w);
    const QString path = QStringLiteral("some text that is no message");
    // ShowMessage(QStringLiteral("a comment is not shown"));
    settings.value(QStringLiteral("Editor font size"));
    combo->addItem(QStringLiteral("*.adf files"));
    ShowMessage(QStringLiteral("Failed: ") + reason + QStringLiteral(" try again later"));
}
const char* const kLibraryErrorMessage = "Error on opening/saving of the library";
const char* const kOtherMessage = "Library could not be opened";
bool G(QString* error)
{
    if (!Made())
        *error = QStringLiteral("The documents folder cannot be made.");
    return false;
}
void H() { throw std::runtime_error("Cannot open the file"); }
void K() { throw std::invalid_argument("index out of range"); }
const char kScript[] = R"JS(
    alert("Warning: End page greater than number of pages.");
    alert("\u041e\u0448\u0438\u0431\u043a\u0430");
)JS";
'''
    expected = {
        "Error: Start page greater than end page",
        "Failed: ",
        "File %1 could not be read",
        "Print",
        " try again later",
        "Library could not be opened",
        "The documents folder cannot be made.",
        "Cannot open the file",
        "Warning: End page greater than number of pages.",
    }
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "editor"))
        with open(os.path.join(root, "editor", "planted.cpp"), "w", encoding="utf-8") as f:
            f.write(planted)
        found = {content for _, _, content in check_tree(root)}
    if found != expected:
        print("check_russian self-test: expected %s, found %s" % (sorted(expected), sorted(found)))
        return 1
    print("check_russian self-test: passed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    found = check_tree(os.path.abspath(args.root))
    for rel, line, content in found:
        print("%s:%d: a text shown to the user is not Russian: \"%s\"" % (rel, line, content))
    if found:
        print("%d texts are not Russian (user-visible texts are Russian; allow a technical text in ALLOWED)"
              % len(found))
        return 1
    print("check_russian: every user-visible text is Russian")
    return 0


if __name__ == "__main__":
    sys.exit(main())
