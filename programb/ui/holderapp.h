#pragma once
// progb::CHolderApp: program B's application. InitInstance checks the locale,
// prepares the data folders and the user settings, installs the page composer,
// the question dialogs and program B's view services and view commands, lists
// the installed fonts, makes the main window, opens the file named on the
// command line (or a new document), shows the window, listens for the shell's
// commands and writes the ".adf" association.
//
// A file named on the command line while program B already runs for the same
// user is handed to that program ("[open(\"FILE\")]") and this start ends.
#include <QString>
#include <QStringList>

#include "document/newdocumentrequest.h"

class CTervikDoc;

namespace progb {

class CMainFrame;

class CHolderApp {
public:
    // False: the program ends (locale not Russian, main window not made, or
    // the file handed to the running program).
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();
    // Set by InitInstance when the file went to a running program B.
    bool m_bHandedOver = false;

    // The application's commands: 57600 new document, 57601 open, 57606
    // print set-up, 802 about box, 57616 to 57630 the recent files. False
    // for any other id.
    bool OnCmdMsg(int id);
    // A new document when the workspace, database and binder folders exist;
    // the request names the archived text it shows.
    void OnFileNew(const NewDocumentRequest& request = {});
    // The file in a new document window (an empty path: a new document with
    // the request); a file already open has its window activated. Null when
    // nothing opened.
    CTervikDoc* OpenDocumentFile(const QString& path, const NewDocumentRequest& request = {});

    CMainFrame* m_pMainWnd = nullptr;

private:
    int m_untitledCount = 0;
};

extern CHolderApp theApp;

// Installs program B's services of the view (the question wizard from the
// first and last page, the status text, the editors).
void InstallViewServicesB();
void RemoveViewServicesB();

} // namespace progb
