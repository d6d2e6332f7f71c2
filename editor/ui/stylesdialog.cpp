/*
 * Lists the styles of one table of the style file and creates, changes, deletes and applies them.
 * The constructor picks the table from the document body and loads the set; from then on a handler
 * reads the chosen row, changes m_set, refills the list and stores the file. A row number is also
 * the style's index in m_set, which holds only while each change is followed by FillList. OK and a
 * double click apply the chosen style before closing, while Cancel leaves the document alone but
 * does not take back style changes already stored.
 */
#include "editor/ui/stylesdialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "editor/ui/propunit.h"
#include "htmlview/ui/tervikview.h"
#include "model/datafolders.h"
#include "model/ui/chosenitem.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"
#include "platform/programprofile.h"

namespace {

QPushButton* StyleListButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    // With auto-default off, a focused button does not become the one that Enter presses; that
    // stays with OK, made the default explicitly.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CStyles2::CStyles2(CTervikDoc& document, QWidget* parent) : QDialog(parent), m_doc(document)
{
    // The table is chosen once, here; the later calls on m_set all use this index.
    m_table = StyleTableOf(document.body);
    // By the profile's resource set: whether a missing style file is reported.
    static const bool reportsMissingFile[2] = {true, false};
    m_set.Load(g_dataFolders.GetStylesFilePath(), reportsMissingFile[CurrentProfile().resourceSet]);

    setObjectName(QStringLiteral("id283"));
    setWindowTitle(QStringLiteral("Список стилей форматирования"));
    // Font lines under 17 pixels choose the compact layout. The same flag feeds the minimum size,
    // the opening size and resizeEvent, so the three must agree on it.
    m_smallFont = fontMetrics().height() < 17;
    setMinimumSize(StyleListMinimumSize(m_smallFont));

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("id1008"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id1244"));
    m_ok = StyleListButton(this, 1, QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_cancel = StyleListButton(this, 2, QStringLiteral("Отмена"));
    m_new = StyleListButton(this, 1013, QStringLiteral("Создать"));
    m_delete = StyleListButton(this, 1020, QStringLiteral("Удалить"));
    m_change = StyleListButton(this, 1182, QStringLiteral("Изменить"));
    // Tab goes from the list through the buttons in their row order.
    setTabOrder(m_list, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_new);
    setTabOrder(m_new, m_delete);
    setTabOrder(m_delete, m_change);

    connect(m_ok, &QPushButton::clicked, this, &CStyles2::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CStyles2::reject);
    connect(m_new, &QPushButton::clicked, this, &CStyles2::OnNewStyle);
    connect(m_change, &QPushButton::clicked, this, &CStyles2::OnChangeStyle);
    connect(m_delete, &QPushButton::clicked, this, &CStyles2::OnDeleteStyle);
    OnChosenChanged(m_list, this, [this] { EnableButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CStyles2::OnDoubleClick);

    // Nothing is chosen at first, so Change and Delete start disabled and an immediate OK applies
    // no style.
    FillList(-1);
    // Comes last: a resize leads to resizeEvent, which places the child widgets through pointers
    // that must be set by then.
    LoadWindowSize();
}

void CStyles2::FillList(int select)
{
    // Keeps handlers from running on a half-filled list. It also silences the selection signal,
    // which is why EnableButtons is called by hand at the end.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int i = 0; i < m_set.Count(m_table); ++i)
        m_list->addItem(m_set.GetStyle(m_table, i).header.text1);
    m_list->setCurrentRow(select);
    if (select < 0)
        m_list->clearSelection();
    EnableButtons();
}

void CStyles2::EnableButtons()
{
    const bool selected = ChosenRow(m_list) >= 0;
    m_delete->setEnabled(selected);
    m_change->setEnabled(selected);
}

void CStyles2::StoreTables() { m_set.Store(g_dataFolders.GetStylesFilePath()); }

void CStyles2::OnNewStyle()
{
    // -1 is allowed here: unlike changing and deleting, creating needs no chosen row.
    const int selection = ChosenRow(m_list);
    // The dialog edits this local record, so Cancel drops it without touching the table.
    CPar filled;
    MakeNewStyleRecord(filled, m_doc.body, m_table);
    CDlgStyle dialog(filled, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int position = m_set.CreateStyle(m_table, selection, filled);
    FillList(position);
    StoreTables();
}

void CStyles2::OnChangeStyle()
{
    const int selection = ChosenRow(m_list);
    if (selection < 0)
        return;
    // The dialog writes into the record inside m_set through this reference, and only on its OK.
    // The table must not grow or shrink while the dialog is open.
    CDlgStyle dialog(m_set.GetStyle(m_table, selection), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FillList(selection);
    StoreTables();
}

void CStyles2::OnDeleteStyle()
{
    const int selection = ChosenRow(m_list);
    if (selection < 0)
        return;
    const QString name = m_list->item(selection)->text();
    if (ShowMessage(QStringLiteral("Удалить стиль \"%1\"?").arg(name), MsgButtons::YesNo, MsgIcon::Question) !=
        MsgReply::Yes)
        return;
    // The index that DeleteStyle returns becomes the chosen row; a negative one leaves nothing
    // chosen.
    FillList(m_set.DeleteStyle(m_table, selection));
    StoreTables();
}

void CStyles2::ApplyToDocument()
{
    const int selection = ChosenRow(m_list);
    // Without a usable row, or below without a format item in the record, this returns quietly and
    // the callers still close the dialog.
    if (selection < 0 || selection >= m_set.Count(m_table))
        return;
    const CPar& style = m_set.GetStyle(m_table, selection);
    const CPun* format = style.items.GetAt(kStyleFormatItem);
    if (!format)
        return;
    // By the profile's resource set: the second set's rules (fewer block fields).
    static const bool secondSetRules[2] = {false, true};
    ApplyStyleToBody(m_doc.body, *format, m_table, secondSetRules[CurrentProfile().resourceSet]);
    StoreTables();
}

void CStyles2::OnDoubleClick()
{
    ApplyToDocument();
    // Calls the base class because the override below would apply the style a second time.
    QDialog::accept();
}

void CStyles2::accept()
{
    ApplyToDocument();
    SaveWindowSize();
    QDialog::accept();
}

void CStyles2::reject()
{
    // QDialog also sends Escape and the close box through reject(), so these ways out keep the
    // size too.
    SaveWindowSize();
    QDialog::reject();
}

void CStyles2::LoadWindowSize()
{
    CSettingsStore store;
    const int cx = int(store.GetNumber(QStringLiteral("stlcx")));
    const int cy = int(store.GetNumber(QStringLiteral("stlcy")));
    resize(StyleListOpeningSize(cx, cy, m_smallFont));
    // Centred after the resize, since width() and height() must be final. An 800 by 600 owner at
    // (100, 100) has its centre at (499, 399), so a 400 by 300 dialog goes to (299, 249).
    if (QWidget* owner = parentWidget()) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
}

// The window's own size, the measure LoadWindowSize gives back: the frame the
// window manager adds is not the window's, and stored with it the list would grow
// by the frame at every opening.
void CStyles2::SaveWindowSize()
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("stlcx"), uint32_t(width()));
    store.SetNumber(QStringLiteral("stlcy"), uint32_t(height()));
}

void CStyles2::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The button column starts 106 pixels from the right edge. With w = 400 that is 294, while the
    // group box ends at 9 + 270 = 279, which leaves a gap of 15.
    const int x = w - 106;
    QPushButton* const buttons[] = {m_ok, m_cancel, m_new, m_delete, m_change};
    if (m_smallFont) {
        // Paired by index with the buttons above. OK and Cancel are 2 pixels apart (9 + 30 to 41),
        // and 16 pixels (71 to 87) set them off from the three style commands.
        const int tops[] = {9, 41, 87, 119, 151};
        for (int i = 0; i < 5; ++i)
            buttons[i]->setGeometry(x, tops[i], 87, 30);
        m_group->setGeometry(9, 3, w - 130, h - 15);
        // The list is a sibling of the group box, not its child, so both use the dialog's
        // coordinates and the list is set one pixel inside the frame at the left, right and
        // bottom.
        m_list->setGeometry(10, 10, w - 132, h - 23);
    } else {
        const int tops[] = {9, 45, 98, 134, 170};
        for (int i = 0; i < 5; ++i)
            buttons[i]->setGeometry(x, tops[i], 90, 34);
        m_group->setGeometry(9, 4, w - 130, h - 16);
        m_list->setGeometry(11, 14, w - 134, h - 28);
    }
}

bool RunStyleListDialog(CTervikView& view)
{
    CTervikDoc* document = view.GetDocument();
    if (!document)
        return false;
    // The view is the parent, so it is also what the dialog is centred on.
    CStyles2 dialog(*document, &view);
    return dialog.exec() == QDialog::Accepted;
}
