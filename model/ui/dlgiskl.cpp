/*
 * Asks a question with two answers and a cancel button. The constructor builds the widgets with
 * stock texts, then OnInitDialog puts in the caller's prompt and, for one kind of question, other
 * button captions. Each answer button records its result before it closes the dialog, and
 * AskTwoChoices runs the dialog modally and reads that result.
 */
#include "model/ui/dlgiskl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/settingsdialogs.h"
#include "model/ui/dialogfont.h"
#include "platform/appcontext.h"
#include "model/ui/dialogparent.h"

CMyDlgIskl::CMyDlgIskl(const QString& prompt, QWidget* parent)
    : QDialog(parent), prompt(prompt)
{
    // By the profile's resource set.
    static const char* const dialogIds[2] = {"id160", "id137"};
    static const char16_t* const titles[2] = {u"ТЕРВИК Договор", u" Tervik Document"};
    // resourceSet indexes both two-entry tables, so it must be 0 or 1.
    setObjectName(QString::fromLatin1(dialogIds[CurrentProfile().resourceSet]));
    setWindowTitle(QString::fromUtf16(titles[CurrentProfile().resourceSet]));
    setFont(DialogFace(QStringLiteral("Tahoma"), 8));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("id1201"));
    QIcon picture = QApplication::windowIcon();
    if (picture.isNull())
        picture = style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    icon->setPixmap(picture.pixmap(32, 32));

    m_text = new QLabel(QStringLiteral("Удалить или исключить шаблон\nиз этой библиотеки?"), this);
    m_text->setObjectName(QStringLiteral("id1241"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);

    m_first = new QPushButton(QStringLiteral("Исключить"), this);
    m_first->setObjectName(QStringLiteral("id6"));
    m_second = new QPushButton(QStringLiteral("Удалить"), this);
    m_second->setObjectName(QStringLiteral("id7"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_first, m_second, cancel}) {
        // Without this a button would become the dialog's default just by taking the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Each dimension is raised to its minimum separately: a hint of 300 by 95 gives 344 by 95.
    setFixedSize(sizeHint().expandedTo(QSize(344, 80)));

    connect(m_first, &QPushButton::clicked, this, [this] { OnFirst(); });
    connect(m_second, &QPushButton::clicked, this, [this] { OnSecond(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last, since it writes to the label and buttons made above.
    OnInitDialog();
}

void CMyDlgIskl::OnInitDialog()
{
    m_text->setText(prompt);
    // The register owner question names the two kinds of owner.
    if (CurrentProfile().keepsRegister && prompt.contains(QStringLiteral("владельца реестра"))) {
        // The phrase is matched with letter case, so rewording the prompt leaves the constructor's
        // captions in place.
        m_first->setText(QStringLiteral("Физ.лицо"));
        m_second->setText(QStringLiteral("Юр.лицо"));
    }
}

void CMyDlgIskl::OnFirst()
{
    choice = 0;
    answer = 1;
    accept();
}

void CMyDlgIskl::OnSecond()
{
    choice = 1;
    answer = -1;
    accept();
}

// On cancel *choice is 0, the same as for the first button, so only the return value (1, -1 or 0)
// tells the three outcomes apart. A null choice is allowed.
int AskTwoChoices(const QString& prompt, QWidget* parent, int* choice)
{
    CMyDlgIskl dialog(prompt, DialogParentWindow(parent));
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (choice)
        *choice = ok ? dialog.choice : 0;
    return ok ? dialog.answer : 0;
}
