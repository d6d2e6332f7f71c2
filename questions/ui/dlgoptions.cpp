/*
 * Edits one long text in a resizable window with its own geometry code instead of Qt layouts. The
 * text is turned into lines on entry and back on OK, both by the same mode. Both ways of closing
 * go through StoreSize, and the next dialog's constructor reads that size back.
 */
#include "questions/ui/dlgoptions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "platform/appcontext.h"
#include "platform/programprofile.h"
#include "platform/settingsstore.h"
#include "questions/variabledefinition.h"

namespace {
const QString kOptionsWidthKey = QStringLiteral("optcx");
const QString kOptionsHeightKey = QStringLiteral("optcy");

// The constructor and resizeEvent both ask this, so the minimum size and the layout are worked out
// for the same program.
bool OptionsInProgramB() { return CurrentProfile().id == ProgramId::B; }
} // namespace

CDlgOptions::CDlgOptions(const QString& text_, int mode_, QWidget* parent)
    : QDialog(parent),
      text(text_),
      mode(mode_)
{
    // By the profile's resource set.
    static const char* const dialogIds[2] = {"id284", "id259"};
    static const char16_t* const titles[2] = {u"  Опции переключателей", u"Опции переключателей"};
    setObjectName(QString::fromLatin1(dialogIds[CurrentProfile().resourceSet]));
    setWindowTitle(QString::fromUtf16(titles[CurrentProfile().resourceSet]));

    // The system font's text height decides between the small and the larger layout.
    smallFont = QFontMetrics(QApplication::font()).height() <= 16;

    frameText = OptionsFrameText(mode);
    title = OptionsTitle(mode);
    setWindowTitle(title);

    m_frame = new QGroupBox(frameText, this);
    m_frame->setObjectName(QStringLiteral("id1269"));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("id1250"));
    m_edit->setPlainText(OptionsTextToLines(text, mode));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("id1"));
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("id2"));
    m_cancel->setAutoDefault(false);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &CDlgOptions::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgOptions::reject);
    setTabOrder(m_edit, m_ok);
    setTabOrder(m_ok, m_cancel);

    const bool programB = OptionsInProgramB();
    setMinimumSize(OptionsMinimumSize(smallFont, programB));
    CSettingsStore settings;
    lastWidth = int(settings.GetNumber(kOptionsWidthKey));
    lastHeight = int(settings.GetNumber(kOptionsHeightKey));
    // The saved size is only an input here: the font and the program also count in the size the
    // window opens with.
    const QSize size = OptionsInitialSize(lastWidth, lastHeight, smallFont, programB);
    resize(size);

    // Centred over the parent, or on the screen without one.
    QRect over = parent ? parent->window()->geometry() : QRect();
    if (over.isEmpty())
        if (QScreen* screen = QApplication::primaryScreen())
            over = screen->availableGeometry();
    // Half the size is taken from the centre to get the top left corner: a 600 by 300 window
    // centred on (500, 400) moves to (200, 250).
    if (!over.isEmpty())
        move(over.center() - QPoint(size.width() / 2, size.height() / 2));

    m_edit->setFocus();
}

// Places the four children by hand from the current size. It uses their pointers unchecked, so
// they must be created before the first resize event arrives.
void CDlgOptions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const OptionsGeometry g = OptionsLayout(width(), height(), smallFont, OptionsInProgramB());
    m_cancel->setGeometry(g.cancel);
    m_ok->setGeometry(g.ok);
    m_frame->setGeometry(g.frame);
    m_edit->setGeometry(g.edit);
    // The edit and the frame are siblings, so the edit must lie on top wherever their rectangles
    // overlap.
    m_edit->raise();
    update();
}

void CDlgOptions::StoreSize()
{
    lastWidth = width();
    lastHeight = height();
    CSettingsStore settings;
    settings.SetNumber(kOptionsWidthKey, uint32_t(lastWidth));
    settings.SetNumber(kOptionsHeightKey, uint32_t(lastHeight));
}

// The lines are joined with the mode they were split by, and text is set before the dialog reports
// its result.
void CDlgOptions::accept()
{
    StoreSize();
    text = OptionsLinesToText(m_edit->toPlainText(), mode);
    QDialog::accept();
}

// Escape and the window's close button come here too, so the size is kept even when the edit is
// dropped; text stays the caller's.
void CDlgOptions::reject()
{
    StoreSize();
    QDialog::reject();
}
