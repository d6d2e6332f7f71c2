/*
 * Asks for one line of text: the constructor fills the edit from text, and accept copies it back
 * before closing. Cancelling leaves text at its initial value.
 */
#include "questions/ui/dlgsimple1.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/appcontext.h"
#include "questions/ui/dialogbuttons.h"

CDlgSimple1::CDlgSimple1(const QString& caption_, const QString& label_, const QString& text_, QWidget* parent)
    : QDialog(parent),
      text(text_),
      label(label_),
      caption(caption_)
{
    static const char* const dialogIds[2] = {"id159", "id157"}; // by the profile's resource set
    setObjectName(QString::fromLatin1(dialogIds[CurrentProfile().resourceSet]));
    setWindowTitle(caption);

    m_group = new QGroupBox(label, this);
    m_group->setObjectName(QStringLiteral("id1301"));
    m_edit = new QLineEdit(text, m_group);
    m_edit->setObjectName(QStringLiteral("id1177"));
    auto* inGroup = new QVBoxLayout(m_group);
    inGroup->addWidget(m_edit);

    // The OK button made here calls the virtual accept, so the override below runs without a
    // connection of its own.
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addLayout(buttons);
    // The frame's label never loses letters: the dialog is at least as wide as it.
    setMinimumWidth(qMax(300, m_group->sizeHint().width() + 24));

    // With the whole text selected, the first typed character replaces the initial value.
    m_edit->selectAll();
    m_edit->setFocus();
}

void CDlgSimple1::accept()
{
    text = m_edit->text();
    QDialog::accept();
}
