/*
 * Runs a modal dialog whose rows come from virtual methods that a subclass answers. DoModal
 * repeats one fixed order: PrepareLayout sets the sizes and row count, BuildControls creates
 * hidden controls from them, OnInitDialog lets the subclass call LayOutControls to place and show
 * them, and exec waits for a button. Button clicks, Escape and closing the window all pass through
 * OnCommand, which ends the run with a code or leaves the dialog open. Because the controls are
 * rebuilt on each pass, their pointers hold only until the next one.
 */
#include "programb/ui/dynamicdlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "model/body.h"
#include "platform/notifier.h"
#include "programb/cardmodel.h"
#include "questions/dialogids.h"
#include "questions/questionpickers.h"
#include "appshell/ui/programservices.h"
#include "register/registercard.h"

namespace {

// The command buttons in their order: OK, Cancel, 2186, 2187, 2188.
constexpr int kDynamicDlgButtonIds[5] = {dlgid::kOk, dlgid::kCancel, dlgid::kChangeB, kCardTextWanted, kCardDeleted};

constexpr int kDynamicDlgLabelBase = 1071;
constexpr int kDynamicDlgValueBase = 1171;
// This base and the next two lie 50 apart, which limits the rows to 0 to 49: row 50's choose
// button would get 1271 + 50 = 1321, the id of row 0's second button.
constexpr int kDynamicDlgChooseBase = 1271;
constexpr int kDynamicDlgSecondBase = 1321;
constexpr int kDynamicDlgClearBase = 1371;
// The rows the command routing covers.
constexpr int kDynamicDlgRoutedRows = 50;

QString DynamicDlgId(int id) { return QStringLiteral("id%1").arg(id); }

// The picture of a small button: the clear button's, or the choose button's
// by row type (date, number, list); none for other types.
QIcon DynamicDlgButtonIcon(QStyle* style, bool clear, int type)
{
    if (clear)
        return style->standardIcon(QStyle::SP_LineEditClearButton);
    switch (type) {
    case CardRowDate: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case CardRowNumber: return style->standardIcon(QStyle::SP_ComputerIcon);
    case CardRowList: return style->standardIcon(QStyle::SP_FileDialogListView);
    default: return QIcon();
    }
}

} // namespace

DynamicDlg::DynamicDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_caption.reserve(256);
    m_face.reserve(256);
}

DynamicDlg::~DynamicDlg() = default;

// A scale of zero or less counts as 1.0, so that it can't shrink the controls to nothing.
double DynamicDlg::ScreenFactor() { return g_screenScale > 0 ? double(g_screenScale) : 1.0; }

// Runs before each build, so that a repeated pass starts from the defaults and not from the last
// sizes. An override has to set m_rowCount, since BuildControls creates exactly that many rows and
// the default is none.
void DynamicDlg::PrepareLayout()
{
    m_face = QStringLiteral("Tahoma");
    m_pointSize = 8;
    m_rowCount = 0;
    m_controlCount = 0;
    m_x = m_y = 0;
    m_W = 333;
    m_rowHeight = 13;
    m_rowGap = 1;
    m_H = 21;
    m_LW = 170;
    m_valueX = 143;
    m_valueWidth = 110;
}

QLineEdit* DynamicDlg::ValueField(int row) const
{
    return row >= 0 && row < m_rowControls.size() ? m_rowControls.at(row).value : nullptr;
}

void DynamicDlg::ClearControls()
{
    // Only direct children are listed, because deleting one also deletes its own children; a
    // recursive list would then hold dangling pointers. Child windows, such as an open dialog, are
    // left alone.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            delete child;
    m_rowControls.clear();
    m_frame = nullptr;
    for (QPushButton*& button : m_buttons)
        button = nullptr;
}

// Every control starts hidden and without a place. Qt doesn't show an explicitly hidden child
// along with its parent, so the controls stay invisible until LayOutControls shows them.
void DynamicDlg::BuildControls()
{
    ClearControls();
    setWindowTitle(m_caption);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(DynamicDlgId(1070));
    m_frame->setFlat(true);
    m_frame->hide();
    const QString captions[5] = {QStringLiteral("OK"), QStringLiteral("Отмена"), QStringLiteral("Изменить"),
                                 m_bNewRecord ? QStringLiteral("Подшивка") : QStringLiteral("Текст"),
                                 QStringLiteral("Удалить")};
    for (int i = 0; i < 5; ++i) {
        // A new record has no delete button. Its slot in m_buttons stays null, which is why the
        // loops over the array test each entry.
        if (i == 4 && m_bNewRecord)
            continue;
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(DynamicDlgId(kDynamicDlgButtonIds[i]));
        button->setAutoDefault(false);
        button->setDefault(i == 0);
        button->hide();
        const int id = kDynamicDlgButtonIds[i];
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        m_buttons[i] = button;
    }
    for (int i = 0; i < m_rowCount; ++i) {
        RowControls row;
        const int type = GetFieldType(i);
        row.label = new QLabel(GetFieldLabel(i), this);
        row.label->setObjectName(DynamicDlgId(kDynamicDlgLabelBase + i));
        row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A label never loses letters: it wraps, and its whole text is its tip.
        row.label->setWordWrap(true);
        row.label->setToolTip(row.label->text());
        row.label->hide();
        // A row without a value gets only its label; ValueField then returns null for it, and
        // commands for that row do nothing.
        if (CardRowHasValue(type)) {
            row.value = new QLineEdit(GetFieldValue(i), this);
            row.value->setObjectName(DynamicDlgId(kDynamicDlgValueBase + i));
            // Setting the text leaves the cursor at the end, so a long value would show its tail
            // instead of its beginning.
            row.value->setCursorPosition(0);
            row.value->hide();
            row.label->setBuddy(row.value);
            // The small buttons are reached by Tab like every other control;
            // Space (or Enter) on one runs it.
            const auto makeButton = [this](int id, bool clear, int rowType) {
                auto* button = new QPushButton(this);
                button->setObjectName(DynamicDlgId(id));
                // With the focus on a small button, Enter presses that button; from a value field
                // it still goes to OK, the dialog's default.
                button->setAutoDefault(true);
                button->setFocusPolicy(Qt::StrongFocus);
                if (clear)
                    button->setToolTip(QStringLiteral("Очистить"));
                const QIcon icon = DynamicDlgButtonIcon(style(), clear, rowType);
                if (icon.isNull())
                    button->setText(QStringLiteral("..."));
                else
                    button->setIcon(icon);
                button->hide();
                connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
                return button;
            };
            // First and second are places, not meanings: a text row's clear button is first and so
            // takes the first button place. A date in row 2 gets choose button 1273 and clear
            // button 1373.
            if (type == CardRowText) {
                row.first = makeButton(kDynamicDlgClearBase + i, true, type);
            } else if (type == CardRowFixedText) {
                // Two visible push buttons that put the row's fixed text in.
                row.first = makeButton(kDynamicDlgChooseBase + i, false, type);
                row.second = makeButton(kDynamicDlgSecondBase + i, false, type);
                row.first->setText(QStringLiteral("..."));
                row.second->setText(QStringLiteral("..."));
            } else {
                row.first = makeButton(kDynamicDlgChooseBase + i, false, type);
                row.second = makeButton(kDynamicDlgClearBase + i, true, type);
            }
        }
        m_rowControls.append(row);
    }
}

void DynamicDlg::LayOutControls()
{
    const double s = ScreenFactor();
    // The client keeps the stored width W + 72 (the window's W + 88 less its
    // frame), so that a later resize stores W unchanged.
    setFixedHeight(m_H);
    setMinimumWidth(200);
    resize(m_W + 72, m_H);
    const CardFrameRects frame = CardFramePlaces(m_W, m_H, s);
    if (m_frame) {
        m_frame->setGeometry(frame.frame);
        m_frame->show();
    }
    for (int i = 0; i < 5; ++i) {
        if (m_buttons[i]) {
            m_buttons[i]->setGeometry(frame.buttons[i]);
            m_buttons[i]->show();
        }
    }
    // The end of the chain is carried from row to row and on into the command buttons. The pairs
    // must be linked front to back, because each call puts its second control right after its
    // first.
    QWidget* previous = nullptr;
    for (int i = 0; i < m_rowControls.size(); ++i) {
        const RowControls& row = m_rowControls.at(i);
        const CardRowRects rects = CardRowPlaces(GetFieldType(i), GetRowTop(i), m_W, m_LW, s);
        row.label->setGeometry(rects.label);
        row.label->show();
        if (!row.value)
            continue;
        row.value->setGeometry(rects.value);
        row.value->show();
        if (row.first) {
            row.first->setGeometry(rects.button1);
            row.first->show();
        }
        if (row.second) {
            row.second->setGeometry(rects.button2);
            row.second->show();
        }
        // Tab goes in reading order: the value, then its buttons.
        for (QWidget* control : {static_cast<QWidget*>(row.value), static_cast<QWidget*>(row.first),
                                 static_cast<QWidget*>(row.second)}) {
            if (!control)
                continue;
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    // The command buttons follow the values in the tab order.
    for (QPushButton* button : m_buttons) {
        if (!button)
            continue;
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    // From here on resizeEvent reports widths to OnSize. Qt holds back the resize of a hidden
    // dialog until it is shown, so the first report can be the width set above, such as 333 + 72 =
    // 405.
    m_bInLayout = 0;
}

int DynamicDlg::DoModal()
{
    for (;;) {
        m_bInLayout = 1;
        PrepareLayout();
        BuildControls();
        OnInitDialog();
        if (QLineEdit* first = ValueField(0))
            first->setFocus();
        const int code = exec();
        // The old controls are deleted on the next pass, after exec has returned, and not inside
        // the click handler of a button that would itself be deleted.
        if (code == 2186)
            continue; // the field editor confirmed: the dialog again
        return code;
    }
}

// Escape and the window's close button end up here. Going through OnCommand clears m_bRepeat,
// which starts as true and would otherwise make a cancel look like the choice of another binder.
void DynamicDlg::reject() { OnCommand(2); }

void DynamicDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_bInLayout)
        OnSize(event->size().width());
}

void DynamicDlg::OnCommand(int id)
{
    id &= 0xFFFF;
    m_nCommand = id;
    switch (id) {
    case dlgid::kOk:
        // Set before StoreValues so that an override can already see it, and taken back when
        // storing fails.
        m_bAccepted = 1;
        if (!StoreValues()) {
            m_bAccepted = 0;
            return;
        }
        m_bRepeat = false;
        done(1);
        return;
    case dlgid::kCancel:
        m_bRepeat = false;
        done(2);
        return;
    case dlgid::kChangeB:
        // The order matters: the typed values are stored before the fields are edited, because the
        // rebuilt rows read their texts from GetFieldValue again. If storing fails or the editor
        // isn't confirmed, the dialog stays open.
        if (StoreValues() && EditFields())
            done(dlgid::kChangeB);
        return;
    case kCardTextWanted:
        if (m_bNewRecord) {
            LibraryChoice choice;
            if (ProgramServices().RunLibraryWindow(1, 0, this, &choice) && choice.kind != -1) {
                SetBinderName(choice.name);
                // The end code is the same as for Cancel, so the flag must be set before done.
                // StoreValues isn't called on this path.
                m_bRepeat = true;
                done(2);
            }
            return;
        }
        m_bRepeat = false;
        m_nRecordId = GetRecordId();
        if (m_nRecordId > 0)
            done(kCardTextWanted);
        else
            ShowMessage(QStringLiteral("Текст не найден"), MsgButtons::Ok);
        return;
    case kCardDeleted:
        m_bRepeat = false;
        // Any result but 1 keeps the dialog open. A deletion ends with the same code as OK;
        // m_nCommand tells them apart.
        if (DeleteRecord() == 1)
            done(1);
        return;
    default: break;
    }
    // The row is the distance from the base: 1273 chooses for row 2, 1323 puts in its fixed text
    // and 1373 clears it.
    if (id >= kDynamicDlgChooseBase && id < kDynamicDlgChooseBase + kDynamicDlgRoutedRows) {
        ChooseValue(id - kDynamicDlgChooseBase);
    } else if (id >= kDynamicDlgSecondBase && id < kDynamicDlgSecondBase + kDynamicDlgRoutedRows) {
        if (QLineEdit* value = ValueField(id - kDynamicDlgSecondBase)) {
            value->setText(GetFixedText(id - kDynamicDlgSecondBase));
            value->setFocus();
        }
    } else if (id >= kDynamicDlgClearBase && id < kDynamicDlgClearBase + kDynamicDlgRoutedRows) {
        if (QLineEdit* value = ValueField(id - kDynamicDlgClearBase)) {
            value->clear();
            value->setFocus();
        }
    }
}

// The field changes only when a picker reports success, so a cancelled picker, or none being
// installed, leaves the text as it was. The focus returns to the field either way.
void DynamicDlg::ChooseValue(int row)
{
    QLineEdit* value = ValueField(row);
    if (!value)
        return;
    const QString text = value->text();
    const QString label = GetFieldLabel(row);
    IQuestionPickers* pickers = GetQuestionPickers();
    QString result;
    switch (GetFieldType(row)) {
    case CardRowDate:
        if (pickers && pickers->PickDate(this, text, result))
            value->setText(result);
        break;
    case CardRowList:
        if (pickers && pickers->PickListValue(this, GetListName(row), text, label, result))
            value->setText(result);
        break;
    case CardRowNumber:
        if (pickers && pickers->PickNumber(this, text, result))
            value->setText(result);
        break;
    case CardRowFixedText: value->setText(GetFixedText(row)); break;
    default: break;
    }
    value->setFocus();
}
