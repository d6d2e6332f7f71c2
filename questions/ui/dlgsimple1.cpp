#include "questions/ui/dlgsimple1.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/appcontext.h"

CDlgSimple1::CDlgSimple1(const QString& caption_, const QString& label_, const QString& text_, QWidget* parent)
    : QDialog(parent),
      text(text_),
      label(label_),
      caption(caption_)
{
    setObjectName(CurrentProfile().simplePromptDialogId);
    setWindowTitle(caption);

    m_group = new QGroupBox(label, this);
    m_group->setObjectName(QStringLiteral("id1301"));
    m_edit = new QLineEdit(text, m_group);
    m_edit->setObjectName(QStringLiteral("id1177"));
    auto* inGroup = new QVBoxLayout(m_group);
    inGroup->addWidget(m_edit);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("id2"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CDlgSimple1::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgSimple1::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addLayout(buttons);
    // The frame's label never loses letters: the dialog is at least as wide as it.
    setMinimumWidth(qMax(300, m_group->sizeHint().width() + 24));

    m_edit->selectAll();
    m_edit->setFocus();
}

void CDlgSimple1::accept()
{
    text = m_edit->text();
    QDialog::accept();
}
