#!/usr/bin/env python3
"""Checks that every function of the programs that writes a file is named in
the table of written files (model/sharedfiles.h, `kWrittenFiles`) or is one
of the ways of writing (WAYS below).

A writer is a function of a product source file or header that changes a
file's bytes, name or existence itself: it calls `WriteFileWhole`,
`WriteArchiveWhole`, a `SerializeFile` that stores (any mode but 1),
`CSharedShellFile::Update`, `QFile::copy`; it uses `QSaveFile`, `QLockFile`,
`QPdfWriter`, `QImageWriter`, `QTextDocumentWriter`, `QSettings` (or a
`using`/`typedef` alias of one of them), `std::ofstream`/`std::fstream`,
`fopen` and its kin with a mode that writes (or one held elsewhere), `creat`,
the system's open flags that write (`O_WRONLY`, `O_RDWR`, `O_CREAT`,
`O_TRUNC`, `O_APPEND`, or numbers holding them, or flags held elsewhere),
SQLite's open flags that write or `sqlite3_open`; it names an open mode that
writes (`QIODevice::WriteOnly`, `ReadWrite`, `Append`, `Truncate`, `NewOnly`,
also through `QFile::`, in a variable, or as a number) for anything but an
in-memory buffer or stream; it renames, removes, copies, links or cuts a
file (`QFile`'s statics and members, `QDir`'s rename and remove, the
system's `rename`, `unlink`, `link`, `truncate`, `ftruncate`, `pwrite` and
their kin, `std::remove` of a file, `std::filesystem`'s operations); it
saves a `QImage` or `QPixmap` anywhere but into a buffer; it writes a
`QTextStream` or `QDataStream` made on a file device opened elsewhere, or
writes such a device; it runs a program that copies, moves or removes files
(or a shell) through `QProcess`; or it uses a macro, defined anywhere in the
tree, whose body does any of these. Each writer function must be named with its file in a writer of the
table ("file: Class::Function, Function"; a class names all its functions),
so that a new writer cannot appear unnoticed, not even in a file the table
already names. Every file the table names must exist, and every function it
names must be defined there.

A pattern over the source cannot see every form of a call, so with --build
the check also reads what the product's object files call (the net below):
every function whose code calls a symbol of the system, of Qt or of the C++
library that changes a file's bytes, name, rights or existence, runs a
program, or opens a file in a mode that is not read only, must be named in
the table (or be a way of writing or its helper here).

Usage: check_writers.py [--root DIR] [--build BUILD]; --self-test plants a writer of each form
in a copy of a small tree (each of the forms that change a file in a file the
table names, beside the writer it names) and expects the check to find each,
and nothing in a file of look-alikes that change no file; it does the same
for the net with a translation unit it compiles (the compiler is $CXX).
Exit status 1 on a violation.
"""

import argparse
import os
import re
import sys
import tempfile

# The ways of writing themselves (the table's header names them), function
# by function.
WAYS = {
    # The new version, the probe files that find why a folder takes none, and
    # the folder's group and rights given to what is made in a data folder.
    # The lock file made in a folder without a default ACL gives every user
    # the folder lets write there what he needs to lock (its ACL entries).
    # A file written again in place (its kept copy made, put back, removed).
    "platform/wholefile.cpp": {"WriteFileWhole", "WriteWhole", "WriteThrough", "NewVersionFailure",
                               "NewVersionRefusal", "ShareLikeFolder", "KeepRightsOf", "WriteAllAt", "WriteInPlace",
                               "PutBackKeptCopy", "KeepCopy", "WriteKeepingTheFile", "WriteNewVersion",
                               "GiveCopyTheRightsOf", "OpenNewVersion", "GiveFolderWritersTheLockFile"},
    # The archive stream writes the device its caller opened (the opener is
    # the writer: WriteArchiveWhole, or a buffer in memory).
    "platform/archive.cpp": {"CArchive::Flush"},
    # A shared file made, renamed or removed under its lock (locks).
    "model/sharedfiles.cpp": {"CreateSharedFile", "RenameSharedFile", "MoveSharedFileOver", "RemoveSharedFile"},
    # The folder's lock file, made once.
    "platform/sharedfilelock.cpp": {"OpenLockFile"},
    "model/fileaccess.cpp": {"WriteArchiveWhole"},
    "model/shell.cpp": {"CShell::SerializeFile"},
    "model/sharedshellfile.cpp": {"CSharedShellFile::WriteQuietly"},
}
# Functions that write for a writer the table names (its helpers), each with
# the table's writer it serves: allowed here, function by function.
OWNED = {
    ("document/tervikdoc.cpp", "WriteWhole"): "CTervikDoc::SaveFile, CTervikDoc::AutoSave (the copy check first)",
    ("library/sharedlibrary.cpp", "WriteBytes"): "WriteSharedLibrary, CreateSharedLibrary, ReplaceSharedLibrary",
    ("model/datafolders.cpp", "CDataFolders::CopyTree"): "the installation's files (never over a file)",
    ("platform/database.cpp", "CDaoDatabase::CreateNew"): "the databases",
    ("platform/database.cpp", "CDaoDatabase::Open"): "the databases",
    ("platform/database.cpp", "RollBackHotJournal"): "the databases (a journal left by a cut-off write)",
    ("platform/database.cpp", "CDaoDatabase::RemoveFile"): "the databases (one the program made, with its journals)",
    ("tools/cmd_builddb.cpp", "JournalProblem"): "the developer tool's output (a journal rolled back first)",
    ("document/tervikdoc.cpp", "CTervikDoc::DateCopyAtItsFile"): "CTervikDoc::AutoSave (the copy's time, under its lock)",
    ("tools/cmd_builddb.cpp", "BuildDb"): "the developer tool's output",
    ("declension/data/index_word_forms.cpp", "main"): "the build's indexed dictionary (a build step, not a program's file)",
    ("tools/cmd_dump.cpp", "Build"): "the developer tool's output",
    ("tools/ui/cmd_print.cpp", "WriteWhole"): "the developer tool's output",
    ("platform/lazylibrary.cpp", "CLazyLibrary::Symbol"): "the Word converter's reading of a .docx (libzip's "
                                                           "functions that read, looked up by name in "
                                                           "converter/ziplibrary.cpp)",
}
SKIPPED_FOLDERS = {"tests", "benchmarks", "build", "cmake", "scripts", "resources", ".git", ".ci"}
SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".hxx")
TABLE = "model/sharedfiles.h"

NAME = r"~?[A-Za-z_]\w*(?:\s*::\s*~?[A-Za-z_]\w*)*"
# SQL in a text of the source that writes a file other than the database it
# runs on (a copy of it, VACUUM INTO; a database attached, made when it is
# missing), whatever runs it: the database layer's classes run SQL for any
# unit, so the function holding the text is the writer, named by itself
# (never through its class).
SQL_WRITES_FILE = re.compile(r"\bVACUUM\b[^;\"]*?\bINTO\b|\bATTACH\b", re.I)
SQL_MARK = "SQL that writes a file"
WRITES = [
    re.compile(r"\bWriteFileWhole\s*\("),
    re.compile(r"\bWriteArchiveWhole\s*\("),
    re.compile(r"(?<!class )(?<!struct )\b(?:QSaveFile|QLockFile|QPdfWriter|QImageWriter|QTextDocumentWriter"
               r"|QSettings)\b(?!\s*(?:[&*;>=]|const\s*[&*]|::))"),
    re.compile(r"(?:\.|->)\s*Update\s*\(\s*\w+\s*,\s*(?:true|false)\b"),
    re.compile(r"\bQFile\s*::\s*copy\s*\("),
    re.compile(r"\b(?:std\s*::\s*)?(?:w?ofstream|w?fstream|basic_ofstream|basic_fstream|filebuf)\b(?!\s*[&*])"),
    re.compile(r"\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b"),
    re.compile(r"\bcreat\s*\("),
    re.compile(r"\bSQLITE_OPEN_(?:READWRITE|CREATE)\b"),
]
# A file renamed, removed, copied, linked or cut to a size: Qt's statics, the
# system's calls (global or std::), std::filesystem's operations; truncate
# and positioned writes on a descriptor opened elsewhere.
CHANGES = [
    re.compile(r"\bQFile\s*::\s*(?:rename|remove|link|resize|moveToTrash)\s*\("),
    # A local server's socket file removed (one that nobody listens on).
    re.compile(r"\bQLocalServer\s*::\s*removeServer\s*\("),
    re.compile(r"(?<![\w.>:])(?:::\s*|std\s*::\s*)?(?:rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink"
               r"|symlinkat|truncate|truncate64|ftruncate|ftruncate64|pwrite|pwrite64|pwritev|pwritev2|fallocate"
               r"|posix_fallocate)\s*\("),
    re.compile(r"(?<![\w.>:])::\s*(?:write|writev)\s*\("),
    re.compile(r"\b(?:std\s*::\s*)?(?:filesystem|fs)\s*::\s*(?:copy|copy_file|copy_symlink|create_symlink"
               r"|create_hard_link|create_directory_symlink|remove|remove_all|rename|resize_file)\s*\("),
    re.compile(r"\bsqlite3_open(?:16)?\s*\("),
    re.compile(r"\bQDir\s*(?:\([^;]*?\)|\{[^;]*?\})\s*\.\s*(?:rename|remove|removeRecursively)\s*\("),
    re.compile(r"\b(?:QFile|QSaveFile|QTemporaryFile)\s*(?:\([^;]*?\)|\{[^;]*?\})\s*\.\s*"
               r"(?:rename|remove|copy|link|resize|moveToTrash)\s*\("),
    re.compile(r"\bmake_(?:unique|shared)\s*<\s*(?:QSaveFile|QLockFile|QPdfWriter|QImageWriter|QTextDocumentWriter"
               r"|QSettings)\s*>"),
]
# The C library's remove of one file (std::remove with three arguments is the
# algorithm).
C_REMOVE = re.compile(r"(?<![\w.>:])(?:::|std\s*::)\s*remove\s*\(")
# The system's open: the flags written as numbers (or held elsewhere).
SYSTEM_OPEN = re.compile(r"(?<![\w.>:])(?:::\s*)?(open|open64|openat|openat64)\s*\(")
SYSTEM_WRITE_FLAGS = 0o1 | 0o2 | 0o100 | 0o1000 | 0o2000
# QIODevice's open modes that write, as numbers.
QT_WRITE_MODES = 0x2 | 0x4 | 0x8 | 0x40
MEMBER_OPEN = re.compile(r"(?:\.|->)\s*open\s*\(")
# Types whose objects change a file through a member: (types, members).
FILE_MEMBERS = [
    (("QFile", "QSaveFile", "QTemporaryFile", "QFileDevice"), ("rename", "remove", "copy", "link", "resize",
                                                              "moveToTrash", "write", "putChar")),
    (("QDir",), ("rename", "remove", "removeRecursively")),
    (("QImage", "QPixmap", "QPicture", "QBitmap"), ("save",)),
    # A local server listening on a name makes its socket file.
    (("QLocalServer",), ("listen",)),
    # A page saved to a file (with the files it needs).
    (("QWebEnginePage",), ("save",)),
]
# A page printed to a PDF file: the form that names a file (the other takes
# a function that gets the PDF in memory).
PRINT_TO_PDF = re.compile(r"(?:\.|->)\s*printToPdf\s*\(")
# A page's save reached through its view.
PAGE_SAVE = re.compile(r"\bpage\s*\(\s*\)\s*(?:\.|->)\s*save\s*\(")
# Streams whose output goes to a device: written when the device is a file.
STREAM_ON = re.compile(r"\b(?:QTextStream|QDataStream)\s+(\w+)\s*[({]\s*&?\s*(\w+)\s*[)},]")
STREAM_TEMPORARY = re.compile(r"\b(?:QTextStream|QDataStream)\s*[({]\s*&?\s*(\w+)\s*[)}]\s*<<")
DEVICE_TYPES = ("QFile", "QSaveFile", "QTemporaryFile", "QFileDevice", "QIODevice")
# A program run that changes files: QProcess given a copying, moving or
# removing program, or a shell (which runs anything).
PROCESS_RUN = re.compile(r"(?:\bQProcess\s*::\s*(?:execute|startDetached)|(?:\.|->)\s*(?:start|startDetached"
                         r"|setProgram|startCommand))\s*\(")
FILE_PROGRAMS = {"cp", "mv", "rm", "ln", "install", "dd", "tee", "touch", "truncate", "rsync", "shred", "unlink",
                 "link", "rename", "tar", "unzip", "sh", "bash", "dash", "zsh"}
# Classes whose objects write a file; a `using` or `typedef` alias of one (or
# of an alias) writes as well.
WRITER_CLASSES = ("QSaveFile", "QLockFile", "QPdfWriter", "QImageWriter", "QTextDocumentWriter", "QSettings")
SERIALIZE = re.compile(r"\bSerializeFile\s*\(")
FOPEN = re.compile(r"\b(?:fopen|fopen64|freopen|fdopen|_wfopen|popen)\s*\(")
WRITE_MODE = re.compile(r"\b(?:QIODevice|QIODeviceBase|QFile|QFileDevice|QSaveFile)\s*::\s*"
                        r"(?:WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b")
IN_MEMORY = ("QBuffer", "QDataStream", "QTextStream")
CONTROL = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignas", "alignof",
           "static_assert", "noexcept", "throw", "new", "delete", "requires", "co_return", "__attribute__"}


TOKENS = re.compile(r"""(?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))"""
                    r"""|(?P<raw>(?<![\w])R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")"""
                    r"""|(?P<string>"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')"""
                    r"""|(?P<pre>^[ \t]*\#(?:[^\n]*\\\n)*[^\n]*)""", re.S | re.M)


def blank(text):
    """The text with comments removed and string and character literals'
    contents blanked (same length, same lines), and the preprocessor lines."""
    def replace(m):
        whole = m.group(0)
        spaces = re.sub(r"[^\n]", " ", whole)
        if m.group("string") is not None or m.group("raw") is not None:
            return whole[0] + spaces[1:-1] + whole[-1] if len(whole) >= 2 else spaces
        return spaces
    return TOKENS.sub(replace, text)


def matching(code, open_pos):
    """The position just after the bracket that closes the one at open_pos."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    depth = 0
    for j in range(open_pos, len(code)):
        if code[j] in pairs:
            depth += 1
        elif code[j] in pairs.values():
            depth -= 1
            if depth == 0:
                return j + 1
    return len(code)


def arguments(code, open_pos):
    """The arguments of the call whose "(" is at open_pos: (text, start) pairs."""
    end = matching(code, open_pos) - 1
    args = []
    depth = 0
    start = open_pos + 1
    for j in range(open_pos + 1, end):
        if code[j] in "([{":
            depth += 1
        elif code[j] in ")]}":
            depth -= 1
        elif code[j] == "," and depth == 0:
            args.append((code[start:j], start))
            start = j + 1
    args.append((code[start:end], start))
    return args


def classify(header, classes):
    """What a "{" at namespace or class level opens: ("func", name),
    ("class", name) or ("other", None)."""
    h = " ".join(header.split())
    h = re.sub(r"^(?:(?:public|private|protected|signals|Q_SIGNALS|Q_SLOTS|slots)\s*)+:(?!:)\s*", "", h)
    h = re.sub(r"\[\[[^\]]*\]\]", "", h).strip()
    if re.match(r"^(?:inline\s+)?namespace\b", h) or h.startswith("extern"):
        return ("ns", None)
    m = re.fullmatch(r"(?:template\s*<.*>\s*)?(?:class|struct|union)\s+(?:[A-Z_][A-Z0-9_]*\s+)?(\w+)\s*(?:final\s*)?"
                     r"(?::(?!:)[^()]*)?", h)
    if m:
        return ("class", m.group(1))
    if re.match(r"^(?:template\s*<.*>\s*)?enum\b", h):
        return ("other", None)
    first_paren = h.find("(")
    eq = re.search(r"(?<![=!<>])=(?!=)", h)
    if eq and (first_paren < 0 or eq.start() < first_paren) and "operator" not in h[:eq.start()]:
        # A variable's initialiser: a lambda's body belongs to the variable.
        names = re.findall(r"(\w+)\s*(?:\[[^\]]*\])?\s*$", h[:eq.start()])
        name = names[0] if names else None
        return ("func", qualify(name, classes)) if name and "(" in h[eq.start():] else ("other", None)
    for m in re.finditer(r"(operator\s*(?:\(\)|[^\s(]+)|" + NAME + r")\s*\(", h):
        name = re.sub(r"\s+", "", m.group(1))
        last = name.split("::")[-1]
        if last in CONTROL or re.fullmatch(r"[A-Z][A-Z0-9]*_[A-Z0-9_]*|[A-Z]{3,}[A-Z0-9]*", last):
            continue
        return ("func", qualify(name, classes))
    return ("other", None)


def qualify(name, classes):
    if "::" in name or not classes:
        return name
    return "::".join(classes + [name])


def functions(code):
    """The top-level function bodies of blanked code: (start, end, name)."""
    found = []
    stack = []  # (kind, name)
    boundary = 0
    current = None  # (start, name) of the function being read
    for mark in re.finditer(r"[{};]", code):
        i = mark.start()
        c = mark.group(0)
        if c == "{":
            if current is not None:
                stack.append(("block", None))
            else:
                classes = [name for kind, name in stack if kind == "class"]
                kind, name = classify(code[boundary:i], classes)
                stack.append((kind, name))
                if kind == "func":
                    current = (i, name)
            boundary = i + 1
        elif c == "}":
            if stack:
                kind, _ = stack.pop()
                if kind == "func" and current is not None:
                    found.append((current[0], i + 1, current[1]))
                    current = None
            boundary = i + 1
        elif c == ";" and current is None:
            boundary = i + 1
    return found


def buffer_names(code):
    names = set()
    if "QBuffer" not in code:
        return names
    for m in re.finditer(r"\b(?:QBuffer|unique_ptr\s*<\s*QBuffer\s*>)\s*[*&]?\s*(\w+)", code):
        names.add(m.group(1))
    for m in re.finditer(r"(\w+)\s*=\s*(?:new\s+QBuffer|std\s*::\s*make_unique\s*<\s*QBuffer\s*>)", code):
        names.add(m.group(1))
    return names


def in_memory(code, pos, buffers):
    """Whether the open mode at pos is given to an in-memory buffer or stream."""
    depth = 0
    j = pos - 1
    while j >= 0:
        if code[j] in ")]}":
            depth += 1
        elif code[j] in "([{":
            if depth == 0:
                break
            depth -= 1
        elif code[j] == ";" and depth == 0:
            return False
        j -= 1
    if j < 0 or code[j] not in "({":
        return False
    callee = code[max(0, j - 200):j].rstrip()
    m = re.search(r"(\w+)\s*(?:\.|->)\s*open$", callee)
    if m:
        return m.group(1) in buffers
    return re.search(r"\b(?:" + "|".join(IN_MEMORY) + r")\b(?:\s*[*&]?\s*\w+)?$", callee) is not None


def is_declaration(arg):
    return re.fullmatch(r"\s*(?:const\s+)?[\w:<>]+(?:\s*[&*]+\s*|\s+)\w+\s*(?:=.*)?", arg) is not None


def declared(code, pos):
    """Whether the name at pos is declared or defined there (a type before it),
    not called."""
    before = code[max(0, pos - 80):pos].rstrip()
    m = re.search(r"(?<![\w:])([A-Za-z_][\w:]*(?:\s*<[^<>;]*>)?)\s*[*&]?\s*$", before)
    if not m:
        return False
    word = m.group(1)
    return word not in ("return", "co_return", "else", "do", "case", "throw", "co_await") and not word.endswith("::")


_KEYWORDS = {}


def keywords_of(pattern):
    """The words of which a text must hold one for the pattern to match."""
    if pattern not in _KEYWORDS:
        _KEYWORDS[pattern] = set(re.findall(r"[A-Za-z_]\w*", re.sub(r"\\[a-zA-Z]", " ", pattern.pattern)))
    return _KEYWORDS[pattern]


def numbers_in(text):
    """The value of the integer literals of an expression or'ed together, or
    None when it holds none."""
    literals = re.findall(r"(?<![\w.])(0[xX][0-9a-fA-F]+|0[0-7]*|[1-9]\d*)[uUlL]*(?![\w.])", text)
    if not literals:
        return None
    value = 0
    for literal in literals:
        value |= int(literal, 16) if literal[:2] in ("0x", "0X") else int(literal, 8) if literal.startswith("0") \
            else int(literal)
    return value


def typed_names(code, types):
    """The names declared in the code as objects, references or pointers of
    the types (also smart pointers of them)."""
    names = set()
    alternatives = "|".join(types)
    for m in re.finditer(r"\b(?:" + alternatives + r")\b\s*(?:>\s*)?(?:const\s*)?[*&]*\s*(?:const\s+)?(\w+)\s*"
                         r"(?=[;,)({=\[])", code):
        names.add(m.group(1))
    return names - {"const", "return"}


def program_of(text, start, end):
    """The program a process call's first argument names, from the raw text."""
    m = re.search(r'"((?:[^"\\]|\\.)*)"', text[start:end])
    if not m:
        return None
    words = m.group(1).split()
    return os.path.basename(words[0]) if words else None


def definitions(text):
    """The macros (#define) of raw text: (name, body with comments and
    literals blanked)."""
    found = []
    for m in re.finditer(r"^[ \t]*#[ \t]*define[ \t]+(\w+)((?:[^\n]*\\\n)*[^\n]*)", text, re.M):
        body = m.group(2)
        if body.startswith("("):
            body = body[matching(body, 0):]
        found.append((m.group(1), blank(body.replace("\\\n", " \n"))))
    return found


def hits(text, buffers=frozenset(), extra=None):
    """Every write in the text: (position, what). `extra` holds the names of
    the tree's writing macros and aliases of writing classes."""
    code = blank(text)
    found = []
    extra = extra or {}
    if extra.get("words"):
        for m in re.finditer(r"(?<!class )(?<!struct )(?<![\w.>:])(?:" + "|".join(sorted(extra["words"]))
                             + r")\b(?!\s*(?:[&*;>=]|const\s*[&*]|::))", code):
            if re.search(r"(?:\btypedef|\busing\s+\w+\s*=)\s*(?:::\s*)?$", code[max(0, m.start() - 80):m.start()]):
                continue  # an alias of an alias
            if re.match(r"\s*(?:\(|\{|\w)", code[m.end():]) or m.group(0) in extra.get("macros", ()):
                found.append((m.start(), m.group(0)))
    # A lambda or function object of the code whose name is a call's.
    local = set(re.findall(r"\bauto\s*[&*]?\s*(\w+)\s*=", code))
    words = set(re.findall(r"[A-Za-z_]\w*", code))
    for pattern in CHANGES:
        if not words & keywords_of(pattern):
            continue
        for m in pattern.finditer(code):
            if m.group(0).endswith("(") and re.match(r"\w", m.group(0)) and declared(code, m.start()):
                continue
            if re.sub(r"\W", "", m.group(0)) in local:
                continue
            found.append((m.start(), re.sub(r"\s+", "", m.group(0)).rstrip("(")))
    for m in C_REMOVE.finditer(code) if "remove" in words else ():
        if len(arguments(code, m.end() - 1)) == 1:
            found.append((m.start(), re.sub(r"\s+", "", m.group(0)).rstrip("(")))
    for m in SYSTEM_OPEN.finditer(code) if words & {"open", "open64", "openat", "openat64"} else ():
        if declared(code, m.start()):
            continue
        args = arguments(code, m.end() - 1)
        index = 2 if m.group(1).startswith("openat") else 1
        if len(args) <= index:
            continue
        flags = args[index][0]
        if re.search(r"\bO_[A-Z]+\b", flags) and numbers_in(re.sub(r"\bO_[A-Z]+\b", "", flags)) is None:
            continue  # the named flags: those that write are found by name
        value = numbers_in(flags)
        if value is None or value & SYSTEM_WRITE_FLAGS:
            found.append((m.start(), m.group(1) + "(…, " + " ".join(flags.split()) + ")"))
    buffers_here = set(buffers) | buffer_names(code)
    for m in MEMBER_OPEN.finditer(code) if "open" in words else ():
        args = arguments(code, m.end() - 1)
        mode = args[-1][0] if args else ""
        if re.search(r"[A-Za-z_]\w*\s*::\s*(?:WriteOnly|ReadOnly|ReadWrite|Append|Truncate|NewOnly|Text"
                     r"|ExistingOnly|Unbuffered)", mode):
            continue  # named modes: those that write are found by name
        value = numbers_in(re.sub(r"\b(?:QIODevice|QIODeviceBase|QFile|QFileDevice)\s*::\s*OpenMode(?:Flag)?\b|"
                                  r"\bQFlags\s*<[^<>]*>", "", mode))
        if value is not None and value & QT_WRITE_MODES and not in_memory(code, args[-1][1], buffers_here):
            found.append((m.start(), "open(" + " ".join(mode.split()) + ")"))
    for types, members in FILE_MEMBERS:
        if not words & set(types) and not extra.get("typed"):
            continue
        names = typed_names(code, types) | set(extra.get("typed", {}).get(types, ()))
        names -= buffers_here
        if not names:
            continue
        for m in re.finditer(r"\b(" + "|".join(sorted(names)) + r")\s*(?:\.|->)\s*(" + "|".join(members)
                             + r")\s*\(", code):
            args = arguments(code, m.end() - 1)
            first = args[0][0].strip() if args else ""
            if m.group(2) == "save" and (not first or re.sub(r"^&\s*", "", first) in buffers_here):
                continue  # a painter's save, or into a buffer
            found.append((m.start(), m.group(1) + "." + m.group(2)))
    streams = words & {"QTextStream", "QDataStream"}
    devices = typed_names(code, DEVICE_TYPES) - buffers_here if streams else set()
    for m in STREAM_ON.finditer(code):
        stream, device = m.group(1), m.group(2)
        if device in devices and re.search(r"\b" + stream + r"\s*(?:<<|\.\s*(?:writeRawData|writeBytes)\s*\()",
                                           code[m.end():]):
            found.append((m.start(), "stream on " + device))
    for m in STREAM_TEMPORARY.finditer(code):
        if m.group(1) in devices:
            found.append((m.start(), "stream on " + m.group(1)))
    for m in PROCESS_RUN.finditer(code) if words & {"QProcess", "start", "startDetached", "setProgram",
                                                    "startCommand"} else ():
        args = arguments(code, m.end() - 1)
        if not args:
            continue
        program = program_of(text, args[0][1], args[0][1] + len(args[0][0]))
        if program in FILE_PROGRAMS:
            found.append((m.start(), "runs " + program))
    # Only the patterns whose words the text holds are tried (a quick look first).
    words = set(re.findall(r"[A-Za-z_]\w*", code))
    for pattern in WRITES:
        needed = re.findall(r"[A-Za-z_]\w{3,}", pattern.pattern.replace("\\b", " ").replace("\\s", " "))
        if needed and not any(any(w in word for word in words) for w in needed):
            continue
        for m in pattern.finditer(code):
            if m.group(0).endswith("(") and re.match(r"\w", m.group(0)) and declared(code, m.start()):
                continue
            found.append((m.start(), m.group(0).rstrip("( ")))
    for m in SERIALIZE.finditer(code):
        args = arguments(code, m.end() - 1)
        if len(args) >= 2 and args[1][0].strip() != "1" and not is_declaration(args[1][0]):
            found.append((m.start(), "SerializeFile(…, " + args[1][0].strip() + ")"))
    for m in FOPEN.finditer(code):
        args = arguments(code, m.end() - 1)
        mode_text, mode_pos = args[1] if len(args) >= 2 else ("", m.start())
        literal = text[mode_pos:mode_pos + len(mode_text)].strip()
        if is_declaration(mode_text):
            continue
        if re.fullmatch(r'"[rbemcx]*"', literal):
            continue  # read only
        found.append((m.start(), m.group(0).rstrip("(") + "(…, " + literal + ")"))
    buffers = set(buffers) | buffer_names(code)
    for m in WRITE_MODE.finditer(code):
        if not in_memory(code, m.start(), buffers):
            found.append((m.start(), re.sub(r"\s+", "", m.group(0))))
    for m in PRINT_TO_PDF.finditer(code) if "printToPdf" in words else ():
        args = arguments(code, m.end() - 1)
        first = args[0][0].strip() if args else ""
        if first and not first.startswith("["):
            found.append((m.start(), "printToPdf(" + " ".join(first.split())[:40] + ")"))
    for m in PAGE_SAVE.finditer(code) if "save" in words else ():
        args = arguments(code, m.end() - 1)
        if args and args[0][0].strip():
            found.append((m.start(), "page().save"))
    found += sql_hits(text, code)
    return code, sorted(found)


def sql_hits(text, code):
    """SQL that writes a file in the literals of the text: in one literal,
    or in the literals of one statement read together (SQL built from
    pieces: "VACUUM " + "INTO '" + path)."""
    found = []
    pieces = []  # (start, end, contents) of each literal
    for m in TOKENS.finditer(text):
        literal = m.group("string") or m.group("raw")
        if not literal:
            continue
        if SQL_WRITES_FILE.search(literal):
            found.append((m.start(), SQL_MARK + " (" + " ".join(literal.split())[:60] + ")"))
        else:
            pieces.append((m.start(), m.end(), literal[1:-1] if literal.startswith('"') else literal))
    # The literals of each statement (nothing of ";", "{" or "}" between
    # them), joined with and without a space.
    statement = []
    for start, end, contents in pieces + [(len(code), len(code), None)]:
        if statement and (contents is None or re.search(r"[;{}]", code[statement[-1][1]:start])):
            if len(statement) > 1:
                for glue in ("", " "):
                    joined = glue.join(c for _, _, c in statement)
                    if SQL_WRITES_FILE.search(joined):
                        found.append((statement[0][0], SQL_MARK + " (" + " ".join(joined.split())[:60] + ")"))
                        break
            statement = []
        if contents is not None:
            statement.append((start, end, contents))
    return found


def table_writers(root):
    """The table's writers: {file: set of function or class names}."""
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        text = f.read()
    start = text.find("kWrittenFiles")
    if start < 0:
        return {}
    body_start = text.find("{", text.find("=", start))
    body = text[body_start + 1:matching(blank(text), body_start) - 1]
    named = {}
    blank_body = blank(body)
    for entry in re.finditer(r"\{(.*?)\}\s*,", blank_body, re.S):
        fields = []
        start_field = entry.start(1)
        for j in range(entry.start(1), entry.end(1) + 1):
            if j == entry.end(1) or blank_body[j] == ",":
                fields.append(body[start_field:j])
                start_field = j + 1
        if len(fields) < 4:
            continue
        writer = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', ",".join(fields[3:])))
        writer = re.sub(r"\([^()]*\)", "", writer)
        for path in re.findall(r"([\w/]+\.(?:cpp|h))\b", writer):
            named.setdefault(path, set())
        marks = list(re.finditer(r"([\w/]+\.(?:cpp|h))\s*:", writer))
        for k, mark in enumerate(marks):
            segment = writer[mark.end():marks[k + 1].start() if k + 1 < len(marks) else len(writer)]
            names = named.setdefault(mark.group(1), set())
            for item in re.split(r"[,;]", segment):
                item = item.strip()
                if re.fullmatch(NAME, item):
                    names.add(re.sub(r"\s+", "", item))
    return named


def source_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS]
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def allowed(name, names):
    return any(name == n or name.startswith(n + "::") for n in names)


def tree_words(root):
    """The tree's macros whose bodies write, and the aliases (`using`,
    `typedef`) of the classes that write: names whose use writes."""
    texts = []
    for _, path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            texts.append(f.read())
    aliases = set(WRITER_CLASSES)
    macros = set()
    while True:
        size = len(aliases) + len(macros)
        alternatives = "|".join(sorted(aliases))
        for text in texts:
            code = blank(text)
            for m in re.finditer(r"\busing\s+(\w+)\s*=\s*(?:::\s*)?(?:" + alternatives + r")\s*;", code):
                aliases.add(m.group(1))
            for m in re.finditer(r"\btypedef\s+(?:::\s*)?(?:" + alternatives + r")\s+(\w+)\s*;", code):
                aliases.add(m.group(1))
            for name, body in definitions(text):
                words = {"words": (aliases | macros) - set(WRITER_CLASSES), "macros": macros}
                if name not in macros and hits_in_body(body, words):
                    macros.add(name)
        if len(aliases) + len(macros) == size:
            break
    return {"words": (aliases - set(WRITER_CLASSES)) | macros, "macros": macros}


def hits_in_body(body, extra):
    """Whether a macro's body (blanked already) writes."""
    _, found = hits(body, extra=extra)
    return bool(found) or any(re.search(r"\b" + w + r"\b", body) for w in WRITER_CLASSES)


def writers(root):
    """Every writer: (file, function, what); the function is "" at file level."""
    found = []
    defined = {}
    extra = tree_words(root)
    for relpath, path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        buffers = set()
        # Members declared beside (a class's header): the objects of the
        # types that change a file through a member.
        typed = {types: set() for types, _ in FILE_MEMBERS}
        stem = os.path.splitext(path)[0]
        for ending in SOURCE_ENDINGS:
            if os.path.isfile(stem + ending) and stem + ending != path:
                with open(stem + ending, encoding="utf-8", errors="replace") as f:
                    beside = blank(f.read())
                buffers |= buffer_names(beside)
                for types in typed:
                    typed[types] |= typed_names(beside, types)
        code, write_hits = hits(text, buffers, dict(extra, typed=typed))
        bodies = functions(code)
        defined[relpath] = {name for _, _, name in bodies}
        for pos, what in write_hits:
            name = next((n for s, e, n in bodies if s <= pos < e), "")
            line = code.count("\n", 0, pos) + 1
            found.append((relpath, name, what, line))
    return found, defined


def check(root):
    if relpath_table_missing(root):
        return [f"{TABLE} is missing"]
    named = table_writers(root)
    problems = []
    found, defined = writers(root)
    told = set()
    for relpath, name, what, line in found:
        if relpath == TABLE or (relpath, name) in told:
            continue
        names = named.get(relpath, set()) | WAYS.get(relpath, set())
        if what.startswith(SQL_MARK):
            if name and (name in names or (relpath, name) in OWNED):
                continue
        elif name and (allowed(name, names) or (relpath, name) in OWNED):
            continue
        told.add((relpath, name))
        where = f"{relpath}:{line}: " + (f"{name} writes" if name else "writes, outside any function,")
        problems.append(f"{where} a file ({what}) but {TABLE} does not name it as a writer")
    own = set(OWNED) | {(relpath, name) for relpath, names in WAYS.items() for name in names}
    for relpath, name in sorted(own):
        if relpath in defined and name not in defined[relpath]:
            problems.append(f"check_writers.py's own table names {relpath}: {name}, which is not defined there")
    for relpath, names in sorted(named.items()):
        if relpath not in defined:
            problems.append(f"{TABLE} names {relpath}, which does not exist")
            continue
        for name in sorted(names):
            if not allowed_any(name, defined[relpath]):
                problems.append(f"{TABLE} names {relpath}: {name}, which is not defined there")
    return problems


def allowed_any(name, defined):
    return any(d == name or d.startswith(name + "::") for d in defined)


def relpath_table_missing(root):
    return not os.path.isfile(os.path.join(root, TABLE))


# The self-test's tree: a table naming one writer function of editor/known.cpp,
# and files that write nothing or only into memory.
SELF_TEST_TABLE = """
struct WrittenFileKind { const char* kind; const char* files; bool shared; const char* writer; };
inline constexpr WrittenFileKind kWrittenFiles[] = {
    {"a list", "<list>.lst", true, "editor/known.cpp: CKnown::Store (through WriteFileWhole)"},
    {"a copy", "*.adf", false, "editor/other.cpp: Copy, "
     "editor/other.cpp: Keep"},
    {"a database", "x.db", false, "editor/db.cpp: CDb"},
};
"""
SELF_TEST_CLEAN = {
    "editor/known.cpp": """
#include "editor/known.h"
// WriteFileWhole(path) in a comment, "QFile::WriteOnly" in a text.
bool CKnown::Store(const QString& path)
{
    QFile file(path);
    auto done = [&] { return file.open(QIODevice::WriteOnly | QIODevice::Truncate); };
    return done() && WriteFileWhole(path, m_bytes);
}
bool CKnown::Load(const QString& path)
{
    QFile file(path);
    FILE* f = fopen("/etc/x", "rb");
    const char* text = "std::ofstream out; fopen(p, \\"w\\")";
    return file.open(QIODevice::ReadOnly) && m_shell.SerializeFile(path, 1);
}
""",
    "editor/known.h": """
#pragma once
class CKnown {
public:
    bool Store(const QString& path);
    bool Load(const QString& path);
    bool SerializeFile(const QString& path, int mode);
    inline int Size() const { return m_size; }
};
""",
    # Reads, and things of the same names that change no file.
    "editor/reader.cpp": """
#include <algorithm>
bool Read(const QString& path, QStringList& list, QString& text, QPainter& painter, QSettings& shared)
{
    QFile file(path);
    QTextStream in(&file);
    const QString line = in.readLine();
    list.remove(0);
    text.remove(QLatin1Char(' '));
    list.erase(std::remove(list.begin(), list.end(), line), list.end());
    painter.save();
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    const int old = open(name, 0);
    QFile other(path);
    other.open(QIODevice::OpenMode(1));
    auto rename = [&](const QString& a, const QString& b) { return a + b; };
    const QString both = rename(path, line);
    QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    QByteArray png;
    QBuffer buffer(&png);
    QImage image;
    image.save(&buffer, "PNG");
    const QVariant value = shared.value(QStringLiteral("key"));
    QDir dir(path);
    return dir.exists() && QFileInfo(path).exists() && file.exists() && fd + old >= 0;
}
""",
    # A database class the table names whole: its SQL on its own database.
    "editor/db.cpp": """
bool CDb::Execute(const QString& sql) { return sqlite3_exec(m_db, sql.toUtf8().constData(), 0, 0, 0) == 0; }
bool CDb::Prune() { return Execute(QStringLiteral("DELETE FROM t WHERE id < ?")); }
""",
    "editor/other.cpp": """
namespace {
bool Copy(const QString& a, const QString& b) { return QFile::copy(a, b); }
}
void Keep(QByteArray& bytes)
{
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    auto* buffer = new QBuffer(this);
    buffer->open(QIODevice::ReadWrite);
}
""",
}
# One writer of each form, each planted alone: (file, text, function found).
SELF_TEST_PLANTED = [
    ("editor/stray.cpp", "void H() { QFile file(p); file.open(QIODevice::WriteOnly); }\n", "H"),
    ("editor/stray.cpp", "void H() { QFile file(p); file.open(QFile::WriteOnly); }\n", "H"),
    ("editor/stray.cpp", "void H() { QFile f(p); f.open(QIODevice::Truncate | QIODevice::WriteOnly); }\n", "H"),
    ("editor/stray.cpp", "void H() { QFile f(p); f.open(QIODevice::ReadWrite); }\n", "H"),
    ("editor/stray.cpp", "void H() { QFile f(p); f.open(QIODevice::Append | QIODevice::Text); }\n", "H"),
    ("editor/stray.cpp", "void H() { QFile f(p); f.open(QIODeviceBase::NewOnly); }\n", "H"),
    ("editor/stray.cpp", "#include <fstream>\nvoid H() { std::ofstream out(\"x.txt\"); out << 1; }\n", "H"),
    ("editor/stray.cpp", "void H() { std::fstream io(p, std::ios::in | std::ios::out); }\n", "H"),
    ("editor/stray.cpp", "void H() { FILE* f = fopen(name, \"w\"); fclose(f); }\n", "H"),
    ("editor/stray.cpp", "void H() { FILE* f = std::fopen(name, \"a+\"); fclose(f); }\n", "H"),
    ("editor/stray.cpp", "void H(const char* mode) { FILE* f = fopen(name, mode); fclose(f); }\n", "H"),
    ("editor/stray.cpp", "void H() {\n  const auto mode = QIODevice::WriteOnly | QIODevice::Truncate;\n"
                         "  QFile f(p);\n  f.open(mode);\n}\n", "H"),
    ("editor/stray.cpp", "void H() { const QIODevice::OpenMode m = QFile::WriteOnly; QFile f(p); f.open(m); }\n",
     "H"),
    ("editor/stray.cpp", "void H(CShell& shell) { shell.SerializeFile(p, kStore); }\n", "H"),
    ("editor/stray.cpp", "void H(CShell& shell) { shell.SerializeFile(p, 0); }\n", "H"),
    ("editor/stray.cpp", "void H(CTervikDoc& d) { d.SerializeFile(p, 2, false); }\n", "H"),
    ("editor/stray.cpp", "void H() { int fd = ::open(p, O_WRONLY | O_CREAT, 0644); close(fd); }\n", "H"),
    ("editor/stray.cpp", "void H() { int fd = creat(p, 0644); close(fd); }\n", "H"),
    ("editor/stray.cpp", "void H() { WriteArchiveWhole(p, [](CArchive&) {}); }\n", "H"),
    ("editor/stray.cpp", "bool H() { return ok && WriteFileWhole(p, b); }\n", "H"),
    ("editor/stray.cpp", "bool H() { return !WriteFileWhole(p, b); }\n", "H"),
    ("editor/stray.cpp", "void H() { QLockFile lock(p); lock.lock(); }\n", "H"),
    ("editor/stray.cpp", "void H() { QPdfWriter pdf(p); }\n", "H"),
    ("editor/stray.cpp", "void H() { m_file.Update(shell, false, merge); }\n", "H"),
    ("editor/stray.h", "#pragma once\nclass CStray {\npublic:\n    void Save(const QString& p)\n    {\n"
                       "        QFile f(p);\n        f.open(QIODevice::WriteOnly);\n    }\n};\n", "CStray::Save"),
    ("editor/stray.h", "#pragma once\ninline bool SaveAll(const QString& p) { return WriteFileWhole(p, {}); }\n",
     "SaveAll"),
    # A writer added to a file the table names, beside the named one.
    ("editor/known.cpp", SELF_TEST_CLEAN["editor/known.cpp"]
     + "bool CKnown::Backup(const QString& path)\n{\n    QSaveFile file(path);\n"
       "    return file.open(QIODevice::WriteOnly) && file.commit();\n}\n", "CKnown::Backup"),
    ("editor/other.cpp", SELF_TEST_CLEAN["editor/other.cpp"]
     + "void Keep2(QByteArray& b)\n{\n    QFile::copy(a, b);\n}\n", "Keep2"),
    # SQL that writes another file, run through a class the table names
    # whole, from any unit and from the class itself.
    ("editor/stray.cpp", "bool H(CDaoDatabase& db) { return db.Execute(QStringLiteral(\"VACUUM INTO 'x.db'\")); }\n",
     "H"),
    ("editor/stray.cpp", "bool H(CDb& db) { return db.Execute(\"ATTACH DATABASE ? AS other\"); }\n", "H"),
    ("editor/db.cpp", "bool CDb::Execute(const QString& sql) { return sqlite3_exec(m_db, 0, 0, 0, 0) == 0; }\n"
                      "bool CDb::Compact() { return Execute(R\"(vacuum main into '/tmp/copy.db')\"); }\n",
     "CDb::Compact"),
    # A writer outside any function.
    ("editor/stray.cpp", "static const bool made = WriteFileWhole(QStringLiteral(\"x\"), QByteArray());\n", ""),
]


# Every way of changing a file's bytes, name or existence, each planted in a
# function added to a file the table names (beside the writer it names):
# (what, the function's body; declarations before it).
PLANTED_FORMS = [
    ("QFile::rename", "return QFile::rename(path, path + \".old\");", ""),
    ("QFile::remove", "return QFile::remove(path);", ""),
    ("QFile::copy", "QFile file(path);\n    return file.copy(path + \".bak\");", ""),
    ("QFile member rename", "QFile file(path);\n    return file.rename(path + \"~\");", ""),
    ("QFile member remove", "return QFile(path).remove();", ""),
    ("::rename", "return ::rename(name, other) == 0;", ""),
    ("::unlink", "return ::unlink(name) == 0;", ""),
    ("::link", "return ::link(name, other) == 0;", ""),
    ("std::filesystem::copy", "std::filesystem::copy(from, to);\n    return true;", ""),
    ("std::filesystem::copy_file", "return std::filesystem::copy_file(from, to);", ""),
    ("QDir::rename", "QDir dir(folder);\n    return dir.rename(a, b);", ""),
    ("QDir temporary remove", "return QDir(folder).remove(a);", ""),
    ("truncate", "return truncate(name, 0) == 0;", ""),
    ("ftruncate", "return ::ftruncate(fd, 0) == 0;", ""),
    ("pwrite", "return pwrite(fd, buf, 4, 0) == 4;", ""),
    ("QSettings on a path", "QSettings settings(path, QSettings::IniFormat);\n    settings.setValue(k, v);\n"
                            "    return true;", ""),
    ("QImage::save", "QImage image(16, 16, QImage::Format_RGB32);\n    return image.save(path, \"PNG\");", ""),
    ("sqlite3_open", "sqlite3* db = nullptr;\n    return sqlite3_open(name, &db) == SQLITE_OK;", ""),
    ("a writer in a macro", "return STORE_ALL(path);",
     "#define STORE_ALL(p) \\\n    WriteFileWhole((p), QByteArray())\n"),
    ("a `using` alias of QSaveFile", "Saver file(path);\n    return file.open(mode) && file.commit();",
     "using Saver = QSaveFile;\n"),
    ("a typedef of an alias", "Keeper file(path);\n    return file.commit();",
     "using Saver = QSaveFile;\ntypedef Saver Keeper;\n"),
    ("numeric open flags", "const int fd = ::open(name, 01101, 0644);\n    return fd >= 0;", ""),
    ("numeric open flags in a variable", "const int flags = 1 | 64;\n    return open(name, flags) >= 0;", ""),
    ("a numeric Qt open mode", "QFile file(path);\n    return file.open(QIODevice::OpenMode(0x2));", ""),
    ("QTextStream on a QFile opened elsewhere", "QTextStream out(&file);\n    out << text;\n    return true;", ""),
    ("QFile opened elsewhere written", "return file.write(bytes) == bytes.size();", ""),
    ("QProcess running cp", "return QProcess::execute(QStringLiteral(\"cp\"), {a, b}) == 0;", ""),
    ("QProcess started with mv", "QProcess process;\n    process.start(QStringLiteral(\"/bin/mv\"), {a, b});\n"
                                 "    return process.waitForFinished();", ""),
    ("std::remove of a file", "return std::remove(name) == 0;", ""),
    ("std::filesystem::rename", "std::filesystem::rename(from, to);\n    return true;", ""),
]
PLANTED_FUNCTION = "bool CKnown::Planted(QFile& file, const QString& path)\n{{\n    {body}\n}}\n"


def write_tree(root, files):
    for relpath, text in files.items():
        path = os.path.join(root, relpath)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def self_test():
    problems = []
    for relpath, text, function in [(None, None, None)] + SELF_TEST_PLANTED:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {TABLE: SELF_TEST_TABLE, **SELF_TEST_CLEAN})
            if relpath is None:
                found = check(root)
                if found:
                    problems.append("the self-test's tree without a stray writer fails: " + "; ".join(found))
                continue
            write_tree(root, {relpath: text})
            found = check(root)
            expected = f"{relpath}:" if not function else None
            ok = len(found) == 1 and found[0].startswith(relpath + ":") and (
                f": {function} writes" in found[0] if function else "outside any function" in found[0])
            if not ok:
                problems.append(f"the writer planted in {relpath} ({function or 'outside any function'}) "
                                f"was not found alone: {'; '.join(found) or 'nothing found'}"
                                f"\n--- planted:\n{text}")
            del expected
    for what, body, before in PLANTED_FORMS:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {TABLE: SELF_TEST_TABLE, **SELF_TEST_CLEAN})
            text = before + SELF_TEST_CLEAN["editor/known.cpp"] + PLANTED_FUNCTION.format(body=body)
            write_tree(root, {"editor/known.cpp": text})
            found = check(root)
            if len(found) != 1 or not found[0].startswith("editor/known.cpp:") \
                    or ": CKnown::Planted writes" not in found[0]:
                problems.append(f"{what}, planted in editor/known.cpp beside the writer the table names, was not "
                                f"found alone: {'; '.join(found) or 'nothing found'}\n--- planted:\n{text}")
    # A table that names a function that is not there.
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {TABLE: SELF_TEST_TABLE.replace("CKnown::Store", "CKnown::Gone"), **SELF_TEST_CLEAN})
        found = check(root)
        if not any("CKnown::Gone, which is not defined" in p for p in found):
            problems.append("a function named in the table but not defined was not found: " + "; ".join(found))
    return problems


# ---------------------------------------------------------------------------
# The net over the build: what each object file of the product calls.
#
# A pattern over the source misses a writer written in a way it does not
# read (a pointer to a function, an alias, a macro that pastes tokens, a
# program named in a variable). The compiler does not: every call of a
# function of the system, of Qt or of the C++ library is a relocation
# against that function's symbol in the object file. The net reads the
# relocations of the product's object files (readelf), keeps those against
# a symbol that changes a file's bytes, name, rights or existence (or runs a
# program, which may do anything), finds the function and the source line of
# each through the line tables (addr2line; an inlined function is its own),
# and fails when that function is not named in the table. The system's open
# and Qt's QFile::open cannot be told from their symbols to write or to read:
# a function that calls one is a writer unless every open in its body names
# a mode that only reads (QIODevice::ReadOnly, O_RDONLY, "r"/"rb").

# Symbols (demangled, without their parameters) that change files.
SYSTEM_WRITERS = {
    "creat", "creat64", "mkstemp", "mkstemp64", "mkstemps", "mkostemp", "mkostemps", "mkdtemp", "mktemp",
    "tmpfile", "tmpfile64", "tempnam", "tmpnam", "write", "writev", "pwrite", "pwrite64", "pwritev", "pwritev2",
    "rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir", "mkdir", "mkdirat", "mkfifo", "mkfifoat",
    "mknod", "mknodat", "chmod", "fchmod", "fchmodat", "lchmod", "chown", "fchown", "lchown", "fchownat",
    "truncate", "truncate64", "ftruncate", "ftruncate64", "link", "linkat", "symlink", "symlinkat", "remove",
    "system", "popen", "execl", "execlp", "execle", "execv", "execvp", "execvpe", "execve", "execveat",
    "fexecve", "posix_spawn", "posix_spawnp", "syscall", "fallocate", "fallocate64", "posix_fallocate",
    "posix_fallocate64", "copy_file_range", "sendfile", "sendfile64", "splice", "utime", "utimes", "futimes",
    "futimens", "utimensat", "lutimes", "setxattr", "lsetxattr", "fsetxattr", "removexattr", "lremovexattr",
    "fremovexattr", "acl_set_file", "acl_set_fd", "sqlite3_open", "sqlite3_open16", "sqlite3_open_v2",
    "sqlite3_exec", "sqlite3_step", "sqlite3_backup_init", "sqlite3_blob_write", "sqlite3_get_table",
    # A stream or a descriptor written (a file opened elsewhere, or one whose
    # descriptor came in); the standard streams are told apart at the call.
    "fwrite", "fwrite_unlocked", "fputs", "fputs_unlocked", "fputc", "fputc_unlocked", "putc", "putc_unlocked",
    "putw", "fprintf", "vfprintf", "__fprintf_chk", "__vfprintf_chk", "fputws", "fputwc", "putwc", "fwprintf",
    "vfwprintf", "__fwprintf_chk", "__vfwprintf_chk", "dprintf", "vdprintf", "__dprintf_chk", "__vdprintf_chk",
    # A function found by its name may be any of these.
    "dlsym", "dlvsym",
}
# Writers of a stream or a descriptor that write no file when the call names
# a standard stream (the messages, the tool's output, which the tool checks).
STREAM_WRITERS = {"fwrite", "fwrite_unlocked", "fputs", "fputs_unlocked", "fputc", "fputc_unlocked", "putc",
                  "putc_unlocked", "putw", "fprintf", "vfprintf", "__fprintf_chk", "__vfprintf_chk", "fputws",
                  "fputwc", "putwc", "fwprintf", "vfwprintf", "__fwprintf_chk", "__vfwprintf_chk", "dprintf",
                  "vdprintf", "__dprintf_chk", "__vdprintf_chk", "QIODevice::write", "QIODevice::putChar"}
STANDARD_STREAM = re.compile(r"\b(?:stdout|stderr|STDOUT_FILENO|STDERR_FILENO)\b|\b(?:dprintf|vdprintf)\s*\(\s*[12]\s*,")
QT_WRITERS = re.compile(
    r"^(?:QFile::(?:remove|rename|copy|link|resize|setPermissions|moveToTrash|setFileTime)"
    r"|QFileDevice::(?:setPermissions|resize|setFileTime)"
    r"|QIODevice::(?:write|putChar)"
    r"|QSaveFile::\w+|QTemporaryFile::\w+|QTemporaryDir::\w+|QLockFile::\w+"
    r"|QDir::(?:remove|rename|mkdir|mkpath|rmdir|rmpath|removeRecursively)"
    r"|QFileSystemModel::(?:remove|rmdir|mkdir)"
    r"|QProcess::(?:start|startDetached|execute|startCommand|open)"
    r"|QPrinter::(?:QPrinter|setOutputFileName)|QPdfWriter::QPdfWriter"
    r"|QImageWriter::(?:QImageWriter|write|setFileName)|QImage::save|QPixmap::save|QPicture::save"
    r"|QTextDocumentWriter::(?:QTextDocumentWriter|write|setFileName)"
    r"|QSettings::(?:setValue|remove|clear|sync)"
    r"|std::(?:__cxx11::)?basic_(?:ofstream|fstream)<.*>::~?\w+|std::(?:__cxx11::)?basic_filebuf<.*>::open"
    r"|std::filesystem::(?:__cxx11::)?(?:remove|remove_all|rename|copy|copy_file|copy_symlink|create_directory"
    r"|create_directories|create_hard_link|create_symlink|create_directory_symlink|permissions|resize_file"
    r"|last_write_time))$")
# Opens: writers unless every open of the function reads only.
SYSTEM_OPENERS = {"open", "open64", "openat", "openat64", "__open_2", "__open64_2", "__openat_2",
                  "__openat64_2", "fopen", "fopen64", "freopen", "freopen64"}
# (QIODevice::open named is a device's own call of its base: no file's.)
QT_OPENERS = re.compile(r"^QFile::open$")
READ_ONLY_MODE = re.compile(r"^\s*(?:(?:QIODevice|QIODeviceBase|QFile|QFileDevice)\s*::\s*(?:OpenModeFlag\s*::\s*)?"
                            r"(?:ReadOnly|Text|Unbuffered|ExistingOnly)\s*\|?\s*)+$")
READ_ONLY_FLAGS = re.compile(r"^\s*O_RDONLY(?:\s*\|\s*O_(?:CLOEXEC|NOFOLLOW|DIRECTORY|NONBLOCK|NOCTTY|PATH"
                             r"|NOATIME|LARGEFILE))*\s*$")
READ_ONLY_FOPEN = re.compile(r'^\s*"[rbe]+"\s*$')
OPEN_CALL = re.compile(r"(?<![\w])(?:(?:::|std\s*::)\s*)?(open|open64|openat|openat64|fopen|fopen64|freopen"
                       r"|freopen64)\s*\(")
# Where product objects stand: any folder of the build but the tests'.
SKIPPED_OBJECT_FOLDERS = {"tests", "benchmarks"}


def plain_symbol(demangled):
    """A demangled symbol without its parameters (and without "@GLIBC…")."""
    name = demangled.split("@")[0].strip()
    depth = 0
    for j, c in enumerate(name):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0 and not name[:j].endswith("operator"):
            return name[:j]
    return name


def what_symbol_does(demangled):
    """"writes", "opens" or None for a symbol the product calls."""
    name = plain_symbol(demangled)
    if re.match(r"^(?:QImage|QPixmap|QPicture)::save$", name) and "QIODevice*" in demangled:
        return None  # into a device opened elsewhere (its opener is checked)
    # A page printed to a PDF file or saved to one, a local server's socket
    # file made or removed: the forms that name a file (a page printed into
    # a function that gets the PDF in memory, or a server on a descriptor
    # it was given, writes none).
    if re.match(r"^(?:QWebEnginePage|QWebEngineView)::printToPdf$|^QWebEnginePage::save$"
                r"|^QLocalServer::(?:listen|removeServer)$", name):
        return "writes" if "QString" in demangled else None
    if name in SYSTEM_WRITERS or QT_WRITERS.match(name):
        return "writes"
    if name in SYSTEM_OPENERS or QT_OPENERS.match(name):
        return "opens"
    return None


def function_name(demangled):
    """The name the table gives a function the line tables name: without
    anonymous namespaces, template arguments and parameters; a lambda is
    the function it is written in."""
    name = demangled.replace("(anonymous namespace)::", "")
    out = []
    depth = 0
    j = 0
    while j < len(name):
        c = name[j]
        if c == "<" and not name[:j].endswith("operator"):
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
        elif depth == 0:
            out.append(c)
        j += 1
    name = "".join(out)
    name = re.split(r"::\{lambda|\{lambda|::\{unnamed", name)[0]
    return plain_symbol(name).strip()


def name_matches(function, names):
    """Whether the table's names cover the function: a name (with its class)
    is a part of the function's full name, its last part included, or a
    class whose functions it names all."""
    parts = function.split("::")
    for name in names:
        wanted = name.split("::")
        for i in range(len(parts) - len(wanted) + 1):
            if parts[i:i + len(wanted)] == wanted:
                return True
    return False


def product_objects(build):
    """The product's object files from the build's own list (build.ninja):
    {object path: source path}."""
    objects = {}
    ninja = os.path.join(build, "build.ninja")
    if not os.path.isfile(ninja):
        return None
    with open(ninja, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^build ((?:[^:$\s]|\$.)+\.o): CXX_COMPILER\S* (\S+)", line)
            if not m:
                continue
            obj = m.group(1).replace("$ ", " ")
            if obj.split("/")[0] in SKIPPED_OBJECT_FOLDERS:
                continue
            objects[os.path.join(build, obj)] = m.group(2)
    return objects


def object_sources(source):
    """The source files of an object: its source, or those a batch of the
    build (a unity file) includes."""
    paths = [source]
    if re.search(r"/Unity/unity_\w+\.(?:cxx|cpp)$", source) and os.path.isfile(source):
        with open(source, encoding="utf-8", errors="replace") as f:
            paths += re.findall(r'^#include "([^"]+)"', f.read(), re.M)
    return paths


def run(command):
    import subprocess
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False,
                          encoding="utf-8", errors="replace").stdout


def write_relocations(obj):
    """The relocations of an object's code against symbols that write or
    open: [(section, offset, symbol, what)], and those held in data (a
    table of pointers; a class's table of virtual functions is not one):
    [(section, symbol, what)]."""
    code, data = [], []
    sections = [m.group(1) for m in re.finditer(r"\s(\.(?:text|data|init_array|fini_array)\S*)",
                                                run(["readelf", "-SW", obj]))
                if not m.group(1).startswith(".data.rel.ro._ZTV")]
    if not sections:
        return code, data
    command = ["objdump", "-rC"]
    for section in sections:
        command += ["-j", section]
    section = None
    for line in run(command + [obj]).splitlines():
        if line.startswith("RELOCATION RECORDS FOR ["):
            section = line[len("RELOCATION RECORDS FOR ["):].rstrip("]:")
            continue
        fields = line.split(None, 2)
        if section is None or len(fields) < 3 or not re.fullmatch(r"[0-9a-f]+", fields[0]):
            continue
        symbol = re.sub(r"[+-]0x[0-9a-f]+$", "", fields[2]).strip()
        what = what_symbol_does(symbol)
        if what is None:
            continue
        if section.startswith(".text"):
            code.append((section, int(fields[0], 16), symbol, what))
        else:
            data.append((section, symbol, what))
    return code, data


def product_path(root, path):
    """A source file's path in the tree (the line tables may hold the path of
    another checkout of it); None for a file outside the product."""
    path = os.path.normpath(path)
    parts = path.split(os.sep)
    for i in range(len(parts)):
        rel = "/".join(parts[i:])
        if rel and rel.split("/")[0] not in SKIPPED_FOLDERS and os.path.isfile(os.path.join(root, rel)) \
                and (i > 0 or not os.path.isabs(path)):
            return rel
    return None


def locate(root, obj, section, offsets):
    """The innermost function of the product at each offset of the section:
    {offset: (file, line, function)}; without line tables (file None)."""
    out = run(["addr2line", "-e", obj, "-j", section, "-a", "-f", "-C", "-i"] + [hex(o) for o in offsets])
    found = {}
    current = None
    lines = out.splitlines()
    j = 0
    while j < len(lines):
        line = lines[j]
        if re.fullmatch(r"0x[0-9a-f]+", line):
            current = int(line, 16)
            j += 1
            continue
        if current is not None and j + 1 < len(lines):
            function, where = line, lines[j + 1]
            j += 2
            if current in found and found[current][0] is not None:
                continue
            file, _, number = where.rpartition(":")
            number = re.match(r"\d+", number)
            rel = product_path(root, file) if file and file != "??" else None
            if rel is not None:
                found[current] = (rel, int(number.group(0)) if number else 0, function_name(function))
            elif current not in found:
                found[current] = (None, 0, function_name(function))
            continue
        j += 1
    return found


_SOURCES = {}


def source_of(root, rel):
    if rel not in _SOURCES:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        code = blank(text)
        _SOURCES[rel] = (text, code, functions(code))
    return _SOURCES[rel]


def line_start(code, line):
    pos = 0
    for _ in range(line - 1):
        pos = code.find("\n", pos) + 1
        if pos == 0:
            return None
    return pos


def source_function(root, rel, line):
    """The name of the function (as the source names it) whose body holds
    the line; None outside any."""
    _, code, bodies = source_of(root, rel)
    pos = line_start(code, line) if line > 0 else None
    if pos is None:
        return None
    end = code.find("\n", pos)
    end = len(code) if end < 0 else end
    inside = [(s, e, n) for s, e, n in bodies if s <= end and pos < e]
    return inside[0][2] if inside else None


def opens_only_to_read(root, rel, line):
    """Whether the opens of the statement at the line (the call the object
    code makes there), or failing that every open of the function's body,
    name a mode that only reads. An in-memory buffer's open is no file's."""
    text, code, bodies = source_of(root, rel)
    pos = line_start(code, line) if line > 0 else None
    if pos is None:
        return False
    end_of_line = code.find("\n", pos)
    end_of_line = len(code) if end_of_line < 0 else end_of_line
    spans = [(s, e) for s, e, _ in bodies if s <= end_of_line and pos < e]
    if not spans:
        return False
    start, end = spans[0]
    buffers = buffer_names(code[start:end])
    statement_start = max(code.rfind(c, start, pos) for c in ";{}") + 1
    ends = [k for k in (code.find(c, end_of_line, end) for c in ";{") if k >= 0]
    statement_end = min(ends) if ends else end
    for low, high in ((max(statement_start, start), statement_end), (start, end)):
        calls = [m for m in OPEN_CALL.finditer(code, low, high)]
        if calls:
            break
    if not calls:
        return False  # the open cannot be seen in the source: not known to read only
    for m in calls:
        args = arguments(code, m.end() - 1)
        name = m.group(1)
        before = code[max(0, m.start() - 200):m.start()]
        if name.startswith(("fopen", "freopen")):
            if len(args) < 2 or not READ_ONLY_FOPEN.match(text[args[1][1]:args[1][1] + len(args[1][0])]):
                return False
        elif not re.search(r"(?:\.|->)\s*$", before):
            index = 2 if name.startswith("openat") else 1
            if len(args) <= index or not READ_ONLY_FLAGS.match(args[index][0]):
                return False
        else:
            owner = re.search(r"(\w+)\s*(?:\.|->)\s*$", before)
            if owner and owner.group(1) in buffers:
                continue  # a buffer in memory
            # A member open: QFile's (the mode, also after a handle).
            modes = [a for a, _ in args if re.search(r"ReadOnly|WriteOnly|ReadWrite|Append|Truncate|NewOnly"
                                                       r"|\bO_|OpenMode", a)]
            mode = modes[0] if modes else (args[0][0] if len(args) == 1 else "")
            if not READ_ONLY_MODE.match(mode):
                return False
    return True


def writes_no_file(root, rel, line):
    """Whether the stream or device write at the line names a standard
    stream (messages, the tool's output) or a buffer in memory."""
    text, code, bodies = source_of(root, rel)
    pos = line_start(code, line) if line > 0 else None
    if pos is None:
        return False
    spans = [(s, e) for s, e, _ in bodies if s <= pos < e]
    if not spans:
        return False
    start, end = spans[0]
    statement_start = max(code.rfind(c, start, pos) for c in ";{}") + 1
    ends = [k for k in (code.find(c, pos, end) for c in ";{") if k >= 0]
    statement = code[max(statement_start, start):min(ends) if ends else end]
    if STANDARD_STREAM.search(statement):
        return True
    body = code[start:end]
    buffers = buffer_names(body)
    owners = re.findall(r"(\w+)\s*(?:\.|->)\s*(?:write|putChar)\s*\(", statement)

    signature_start = max(code.rfind(c, 0, start) for c in ";}") + 1
    body = code[signature_start:end]  # with its parameters

    def socket(owner):
        """A connection to another program, declared or cast as one."""
        kinds = r"(?:QLocalSocket|QTcpSocket|QSslSocket|QUdpSocket|QAbstractSocket)"
        return re.search(r"\b" + kinds + r"\s*[*&]?\s*" + owner + r"\b", body) is not None \
            or re.search(r"\b" + owner + r"\s*=\s*[^;]*\b" + kinds + r"\b", body) is not None
    return bool(owners) and all(owner in buffers or socket(owner) for owner in owners)


def check_objects(root, build):
    """The net over the build: every function of the product whose object
    code calls a symbol that writes (or opens, and not only to read) is
    named in the table."""
    objects = product_objects(build)
    if objects is None:
        return [f"{build}: no build.ninja; configure and build the product first"]
    missing = sorted(o for o in objects if not os.path.isfile(o))
    if missing:
        return [f"{os.path.relpath(o, build)}: not built; build the product before the check "
                f"(cmake --build {build})" for o in missing[:5]] + \
               ([f"… and {len(missing) - 5} more"] if len(missing) > 5 else [])
    stale = []
    for obj, source in sorted(objects.items()):
        made = os.path.getmtime(obj)
        for path in object_sources(source):
            if os.path.isfile(path) and os.path.getmtime(path) > made:
                stale.append(f"{os.path.relpath(obj, build)}: not built since {path} changed; build the product "
                             f"before the check (cmake --build {build})")
                break
    if stale:
        return stale
    named = table_writers(root)
    problems = []
    told = set()

    def read(obj):
        code_relocs, data_relocs = write_relocations(obj)
        by_section = {}
        for section, offset, symbol, what in code_relocs:
            by_section.setdefault(section, []).append((offset, symbol, what))
        places = {section: locate(root, obj, section, sorted({o for o, _, _ in relocs}))
                  for section, relocs in by_section.items()}
        return data_relocs, by_section, places

    from concurrent.futures import ThreadPoolExecutor
    with ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2)) as pool:
        results = list(pool.map(read, sorted(objects)))
    for obj, (data_relocs, by_section, all_places) in zip(sorted(objects), results):
        for section, symbol, what in data_relocs:
            key = (obj, symbol)
            if key in told:
                continue
            told.add(key)
            problems.append(f"{os.path.relpath(obj, build)}: data ({section}) holds the address of "
                            f"{plain_symbol(symbol)}, which {what} a file; call it from a writer the table names")
        for section, relocs in by_section.items():
            places = all_places[section]
            for offset, symbol, what in relocs:
                rel, line, function = places.get(offset, (None, 0, "?"))
                plain = plain_symbol(symbol)
                if rel is None:
                    key = (obj, function, plain)
                    if key not in told:
                        told.add(key)
                        problems.append(f"{os.path.relpath(obj, build)}: {function} calls {plain}, which {what} "
                                        f"a file, and no line of the product says where (build with line tables)")
                    continue
                function = source_function(root, rel, line) or function
                names = named.get(rel, set()) | WAYS.get(rel, set()) | \
                    {name for (path, name) in OWNED if path == rel}
                if name_matches(function, names):
                    continue
                if what == "opens" and opens_only_to_read(root, rel, line):
                    continue
                if plain in STREAM_WRITERS and writes_no_file(root, rel, line):
                    continue
                key = (rel, function, plain)
                if key in told:
                    continue
                told.add(key)
                verb = "writes a file" if what == "writes" else "opens a file in a mode not known to read only"
                problems.append(f"{rel}:{line}: {function} calls {plain}, which {verb}, but {TABLE} does not "
                                f"name it as a writer")
    return problems


# The net's own test: a small translation unit compiled on the spot, with a
# writer of each form in a function of its own beside the writer the table
# names, and look-alikes that change no file; the net must name each planted
# function, and nothing else.
NET_TABLE = """
struct WrittenFileKind { const char* kind; const char* files; bool shared; const char* writer; };
inline constexpr WrittenFileKind kWrittenFiles[] = {
    {"a list", "<list>.lst", true, "editor/known.cpp: CKnown::Store (through its own remove)"},
};
"""
NET_PROLOGUE = r"""
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#define JOIN(a, b) a##b
extern char** environ;

struct CKnown {
    bool Store(const QString& path);
};
bool CKnown::Store(const QString& path) { return QFile::remove(path); }
"""
# (what, body of `bool Planted(const QString& p, const char* n, const QString& program,
#  QIODevice::OpenMode mode, sqlite3* db)`); each must be named.
NET_PLANTED = [
    ("a pointer to QFile::remove", "bool (*volatile f)(const QString&) = &QFile::remove; return f(p);"),
    ("a namespace alias of std::filesystem", "namespace fsx = std::filesystem; return fsx::remove(n);"),
    ("a using-declaration of std::filesystem", "using std::filesystem::copy_file; return copy_file(n, \"b\");"),
    ("unqualified remove()", "return remove(n) == 0;"),
    ("unqualified copy_file", "using namespace std::filesystem; "
                              "return copy_file(path(n), path(\"c\"), copy_options::overwrite_existing);"),
    ("mkstemp and write", "char t[] = \"/tmp/xXXXXX\"; int fd = mkstemp(t); return write(fd, \"x\", 1) == 1;"),
    ("::rmdir", "return ::rmdir(n) == 0;"),
    ("syscall(SYS_unlink)", "return syscall(SYS_unlink, n) == 0;"),
    ("std::system", "return std::system(\"rm -f x\") == 0;"),
    ("execlp", "return execlp(\"rm\", \"rm\", n, nullptr) == 0;"),
    ("posix_spawn", "pid_t pid; char* argv[] = {nullptr}; return posix_spawn(&pid, n, nullptr, nullptr, argv, "
                    "environ) == 0;"),
    ("QProcess with its program in a variable", "QProcess process; process.start(program, {p}); "
                                                "return process.waitForFinished();"),
    ("QProcess::execute", "return QProcess::execute(program, {p}) == 0;"),
    ("QDir::current().remove", "return QDir::current().remove(p);"),
    ("info.dir().remove", "QFileInfo info(p); return info.dir().remove(info.fileName());"),
    ("QDir::mkpath", "return QDir().mkpath(p);"),
    ("make_unique<QFile>()->remove()", "return std::make_unique<QFile>(p)->remove();"),
    ("QFile::rename", "return QFile::rename(p, p + QStringLiteral(\"~\"));"),
    ("QFile::setPermissions", "return QFile::setPermissions(p, QFileDevice::ReadOwner);"),
    ("a QPrinter writing a PDF", "QPrinter printer; printer.setOutputFormat(QPrinter::PdfFormat); "
                                 "printer.setOutputFileName(p); return true;"),
    ("a token-pasting macro", "return QFile::JOIN(rem, ove)(p);"),
    ("VACUUM INTO", "return sqlite3_exec(db, \"VACUUM INTO 'copy.db'\", nullptr, nullptr, nullptr) == SQLITE_OK;"),
    ("QFile::open with its mode in a variable", "QFile file(p); return file.open(mode);"),
    ("QFile::open to write", "QFile file(p); return file.open(QIODevice::WriteOnly | QIODevice::Truncate);"),
    ("QSaveFile", "QSaveFile file(p); return file.open(QIODevice::WriteOnly) && file.commit();"),
    ("QLockFile", "QLockFile lock(p); return lock.tryLock();"),
    ("QTemporaryFile", "QTemporaryFile file; return file.open();"),
    ("QSettings::setValue", "QSettings settings(p, QSettings::IniFormat); settings.setValue(\"k\", 1); "
                            "return true;"),
    ("QImage::save to a file", "QImage image(4, 4, QImage::Format_RGB32); return image.save(p, \"PNG\");"),
    ("std::ofstream", "std::ofstream out(n); out << 1; return bool(out);"),
    ("open to write", "int fd = ::open(n, O_WRONLY | O_CREAT, 0644); return fd >= 0;"),
    ("open with its flags in a variable", "int flags = O_RDONLY; if (*n) flags |= O_RDWR; "
                                          "return ::open(n, flags) >= 0;"),
    ("fopen to write", "FILE* f = fopen(n, \"w\"); return f != nullptr;"),
    ("rename and renameat", "return ::rename(n, \"b\") == 0 && renameat(AT_FDCWD, n, AT_FDCWD, \"c\") == 0;"),
    ("chmod, chown, truncate", "return chmod(n, 0600) == 0 && chown(n, 0, 0) == 0 && truncate(n, 0) == 0;"),
    ("link and symlink", "return link(n, \"b\") == 0 && symlink(n, \"c\") == 0;"),
    ("std::filesystem::permissions", "std::filesystem::permissions(n, std::filesystem::perms::owner_read); "
                                     "return true;"),
    ("sqlite3_get_table", "char** rows = nullptr; int r = 0, c = 0; "
                          "return sqlite3_get_table(db, \"DELETE FROM t\", &rows, &r, &c, nullptr) == SQLITE_OK;"),
    ("dlsym(\"unlink\")", "auto f = reinterpret_cast<int (*)(const char*)>(dlsym(RTLD_DEFAULT, \"unlink\")); "
                         "return f(n) == 0;"),
    ("a QIODevice opened with the caller's mode and written",
     "QIODevice* device = reinterpret_cast<QIODevice*>(const_cast<char*>(n)); "
     "return device->open(mode) && device->write(\"x\", 1) == 1;"),
    ("dprintf to a descriptor", "return dprintf(std::atoi(n), \"%s\", n) > 0;"),
    ("fwrite to a FILE*", "FILE* f = reinterpret_cast<FILE*>(const_cast<char*>(n)); "
                          "return fwrite(\"x\", 1, 1, f) == 1;"),
    ("fprintf to a FILE*", "FILE* f = reinterpret_cast<FILE*>(const_cast<char*>(n)); return fprintf(f, \"%s\", n) > 0;"),
]
# Things of the same names that change no file: none may be named.
NET_LOOKALIKES = r"""
bool LookReadOnly(const QString& p, const char* n)
{
    QFile file(p);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    FILE* f = fopen(n, "rb");
    const int fd = ::open(n, O_RDONLY | O_CLOEXEC);
    QFile handle;
    return handle.open(fd, QIODevice::ReadOnly) && f != nullptr;
}
bool LookMemory(QImage& image, QStringList& list, QString& text, std::vector<int>& v)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    list.removeAll(QStringLiteral("x"));
    text.remove(QLatin1Char(' '));
    v.erase(std::remove(v.begin(), v.end(), 0), v.end());
    buffer.write("x", 1);
    return image.save(&buffer, "PNG");
}
bool LookStandardStreams(const char* n)
{
    fwrite(n, 1, 1, stderr);
    fprintf(stderr, "%s\n", n);
    dprintf(STDERR_FILENO, "%s", n);
    return fwrite(n, 1, 1, stdout) == 1;
}
bool LookQuestions(const QString& p, const char* n)
{
    QSettings settings(p, QSettings::IniFormat);
    struct stat st;
    return QFileInfo::exists(p) && QDir(p).exists() && std::filesystem::exists(n) && settings.value("k").isValid()
           && stat(n, &st) == 0 && QFile(p).size() > 0;
}
"""
NET_FUNCTION = ("bool Planted{index}(const QString& p, const char* n, const QString& program, "
                "QIODevice::OpenMode mode, sqlite3* db)\n{{\n    {body}\n}}\n")


def compile_flags():
    import shutil
    import subprocess
    flags = []
    if shutil.which("pkg-config"):
        for module in ("Qt6Core", "Qt6Gui", "Qt6PrintSupport", "Qt6Network", "Qt6WebEngineCore"):
            out = subprocess.run(["pkg-config", "--cflags", module], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, encoding="utf-8", check=False)
            flags += [flag for flag in out.stdout.split() if flag not in flags]
    if not flags:
        base = "/usr/include/x86_64-linux-gnu/qt6"
        flags = [f"-I{base}"] + [f"-I{base}/{m}" for m in ("QtCore", "QtGui", "QtPrintSupport", "QtWidgets",
                                                           "QtNetwork", "QtWebEngineCore")]
    return flags


def self_test_objects():
    """The net over a translation unit compiled on the spot."""
    import subprocess
    problems = []
    source = NET_PROLOGUE + NET_LOOKALIKES + "".join(
        NET_FUNCTION.format(index=k, body=body) for k, (_, body) in enumerate(NET_PLANTED))
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {TABLE: NET_TABLE, "editor/known.cpp": source})
        build = os.path.join(root, "build")
        obj_rel = "editor/CMakeFiles/known.dir/known.cpp.o"
        os.makedirs(os.path.dirname(os.path.join(build, obj_rel)))
        compiler = os.environ.get("CXX") or "c++"
        command = [compiler, "-std=c++20", "-O2", "-g1", "-fPIC", "-c", os.path.join(root, "editor/known.cpp"),
                   "-o", os.path.join(build, obj_rel)] + compile_flags()
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, encoding="utf-8",
                              errors="replace", check=False)
        if done.returncode != 0:
            return ["the net's translation unit does not compile:\n" + done.stdout[-3000:]]
        with open(os.path.join(build, "build.ninja"), "w", encoding="utf-8") as f:
            f.write(f"build {obj_rel}: CXX_COMPILER__known_RelWithDebInfo {os.path.join(root, 'editor/known.cpp')}\n")
        found = check_objects(root, build)
        for k, (what, _) in enumerate(NET_PLANTED):
            if not any(f": Planted{k} calls " in p for p in found):
                problems.append(f"the net did not find {what} (Planted{k}): " + ("; ".join(found) or "nothing"))
        for p in found:
            if not re.search(r": Planted\d+ calls ", p):
                problems.append("the net named something that is no planted writer: " + p)
        # Without its table entry the named writer is found too.
        write_tree(root, {TABLE: NET_TABLE.replace("CKnown::Store", "CKnown::Other")})
        _SOURCES.clear()
        if not any(": CKnown::Store calls QFile::remove" in p for p in check_objects(root, build)):
            problems.append("the net did not find the writer once the table no longer names it")
        # A source changed since its object was made: the net says to build first.
        later = os.path.getmtime(os.path.join(build, obj_rel)) + 10
        os.utime(os.path.join(root, "editor/known.cpp"), (later, later))
        if not any("build" in p and "since" in p for p in check_objects(root, build)):
            problems.append("an object older than its source was read without a word")
    _SOURCES.clear()
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--build", help="the build folder: also read what the product's object files call")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        problems = self_test() + self_test_objects()
    else:
        problems = check(os.path.abspath(args.root))
        if args.build:
            problems += check_objects(os.path.abspath(args.root), os.path.abspath(args.build))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
