/*
 * Shows the currencies of a CCurrencyListModel as rows and lets the user edit them or pick one.
 * Fill copies the model's rows into m_items, and each widget row stands at the same index there,
 * which is how a chosen row is turned into the key the model works with. Create and change run the
 * editor first, hand its values to the model, then refill the list with the touched currency
 * selected. m_selected carries the choice across a refill, and the change and delete buttons
 * follow it. The model's error texts are shown as warnings, and both ways of closing save the
 * window size.
 */
#include "fields/ui/listcurrency.h"

#include <QFontMetrics>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include "fields/ui/dlgcurrency.h"
#include "model/ui/chosenitem.h"
#include "model/ui/dialogfont.h"
#include "platform/notifier.h"
#include "platform/appcontext.h"
#include "platform/settingsstore.h"
#include "model/ui/dialogparent.h"

namespace {

QString CurrencyListId(int id) { return QStringLiteral("id%1").arg(id); }

// The editor works on its own values, so a cancelled dialog leaves the caller's untouched; they
// are overwritten only after OK.
bool RunCurrencyEditor(QWidget* owner, CurrencyValues& values, char16_t thousands, char16_t decimal)
{
    CDlgCurrency editor(values, thousands, decimal, DialogParentWindow(owner));
    if (editor.exec() != QDialog::Accepted)
        return false;
    values = editor.values;
    return true;
}

} // namespace

CListCurrency::CListCurrency(char16_t thousands, char16_t decimal, CDaoRecordset* recordset, QWidget* parent)
    : QDialog(parent), m_model(recordset, thousands, decimal)
{
    static const char* const dialogIds[2] = {"id223", "id158"}; // by the profile's resource set
    // resourceSet is used as an index unchecked, so it has to be 0 or 1.
    setObjectName(QString::fromLatin1(dialogIds[CurrentProfile().resourceSet]));
    setFont(DialogFace(QStringLiteral("Tahoma"), 8));
    setSizeGripEnabled(true);
    // The separators are read from m_model when the editor opens, not when this is set up.
    // SetEditor replaces the whole function.
    m_editor = [this](QWidget* owner, CurrencyValues& values) {
        return RunCurrencyEditor(owner, values, m_model.thousands, m_model.decimal);
    };

    m_frame = new QFrame(this);
    m_frame->setObjectName(CurrencyListId(1008));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Sunken);
    m_list = new QListWidget(this);
    m_list->setObjectName(CurrencyListId(1244));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(CurrencyListId(1));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(CurrencyListId(2));
    m_create = new QPushButton(QStringLiteral("Создать"), this);
    m_create->setObjectName(CurrencyListId(1013));
    m_delete = new QPushButton(QStringLiteral("Удалить"), this);
    m_delete->setObjectName(CurrencyListId(1020));
    m_change = new QPushButton(QStringLiteral("Изменить"), this);
    m_change->setObjectName(CurrencyListId(1182));
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
    // take Enter. With this off, Enter stays with OK.
    for (QPushButton* button : {m_cancel, m_create, m_delete, m_change})
        button->setAutoDefault(false);

    connect(m_ok, &QPushButton::clicked, this, &CListCurrency::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CListCurrency::reject);
    connect(m_create, &QPushButton::clicked, this, [this] { OnCreateCurrency(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteCurrency(); });
    connect(m_change, &QPushButton::clicked, this, [this] { OnChangeCurrency(); });
    OnChosenChanged(m_list, this, [this] { OnCurrencySelChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    // Opening.
    m_smallFont = QFontMetrics(font()).height() <= 16;
    setWindowTitle(QStringLiteral("Список валют"));
    // m_smallFont has to be known by now, because the minimum size, the restored size and
    // resizeEvent all depend on it. The restoring comes last, when the minimum is already set and
    // the children exist.
    setMinimumSize(CCurrencyListModel::MinimumSize(m_smallFont));
    FillCurrencyList();
    RestoreWindowSize();
}

void CListCurrency::FillCurrencyList()
{
    m_items = m_model.Fill();
    // Silences the widget's own signals until the method returns, so that rebuilding the rows is
    // not taken for a choice by the user.
    const QSignalBlocker block(m_list);
    const int selected = m_selected; // emptying the list is no change of the choice
    m_list->clear();
    for (const CurrencyListItem& item : m_items) {
        auto* row = new QListWidgetItem(item.text, m_list);
        row->setData(Qt::UserRole, item.key);
    }
    // The choice is kept by row number, not by key. With three rows, deleting row 0 leaves row 0
    // selected, now the next currency; deleting row 2 gives 2 < 2, false, so nothing is selected
    // and both buttons go grey.
    m_selected = selected < m_items.size() ? selected : -1;
    m_list->setCurrentRow(m_selected);
    DisableChangeDeleteButtons(m_selected == -1);
}

void CListCurrency::DisableChangeDeleteButtons(bool disable)
{
    m_delete->setEnabled(!disable);
    m_change->setEnabled(!disable);
}

void CListCurrency::OnCurrencySelChange()
{
    // The row the list makes current when it takes the focus is not a choice.
    m_selected = ChosenRow(m_list);
    DisableChangeDeleteButtons(m_selected == -1);
}

// Asks the widget for the row rather than trusting m_selected. Without a choice the result is 0,
// so callers must test ok and not the key.
qint64 CListCurrency::SelectedKey(bool* ok) const
{
    const int row = ChosenRow(m_list);
    *ok = row >= 0 && row < m_items.size();
    return *ok ? m_items.at(row).key : 0;
}

void CListCurrency::Report(const QString& error)
{
    ShowMessage(error, MsgButtons::Ok, MsgIcon::Warning);
}

void CListCurrency::OnCreateCurrency()
{
    CurrencyValues values; // seven empty texts, placement 0
    // An empty m_editor counts as Cancel; calling an empty std::function would throw.
    if (!m_editor || !m_editor(this, values))
        return;
    qint64 key = 0;
    QString error;
    if (!m_model.Create(values, &key, &error)) {
        Report(error);
        return;
    }
    // The new currency is selected wherever the sorted list puts it.
    m_items = m_model.Fill();
    // The row can be found only in the newly sorted items, hence a Fill before the lookup.
    // FillCurrencyList then fills again and keeps the row set here.
    m_selected = CCurrencyListModel::IndexOfKey(m_items, key);
    FillCurrencyList();
}

void CListCurrency::OnChangeCurrency()
{
    bool ok = false;
    const qint64 key = SelectedKey(&ok);
    if (!ok)
        return;
    CurrencyValues values;
    // A row that can't be read ends the change silently, before the editor opens.
    if (!m_model.ReadRow(key, &values))
        return;
    if (!m_editor || !m_editor(this, values))
        return;
    QString error;
    // The row is addressed by the key taken before the editor ran, so a new name doesn't matter
    // here. On failure the typed values are dropped and the list stays as it was.
    if (!m_model.Change(key, values, &error)) {
        Report(error);
        return;
    }
    // The changed currency stays selected, also when its new name moves it.
    m_items = m_model.Fill();
    m_selected = CCurrencyListModel::IndexOfKey(m_items, key);
    FillCurrencyList();
}

void CListCurrency::OnDeleteCurrency()
{
    bool ok = false;
    const qint64 key = SelectedKey(&ok);
    if (!ok)
        return;
    m_selected = ChosenRow(m_list);
    bool deleted = false;
    QString error;
    if (!m_model.Delete(key, &deleted, &error))
        Report(error);
    // Refills after a failure as well, so the rows again match what the model holds.
    FillCurrencyList();
}

// Also reached by a double click on a row. With no row chosen the dialog still closes with OK, but
// Choose isn't called. If Choose fails, the dialog stays open and the size isn't saved yet.
void CListCurrency::accept()
{
    bool ok = false;
    const qint64 key = SelectedKey(&ok);
    if (ok) {
        QString error;
        if (!m_model.Choose(key, &error)) {
            Report(error);
            return;
        }
    }
    SaveWindowSize();
    QDialog::accept();
}

// Cancel drops only the choice: currencies already created, changed or deleted went to the model
// at once and are not taken back here.
void CListCurrency::reject()
{
    SaveWindowSize();
    QDialog::reject();
}

// The size is kept as the window's own size, so that it comes back unchanged.
void CListCurrency::RestoreWindowSize()
{
    CSettingsStore store;
    const uint32_t width = store.GetNumber(QStringLiteral("lcurcx"));
    const uint32_t height = store.GetNumber(QStringLiteral("lcurcy"));
    resize(CCurrencyListModel::RestoredSize(width, height, m_smallFont));
}

void CListCurrency::SaveWindowSize()
{
    CSettingsStore store;
    store.SetNumber(QStringLiteral("lcurcx"), uint32_t(width()));
    store.SetNumber(QStringLiteral("lcurcy"), uint32_t(height()));
}

// There is no layout, so the children are placed by hand: buttons in a fixed column at the right,
// frame and list taking the rest. For a small font and w = 400 the buttons span 294 to 381, the
// frame 9 to 279 and the list 10 to 278, just inside the frame. Changing a button's width or the
// 106 means checking the frame's 130 too.
void CListCurrency::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int x = w - 106;
    if (m_smallFont) {
        m_ok->setGeometry(x, 9, 87, 30);
        m_cancel->setGeometry(x, 41, 87, 30);
        m_create->setGeometry(x, 87, 87, 30);
        m_delete->setGeometry(x, 119, 87, 30);
        m_change->setGeometry(x, 151, 87, 30);
        m_frame->setGeometry(9, 3, w - 130, h - 15);
        m_list->setGeometry(10, 10, w - 132, h - 23);
    } else {
        m_ok->setGeometry(x, 9, 90, 34);
        m_cancel->setGeometry(x, 45, 90, 34);
        m_create->setGeometry(x, 98, 90, 34);
        m_delete->setGeometry(x, 134, 90, 34);
        m_change->setGeometry(x, 170, 90, 34);
        m_frame->setGeometry(9, 4, w - 130, h - 16);
        m_list->setGeometry(11, 14, w - 134, h - 28);
    }
    update();
}
