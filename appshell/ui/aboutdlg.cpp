/*
 * Builds the about box in code and opens the two addresses behind its links. The constructor takes
 * the names that differ between the programs from the program's profile, creates the labels and
 * buttons, lays them out and connects them, and calls OnInitDialog last because that needs both
 * link buttons to exist. A click on a link builds its URL through the same static functions that
 * callers can use without a box.
 */
#include "appshell/ui/aboutdlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "appshell/ui/foobutton.h"
#include "model/datafolders.h"
#include "model/ui/desktopopener.h"

namespace {

const QString kWebPage = QStringLiteral("https://tervik.example/");
const QString kSupportAddress = QStringLiteral("support@tervik.example");

QString ProductVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // The fallback keeps the product line complete when Qt knows no application version.
    return version.isEmpty() ? QStringLiteral("0.1") : version;
}

} // namespace

QString CAboutDlg::ThirdPartyNoticeText()
{
    return QStringLiteral("Словарь словоформ (word_forms.dat) составлен по морфологическому словарю проекта "
                          "OpenCorpora (http://opencorpora.org), © OpenCorpora contributors, лицензия Creative Commons "
                          "Attribution-ShareAlike 3.0 (CC BY-SA 3.0, https://creativecommons.org/licenses/by-sa/3.0/). "
                          "Сведения об источнике и лицензии: ")
        + GetProgramFolder() + QStringLiteral("/word_forms.NOTICE");
}

QUrl CAboutDlg::WebPageUrl() { return QUrl(kWebPage); }

QUrl CAboutDlg::SupportMailUrl(ProgramId program)
{
    QUrl url(QStringLiteral("mailto:") + kSupportAddress);
    // Only a program whose profile asks for it gets a subject line, namely its own title;
    // otherwise the link holds the bare address.
    if (ProfileOf(program).supportMailHasSubject) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), ApplicationTitle(program));
        url.setQuery(query);
    }
    return url;
}

CAboutDlg::CAboutDlg(ProgramId program, QWidget* parent) : QDialog(parent), m_program(program)
{
    const ProgramProfile& profile = ProfileOf(program);
    setObjectName(profile.aboutDialogId);
    setWindowTitle(QStringLiteral("О программе ") + ApplicationTitle(program));

    m_product = new QLabel(ApplicationTitle(program) + QStringLiteral(", версия ") + ProductVersion(), this);
    m_product->setObjectName(QStringLiteral("id1029"));
    m_copyright = new QLabel(QStringLiteral("© Халворн. Составление договоров и документов по шаблонам."), this);
    m_copyright->setObjectName(QStringLiteral("id1273"));
    m_copyright->setWordWrap(true);

    // The third-party data the programs carry, with its source and licence
    // (CC BY-SA 3.0 asks for attribution where the data goes).
    m_notices = new QLabel(ThirdPartyNoticeText(), this);
    m_notices->setObjectName(QStringLiteral("thirdPartyNotices"));
    // Keeps Qt from guessing the format, so the notice appears exactly as written.
    m_notices->setTextFormat(Qt::PlainText);
    m_notices->setWordWrap(true);
    // Lets the user copy the addresses and the file path out of the notice.
    m_notices->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_webLink = new FooButton(QStringLiteral("tervik.example"), this);
    m_webLink->setObjectName(QStringLiteral("id1278"));
    m_mailLink = new FooButton(kSupportAddress, this);
    m_mailLink->setObjectName(profile.aboutMailLinkId);
    for (FooButton* link : {m_webLink, m_mailLink}) {
        // Push buttons in a dialog are auto-default, so a focused link would otherwise take the
        // Enter key from OK.
        link->setAutoDefault(false);
        link->PreSubclassWindow();
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("id1"));
    m_ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_product);
    layout->addWidget(m_copyright);
    layout->addWidget(m_notices);
    // Left alignment keeps a link at its own width; without it the clickable area would stretch
    // across the whole box.
    layout->addWidget(m_webLink, 0, Qt::AlignLeft);
    layout->addWidget(m_mailLink, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    connect(m_webLink, &QPushButton::clicked, this, [this] { OnWebPage(); });
    connect(m_mailLink, &QPushButton::clicked, this, [this] { OnSupportMail(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    OnInitDialog();
}

void CAboutDlg::OnInitDialog()
{
    // Type 9 is the hyperlink look of FooButton: no frame, underlined text and a pointing hand.
    m_webLink->SetType(9);
    m_mailLink->SetType(9);
}

// Both links go through the desktop's opener, which tells the user when no
// browser or mail program takes them.
void CAboutDlg::OnWebPage() { OpenPageInUserProgram(WebPageUrl()); }

void CAboutDlg::OnSupportMail() { OpenMailInUserProgram(SupportMailUrl(m_program)); }
