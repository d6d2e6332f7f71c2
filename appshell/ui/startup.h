#pragma once
// The start-up that both programs share: the locale must be Russian (else the
// question whether to open the regional settings, and false); the browser
// engine's version text, which also sets the two browser flags; the reader of
// the command line's switches; the engine's messages in message boxes.
#include <QString>

// Under another language: the question whether to open the regional
// settings; where no settings program is there (or «Да» finds none), how to
// start the program with a Russian locale (RussianLocaleAdvice). False.
bool CheckRussianLocale();
// How to start `program` with a Russian locale (LANG and LC_ALL), and how to
// make the locale where the system lacks it.
QString RussianLocaleAdvice(const QString& program);

// Before the application object: for root, the page engine's sandbox (which
// Chromium refuses to run as root, ending the window at its first page
// without a word) is turned off by QTWEBENGINE_DISABLE_SANDBOX=1, unless the
// variable is set already. True when it was set here.
bool PrepareWebEngineSandbox();
QString ReadBrowserVersion();

// When the dictionary of word forms is there but damaged, says so, with its
// file and what is wrong; each program asks once, as it starts. Declension
// then goes by the words' endings alone.
void TellDamagedWordForms();

// When this program's crash copies hold work that their templates lack
// (CrashCopyFolders, FindCrashCopies: document/tervikdoc.h), says once which
// templates they are and where the work lies.
void TellCrashCopies();

// What a command-line argument is: a path (None), the print switch ("/p",
// "/pt") or another switch of the class library ("/dde", "/Embedding", ...),
// written with "/" or "-" in any case. An argument that starts with "/" and is
// not one of those words is a path; one that starts with "-" and names no
// file is an option and ignored.
enum class CommandLineSwitch { None, Print, Other };
CommandLineSwitch ClassifyCommandLineArgument(const QString& argument);

// Messages of the engine shown in message boxes captioned with the program's title.
void InstallMessageBoxes();

// Before the application object: in a build with AddressSanitizer, the
// windows are drawn without the X server's GL integration (unless
// QT_XCB_GL_INTEGRATION says otherwise), and Qt Quick, which draws the page
// views, draws in software (unless QT_QUICK_BACKEND says otherwise). Mesa's software GL driver, loaded
// for it, keeps blocks that it never frees and is unloaded before
// LeakSanitizer's check at the close, so they are reported as leaks of an
// unknown module, which no suppression can name: every close would end with
// the sanitizers' exit code, and a leak of our own would go unseen among them.
// Elsewhere it does nothing.
void PrepareDisplayForSanitizers();
