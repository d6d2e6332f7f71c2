/*
 * Shows the values of a named list, lets the user change them and hands the chosen one back in
 * value. The value list object does the storing, and the list widget is a sorted copy of it,
 * rebuilt by Refill after a change. Rows therefore do not match positions in the value list, and
 * the edits pass texts, not row numbers. The add and change handlers get their text from the
 * fragment dialog. Accepting and rejecting both store the window's size, and resizeEvent places
 * the controls by font size and resource set.
 */
#include "questions/ui/listdata.h"

#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "model/ui/chosenitem.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/dialogsizes.h"
#include "questions/ui/fragment.h"

namespace {
// The list dialog by the profile's resource set: the room below the list, the
// OK button's distance from the right edge and the least width, with the small
// dialog font [0] and the larger one [1].
struct ListLook {
    int roomBelow[2];
    int okRight[2];
    int minimumWidth[2];
};
// The outer index is the resource set, the inner one the font. For set 0 with the small font the
// list ends 51 pixels above the bottom edge and the buttons start 40 above it, which leaves 11
// pixels between them.
const ListLook kListLooks[2] = {{{51, 56}, {177, 185}, {478, 498}}, {{60, 65}, {175, 185}, {485, 508}}};
} // namespace

CListData::CListData(const QString& listName_, const QString& currentText, const QString& caption, QWidget* parent)
    : QDialog(parent),
      value(currentText),
      listName(ListNameOf(listName_))
{
    setObjectName(QStringLiteral("CListData"));
    // A field without a label still names the list the dialog shows.
    setWindowTitle(caption.trimmed().isEmpty() ? QStringLiteral("Список: ") + listName : caption);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_smallFont = fontMetrics().height() <= 16;

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("id1239"));
    m_list->setSortingEnabled(true);
    auto button = [this](const QString& text, int id) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("id%1").arg(id));
        // An auto-default button would become the default one on getting the focus, and Enter
        // would then press it instead of OK.
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(QStringLiteral("Добавить"), 1011);
    m_change = button(QStringLiteral("Изменить"), 1017);
    m_delete = button(QStringLiteral("Удалить"), 1016);
    m_ok = button(QStringLiteral("OK"), 1);
    m_ok->setDefault(true);
    m_cancel = button(QStringLiteral("Отмена"), 2);
    connect(m_add, &QPushButton::clicked, this, &CListData::OnAdd);
    connect(m_change, &QPushButton::clicked, this, &CListData::OnChange);
    connect(m_delete, &QPushButton::clicked, this, &CListData::OnDelete);
    connect(m_ok, &QPushButton::clicked, this, &CListData::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CListData::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CListData::accept);
    ArrowKeysChoose(m_list);

    const CValueList::State state = m_values.Open(listName);
    if (state == CValueList::State::Loaded) {
        // The field's text must be in the value list before Refill copies it, or SelectExactly
        // would find no row for it.
        m_values.AddIfNew(currentText);
        Refill(QString());
        SelectExactly(currentText);
    } else {
        m_list->clear();
        // Without a loaded list the widget is filled by hand, so the field's own text can still be
        // chosen. An empty text gets no row.
        if (!currentText.isEmpty())
            m_list->addItem(currentText);
        m_values.AddIfNew(currentText);
        SelectExactly(currentText);
    }

    setMinimumSize(kListLooks[CurrentProfile().resourceSet].minimumWidth[m_smallFont ? 0 : 1], m_smallFont ? 228 : 251);
    CSettingsStore settings;
    resize(ListDialogOpeningSize(int(settings.GetNumber(QStringLiteral("lstcx"))),
                                 int(settings.GetNumber(QStringLiteral("lstcy"))), m_smallFont));
    if (parent)
        move(parent->geometry().center() - rect().center());
}

// Clearing destroys the row items, so a caller must not use an item pointer it took earlier. A
// null text selects nothing; an empty text that is not null is still searched for.
void CListData::Refill(const QString& select)
{
    m_list->clear();
    m_list->addItems(m_values.Values());
    if (!select.isNull())
        SelectExactly(select);
}

// Compares whole texts without regard to case: "abc" finds "ABC" but not "abcd". The first
// matching row in sorted order wins, and without a match the selection stays as it was.
void CListData::SelectExactly(const QString& text)
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->text().compare(text, Qt::CaseInsensitive) == 0) {
            m_list->setCurrentRow(row);
            return;
        }
    }
}

void CListData::SaveSize()
{
    CSettingsStore settings;
    settings.SetNumber(QStringLiteral("lstcx"), uint32_t(width()));
    settings.SetNumber(QStringLiteral("lstcy"), uint32_t(height()));
}

void CListData::accept()
{
    QListWidgetItem* item = m_list->currentItem();
    SaveSize();
    // A current row need not be a selected one, so both are tested. With nothing selected, OK and
    // a double click end as a cancel and value keeps the field's text.
    if (!item || !item->isSelected()) {
        QDialog::reject();
        return;
    }
    value = item->text();
    QDialog::accept();
}

void CListData::reject()
{
    SaveSize();
    QDialog::reject();
}

void CListData::OnAdd()
{
    CFragment fragment(QString(), this);
    if (fragment.exec() != QDialog::Accepted)
        return;
    m_values.Append(fragment.text);
    Refill(fragment.text);
    m_change->setEnabled(true);
    m_delete->setEnabled(true);
}

void CListData::OnChange()
{
    QListWidgetItem* item = m_list->currentItem();
    const QString old = item && item->isSelected() ? item->text() : QString();
    CFragment fragment(old, this);
    if (fragment.exec() != QDialog::Accepted)
        return;
    // The replacement stands first because it has to run in every case; the other two tests matter
    // only when it replaced nothing. An unchanged text counts as done and needs no question.
    if (m_values.ReplaceAll(old, fragment.text) > 0 || old.isEmpty() || old == fragment.text) {
        // The list shows what the file holds now, the other side's values too.
        Refill(fragment.text);
        return;
    }
    // Nothing was replaced. When the other program renamed or deleted the
    // value meanwhile (the file holds neither it nor the new text), the
    // user's change is not dropped without a word: the user decides. A write
    // that failed has been reported.
    const QStringList present = m_values.Values();
    // The order of the tests matters: the question is asked only when both texts are absent, and
    // the value is added only after Yes.
    if (!present.contains(old) && !present.contains(fragment.text) &&
        ShowMessage(QStringLiteral("Значение \"%1\" было изменено или удалено другой программой. "
                                   "Добавить \"%2\" в список?")
                        .arg(old, fragment.text),
                    MsgButtons::YesNo, MsgIcon::Question) == MsgReply::Yes &&
        m_values.AddIfNew(fragment.text)) {
        Refill(fragment.text);
        return;
    }
    // If the old value is still there, it is selected again. Otherwise the new text is looked for,
    // and after a No it has no row, so nothing is selected.
    Refill(present.contains(old) ? old : fragment.text);
}

void CListData::OnDelete()
{
    if (ShowMessage(QStringLiteral("Удалить элемент списка?"), MsgButtons::YesNo, MsgIcon::Question) != MsgReply::Yes)
        return;
    QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    // The row number is taken now because Refill destroys the item.
    const int row = m_list->row(item);
    m_values.RemoveFirst(item->text());
    // The list shows what the file holds now, the other side's values too.
    Refill(QString());
    // The selection stays at the same place: deleting row 0 selects the value that moves up into
    // it, while deleting row 2 of three gives min(2, 1), the new last row. An emptied list has no
    // row to select.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
}

void CListData::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int r = width();
    const int b = height();
    const bool small = m_smallFont;
    const ListLook& look = kListLooks[CurrentProfile().resourceSet];
    const int font = small ? 0 : 1;
    m_list->setGeometry(9, 9, r - 21, b - 9 - look.roomBelow[font]);
    const int y = b - (small ? 40 : 45);
    const int h = small ? 30 : 34;
    // The buttons hang on the right edge. In set 0 with the small font and the least width of 478,
    // Add starts at 17, Change at 105, Delete at 193, OK at 301 and Cancel at 384, so a narrower
    // window would soon push Add past the left edge.
    m_cancel->setGeometry(r - (small ? 94 : 97), y, small ? 80 : 85, h);
    m_ok->setGeometry(r - look.okRight[font], y, small ? 80 : 85, h);
    m_delete->setGeometry(r - (small ? 285 : 295), y, small ? 85 : 90, h);
    m_change->setGeometry(r - (small ? 373 : 388), y, small ? 85 : 90, h);
    m_add->setGeometry(r - (small ? 461 : 481), y, small ? 85 : 90, h);
}
