/*
 * Edits one piece of text in a dialog and keeps the window's size in the settings. The text may
 * come in with CR LF breaks, is edited with LF alone, and accept turns the breaks back before
 * storing it in the public text member. Both ways of closing store the size first. The font's
 * height, measured once in the constructor, picks one of two pixel layouts, which resizeEvent
 * applies.
 */
#include "questions/ui/fragment.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/appcontext.h"
#include "platform/settingsstore.h"
#include "questions/dialogsizes.h"
#include "questions/ui/dialogbuttons.h"

CFragment::CFragment(const QString& text_, QWidget* parent)
    : QDialog(parent),
      text(text_)
{
    setObjectName(QStringLiteral("CFragment"));
    // By the profile's resource set: the caption and the group box's id.
    static const char16_t* const titles[2] = {u"Фрагмент", u" Фрагмент текста"};
    static const char* const groupIds[2] = {"id1065", "id1190"};
    // The set indexes both arrays above, so it must be 0 or 1.
    const int set = CurrentProfile().resourceSet;
    setWindowTitle(QString::fromUtf16(titles[set]));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_smallFont = fontMetrics().height() <= 16;

    m_group = new QGroupBox(this);
    m_group->setObjectName(QString::fromLatin1(groupIds[set]));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("id1250"));
    m_edit->setTabChangesFocus(true);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_edit->setPlainText(shown);
    m_edit->installEventFilter(this);
    const OkCancelButtons buttons = MakeOkCancelButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    setMinimumSize(250, m_smallFont ? 120 : 130);
    CSettingsStore settings;
    const QSize size = FragmentDialogOpeningSize(int(settings.GetNumber(QStringLiteral("fragcx"))),
                                                 int(settings.GetNumber(QStringLiteral("fragcy"))));
    resize(size);
    if (parent)
        move(parent->geometry().center() - rect().center());
    m_edit->setFocus();
}

void CFragment::SaveSize()
{
    CSettingsStore settings;
    settings.SetNumber(QStringLiteral("fragcx"), uint32_t(width()));
    settings.SetNumber(QStringLiteral("fragcy"), uint32_t(height()));
}

void CFragment::accept()
{
    QString typed = m_edit->toPlainText();
    typed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text = typed;
    SaveSize();
    // The member text is already overwritten at this point, so after a refused text the caller
    // must go by the dialog's result. The qualified reject call skips CFragment::reject, which
    // would store the size a second time.
    if (!FragmentTextAccepted(text)) {
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void CFragment::reject()
{
    SaveSize();
    QDialog::reject();
}

// The edit would take a plain Enter as a line break, so the key is caught before it arrives there.
// Returning true stops it from being handled twice.
bool CFragment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                m_edit->textCursor().insertText(QStringLiteral("\n"));
            else
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CFragment::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int r = width();
    const int b = height();
    // At the least width of 250, OK spans 62 to 147 and Cancel 152 to 237, a gap of 5 pixels.
    m_cancel->setGeometry(r - 98, b - 41, 85, m_smallFont ? 30 : 33);
    m_ok->setGeometry(r - 188, b - 41, 85, m_smallFont ? 30 : 33);
    m_group->setGeometry(9, 3, r - 23, b - (m_smallFont ? 56 : 53));
    m_edit->setGeometry(11, m_smallFont ? 10 : 12, r - 28, b - (m_smallFont ? 65 : 64));
}
