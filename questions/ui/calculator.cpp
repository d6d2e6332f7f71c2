/*
 * Runs a keypad dialog whose display mirrors a calculator model held by reference. Clicks, typed
 * keys and pasted text are reduced to key codes and go through OnCalculatorKey, which hands the
 * code to the model and redraws; the spin arrows step the model directly. An event filter catches
 * input before the buttons and the expression field act on it. The model changes as keys are
 * pressed, so cancelling undoes nothing there and the caller has to go by the dialog's result.
 */
#include "questions/ui/calculator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include <QApplication>
#include <QClipboard>

#include "fields/numberwords.h"
#include "model/usersettings.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "questions/calculatormodel.h"
#include "questions/ui/dialogbuttons.h"

namespace {

// By the profile's resource set: the caption and the edit field's id.
const char16_t* const kCalculatorTitles[2] = {u"Ввод числа", u" Калькулятор"};
const char* const kCalculatorEditIds[2] = {"id1179", "id1187"};

// One keypad button: id makes its object name (1235 gives «id1235»), code is what the model
// receives. The digit 0 has code 19, which leaves 0 free to mean no key.
struct Key {
    int id;
    const char* text;
    int code;
    bool keyFont;
};

// Rows of the keypad.
const Key kKeys[][5] = {
    {{1235, "7", 7, true}, {1237, "8", 8, true}, {1238, "9", 9, true}, {1191, "/", 13, true}, {1197, "C", 16, false}},
    {{1229, "4", 4, true}, {1231, "5", 5, true}, {1233, "6", 6, true}, {1193, "*", 12, true}, {1198, "CE", 22, false}},
    {{1227, "1", 1, true}, {1183, "2", 2, true}, {1184, "3", 3, true}, {1195, "-", 11, true}, {1199, "BS", 21, false}},
    {{1185, "0", 19, true}, {1186, ",", 20, true}, {1189, ".", 17, true}, {1196, "+", 10, true}, {1224, "=", 18, true}},
};
const Key kBrackets[] = {{1192, "(", 14, false}, {1194, ")", 15, false}};

// The key code of a typed character: the keypad's own characters; 0 for none.
int CodeOfCharacter(QChar c)
{
    // The test of the second character keeps «CE» and «BS» out, so a typed B matches nothing,
    // while C is a one-character key and gives 16.
    for (const auto& row : kKeys)
        for (const Key& key : row)
            if (c == QLatin1Char(key.text[0]) && key.text[1] == 0)
                return key.code;
    for (const Key& key : kBrackets)
        if (c == QLatin1Char(key.text[0]))
            return key.code;
    if (c == QChar(0x2212)) // the minus sign
        return 11;
    // A digit of another width (full-width «７») is the digit it is.
    const QString folded = CParserNumbers::FoldDigits(QString(c));
    // It calls itself only when folding changed the character: «７» becomes «7», and the second
    // pass finds 7 in the table.
    if (folded != QString(c))
        return CodeOfCharacter(folded.at(0));
    return 0;
}

// The message promises an unchanged expression, so callers must refuse before any key of the input
// has run, and then return.
void RefuseCharacter(const QString& character)
{
    ShowMessage(QStringLiteral("Калькулятор не понимает «%1»: он считает цифрами, «,» или «.» и знаками «+», «-», "
                               "«*», «/», «(» и «)». Выражение осталось прежним.")
                    .arg(character),
                MsgButtons::Ok, MsgIcon::Warning);
}

} // namespace

CCalculator::CCalculator(CCalculatorModel& model, QWidget* parent)
    : QDialog(parent),
      m_model(model)
{
    setObjectName(QStringLiteral("CCalculator"));
    // resourceSet indexes two-entry tables here and for the edit's id, so it must be 0 or 1.
    setWindowTitle(QString::fromUtf16(kCalculatorTitles[CurrentProfile().resourceSet]));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    QFont keyFont(QStringLiteral("Tahoma"));
    keyFont.setPixelSize(14);
    keyFont.setBold(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QString::fromLatin1(kCalculatorEditIds[CurrentProfile().resourceSet]));
    m_edit->installEventFilter(this);
    // The expression changes only with the keys: its menu would paste past
    // them. It is read-only to the line edit itself, so that nothing reaches
    // it past the calculator's check; a middle-click paste and a drop are
    // read as a paste (PasteText).
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setReadOnly(true);
    // Qt sends drag and drop events only to a widget that accepts drops, and eventFilter needs
    // them.
    m_edit->setAcceptDrops(true);
    top->addWidget(m_edit, 1);
    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("id1208"));
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    for (bool up : {true, false}) {
        auto* arrow = new QToolButton(spin);
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(up ? QStringLiteral("spinUp") : QStringLiteral("spinDown"));
        // An arrow that took the focus would draw typed keys away from the buttons that carry the
        // event filter.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(18, 12);
        connect(arrow, &QToolButton::clicked, this, [this, up] {
            m_model.StepCurrentNumber(up);
            ShowExpression();
        });
        spinLayout->addWidget(arrow);
    }
    top->addWidget(spin);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const Key& key = kKeys[row][column];
            auto* button = new QPushButton(QString::fromLatin1(key.text), this);
            button->setObjectName(QStringLiteral("id%1").arg(key.id));
            // An auto-default button becomes the dialog's default while it has the focus; with
            // this off, OK stays the default after a keypad click.
            button->setAutoDefault(false);
            button->installEventFilter(this);
            if (key.keyFont)
                button->setFont(keyFont);
            const int code = key.code;
            connect(button, &QPushButton::clicked, this, [this, code] { OnCalculatorKey(code); });
            grid->addWidget(button, row, column);
        }
    }
    for (int b = 0; b < 2; ++b) {
        const Key& key = kBrackets[b];
        auto* button = new QPushButton(QString::fromLatin1(key.text), this);
        button->setObjectName(QStringLiteral("id%1").arg(key.id));
        button->setAutoDefault(false);
        button->installEventFilter(this);
        const int code = key.code;
        connect(button, &QPushButton::clicked, this, [this, code] { OnCalculatorKey(code); });
        // The brackets form a fifth row: b = 0 puts «(» in column 3 below «+», b = 1 puts «)» in
        // column 4 below «=».
        grid->addWidget(button, 4, 3 + b);
    }
    layout->addLayout(grid);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Количество цифр в числе:"), this));
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("id1242"));
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    OkCancelButtons buttons;
    layout->addLayout(MakeOkCancelRow(this, &buttons));
    // Typed keys reach the dialog whichever button holds the focus.
    buttons.ok->installEventFilter(this);
    buttons.cancel->installEventFilter(this);

    // This writes to both m_edit and m_count, so it has to come after both are created.
    ShowExpression();
    buttons.ok->setFocus();
}

// Reached from the OK button and from Enter in OnTypedKey. A refusal returns before
// QDialog::accept, so the user can go on editing the same expression.
void CCalculator::accept()
{
    // A field takes a number only: never «inf», never an expression.
    QString why;
    if (!m_model.HoldsANumber(&why)) {
        ShowMessage(QStringLiteral("«%1» не число: %2.\n\nВ поле можно вставить только число.")
                        .arg(m_model.expression, why),
                    MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

void CCalculator::OnCalculatorKey(int code)
{
    m_model.OnCalculatorKey(code);
    ShowExpression();
}

// Copies the model's state to the screen in full, so it must follow each change of the model;
// nothing is read back from the edit.
void CCalculator::ShowExpression()
{
    m_edit->setText(m_model.expression);
    m_count->setText(QString::number(m_model.DigitCount()));
}

// True means the key is used up, even if it was refused. A false return must leave the model
// untouched: a button's key can then travel up to the dialog, whose keyPressEvent calls this
// method again.
bool CCalculator::OnTypedKey(const QKeyEvent* event)
{
    // Paste is tested before the modifiers, because Ctrl+V carries Ctrl and would be turned away
    // below.
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard* clipboard = QApplication::clipboard())
            PasteText(clipboard->text());
        return true;
    }
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        OnCalculatorKey(21);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Comparing the expression around «=» tells whether there was anything left to evaluate:
        // if it turns 2+3 into 5, the next Enter finds 5 unchanged and calls accept.
        const QString before = m_model.expression;
        OnCalculatorKey(18);
        if (m_model.expression == before)
            accept();
        return true;
    }
    default:
        break;
    }
    const QString text = event->text();
    // Escape and Tab carry control characters as their text; passing them on lets Escape close the
    // dialog and Tab move the focus.
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control)
        return false;
    // One character, or one outside the basic plane (a pair of surrogates).
    const QString folded = CParserNumbers::FoldDigits(text);
    // A text that is not a single unit after folding gets code 0 and is refused whole, not looked
    // up by its first half.
    const int code = folded.size() == 1 ? CodeOfCharacter(folded.at(0)) : 0;
    if (code == 0) {
        // A blank is no key and changes nothing: it is let pass to the button.
        if (text.trimmed().isEmpty())
            return false;
        RefuseCharacter(text);
        return true;
    }
    OnCalculatorKey(code);
    return true;
}

void CCalculator::PasteText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const NumberReading number = CParserNumbers::ReadWholeNumber(text);
    if (number.Ok()) {
        // The number is spelled with the user's decimal sign and run as keys: with a comma, «1
        // 234,56» runs codes 1, 2, 3, 4, 20, 5, 6; with a dot, 17 replaces 20.
        const QChar decimal = g_userSettings.decimalSeparator == u'.' ? QLatin1Char('.') : QLatin1Char(',');
        for (QChar c : number.PlainText(decimal))
            OnCalculatorKey(CodeOfCharacter(c));
        return;
    }
    const QString folded = CParserNumbers::FoldDigits(text.trimmed());
    // Codes are collected first and run only once the whole text has passed. For «12+x» the codes
    // 1, 2 and 10 are in the list when x is refused, and none of them runs.
    std::vector<int> codes;
    for (QChar c : folded) {
        const int code = CodeOfCharacter(c);
        if (code == 0) {
            RefuseCharacter(QString(c));
            return;
        }
        codes.push_back(code);
    }
    for (int code : codes)
        OnCalculatorKey(code);
}

void CCalculator::keyPressEvent(QKeyEvent* event)
{
    if (OnTypedKey(event))
        return;
    QDialog::keyPressEvent(event);
}

// Returning true keeps the event from the watched widget. Keys go to OnTypedKey first, or Enter on
// the focused OK would press it without running «=».
bool CCalculator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != m_edit
        && OnTypedKey(static_cast<QKeyEvent*>(event)))
        return true;
    // A middle click pastes the selection and a drop its text, both checked
    // as a paste is; the line edit never takes them itself.
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press is swallowed and the paste waits for the release, so one click pastes
            // once.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                if (const QClipboard* clipboard = QApplication::clipboard())
                    PasteText(clipboard->text(clipboard->supportsSelection() ? QClipboard::Selection
                                                                            : QClipboard::Clipboard));
                return true;
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast serves
            // the two.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasText())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasText()) {
                drop->acceptProposedAction();
                PasteText(drop->mimeData()->text());
            }
            return true;
        }
        default: break;
        }
    }
    // The expression is changed only with the keys and the spin control.
    if (watched == m_edit && event->type() == QEvent::FocusIn) {
        // OK is found by the object name MakeOkCancelButtons gives it; with another name there,
        // the focus would stay in the field.
        if (QWidget* ok = findChild<QWidget*>(QStringLiteral("id1")))
            ok->setFocus();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// A right click cancels. Push buttons ignore a right press and Qt passes it up, so this works over
// the keypad too.
void CCalculator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}
