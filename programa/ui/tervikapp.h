#pragma once
// CTervikApp: program A's application. InitInstance checks the locale, sets up
// the data folders and the user settings, the message boxes, the page composer
// and the question dialogs, makes the main window, opens the start document or
// the file named on the command line, shows the window and writes the ".adf"
// association. The application also carries out the commands that no window
// takes: File New, the register and control pages and the about box.
//
// The document template of the one document kind is OpenDocumentFile: it
// makes the document, opens the file (or runs File New) and shows the
// document in a new document window with its view.
#include <QString>
#include <QStringList>

#include "document/newdocumentrequest.h"

class CMainFrame;
class CTervikDoc;

class CTervikApp {
public:
    // False: the program ends (locale not Russian, main window not made, the
    // command line not carried out).
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    // The application's commands: 57664 about box, 57600 File New, 57606 print
    // set-up, 132 register page, 133 control page. False for any other id.
    bool OnCmdMsg(int id);
    // File New; the request names the page or archived text it shows.
    void OnFileNew(const NewDocumentRequest& request = {});
    void OnRegister();
    void OnControl();
    void OnAppAbout();

    // Opens the file in a new document window (an empty path: File New with
    // the request). A file already open has its window activated. Null when
    // nothing opened.
    CTervikDoc* OpenDocumentFile(const QString& path, const NewDocumentRequest& request = {});

    // The main window (owned; null before InitInstance made it).
    CMainFrame* m_pMainWnd = nullptr;

    // The process's exit status when InitInstance returned false: 0 after a
    // command-line print ("/p", "/pt") that printed, 1 otherwise.
    int m_initExitStatus = 1;

private:
    void OpenRegisterPage(const QString& name, NewDocumentRequest::Page page);
    bool ProcessShellCommand(const QStringList& arguments);
    int m_untitledCount = 0;
};

extern CTervikApp theApp;
