/*
 * Runs one page of questions as a modal dialog. DoModal lets the layout fill the size members,
 * builds a template from the per-field hooks and hands both to the installed runner, which
 * supplies the window. ArrangeControls then places the controls in pixels, and OnCommand turns
 * clicks and edit notifications into hook calls, pickers or the end of the dialog. The hooks at
 * the end of the file hold neutral defaults, so the engine works with whatever a derived class
 * replaces. The running dialog and the runner live in the application context.
 */
#include "questions/dynamicdialog.h"

#include <QtGlobal>

#include "fields/numberwords.h"
#include "model/datafolders.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/russiandate.h"
#include "platform/program.h"
#include "questions/dialogmetrics.h"
#include "questions/listfile.h"
#include "questions/questionpickers.h"

namespace {

// By the profile's resource set: the id of the change button and whether the
// dialog has the tool-window frame.
const int kChangeButtonIds[2] = {32785, 2186};
// Indexed by resourceSet like the ids above, so a profile's resourceSet has to be 0 or 1.
const bool kToolWindow[2] = {false, true};

// The question engine's part of the application context: the dialog that runs
// and the installed runner of dialog windows.
struct DialogEngineContext {
    // Set by the constructor and cleared by the destructor of DynamicDialog; the context does not
    // own it.
    DynamicDialog* dialog = nullptr;
    IDialogRunner* runner = nullptr;
};
DialogEngineContext& Part() { return AppContext().Part<DialogEngineContext>(); }

// A reference bound once during static initialization: an assignment to g_runner writes the
// context's field itself.
IDialogRunner*& g_runner = Part().runner;

// The cut goes toward zero, so 24.8 gives 24 and -0.5 gives 0. Sizes are computed in floating
// point first and cut once at the end where the sum matters.
int Trunc(double value)
{
    return int(value);
}

} // namespace

DynamicDialog*& g_pDynamicDialog = Part().dialog;

IDialogRunner* SetDialogRunner(IDialogRunner* runner)
{
    IDialogRunner* previous = g_runner;
    g_runner = runner;
    return previous;
}

IDialogRunner* GetDialogRunner()
{
    return g_runner;
}

// Lays the words out greedily on a grid of 6-pixel characters and counts the lines. A width of 60
// gives 10 characters per line, so "aaaa bbbb cccc" takes two lines: "aaaa bbbb" fills 9 columns,
// and "cccc" would need 14. Outside large mode the rectangle is then 54 wide and 32 high.
TextRect EstimateTextRect(const QString& text, int left, int top, int right)
{
    TextRect rect{left, top, right, top};
    if (text.isEmpty())
        return rect;
    const int charWidth = 6;
    const int lineHeight = IsLargeDialogMode() ? 20 : 16;
    const int width = right - left;
    if (width <= 0) {
        rect.bottom = top + lineHeight;
        return rect;
    }
    // At least one character per line: with 0 the loop that breaks a long word would subtract
    // nothing and never end.
    const int perLine = qMax(1, width / charWidth);
    int lines = 0;
    int widest = 0;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        int column = 0;
        // Counted before the words are looked at, so an empty paragraph between two line breaks
        // still takes a line.
        ++lines;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (int w = 0; w < words.size(); ++w) {
            int length = int(words[w].size());
            // The 1 is the blank before the word; the first word of a line has none.
            const int needed = column == 0 ? length : column + 1 + length;
            if (needed <= perLine || column == 0) {
                column = needed;
                // With 10 characters per line a first word of 25 leaves 15, then 5, and adds two
                // lines.
                while (column > perLine) { // a word longer than the line is broken
                    widest = perLine;
                    column -= perLine;
                    ++lines;
                }
            } else {
                widest = qMax(widest, column);
                ++lines;
                column = length;
            }
        }
        widest = qMax(widest, column);
    }
    // The cap matters for widths below one character: a width of 3 still counts one column of 6
    // pixels.
    rect.right = left + qMin(width, widest * charWidth);
    rect.bottom = top + lines * lineHeight;
    return rect;
}

// ---------------------------------------------------------------- construction

DynamicDialog::DynamicDialog(QObject* parentWindow_)
    : parentWindow(parentWindow_)
{
    g_pDynamicDialog = this;
}

// The pointer is cleared only while it still names this dialog, so destroying an older dialog does
// not drop a newer one that has taken its place.
DynamicDialog::~DynamicDialog()
{
    if (g_pDynamicDialog == this)
        g_pDynamicDialog = nullptr;
}

int DynamicDialog::ChangeButtonId()
{
    return kChangeButtonIds[CurrentProfile().resourceSet];
}

// Adds a blank to a text of even length, so the result's length is odd. An empty text becomes a
// single blank.
QString DynamicDialog::OddLengthCaption(const QString& text)
{
    return text.size() % 2 == 0 ? text + QLatin1Char(' ') : text;
}

// The bound keeps the id ranges apart: Picker(50) would be 1321, which is Second(0), and
// Second(50) would be 1371, which is Clear(0). Fields past the fiftieth get no controls, and a
// negative count gives 0.
int DynamicDialog::ShownFieldCount() const
{
    return qBound(0, fieldCount, dlgid::kMaxFields);
}

// Options are counted by GetLineCount, not by GetOptionCount. The bound keeps an id within its
// field, since Option(i, 50) equals Option(i + 1, 0).
int DynamicDialog::ShownOptionCount(int i)
{
    return qBound(0, GetLineCount(i), dlgid::kMaxOptions);
}

QString DynamicDialog::ControlText(int id) const
{
    return window ? window->GetControlText(id) : QString();
}

// Ends only the window's modal run. Callers set result themselves, before this call.
void DynamicDialog::EndWith(int value)
{
    if (window)
        window->EndDialog(value);
}

// ---------------------------------------------------------------- the template

int DynamicDialog::DoModal()
{
    // Has to come first: BuildTemplate reads the caption, sizes and field count that the layout
    // leaves in the members.
    PrepareLayout();
    const DialogTemplate dialogTemplate = BuildTemplate();
    IDialogRunner* runner = GetDialogRunner();
    if (!runner) {
        result = 2;
        return 2;
    }
    const int value = runner->RunDialog(*this, dialogTemplate);
    // Only the values OnCommand can end with pass through. Anything else, such as 0 or -1 from a
    // runner, is turned into 2 in both result and the return value, so callers see a plain Cancel.
    switch (value) {
    case dlgid::kOk:
    case dlgid::kNext:
    case dlgid::kBack:
    case dlgid::kStepNext:
    case dlgid::kStepBack:
    case dlgid::kChange:
    case dlgid::kChangeB:
        break;
    default:
        // Cancel, or a dialog that could not be shown or ended otherwise.
        result = 2;
        return 2;
    }
    return value;
}

// Turns the members set by the layout into a list of items: the group box, the command buttons,
// then the controls of each field. It also stores groupRect, valueX and valueWidth in the dialog.
DialogTemplate DynamicDialog::BuildTemplate()
{
    using namespace dlgstyle;
    DialogTemplate t;
    t.exStyle = kToolWindow[CurrentProfile().resourceSet] ? WS_EX_TOOLWINDOW : 0;
    // Copied from the layout's own count, not taken from the number of items pushed below.
    t.itemCount = itemCount;
    t.x = dialogX;
    t.y = dialogY;
    t.cx = width;
    t.cy = height;
    t.caption = caption;
    t.fontSize = fontSize;
    t.fontFace = fontFace;

    DialogItem group;
    group.id = dlgid::kGroupBox;
    group.style = 0x50008007; // child, visible, flat group box
    group.cls = DialogItemClass::Button;
    group.x = 5;
    group.y = 2;
    group.cx = width - 9;
    group.cy = height - 112;
    group.text = hasStepText ? stepText : QString();
    t.items.push_back(group);
    // Stored before the buttons are built, because their y is taken from groupRect.cy.
    groupRect = {group.x, group.y, group.cx, group.cy};

    auto button = [&](int id, int x) {
        DialogItem b;
        b.id = id;
        // Without WS_VISIBLE the button starts unseen; ArrangeControls moves Cancel, OK, Next,
        // Back and the change button to their pixel positions and then shows them.
        b.style = WS_CHILD;
        b.cls = DialogItemClass::Button;
        b.x = x;
        b.y = groupRect.cy + 10;
        b.cx = id == dlgid::kBack ? 53 : 50;
        b.cy = 14;
        b.text = dlgid::CommandText(id);
        t.items.push_back(b);
    };
    // The buttons are laid out from the right edge. For a width of 500 Cancel stands at 445, OK at
    // 393, Next at 336 and Back at 281; the change button takes 224, or 336 when there is no Next
    // and Back.
    const int c = width - 55;
    button(dlgid::kCancel, c);
    const bool stepMode = IsStepMode();
    if (stepMode) {
        button(dlgid::kStepNext, c - 55);
        button(dlgid::kStepBack, c - 105);
    } else {
        button(dlgid::kOk, c - 52);
        const bool nextBack = HasNextBack();
        if (nextBack) {
            button(dlgid::kNext, c - 109);
            button(dlgid::kBack, c - 164);
        }
        if (HasChangeButton())
            button(ChangeButtonId(), nextBack ? c - 221 : c - 109);
    }

    const int fields = ShownFieldCount();
    for (int i = 0; i < fields; ++i) {
        // The field is skipped but i is not renumbered, so control ids still match the field index
        // used in OnCommand.
        if (stepMode && !IsFieldInStepMode(i))
            continue;
        AppendFieldItems(t, i);
    }
    return t;
}

// Adds the items of field i: a label and either a column of options or an edit with its side
// buttons. Their ids come from i, which is how OnCommand finds the field again.
void DynamicDialog::AppendFieldItems(DialogTemplate& t, int i)
{
    using namespace dlgstyle;
    const DialogMetricsRecord& m = DialogMetrics;
    const int n = GetLineCount(i);
    const int top = GetFieldTop(i);
    const int type = GetFieldType(i);

    // A separator keeps the label id on an empty placeholder, while its text goes to the
    // owner-drawn line under the value id.
    if (IsSeparator(i)) {
        DialogItem placeholder;
        placeholder.id = dlgid::Label(i);
        placeholder.style = WS_CHILD;
        placeholder.cls = DialogItemClass::Button;
        t.items.push_back(placeholder);

        const QString label = GetFieldLabel(i);
        DialogItem line;
        line.id = dlgid::Value(i);
        line.style = 0x4000000B; // child, owner-drawn
        line.cls = DialogItemClass::Button;
        line.x = 6;
        line.y = top + 3;
        line.cx = width - 11;
        line.cy = 1;
        line.text = label.isEmpty() ? QString() : QStringLiteral(" ") + label;
        t.items.push_back(line);
        return;
    }

    DialogItem label;
    label.id = dlgid::Label(i);
    label.cls = DialogItemClass::Static;
    label.text = GetFieldLabel(i);
    label.x = 9;
    label.y = top + 1;
    label.cx = labelWidth - 1;
    if (n == 1)
        label.cy = Trunc(m.RowHeight);
    else
        label.cy = n * (type == VarTypeText ? Trunc(m.LineHeight) : Trunc(m.OptionHeight));
    // The label is cut with an ellipsis only when the field has a single line; with two or more
    // lines the text has room to wrap.
    label.style = n <= 1 ? (WS_CHILD | SS_WORDELLIPSIS | SS_RIGHT) : (WS_CHILD | SS_RIGHT);
    t.items.push_back(label);

    // Recomputed for each field and left in the members. With dialogX 0, labelWidth 170 and width
    // 500, valueX is 180 and valueWidth 295.
    valueX = dialogX + labelWidth + 10;
    if (type == VarTypeCheckbox || type == VarTypeSwitch) {
        const int options = ShownOptionCount(i);
        for (int k = 0; k < options; ++k) {
            DialogItem option;
            option.id = dlgid::Option(i, k);
            option.cls = DialogItemClass::Button;
            option.text = GetOptionText(i, k);
            option.x = valueX;
            // The product is cut after the multiplication, so fractions do not add up as lost
            // pixels. With top 10 and OptionHeight 24.8 the options start at 10, 34 and 59.
            option.y = Trunc(top + k * m.OptionHeight);
            option.cx = width - valueX - 10;
            option.cy = Trunc(m.OptionHeight);
            // Both styles combine child, tab stop, multi-line and top alignment; the last digit
            // makes a check box (3) or a radio button (9). The first radio button also carries
            // WS_GROUP, so each field starts a group of its own and a choice in one field does not
            // clear another's.
            if (type == VarTypeCheckbox)
                option.style = 0x40012403;
            else
                option.style = k == 0 ? 0x40032409 : 0x40012409;
            t.items.push_back(option);
        }
        return;
    }

    valueWidth = width - valueX - 25;
    DialogItem edit;
    edit.id = dlgid::Value(i);
    edit.cls = DialogItemClass::Edit;
    edit.text = GetFieldValue(i);
    edit.exStyle = WS_EX_STATICEDGE;
    edit.x = valueX;
    edit.y = top;
    // The edit gives up the width of the buttons that stand left of the clear button: none for
    // text, two for a record, one for the rest. With valueWidth 295 and buttons of 22 that leaves
    // 295, 251 and 273.
    if (type == VarTypeText)
        edit.cx = valueWidth;
    else if (type == VarTypeRecord)
        edit.cx = Trunc(valueWidth - 2 * m.SideButtonWidth);
    else
        edit.cx = Trunc(valueWidth - m.SideButtonWidth);
    edit.cy = n == 1 ? Trunc(m.RowHeight) : Trunc(n * m.LineHeight);
    // Tested first, so a read-only edit has no tab stop whatever its type.
    if (readOnlyMode == 2)
        edit.style = WS_CHILD | ES_READONLY;
    else if (type == VarTypeText && n >= 2)
        edit.style = WS_CHILD | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL;
    else
        edit.style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;
    t.items.push_back(edit);

    auto side = [&](int id, int x) {
        DialogItem b;
        b.id = id;
        b.style = 0x4000000B;
        b.exStyle = WS_EX_STATICEDGE;
        b.cls = DialogItemClass::Button;
        b.x = x;
        b.y = top;
        b.cx = Trunc(m.SideButtonWidth);
        b.cy = Trunc(m.RowHeight);
        b.text = QStringLiteral("...");
        t.items.push_back(b);
    };
    // The clear button starts here for every type, and the others are counted back from it. With
    // valueX 180 and valueWidth 295 it stands at 476, a record's other two buttons at 432 and 454.
    const int e = valueX + valueWidth + 1;
    if (type == VarTypeText) {
        side(dlgid::Clear(i), e);
    } else if (type == VarTypeRecord) {
        side(dlgid::Picker(i), Trunc(e - 2 * m.SideButtonWidth));
        side(dlgid::Second(i), Trunc(e - m.SideButtonWidth));
        side(dlgid::Clear(i), e);
    } else {
        side(dlgid::Picker(i), Trunc(e - m.SideButtonWidth));
        side(dlgid::Clear(i), e);
    }
}

// ---------------------------------------------------------------- arranging

void DynamicDialog::ArrangeControls()
{
    // Held for the whole placing and dropped on both ways out.
    busy = true;
    if (!window) {
        busy = false;
        return;
    }
    const DialogMetricsRecord& m = DialogMetrics;
    // The second call runs only if the first succeeded, and leaves the dialog one pixel higher
    // than height.
    if (window->ResizeDialog(width + 9, height))
        window->ResizeDialog(width + 9, height + 1);

    window->SizeControl(dlgid::kGroupBox, Trunc(width - m.EdgeMargin - rightMargin), groupHeight);
    window->ShowControl(dlgid::kGroupBox, true);

    auto place = [&](int id, int x) {
        window->MoveControl(id, x, buttonTop, 82, buttonHeight);
        window->ShowControl(id, true);
    };
    // Button positions count from the right edge, each button being 82 wide. With width 500 and no
    // rightMargin they are Cancel 405, OK 321, Next 228, Back 144 and change 51, or change 227
    // without Next and Back.
    place(dlgid::kCancel, width - 95 - rightMargin);
    place(dlgid::kOk, width - 179 - rightMargin);
    const int change = ChangeButtonId();
    if (HasNextBack()) {
        place(dlgid::kNext, width - 272 - rightMargin);
        place(dlgid::kBack, width - 356 - rightMargin);
        // leftmostButtonX is the position for a rightMargin of 0.
        leftmostButtonX = width - 356;
        if (HasChangeButton()) {
            place(change, width - 449 - rightMargin);
            leftmostButtonX = width - 449;
        }
    } else {
        leftmostButtonX = width - 179;
        if (HasChangeButton()) {
            place(change, width - 273 - rightMargin);
            leftmostButtonX = width - 273;
        }
    }

    const int fields = ShownFieldCount();
    for (int i = 0; i < fields; ++i)
        ArrangeField(i);
    busy = false;
}

// Places the label first, then the value controls by type. Hidden fields are moved as well and
// only then hidden, so their controls already have a position.
void DynamicDialog::ArrangeField(int i)
{
    const DialogMetricsRecord& m = DialogMetrics;
    const int type = GetFieldType(i);
    const int n = GetLineCount(i);
    const int top = GetFieldTop(i);
    // Only the value 1 hides a field; other values of IsFieldHidden leave it shown.
    const bool hidden = IsFieldHidden(i) == 1;
    const bool separator = type == VarTypeSeparator || IsSeparator(i);
    const bool options = type == VarTypeCheckbox || type == VarTypeSwitch;
    const int optionCount = options ? ShownOptionCount(i) : 0;

    if (!separator) {
        int y = top;
        int cy = 0;
        if (n == 1) {
            if (options) {
                cy = Trunc(m.LineHeight);
            } else {
                y = top + 1;
                cy = Trunc(m.RowHeight);
            }
        } else if (options) {
            // Hidden options add no height to the label: three options with one hidden and a
            // LineHeight of 17 give 2 * 15 = 30.
            for (int k = 0; k < optionCount; ++k)
                if (!IsOptionHidden(i, k))
                    cy += Trunc(m.LineHeight - 2);
        } else {
            // One pixel less per line than the edit beside it: three lines of 17 give a label of
            // 48 next to an edit of 51.
            cy = Trunc(n * m.LineHeight - n);
        }
        // A label whose text needs more lines than the row has gets them: the
        // layout made the row tall enough.
        cy = qMax(cy, GetLabelHeight(i));
        window->MoveControl(dlgid::Label(i), 15, y, labelWidth - 18, cy);
        window->ShowControl(dlgid::Label(i), !hidden);
    }

    const int x0 = dialogX + labelWidth;
    const int s = Trunc(m.SideButtonWidth);
    const int r = Trunc(m.RowHeight);
    if (separator) {
        window->MoveControl(dlgid::Value(i), 10, top, Trunc(width - 2 * m.EdgeMargin + 19 - rightMargin),
                            GetFieldHeight(i));
        window->ShowControl(dlgid::Value(i), !hidden);
    } else if (type == VarTypeText) {
        // The three width formulas differ so that the clear buttons line up. With width 500,
        // labelWidth 170, side buttons of 22, EdgeMargin 23 and no rightMargin the text edit is
        // 286 wide and its clear button stands at 170 + 286 + 1 = 457.
        const int cx = Trunc(width - labelWidth - m.SideButtonWidth - m.EdgeMargin + 1 - rightMargin);
        const int cy = n < 2 ? r : Trunc(n * m.LineHeight);
        window->MoveControl(dlgid::Value(i), x0, top, cx, cy);
        window->MoveControl(dlgid::Clear(i), x0 + cx + 1, top, s, r);
        window->ShowControl(dlgid::Value(i), !hidden);
        window->ShowControl(dlgid::Clear(i), !hidden);
    } else if (options) {
        int y = top;
        bool anyVisible = false;
        for (int k = 0; k < optionCount; ++k) {
            const int id = dlgid::Option(i, k);
            // A hidden option shrinks to nothing and does not advance y, so the options after it
            // close the gap.
            if (IsOptionHidden(i, k)) {
                window->MoveControl(id, 0, 0, 0, 0);
            } else {
                const int h = GetOptionHeight(i, k);
                window->MoveControl(id, x0, y, Trunc(width - labelWidth - m.EdgeMargin - 6), h);
                y += h;
                anyVisible = true;
            }
        }
        for (int k = 0; k < optionCount; ++k) {
            const int id = dlgid::Option(i, k);
            const bool show = !hidden && anyVisible && !IsOptionHidden(i, k);
            window->ShowControl(id, show);
            // The check is taken from the hook again on each arranging, and only for options that
            // are shown.
            if (show)
                window->SetCheck(id, IsOptionChecked(i, k) != 0);
        }
    } else {
        // Dates, lists, numbers, sub-dialogs, records, images (and any other code).
        if (type == VarTypeRecord) {
            // With the numbers of the text case the edit is 241 wide, and the three buttons stand
            // at 412, 434 and 457.
            const int cx = Trunc(width - labelWidth - 3 * m.SideButtonWidth - m.EdgeMargin - rightMargin);
            const int picker = x0 + cx + 1;
            const int second = picker + s;
            window->MoveControl(dlgid::Value(i), x0, top, cx, r);
            window->MoveControl(dlgid::Picker(i), picker, top, s, r);
            window->MoveControl(dlgid::Second(i), second, top, s, r);
            window->MoveControl(dlgid::Clear(i), second + s + 1, top, s, r);
            window->ShowControl(dlgid::Second(i), !hidden);
        } else {
            // Here the edit is 263 wide, with the picker at 434 and the clear button again at 457.
            const int cx = Trunc(width - labelWidth - 2 * m.SideButtonWidth - m.EdgeMargin - rightMargin);
            const int picker = x0 + cx + 1;
            window->MoveControl(dlgid::Value(i), x0, top, cx, r);
            window->MoveControl(dlgid::Picker(i), picker, top, s, r);
            window->MoveControl(dlgid::Clear(i), picker + s + 1, top, s, r);
        }
        window->ShowControl(dlgid::Value(i), !hidden);
        window->ShowControl(dlgid::Picker(i), !hidden);
        window->ShowControl(dlgid::Clear(i), !hidden);
    }
}

// ---------------------------------------------------------------- commands

bool DynamicDialog::AnswersAreReadable()
{
    // Without a window there is no typed text to check.
    if (!window)
        return true;
    for (int i = 0; i < ShownFieldCount(); ++i) {
        const int type = GetFieldType(i);
        // A hidden field is passed over, since the user could neither see nor correct its answer.
        if ((type != VarTypeNumber && type != VarTypeDate) || IsFieldHidden(i) == 1)
            continue;
        const int edit = dlgid::Value(i);
        const QString text = ControlText(edit);
        // An unanswered question does not hold the user on the page.
        if (text.trimmed().isEmpty())
            continue;
        // A number is read whole, as the register, the calculator and the
        // tool read it: never a part of it, never a text that only starts
        // with digits.
        // A sum of money is held to what it is in kopecks.
        const bool money = type == VarTypeNumber && IsMoneyField(i);
        // A date gets an empty reading here; whether it is readable is decided by IsReadableDate
        // alone.
        const NumberReading number = type != VarTypeNumber ? NumberReading()
                                     : money           ? CParserNumbers::ReadMoney(text)
                                                       : CParserNumbers::ReadWholeNumber(text);
        const bool readable = type == VarTypeNumber ? number.Ok() : IsReadableDate(text);
        if (readable) {
            // The answer kept is the number the reader read, in a text the
            // number formats read alike: « 7» is kept as «7», «-0» as «0»;
            // a sum of money in kopecks, as the document states it: «0,999»
            // is kept as «1,00».
            if (type == VarTypeNumber) {
                const QString kept =
                    money ? CParserNumbers::MoneyAnswerText(text) : CParserNumbers::NumberAnswerText(text);
                if (kept != text) {
                    window->SetControlText(edit, kept);
                    // The hook is called directly as well as through the edit's own change
                    // notification, so OnValueChanged has to bear the same text twice.
                    OnValueChanged(i, kept);
                }
            }
            continue;
        }
        const QString label = GetFieldLabel(i).trimmed();
        QString reason = number.Reason();
        // The reason starts a sentence of its own in the message below; the test for empty
        // protects at(0).
        if (!reason.isEmpty())
            reason[0] = reason.at(0).toUpper();
        const QString message =
            money ? CParserNumbers::MoneyRefusal(
                        QStringLiteral("вопроса «%1»").arg(label.isEmpty() ? GetFieldName(i) : label), text,
                        number)
            : type == VarTypeNumber
                ? QStringLiteral("Ответ на вопрос «%1» не число: «%2».\n%3.\n\nВведите число, например %4.")
                      .arg(label.isEmpty() ? GetFieldName(i) : label, text, reason, CParserNumbers::NumberExample())
                : QStringLiteral("Ответ на вопрос «%1» не дата: «%2».\n\nВведите дату, например 05.03.2025.")
                      .arg(label.isEmpty() ? GetFieldName(i) : label, text);
        ShowMessage(message, MsgButtons::Ok, MsgIcon::Warning);
        // The typed text stays; the focus goes to the answer to correct.
        if (window)
            window->SetFocusTo(edit);
        return false;
    }
    return true;
}

// Quotation marks are dropped before reading, so a day written as «5» is read as 5.
bool DynamicDialog::IsReadableDate(const QString& text)
{
    QString date = text;
    date.remove(QChar(0x00AB)).remove(QChar(0x00BB)); // «5» марта 2025 г.
    return ReadRussianDate(date).has_value();
}

// Sorts an id into fixed commands, option buttons and the four field ranges, in that order. An id
// that fits none of them is ignored, and so is a field index beyond the shown fields, which keeps
// the hooks from seeing fields without controls.
void DynamicDialog::OnCommand(int id, int notification)
{
    if (id == dlgid::kOk || id == dlgid::kOkAlias) {
        if (!AnswersAreReadable())
            return;
        // result is set before the window is told to end, so it is already valid when the modal
        // run returns.
        result = 1;
        EndWith(1);
        return;
    }
    // Cancel skips the check of the answers: unreadable text must not keep the user in the dialog.
    if (id == dlgid::kCancel) {
        result = 2;
        EndWith(2);
        return;
    }
    if (id == dlgid::kNext) {
        if (!AnswersAreReadable())
            return;
        // The page moves only if the hook allows it; otherwise the dialog stays open, though the
        // answers may have been rewritten by the check.
        if (CanGoNext()) {
            ++currentPage;
            result = dlgid::kNext;
            EndWith(dlgid::kNext);
        }
        return;
    }
    if (id == dlgid::kBack) {
        // A page is left by any button only with answers that read.
        if (!AnswersAreReadable())
            return;
        if (CanGoBack()) {
            --currentPage;
            result = dlgid::kBack;
            EndWith(dlgid::kBack);
        }
        return;
    }
    if (id == dlgid::kStepNext || id == dlgid::kStepBack) {
        if (!AnswersAreReadable())
            return;
        // The hook is not told which button was clicked; the direction leaves through the value
        // the dialog ends with.
        OnStepButton();
        EndWith(id);
        return;
    }
    // Only the current profile's change id counts here; the other profile's id falls through to
    // the end.
    if (id == ChangeButtonId()) {
        if (!AnswersAreReadable())
            return;
        if (OnChange()) {
            // A currentPage of -1 makes the change end like OK, with 1; otherwise the button's own
            // id is returned.
            const int value = currentPage == -1 ? 1 : id;
            result = value;
            EndWith(value);
        }
        return;
    }
    // Fixed commands and field ids all lie below 58550, so one comparison is enough. Id 58603 is
    // 53 above the base: field 53 / 50 = 1, option 53 % 50 = 3.
    if (id >= dlgid::kOptionBase) {
        if (notification != dlgid::kClicked)
            return;
        const int i = dlgid::OptionField(id);
        const int k = dlgid::OptionIndex(id);
        if (i >= ShownFieldCount())
            return;
        const int type = GetFieldType(i);
        if (type == VarTypeCheckbox)
            OnCheckboxOptionClicked(i, k);
        else if (type == VarTypeSwitch)
            OnSwitchOptionClicked(i, k);
        return;
    }

    // Returns the field index when the id lies in the 50 ids from base, else -1. Id 1273 gives 2
    // for the picker range and -1 for the others.
    auto fieldOf = [&](int base) { return id >= base && id < base + dlgid::kMaxFields ? id - base : -1; };
    int i = fieldOf(dlgid::kValueBase);
    if (i >= 0) {
        if (i >= ShownFieldCount())
            return;
        const int type = GetFieldType(i);
        if (notification == dlgid::kEditChange) {
            const QString text = ControlText(id);
            // A sub-dialog's text goes to the item hook; a record's typed text goes to
            // OnValueChanged with the rest.
            if (type == VarTypeSubDialog)
                OnItemValueChanged(i, text);
            else
                OnValueChanged(i, text);
        } else if (notification == dlgid::kEditKillFocus) {
            // Lists and records have a step of their own when the focus leaves, and OnValueLeft
            // follows for every type. Remembering a list value here rather than on each change
            // keeps half-typed words out of the list.
            const QString text = ControlText(id);
            if (type == VarTypeList)
                RememberListValue(GetFieldName(i), text);
            else if (type == VarTypeRecord)
                OnSubDialogFieldLeft(i, text);
            OnValueLeft(i, text);
        }
        return;
    }
    if ((i = fieldOf(dlgid::kPickerBase)) >= 0) {
        if (i < ShownFieldCount() && notification == dlgid::kClicked) {
            RunPicker(i);
            if (window)
                window->SetFocusTo(dlgid::Value(i));
        }
        return;
    }
    if ((i = fieldOf(dlgid::kSecondBase)) >= 0) {
        if (i < ShownFieldCount() && notification == dlgid::kClicked && GetFieldType(i) == VarTypeRecord) {
            const QString text = RunSubDialog(i);
            if (window) {
                // The result is written even when it is empty, unlike in RunPicker. The text is
                // then read back from the edit, so the hook gets what the control really holds.
                window->SetControlText(dlgid::Value(i), text);
                OnItemValueChanged(i, ControlText(dlgid::Value(i)));
                window->SetFocusTo(dlgid::Value(i));
            }
        }
        return;
    }
    if ((i = fieldOf(dlgid::kClearBase)) >= 0) {
        if (i >= ShownFieldCount() || notification != dlgid::kClicked)
            return;
        const int type = GetFieldType(i);
        if (type == VarTypeSubDialog || type == VarTypeRecord) {
            // The link goes before the text, so the change notification of the emptied edit
            // already finds the field unlinked.
            ClearLink(i);
            if (window) {
                window->SetControlText(dlgid::Value(i), QString());
                window->SetFocusTo(dlgid::Value(i));
            }
            OnLinkCleared(i);
        } else {
            if (window) {
                window->SetControlText(dlgid::Value(i), QString());
                window->SetFocusTo(dlgid::Value(i));
            }
            // Called directly so that the value is cleared even without a window; with one, the
            // edit's notification may have reported the empty text already.
            OnValueChanged(i, QString());
        }
        return;
    }
}

// Opens the chooser that fits the field's type and puts the choice into the edit. For dates,
// numbers, pictures and ordinary lists nothing more is done, because the edit reports its new text
// through kEditChange. Sub-dialogs, records and contracts also carry a link, so they call a hook
// of their own afterwards. A cancelled choice leaves the edit as it was.
void DynamicDialog::RunPicker(int i)
{
    const int edit = dlgid::Value(i);
    const QString text = ControlText(edit);
    // Nested dialogs belong to the live window, or to the parent when no window exists.
    QObject* owner = window ? window->AsObject() : parentWindow;
    IQuestionPickers* pickers = GetQuestionPickers();
    QString chosen;
    switch (GetFieldType(i)) {
    case VarTypeDate:
        if (pickers && pickers->PickDate(owner, text, chosen) && window)
            window->SetControlText(edit, chosen);
        break;
    case VarTypeList:
        // The register's main document is chosen from the register's contracts.
        if (CurrentProfile().keepsRegister && GetFieldName(i) == QStringLiteral("главный документ")) {
            ContractChoice contract;
            // Once this branch is taken the ordinary list is not offered, even if no contract is
            // chosen.
            if (ChooseContract(GetContractId(i), owner, contract)) {
                if (window)
                    window->SetControlText(edit, contract.rowText);
                // Follows the text, so the contract's link is set after the edit has reported its
                // change.
                SetContract(i, contract.bookId, contract.numberText, contract.date);
            }
        } else if (pickers && pickers->PickListValue(owner, GetFieldName(i), text, GetFieldLabel(i), chosen) && window) {
            window->SetControlText(edit, chosen);
        }
        break;
    case VarTypeNumber:
        if (pickers && pickers->PickNumber(owner, text, chosen) && window)
            window->SetControlText(edit, chosen);
        break;
    case VarTypeSubDialog:
        chosen = RunSubDialog(i);
        // An empty text means that nothing was chosen.
        if (!chosen.isEmpty()) {
            if (window)
                window->SetControlText(edit, chosen);
            OnItemValueChanged(i, chosen);
        }
        break;
    case VarTypeRecord:
        chosen = ChooseRecord(i);
        if (!chosen.isEmpty()) {
            if (window)
                window->SetControlText(edit, chosen);
            OnRecordChosen(i);
        }
        break;
    case VarTypeImage:
        chosen = ChooseImageFile(owner);
        if (!chosen.isEmpty() && window)
            window->SetControlText(edit, chosen);
        break;
    default:
        break;
    }
}

// Returns the field text for the chosen picture, not its bare path; without pickers or a choice it
// returns an empty string.
QString DynamicDialog::ChooseImageFile(QObject* ownerWindow)
{
    IQuestionPickers* pickers = GetQuestionPickers();
    if (!pickers)
        return QString();
    const QString path = pickers->ChoosePictureFile(ownerWindow);
    if (path.isEmpty())
        return QString();
    return ImageFieldText(path);
}

// ---------------------------------------------------------------- default bodies

bool DynamicDialog::OnInitDialog()
{
    if (window) {
        // Uses the same hooks that OnCommand asks before it turns a page, so a button that would
        // do nothing is disabled.
        window->EnableControl(dlgid::kNext, CanGoNext());
        window->EnableControl(dlgid::kBack, CanGoBack());
    }
    return true;
}

void DynamicDialog::OnSetCursor()
{
    if (window)
        focusedControlId = window->FocusedControlId();
}

void DynamicDialog::RememberListValue(const QString& listName, const QString& value)
{
    RememberTypedListValue(listName, value);
}

// Sets the starting values of an empty page. It leaves height, fontSize and the button positions
// untouched, and BuildTemplate and ArrangeControls read those too, so they must be set elsewhere
// before use.
void DynamicDialog::PrepareLayout()
{
    // The text has 14 characters, so it gains a closing blank.
    caption = OddLengthCaption(QStringLiteral("<Без названия>"));
    itemCount = 0;
    fieldCount = 0;
    dialogX = 0;
    dialogY = 0;
    width = 500;
    labelWidth = 170;
    valueX = 143;
    valueWidth = 110;
}

void DynamicDialog::UpdateLayout()
{
    // The qualified name runs this class's body, whatever a derived class does in its own
    // PrepareLayout.
    DynamicDialog::PrepareLayout();
}

bool DynamicDialog::IsFieldInStepMode(int) { return true; }
bool DynamicDialog::IsSeparator(int) { return false; }
// 0 is VarTypeText, so a field without a type of its own becomes a plain text edit.
int DynamicDialog::GetFieldType(int) { return 0; }
int DynamicDialog::GetFieldHeight(int) { return 0; }
void DynamicDialog::SetFieldHeight(int, int) {}
int DynamicDialog::GetFieldLinkNumber(int) { return 0; }
int DynamicDialog::GetFieldTop(int) { return 0; }
// 0 lets ArrangeField keep the label height it computed from the lines.
int DynamicDialog::GetLabelHeight(int) { return 0; }
int DynamicDialog::GetOptionCount(int) { return 1; }
int DynamicDialog::IsOptionChecked(int, int) { return 0; }
int DynamicDialog::GetOptionHeight(int, int) { return 16; }
QString DynamicDialog::GetOptionText(int, int) { return QString(); }
QString DynamicDialog::GetFieldLabel(int) { return QString(); }
QString DynamicDialog::GetFieldValue(int) { return QString(); }
QString DynamicDialog::GetFieldName(int) { return QString(); }
bool DynamicDialog::IsMoneyField(int) { return false; }
// Empty stands for "nothing chosen", and RunPicker then leaves the edit alone.
QString DynamicDialog::ChooseRecord(int) { return QString(); }
QString DynamicDialog::RunSubDialog(int) { return QString(); }
// Also the number of options shown for check boxes and switches.
int DynamicDialog::GetLineCount(int) { return 1; }
void DynamicDialog::ClearLink(int) {}
void DynamicDialog::WriteBackRecord(int) {}
bool DynamicDialog::IsStepMode() { return false; }
bool DynamicDialog::HasChangeButton() { return false; }
bool DynamicDialog::HasNextBack() { return false; }
// While this is false, OnInitDialog disables Next and OnCommand does not turn the page.
bool DynamicDialog::CanGoNext() { return false; }
bool DynamicDialog::CanGoBack() { return false; }
void DynamicDialog::OnStepButton() {}
// False keeps the dialog open after the change button is clicked.
bool DynamicDialog::OnChange() { return false; }
void DynamicDialog::OnSwitchOptionClicked(int, int) {}
void DynamicDialog::OnCheckboxOptionClicked(int, int) {}
void DynamicDialog::OnValueChanged(int, const QString&) {}
void DynamicDialog::OnRecordValueChanged(int, const QString&) {}
void DynamicDialog::OnItemValueChanged(int, const QString&) {}
void DynamicDialog::OnSubDialogFieldLeft(int, const QString&) {}
int DynamicDialog::RefreshHideConditions(const QString&) { return 0; }
int DynamicDialog::IsFieldHidden(int) { return 0; }
int DynamicDialog::IsOptionHidden(int, int) { return 0; }
void DynamicDialog::SetContract(int, int, const QString&, const QDateTime&) {}
int DynamicDialog::GetContractId(int) { return -1; }
void DynamicDialog::OnLinkCleared(int) {}
void DynamicDialog::OnRecordChosen(int) {}
void DynamicDialog::OnValueLeft(int, const QString&) {}
void DynamicDialog::OnSize(int) {}
void DynamicDialog::OnSizing(int) {}
void DynamicDialog::OnGetMinMaxInfo(MinMaxInfo&) {}
