// The question wizard's layout: the template's metrics before a page is built,
// the pixel layout once it exists, and the widening of the label and value
// columns while the user drags the dialog's edges.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/notifier.h"
#include "questions/dialogids.h"
#include "questions/dialogmetrics.h"
#include "questions/dynamicdlgdata.h"

namespace {

// A stored width as an int within what a window can be.
int StoredWidth(double value)
{
    // The test must precede the cast, since converting a NaN, an infinity or an out-of-range
    // double to int is undefined. Such a width becomes 0, which UpdateLayout then raises to its
    // minimum.
    if (!std::isfinite(value) || value < 0)
        return 0;
    return value > 16000 ? 16000 : int(value);
}

// One pair of a lookup table: a text height as measured and the height the layout gives it
// instead.
struct HeightMap {
    int measured;
    int used;
};

// The 0 entry gives an option whose text measures no height a row of its own, 16 here and 20 in
// the large mode.
constexpr HeightMap kOptionsNormal[] = {{0, 16}, {32, 30}, {48, 42}, {64, 56}, {80, 70}, {96, 84}, {122, 108}, {138, 122}};
constexpr HeightMap kOptionsLarge[] = {{0, 20},   {40, 34},   {60, 50},   {80, 66},  {100, 82},
                                       {120, 96}, {140, 111}, {160, 126}, {180, 132}};
constexpr HeightMap kSeparatorNormal[] = {{32, 30}, {48, 44}, {64, 56}, {80, 64}};
constexpr HeightMap kSeparatorLarge[] = {{40, 36}, {60, 52}, {80, 64}, {100, 68}};

// Entries match exactly, without rounding to a neighbour: with the normal option table 48 becomes
// 42, while 50 is not listed and stays 50.
template <size_t N> int MapHeight(const HeightMap (&table)[N], int measured)
{
    for (const HeightMap& entry : table)
        if (entry.measured == measured)
            return entry.used;
    return measured;
}

} // namespace

int DynamicDlgData::NeededLabelHeight(int i) const
{
    // The same 18 is taken off when PlaceRowAgain sizes the label, so the two must agree or labels
    // would break at another width than the one measured.
    const int labelTextWidth = labelWidth - 18;
    // Zero means that nothing can be measured, and UpdateLayout then leaves the row at its normal
    // height.
    if (!window || labelTextWidth <= 0)
        return 0;
    return qMax(0, window->LabelHeight(dlgid::Label(i), labelTextWidth));
}

// Measures with the window when there is one and estimates otherwise, so heights can be had before
// the dialog exists.
int DynamicDlgData::MeasuredHeight(int controlId, const QString& text, int left, int top, int right)
{
    const TextRect rect = window ? window->MeasureText(controlId, text, left, top, right)
                                 : EstimateTextRect(text, left, top, right);
    return rect.Height();
}

// Works from the metrics alone: no text is measured and hidden rows take their place like the
// others. UpdateLayout later replaces the row tops, the height and the item count with those of
// the rows that show.
void DynamicDlgData::PrepareLayout()
{
    const DialogMetricsRecord& m = DialogMetrics;
    fontFace = QStringLiteral("Tahoma");
    fontSize = int(m.FontSize);
    if (pages.GetCount() == 0) {
        caption = OddLengthCaption(QStringLiteral("Переменные"));
        fieldCount = 0;
        itemCount = 4;
        hasStepText = false;
        // A dialog without rows still needs a size: that of an empty page.
        dialogX = dialogY = 0;
        width = HasChangeButton() ? 280 : 185;
        labelWidth = 150;
        height = 20 + 85;
        return;
    }
    // An index out of range falls back to the first page. This has to happen before CurrentPage is
    // called, and the page count is known to be above zero here.
    if (currentPage < 0 || currentPage > 100 || currentPage >= pages.GetCount())
        currentPage = 0;
    CRaz* page = CurrentPage();
    caption = OddLengthCaption(page->header.text1);
    fieldCount = qMin(page->GetParCount(), dlgid::kMaxFields);
    TellRowsPastTheLimit(*page);
    width = StoredWidth(page->header.real1);
    labelWidth = page->header.val5;
    if (pages.GetCount() >= 2) {
        stepText = QString::asprintf(" Шаг %d из %d ", currentPage + 1, pages.GetCount());
        hasStepText = true;
    } else {
        hasStepText = false;
    }

    itemCount = 2;
    int y = 20;
    for (int i = 0; i < fieldCount; ++i) {
        CPar* row = Row(i);
        const int type = GetFieldType(i);
        // A row without a line count still takes one line.
        const int n = qMax(1, GetLineCount(i));
        // The counts follow the controls a row has, as PlaceRowAgain moves them: a text has label,
        // value and clear button (3), a record adds two more buttons (5), and a checkbox or switch
        // has its label and n options.
        switch (type) {
        case VarTypeText:
            itemCount += 3;
            // The row's top is kept in its own header, where PlaceRowAgain reads it when the
            // dialog is resized.
            row->header.val4 = uint16_t(y);
            y = int(n == 1 ? y + m.RowHeight + 1 : y + n * m.LineHeight + 1);
            break;
        case VarTypeCheckbox:
        case VarTypeSwitch:
            itemCount += n + 1;
            y += 1;
            row->header.val4 = uint16_t(y);
            y = int(n == 1 ? y + m.RowHeight + 2 : y + n * m.OptionHeight + 2);
            break;
        case VarTypeSeparator:
            itemCount += 2;
            row->header.val4 = uint16_t(y);
            y = int(y + m.RowHeight + 1);
            break;
        case VarTypeRecord:
            itemCount += 5;
            row->header.val4 = uint16_t(y);
            y = int(y + m.RowHeight + 1);
            break;
        default: // dates, lists, numbers, sub-dialogs, images (and any other code)
            itemCount += 4;
            row->header.val4 = uint16_t(y);
            y = int(y + m.RowHeight + 1);
            break;
        }
    }
    itemCount += 1;
    if (HasNextBack())
        itemCount += 2;
    if (HasChangeButton())
        itemCount += 1;
    dialogX = 0;
    dialogY = 0;
    height = y + 85;
}

void DynamicDlgData::TellRowsPastTheLimit(const CRaz& page)
{
    const int count = page.GetParCount();
    // A page is remembered by its address, so the user is told once for each page although the
    // layout may be prepared many times.
    if (count <= dlgid::kMaxFields
        || std::find(m_toldPastTheLimit.begin(), m_toldPastTheLimit.end(), &page) != m_toldPastTheLimit.end())
        return;
    m_toldPastTheLimit.push_back(&page);
    QStringList names;
    for (int i = dlgid::kMaxFields; i < count; ++i) {
        const CPun& row = page.GetPar(i)->header;
        // A separator asks nothing, so losing it is not worth naming.
        if (row.kind == VarTypeSeparator)
            continue;
        // The prompt is what the user knows the question by; the variable's name stands in when
        // the prompt is blank.
        const QString prompt = row.text3.trimmed().isEmpty() ? row.text1.trimmed() : row.text3.trimmed();
        if (!prompt.isEmpty())
            names << QStringLiteral("«%1»").arg(prompt);
    }
    constexpr int kNamesShown = 10;
    QString listed = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    // With 12 names, ten are listed and " и ещё 2" follows.
    if (names.size() > kNamesShown)
        listed += QStringLiteral(" и ещё %1").arg(names.size() - kNamesShown);
    ShowMessage(QStringLiteral("На странице «%1» %2 строк, а страница диалога показывает не больше %3. "
                               "Не заданы вопросы после %3-й строки: %4.\n\n"
                               "Перенесите их на другую страницу в редакторе диалогов.")
                    .arg(page.header.text1)
                    .arg(count)
                    .arg(dlgid::kMaxFields)
                    .arg(listed.isEmpty() ? QStringLiteral("без подписей") : listed),
                MsgButtons::Ok, MsgIcon::Warning);
}

// Lays the page out from what is really shown: hidden rows and options take no room, and texts are
// measured. It reads the width and label width from the page header, so a caller that wants other
// values must store them there first. Row tops, option and separator heights and the final width
// are written back into the document.
void DynamicDlgData::UpdateLayout()
{
    const DialogMetricsRecord& m = DialogMetrics;
    const bool large = IsLargeDialogMode();
    CRaz* page = CurrentPage();
    int y = 20;
    int minimum = 185;
    if (!page) {
        fieldCount = 0;
        itemCount = 4;
    } else {
        fieldCount = qMin(page->GetParCount(), dlgid::kMaxFields);
        width = StoredWidth(page->header.real1);
        labelWidth = page->header.val5;
        itemCount = 2;
        // Every row starts at 0, and hidden rows and separators stay there, so no height of an
        // earlier layout survives.
        m_labelHeights.assign(size_t(qMax(0, fieldCount)), 0);
        // A label longer than its column breaks onto more lines: its row grows
        // to show them all (the fonts of a desktop are wider than the ones the
        // stored widths were chosen for).
        auto fitLabel = [&](int i, int labelTop, int rowEnd) {
            // A row only ever grows: a label at 21 that needs 40 pushes the row's end to at least
            // 63, and a row already ending lower stays as it is.
            const int needed = NeededLabelHeight(i);
            m_labelHeights[size_t(i)] = needed;
            return needed > 0 ? qMax(rowEnd, labelTop + needed + 2) : rowEnd;
        };
        for (int i = 0; i < fieldCount; ++i) {
            if (IsFieldHidden(i) != 0)
                continue;
            CPar* row = Row(i);
            const int type = GetFieldType(i);
            const int n = qMax(1, GetLineCount(i));
            switch (type) {
            case VarTypeText: {
                itemCount += 3;
                row->header.val4 = uint16_t(y);
                const int top = y;
                y = int(n == 1 ? y + m.RowHeight + 1 : y + n * m.LineHeight + 1);
                // The label stands one pixel below the row's top, as PlaceRowAgain places it.
                y = fitLabel(i, top + 1, y);
                break;
            }
            case VarTypeCheckbox:
            case VarTypeSwitch: {
                itemCount += 1;
                // The gap above the options is added in advance and taken back below with -3 when
                // no option is visible, so such a row takes no height.
                y += 3;
                row->header.val4 = uint16_t(y);
                bool anyVisible = false;
                const int options = ShownOptionCount(i);
                for (int k = 0; k < options; ++k) {
                    if (IsOptionHidden(i, k))
                        continue;
                    ++itemCount;
                    // The text is measured from 0, so this is the width it may fill before it
                    // breaks.
                    const int right = int(large ? width - labelWidth + m.EdgeMargin
                                                : width - labelWidth + m.EdgeMargin + 74);
                    const int measured = MeasuredHeight(dlgid::Option(i, k), GetOptionText(i, k), 0, y, right);
                    // A measured 48 becomes 42 in the normal mode; in the large mode 40 becomes 34
                    // + 3 = 37.
                    const int h = large ? MapHeight(kOptionsLarge, measured) + 3 : MapHeight(kOptionsNormal, measured);
                    if (CPun* option = row->GetPun(k))
                        option->val0 = uint16_t(h);
                    y += h;
                    anyVisible = true;
                }
                y += anyVisible ? 4 : -3;
                // The label of an options row starts at the row's top itself, without the extra
                // pixel of the other rows.
                if (anyVisible)
                    y = fitLabel(i, int(row->header.val4), y);
                break;
            }
            case VarTypeSeparator: {
                itemCount += 2;
                y += large ? 4 : 6;
                row->header.val4 = uint16_t(y);
                const int left = large ? 20 : 10;
                const int right = int(width - 2 * m.EdgeMargin + 19 - 4 + (large ? 100 : 142));
                const TextRect rect = window
                    ? window->MeasureText(dlgid::Value(i), GetFieldLabel(i) + QLatin1Char(' '), left, y, right)
                    : EstimateTextRect(GetFieldLabel(i) + QLatin1Char(' '), left, y, right);
                // A negative right bound bypasses the tables and gives the separator a fixed
                // height of 16.
                const int h = rect.right < 0
                    ? 16
                    : (large ? MapHeight(kSeparatorLarge, rect.Height()) : MapHeight(kSeparatorNormal, rect.Height()));
                // Kept for PlaceRowAgain, which sets the separator's new width while dragging but
                // does not measure it again.
                row->header.val0 = uint16_t(h);
                y += h;
                y += large ? 3 : 4;
                break;
            }
            default: { // dates, lists, numbers, sub-dialogs, records, images (and any other code)
                itemCount += type == VarTypeRecord ? 5 : 4;
                row->header.val4 = uint16_t(y);
                const int top = y;
                y = int(y + m.RowHeight + 1);
                y = fitLabel(i, top + 1, y);
                break;
            }
            }
        }
    }
    itemCount += 1;
    if (HasNextBack()) {
        itemCount += 2;
        // The minimum grows with the number of buttons so that their row still fits: 185 for the
        // least set, 280 with the change button, 356 with back and next, 455 with all of them.
        minimum = 356;
        if (HasChangeButton()) {
            itemCount += 1;
            minimum = 455;
        }
    } else if (HasChangeButton()) {
        itemCount += 1;
        minimum = 280;
    }
    if (!page)
        itemCount = 4;
    dialogX = 0;
    dialogY = 0;
    // The three values all hang on y, the end of the rows. If RowHeight were 20 and y 100, the
    // height would be 180, the group box 107 high and the buttons at 116.
    height = int(y + 4 * m.RowHeight);
    groupHeight = int(height - 4 * m.RowHeight + 7);
    buttonTop = int(height - 3 * m.RowHeight - 4);
    buttonHeight = int(m.CommandButtonHeight);
    rightMargin = 4;
    // The raised width also goes back into the page header, so the next layout starts from it.
    width = qMax(width, minimum);
    if (page)
        page->header.real1 = width;
}

// ---------------------------------------------------------------- resizing

void DynamicDlgData::OnSizing(int edge)
{
    // Notes which edge is dragged, for OnSize to act on. The two edge flags outlast the drag step,
    // since OnGetMinMaxInfo reads them after OnSize has cleared the mode.
    if (busy)
        return;
    switch (edge) {
    case SizingLeft:
    case SizingTopLeft:
    case SizingBottomLeft:
        sizingMode = 2;
        leftEdgeFlag = 1;
        rightEdgeFlag = 0;
        break;
    case SizingRight:
    case SizingTopRight:
    case SizingBottomRight:
        sizingMode = 1;
        leftEdgeFlag = 0;
        rightEdgeFlag = 1;
        break;
    // The top and bottom edges change no column, so mode 0 makes OnSize return at once.
    default:
        sizingMode = 0;
        leftEdgeFlag = 0;
        rightEdgeFlag = 0;
        break;
    }
}

// Fits the page to the client width w. The label column is settled first, then the rows are laid
// out again if labels break differently, and only then are the controls moved, since they need the
// final row tops.
void DynamicDlgData::OnSize(int w)
{
    if (busy || sizingMode == 0)
        return;
    CRaz* page = CurrentPage();
    if (!page) {
        sizingMode = 0;
        return;
    }
    if (sizingMode == 2) {
        width = StoredWidth(page->header.real1);
        // The left edge gives the whole change to the labels. The stored width is w + 8 of the
        // previous step, so going from 500 to 520 adds 520 - 508 + 8 = 20.
        labelWidth += w - width + 8;
    } else if (!labelColumnFollowsRightEdge) {
        // The label column keeps its stored width, and the value column takes the whole change.
        labelWidth = page->header.val5;
    } else {
        // The right edge: both columns keep their share of the dialog, so a
        // wider dialog also gives the labels room.
        labelWidth = page->header.val5;
        // labelShare holds the column's width with its fraction. When its whole part no longer
        // matches the column, the width was changed elsewhere and the share starts anew from it.
        if (int(labelShare) != labelWidth)
            labelShare = labelWidth;
        const int before = StoredWidth(page->header.real1);
        // With a column of 150 and a stored width of 508, a new w of 520 gives 150 * 528 / 508 =
        // 155.9. The column becomes 155 and the fraction waits for the next step, so many small
        // steps do not eat the column away.
        if (before > 0)
            labelShare = labelShare * (w + 8) / before;
        labelWidth = int(labelShare);
    }
    // Bounded before the cast, because a negative width would wrap to a large 16-bit number.
    page->header.val5 = uint16_t(qBound(0, labelWidth, 65535));

    // Labels that now break onto another number of lines change the rows'
    // heights: the rows are laid out again and the dialog takes the new height.
    bool labelsChanged = false;
    for (int i = 0; i < fieldCount && !labelsChanged; ++i) {
        const int type = GetFieldType(i);
        if (type != VarTypeSeparator && IsFieldHidden(i) == 0 && NeededLabelHeight(i) != GetLabelHeight(i))
            labelsChanged = true;
    }
    if (labelsChanged && window) {
        // UpdateLayout takes the width from the page header, so the new one must be stored before
        // the call.
        page->header.real1 = w + 8;
        const int keepLeftmost = leftmostButtonX;
        UpdateLayout();
        leftmostButtonX = keepLeftmost;
        window->ResizeDialog(w + IDialogWindow::kFrameWidth, height + 1);
    }
    for (int i = 0; i < fieldCount; ++i)
        PlaceRowAgain(i, w);
    // A passing value for the group box and the buttons, which are placed from width; the lasting
    // one, w + 8, is set once they stand.
    width = w - 1;
    page->header.real1 = width;
    if (window)
        window->SizeControl(dlgid::kGroupBox, int(width - DialogMetrics.EdgeMargin + 4), groupHeight);
    PlaceButtonsAgain(w);
    page->header.real1 = w + 8;
    width = w + 8;
    // Each resize needs its own OnSizing call before it, so a size change that no drag announced
    // moves nothing.
    sizingMode = 0;
}

// Moves one row's controls for the client width w, using the tops and heights the last layout
// stored. Buttons are placed from the right edge, and the value takes what is left after the label
// column.
void DynamicDlgData::PlaceRowAgain(int i, int w)
{
    CPar* row = Row(i);
    if (!row || !window)
        return;
    const DialogMetricsRecord& m = DialogMetrics;
    const int type = GetFieldType(i);
    const int top = row->header.val4;
    const double e = w - 6;
    const double c = m.SideButtonWidth;
    const double W = m.EdgeMargin;
    const int L = labelWidth;
    const int lines = GetLineCount(i);
    // A single line has the full row height, while more lines are counted by the smaller unit of
    // text lines.
    const int h = int(lines < 2 ? m.RowHeight : lines * m.LineHeight);
    const int r = int(m.RowHeight);

    if (type == VarTypeSeparator) {
        window->SizeControl(dlgid::Value(i), int(w - 2 * W + 19), row->header.val0);
        return;
    }
    if (type == VarTypeCheckbox || type == VarTypeSwitch) {
        const int options = ShownOptionCount(i);
        int labelHeight = 0;
        // The label is made as tall as the visible options together, or as its own wrapped text if
        // that is taller.
        for (int k = 0; k < options; ++k)
            if (!IsOptionHidden(i, k))
                labelHeight += int(m.LineHeight - 2);
        window->MoveControl(dlgid::Label(i), 15, top, L - 18, qMax(labelHeight, GetLabelHeight(i)));
        int y = top;
        for (int k = 0; k < options; ++k) {
            const int id = dlgid::Option(i, k);
            if (IsOptionHidden(i, k)) {
                // A hidden option shrinks to nothing and does not advance y, so the visible ones
                // close up.
                window->MoveControl(id, 0, 0, 0, 0);
            } else {
                const int optionHeight = GetOptionHeight(i, k);
                window->MoveControl(id, L, y, int(e - W - L + 8), optionHeight);
                y += optionHeight;
            }
        }
        return;
    }
    window->MoveControl(dlgid::Label(i), 15, top + 1, L - 18, qMax(h, GetLabelHeight(i)));
    const int s = int(c);
    // The buttons run leftwards with one pixel between them. If EdgeMargin were 10,
    // SideButtonWidth 20 and w 506, clear would stand at 479, the next at 458 and a record's third
    // at 437; with labels of 150 its value would be 437 - 150 = 287 wide.
    window->MoveControl(dlgid::Clear(i), int(e - W - 11), top, s, r);
    if (type == VarTypeText) {
        window->MoveControl(dlgid::Value(i), L, top, int(e - W - 11 - L), h);
    } else if (type == VarTypeRecord) {
        window->MoveControl(dlgid::Second(i), int(e - W - 12 - c), top, s, r);
        window->MoveControl(dlgid::Picker(i), int(e - W - 13 - 2 * c), top, s, r);
        window->MoveControl(dlgid::Value(i), L, top, int(e - W - 13 - 2 * c - L), h);
    } else {
        window->MoveControl(dlgid::Picker(i), int(e - W - 12 - c), top, s, r);
        window->MoveControl(dlgid::Value(i), L, top, int(e - W - 12 - c - L), h);
    }
}

// Places the buttons by their distance from the right edge. It counts on OnSize having set width
// to w - 1, which puts the cancel button at w + 3 - 95.
void DynamicDlgData::PlaceButtonsAgain(int w)
{
    const bool nextBack = HasNextBack();
    const bool change = HasChangeButton();
    auto place = [&](int id, int offset) {
        if (window)
            window->MoveControl(id, width + 4 - offset, buttonTop, 82, buttonHeight);
    };
    if (nextBack) {
        if (change)
            place(ChangeButtonId(), 449);
        place(dlgid::kBack, 356);
        place(dlgid::kNext, 272);
    } else if (change) {
        place(ChangeButtonId(), 273);
    }
    place(dlgid::kOk, 179);
    place(dlgid::kCancel, 95);
    // Remembered for OnGetMinMaxInfo, which derives the least dialog width from where the row of
    // buttons begins.
    if (nextBack && change)
        leftmostButtonX = w - 449;
    else if (nextBack)
        leftmostButtonX = w - 349;
    else if (change)
        leftmostButtonX = w - 265;
    else
        leftmostButtonX = w - 171;
}

void DynamicDlgData::OnGetMinMaxInfo(MinMaxInfo& info)
{
    if (busy)
        return;
    if (leftmostButtonX < 1)
        leftmostButtonX = width - 444;
    // The least outer width: the row of buttons from the leftmost one, a
    // margin, and the window's frame (the buttons stand in the client area).
    info.minTrackWidth = width - leftmostButtonX + 6 + IDialogWindow::kFrameWidth;
    if (leftEdgeFlag != 0) {
        // Dragging the left edge narrows the labels, so once their column is under 18 the present
        // width becomes the least one.
        if (labelWidth < 18)
            info.minTrackWidth = width;
    } else if (rightEdgeFlag != 0) {
        // The right edge must leave the values at least 45: a width of 300 with labels of 240
        // leaves 42, so the dialog may not get narrower.
        if (width - labelWidth - 18 < 45)
            info.minTrackWidth = width;
    }
    // Equal limits keep the user from dragging the height, which the layout alone decides.
    info.minTrackHeight = height;
    info.maxTrackHeight = height;
}
