#pragma once
// The about box: product, version and maker, with two link buttons that open
// the maker's web page and start a support e-mail. Program A's box (dialog 100)
// has the buttons 1278 and 1018, program B's (dialog 134) 1278 and 1279. Both
// name the third-party data the programs carry, with its licence. The links go
// through the desktop's opener (model/ui/desktopopener.h): when no browser or
// mail program takes them, the user is told the address.
#include <QDialog>
#include <QUrl>

#include "platform/program.h"

class FooButton;
class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(ProgramId program = CurrentProgram(), QWidget* parent = nullptr);

    // The box's notice of the third-party data the programs carry (the
    // dictionary of word forms: its source, copyright and licence, and the
    // notice file installed beside it).
    static QString ThirdPartyNoticeText();

    // The addresses behind the two link buttons.
    static QUrl WebPageUrl();
    static QUrl SupportMailUrl(ProgramId program);

    FooButton* WebLink() const { return m_webLink; }
    FooButton* MailLink() const { return m_mailLink; }

private:
    void OnInitDialog();
    void OnWebPage();
    void OnSupportMail();

    ProgramId m_program;
    QLabel* m_product = nullptr;     // 1029
    QLabel* m_copyright = nullptr;   // 1273
    QLabel* m_notices = nullptr;     // the third-party data
    FooButton* m_webLink = nullptr;  // 1278
    FooButton* m_mailLink = nullptr; // 1018 (program B: 1279)
    QPushButton* m_ok = nullptr;     // 1
};
