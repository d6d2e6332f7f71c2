/*
 * Shows an engine-driven question dialog in Qt: the window turns the items of a template into
 * widgets filed under numeric ids, and the engine places, fills and reads them through those ids.
 * User actions travel the other way, from widget signals and the event filter through Dispatch to
 * the engine's OnCommand. The runner creates the window, hands it to the engine, lets the engine
 * initialise the page, finishes the opening and only then enters the modal loop; EndDialog leaves
 * that loop with the engine's value. The size asked for by the engine is kept apart from the real
 * window size, so that rows can scroll while the command buttons stay at the bottom. Once the
 * ended flag is set, Dispatch passes nothing more to the engine.
 */
#include "questions/ui/dynamicdialogwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "platform/appcontext.h"
#include "questions/dialogmetrics.h"
#include "questions/dynamicdialog.h"
#include "model/ui/dialogparent.h"

namespace {

// What runs when a dialog window opens (tests answer it), a part of the application context.
struct OpenedHook {
    std::function<void(CDynamicDialogWindow&)> hook;
};
// A reference and not a copy: assigning through it in SetOpenedHook changes the function held by
// the application context itself.
std::function<void(CDynamicDialogWindow&)>& g_openedHook = AppContext().Part<OpenedHook>().hook;

constexpr int kMaxDialogSide = 8000; // no page may ask for a window larger than this
// Dynamic property with the text as it was given. Labels and options show a version with added
// breaks, so reading back and wrapping again both start from this one.
const char* const kFullTextProperty = "tervikFullText";

// The command buttons: they stay at the bottom of the window, outside the
// rows that scroll.
bool IsCommandButton(int id)
{
    switch (id) {
    case dlgid::kOk:
    case dlgid::kCancel:
    case dlgid::kNext:
    case dlgid::kBack:
    case dlgid::kStepNext:
    case dlgid::kStepBack:
    case dlgid::kChangeB:
    case dlgid::kOkAlias:
    case dlgid::kChange:
        return true;
    default:
        return false;
    }
}

// Each kind of side button has a run of 50 ids, one per field, so the offset from the base is the
// field index: kSecondBase + 7 gives 7. An id outside the three runs gives -1.
int FieldOfSideButton(int id)
{
    if (id >= dlgid::kPickerBase && id < dlgid::kPickerBase + 50)
        return id - dlgid::kPickerBase;
    if (id >= dlgid::kSecondBase && id < dlgid::kSecondBase + 50)
        return id - dlgid::kSecondBase;
    if (id >= dlgid::kClearBase && id < dlgid::kClearBase + 50)
        return id - dlgid::kClearBase;
    return -1;
}

// The pictures of the side buttons, drawn on a magenta-free transparent ground.
QIcon SideButtonIcon(int id, int fieldType)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(40, 40, 90);
    p.setPen(QPen(ink, 1));
    enum { Clear, Date, List, Number, Dialog, Image } kind;
    // Tested from the higher base down, so kClearBase has to stay above kSecondBase. Only ids
    // below both are drawn by field type, and a type not named here gets the list picture.
    if (id >= dlgid::kClearBase)
        kind = Clear;
    else if (id >= dlgid::kSecondBase)
        kind = Dialog;
    else if (fieldType == VarTypeDate)
        kind = Date;
    else if (fieldType == VarTypeNumber)
        kind = Number;
    else if (fieldType == VarTypeSubDialog)
        kind = Dialog;
    else if (fieldType == VarTypeImage)
        kind = Image;
    else
        kind = List;
    switch (kind) {
    case Clear:
        p.setPen(QPen(QColor(170, 30, 30), 2));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        break;
    case Date:
        p.drawRect(2, 3, 11, 10);
        p.fillRect(3, 4, 10, 2, ink);
        for (int x = 4; x <= 10; x += 3)
            for (int y = 7; y <= 11; y += 2)
                p.drawPoint(x, y);
        break;
    case List:
        for (int y = 4; y <= 12; y += 4) {
            p.drawPoint(3, y);
            p.drawLine(6, y, 13, y);
        }
        break;
    case Number:
        p.drawLine(3, 5, 7, 5);
        p.drawLine(5, 3, 5, 7);
        p.drawLine(9, 11, 13, 11);
        p.drawLine(3, 13, 13, 3);
        break;
    case Dialog:
        p.drawRect(2, 2, 9, 8);
        p.fillRect(5, 5, 10, 9, Qt::white);
        p.drawRect(5, 5, 9, 8);
        p.drawLine(5, 7, 14, 7);
        break;
    case Image:
        p.drawRect(2, 3, 11, 10);
        p.drawLine(3, 12, 7, 7);
        p.drawLine(7, 7, 9, 10);
        p.drawLine(9, 10, 10, 9);
        p.drawLine(10, 9, 12, 12);
        p.drawPoint(10, 5);
        break;
    }
    return QIcon(pixmap);
}

// The line of a separator row: an etched line with the label over it.
class CSeparatorLine : public QWidget {
public:
    CSeparatorLine(const QString& label, QWidget* parent)
        : QWidget(parent),
          m_label(label)
    {
    }
    QString Label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette pal = palette();
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(0, 6, width(), 6);
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(0, 7, width(), 7);
        if (m_label.isEmpty())
            return;
        const QRect area(10, 0, qMax(0, width() - 10), height());
        const QString text = m_label + QLatin1Char(' ');
        const QRect used = p.fontMetrics().boundingRect(area, Qt::TextWordWrap, text);
        // Paints the window colour over the etched line where the label lies, beginning 3 pixels
        // to its left, so that the line does not run through the letters.
        p.fillRect(used.adjusted(-3, 0, 0, 0), pal.color(QPalette::Window));
        p.setPen(QColor(0, 0, 132));
        p.drawText(area, Qt::TextWordWrap, text);
    }

private:
    QString m_label;
};

// The handle between the label and value columns.
class CLabelColumnHandle : public QWidget {
public:
    explicit CLabelColumnHandle(CDynamicDialogWindow* window)
        : QWidget(window),
          m_window(window)
    {
        setObjectName(QStringLiteral("labelColumnHandle"));
        setCursor(Qt::SplitHCursor);
        setToolTip(QStringLiteral("Ширина колонки подсказок"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Screen coordinates are used because the handle itself moves while the column is dragged;
        // a position relative to the handle would shift with it.
        m_lastX = int(event->globalPosition().x());
        m_dragging = event->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        const int x = int(event->globalPosition().x());
        if (x != m_lastX) {
            const int delta = x - m_lastX;
            // Stored before the call, so each step passes on only the distance since the last one,
            // even if laying out the window brings another mouse move.
            m_lastX = x;
            m_window->DragLabelColumn(delta);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }
    void paintEvent(QPaintEvent*) override
    {
        if (!underMouse() && !m_dragging)
            return;
        QPainter p(this);
        p.fillRect(rect().adjusted(1, 0, -1, 0), palette().color(QPalette::Mid));
    }
    // paintEvent draws the bar only under the mouse or during a drag, so entering and leaving must
    // each ask for a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    CDynamicDialogWindow* m_window;
    int m_lastX = 0;
    bool m_dragging = false;
};

// The text of a multi-line edit with the line breaks of the stored answers.
QString ToStoredText(const QString& text)
{
    QString out = text;
    // Existing pairs are reduced to a line feed first; otherwise the second replacement would turn
    // "\r\n" into "\r\r\n". Text with mixed breaks comes out with pairs throughout.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

// The counterpart of ToStoredText for filling an edit: pairs become single line feeds, and a lone
// carriage return stays as it is.
QString ToShownText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

// An option's text broken into lines that fit the width.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    if (width <= 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    QStringList lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Greedy filling: with a width of 100, words of 60, 50 and 30 pixels and 5-pixel blanks,
        // 60 + 5 + 50 = 115 closes the first line, while 50 + 5 + 30 = 85 stays on the second. The
        // check for an empty line lets a word wider than the limit stand alone instead of adding
        // an empty line before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

// The text of a label for a column of the width: a word wider than the column
// gets break points (zero-width spaces) between its letters, so that it
// breaks inside rather than losing letters; other words break between them.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    if (width <= 0)
        return text;
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width)
            continue;
        QString broken;
        for (qsizetype k = 0; k < word.size(); ++k) {
            // No break point goes before the first letter or inside a surrogate pair, which would
            // split one character in two. "abc" becomes five units: three letters with two
            // zero-width spaces between them.
            if (k > 0 && !word.at(k).isLowSurrogate())
                broken += QChar(0x200B);
            broken += word.at(k);
        }
        word = broken;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

// ---------------------------------------------------------------- construction

CDynamicDialogWindow::CDynamicDialogWindow(DynamicDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent),
      m_dialog(dialog)
{
    setObjectName(QStringLiteral("DynamicDialog"));
    setWindowTitle(dialogTemplate.caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.exStyle & dlgstyle::WS_EX_TOOLWINDOW)
        flags |= Qt::Tool;
    setWindowFlags(flags);
    setModal(true);
    QFont font(dialogTemplate.fontFace.isEmpty() ? QStringLiteral("Tahoma") : dialogTemplate.fontFace);
    // Qt rejects a point size of zero or less, so a template without a size gets 1.
    font.setPointSize(qMax(1, dialogTemplate.fontSize));
    setFont(font);
    // The rows lie on a page that scrolls when the window cannot be as tall
    // as the engine asks; the command buttons stay below it, always seen.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("questionRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("questionPage"));
    // The page is created without a parent; setWidget makes the scroll area its owner.
    m_scroll->setWidget(m_page);
    // Build needs the page to exist, as it puts the rows on it, and SetClientSize has to follow
    // Build, because it places the command buttons recorded there.
    Build(dialogTemplate);
    SetClientSize(qBound(50, DialogUnitsToPixelsX(dialogTemplate.cx), kMaxDialogSide),
                  qBound(50, DialogUnitsToPixelsY(dialogTemplate.cy), kMaxDialogSide));
}

// The height a window may have on its screen, less the frame. The owner's screen is preferred to
// the dialog's own, then the primary one; with no screen at all the general limit applies. The
// result is at least 100.
int CDynamicDialogWindow::AvailableClientHeight() const
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* shown = owner && owner->screen() ? owner->screen() : screen();
    if (!shown)
        shown = QGuiApplication::primaryScreen();
    if (!shown)
        return kMaxDialogSide;
    return qMax(100, shown->availableGeometry().height() - kFrameHeight);
}

void CDynamicDialogWindow::SetClientSize(int width, int height)
{
    m_engineWidth = width;
    m_engineHeight = height;
    const int shown = qMin(height, AvailableClientHeight());
    const int overflow = height - shown;
    // The scroll bar gets its width on top of the engine's, so the rows keep their full width. If
    // the engine asks for 1200 and 1000 fit, the overflow is 200, the window is 1000 high and
    // wider by the bar. Elsewhere m_extraWidth is taken off width() to get back to the engine's
    // width.
    m_extraWidth = overflow > 0 ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    resize(width + m_extraWidth, shown);
    PlaceScrolling();
}

void CDynamicDialogWindow::PlaceScrolling()
{
    const int overflow = qMax(0, m_engineHeight - height());
    // The top of the command buttons as the engine placed them.
    int buttonsTop = m_engineHeight;
    // m_buttonY holds the positions given by the engine, not the shifted ones, so this method can
    // run again and again without the buttons creeping upwards.
    for (const auto& [id, y] : m_buttonY) {
        QWidget* button = Control(id);
        // isHidden tells whether a button was hidden explicitly; isVisible would be false for all
        // of them until the window itself is shown. With no button shown, buttonsTop stays at the
        // engine height.
        if (button && !button->isHidden())
            buttonsTop = qMin(buttonsTop, y);
    }
    for (const auto& [id, y] : m_buttonY) {
        if (QWidget* button = Control(id)) {
            button->move(button->x(), y - overflow);
            button->raise();
        }
    }
    if (overflow > 0) {
        // With an engine height of 1200, a window of 1000 and buttons at 1160, the buttons move to
        // 960, the visible rows take 1160 - 200 - 4 = 956 pixels and the page behind them is 1156
        // high.
        const int rowsHeight = qMax(1, buttonsTop - overflow - 4);
        m_page->resize(m_engineWidth, qMax(rowsHeight, buttonsTop - 4));
        m_scroll->setGeometry(0, 0, width(), rowsHeight);
    } else {
        // Everything fits: the page covers the whole client area, also behind the buttons, which
        // were raised above, and an earlier scroll offset is dropped.
        m_page->resize(m_engineWidth, m_engineHeight);
        m_scroll->setGeometry(0, 0, width(), height());
        m_scroll->verticalScrollBar()->setValue(0);
    }
}

CDynamicDialogWindow::~CDynamicDialogWindow()
{
    // Set before the child widgets are torn down, so that a late signal from one of them stops in
    // Dispatch and does not reach the engine.
    m_ended = true;
}

void CDynamicDialogWindow::Build(const DialogTemplate& dialogTemplate)
{
    for (const DialogItem& item : dialogTemplate.items) {
        QWidget* control = MakeControl(item);
        // The parent is set before geometry and visibility, since setParent hides a widget and
        // positions are relative to the parent. The page and the window share the origin 0,0, so
        // the engine's coordinates fit both.
        control->setParent(IsCommandButton(item.id) ? static_cast<QWidget*>(this) : m_page);
        control->setObjectName(dlgid::ObjectName(item.id));
        control->setGeometry(DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
                             DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy));
        control->setVisible((item.style & dlgstyle::WS_VISIBLE) != 0);
        // The filter gives the window the keys, focus changes and mouse entries of its controls;
        // without it the engine would not hear that an edit was left.
        control->installEventFilter(this);
        m_controls[item.id] = control;
        if (IsCommandButton(item.id))
            m_buttonY[item.id] = control->y();
    }
    // The frame spans the rows, so it goes to the bottom of the stack and leaves them reachable by
    // the mouse.
    if (QWidget* group = Control(dlgid::kGroupBox))
        group->lower();
    m_handle = new CLabelColumnHandle(this);
    // Created with the window, which it calls back during a drag, then moved to the page so that
    // it scrolls with the rows.
    m_handle->setParent(m_page);
    m_handle->hide();
    SetTabOrder();
}

void CDynamicDialogWindow::SetTabOrder()
{
    // Tab order follows the field numbers and not the order of template items: a field's value,
    // its options, its pickers, then the next field, and the command buttons last.
    QList<QWidget*> chain;
    auto add = [&](int id) {
        if (QWidget* control = Control(id))
            chain.append(control);
    };
    for (int i = 0; i < dlgid::kMaxFields; ++i) {
        add(dlgid::Value(i));
        for (int k = 0; k < dlgid::kMaxOptions; ++k)
            add(dlgid::Option(i, k));
        add(dlgid::Picker(i));
        add(dlgid::Second(i));
        // The clear button is no stop of its own: Tab goes on to the next field.
    }
    for (int id : {dlgid::kChange, dlgid::kChangeB, dlgid::kStepBack, dlgid::kStepNext, dlgid::kBack, dlgid::kNext,
                   dlgid::kOk, dlgid::kCancel})
        add(id);
    // Qt sets the order pair by pair. Ids absent from the template were left out by add, so each
    // link joins two existing controls.
    for (int k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain.at(k - 1), chain.at(k));
}

// Makes the widget for one item and connects its signals to Dispatch under the item's id. Build
// then moves it to its real parent and sets its geometry and visibility.
QWidget* CDynamicDialogWindow::MakeControl(const DialogItem& item)
{
    using namespace dlgstyle;
    const int id = item.id;
    if (item.IsStatic()) {
        auto* label = new QLabel(item.text, this);
        label->setProperty(kFullTextProperty, item.text);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Never cut: a label too long for its column breaks onto more lines.
        label->setWordWrap(true);
        return label;
    }
    if (item.IsEdit()) {
        const bool readOnly = (item.style & ES_READONLY) != 0;
        const Qt::FocusPolicy focus = (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
        if (item.style & ES_MULTILINE) {
            auto* edit = new QPlainTextEdit(this);
            edit->setPlainText(ToShownText(item.text));
            edit->setReadOnly(readOnly);
            // Tab goes on to the next control instead of entering a tab character into the answer.
            edit->setTabChangesFocus(true);
            edit->setFocusPolicy(focus);
            edit->setFrameShape(QFrame::StyledPanel);
            // Connected after the text is set, so the template's own text does not reach the
            // engine as a change made by the user.
            connect(edit, &QPlainTextEdit::textChanged, this, [this, id] { Dispatch(id, dlgid::kEditChange); });
            return edit;
        }
        auto* edit = new QLineEdit(item.text, this);
        edit->setReadOnly(readOnly);
        edit->setFocusPolicy(focus);
        edit->setCursorPosition(0);
        connect(edit, &QLineEdit::textChanged, this, [this, id] { Dispatch(id, dlgid::kEditChange); });
        return edit;
    }

    switch (item.ButtonType()) {
    case BS_GROUPBOX: {
        auto* group = new QGroupBox(item.text, this);
        group->setFlat(true);
        return group;
    }
    case BS_AUTOCHECKBOX:
    case BS_AUTORADIOBUTTON: {
        QAbstractButton* option;
        if (item.ButtonType() == BS_AUTOCHECKBOX) {
            option = new QCheckBox(item.text, this);
        } else {
            option = new QRadioButton(item.text, this);
            const int field = dlgid::OptionField(id);
            // The reference points into the map: the first radio button of a field finds null
            // there and stores the new group, and the others join it. Without a group per field,
            // Qt would treat the radio buttons on the page as one set, and an answer to one
            // question would clear another.
            QButtonGroup*& group = m_radioGroups[field];
            if (!group)
                group = new QButtonGroup(this);
            group->addButton(option);
        }
        option->setProperty(kFullTextProperty, item.text);
        option->setFocusPolicy((item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        // clicked is not emitted by setChecked, so a mark set by the engine through SetCheck does
        // not come back as a command.
        connect(option, &QAbstractButton::clicked, this, [this, id] { Dispatch(id, dlgid::kClicked); });
        return option;
    }
    case BS_OWNERDRAW: {
        // An owner-drawn item in the range of values is a separator row and not a button; one
        // leading blank of its label is dropped.
        if (id >= dlgid::kValueBase && id < dlgid::kValueBase + 50) {
            QString label = item.text;
            if (label.startsWith(QLatin1Char(' ')))
                label.remove(0, 1);
            return new CSeparatorLine(label, this);
        }
        auto* button = new QToolButton(this);
        const int field = FieldOfSideButton(id);
        button->setIcon(SideButtonIcon(id, field >= 0 ? m_dialog.GetFieldType(field) : 0));
        button->setToolTip(id >= dlgid::kClearBase ? QStringLiteral("Очистить") : item.text);
        button->setAccessibleName(button->toolTip());
        // The pickers are reached by Tab; the clear buttons by the mouse only,
        // so that Tab from a field lands in the next one.
        button->setFocusPolicy(id >= dlgid::kClearBase && id < dlgid::kClearBase + dlgid::kMaxFields ? Qt::ClickFocus
                                                                                                     : Qt::StrongFocus);
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, [this, id] { Dispatch(id, dlgid::kClicked); });
        return button;
    }
    default: {
        auto* button = new QPushButton(item.text, this);
        // Without this, QDialog could choose a button to press on Enter; here HandleKey decides
        // what Enter does.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QPushButton::clicked, this, [this, id] { Dispatch(id, dlgid::kClicked); });
        return button;
    }
    }
}

// ---------------------------------------------------------------- IDialogWindow

QWidget* CDynamicDialogWindow::Control(int id) const
{
    auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

bool CDynamicDialogWindow::ResizeDialog(int width, int height)
{
    // ApplyMinMax pins the height and sets a least width, so the old limits are lifted first;
    // otherwise they would clamp the new size. The width and height passed in include the frame,
    // which is taken off below.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SetClientSize(qBound(1, width - kFrameWidth, kMaxDialogSide), qBound(1, height - kFrameHeight, kMaxDialogSide));
    QPointer<CDynamicDialogWindow> self(this);
    // New limits are set once control is back in the event loop, after the engine's call to this
    // method has returned, because ApplyMinMax calls the engine again.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->ApplyMinMax();
    });
    return true;
}

bool CDynamicDialogWindow::HasControl(int id) const
{
    return Control(id) != nullptr;
}

void CDynamicDialogWindow::MoveControl(int id, int x, int y, int cx, int cy)
{
    QWidget* control = Control(id);
    if (!control)
        return;
    control->setGeometry(x, y, qMax(0, cx), qMax(0, cy));
    if (IsCommandButton(id)) {
        // The unshifted position is recorded, and PlaceScrolling then moves the button up by
        // whatever does not fit in the window.
        m_buttonY[id] = y;
        PlaceScrolling();
    }
    if (auto* option = qobject_cast<QAbstractButton*>(control); option && option->property(kFullTextProperty).isValid()) {
        // The text gets 24 pixels less than the control, so a width of 200 wraps at 176. Wrapping
        // starts from the full text, so a wider control joins lines that were broken before.
        const int textWidth = cx - 24;
        option->setText(WrapToWidth(option->property(kFullTextProperty).toString(), option->fontMetrics(), textWidth));
    }
    if (auto* label = qobject_cast<QLabel*>(control); label && label->property(kFullTextProperty).isValid())
        label->setText(BreakLongWords(label->property(kFullTextProperty).toString(), label->fontMetrics(), cx));
    // The handle's place follows from the group box and the label column, so a move of either has
    // to bring it along.
    if (id == dlgid::kGroupBox || (id >= dlgid::kLabelBase && id < dlgid::kLabelBase + 50))
        PlaceHandle();
}

void CDynamicDialogWindow::SizeControl(int id, int cx, int cy)
{
    if (QWidget* control = Control(id))
        control->resize(qMax(0, cx), qMax(0, cy));
    if (id == dlgid::kGroupBox)
        PlaceHandle();
}

void CDynamicDialogWindow::ShowControl(int id, bool show)
{
    if (QWidget* control = Control(id))
        control->setVisible(show);
    if (IsCommandButton(id))
        PlaceScrolling();
}

void CDynamicDialogWindow::EnableControl(int id, bool enable)
{
    if (QWidget* control = Control(id))
        control->setEnabled(enable);
}

void CDynamicDialogWindow::SetCheck(int id, bool checked)
{
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button)
        return;
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // moment and the engine can clear an answer altogether. The other buttons of the group keep
    // their state meanwhile: checking one here does not uncheck the rest.
    if (exclusive)
        group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive)
        group->setExclusive(true);
}

QString CDynamicDialogWindow::GetControlText(int id) const
{
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return ToStoredText(edit->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // The full text is returned when there is one, so the line breaks and zero-width spaces
        // added for display do not get into what the engine reads.
        const QVariant full = label->property(kFullTextProperty);
        return full.isValid() ? full.toString() : label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        const QVariant full = button->property(kFullTextProperty);
        return full.isValid() ? full.toString() : button->text();
    }
    // CSeparatorLine has no Q_OBJECT, so qobject_cast cannot be used for it.
    if (auto* line = dynamic_cast<CSeparatorLine*>(control))
        return line->Label();
    return QString();
}

void CDynamicDialogWindow::SetControlText(int id, const QString& text)
{
    QWidget* control = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // QLineEdit emits textChanged only when the text differs, so an equal text is dispatched
        // by hand and the engine gets its change command either way.
        if (edit->text() == text)
            Dispatch(id, dlgid::kEditChange); // the window system reports every setting
        else
            edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->setPlainText(ToShownText(text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setProperty(kFullTextProperty, text);
        label->setText(BreakLongWords(text, label->fontMetrics(), label->width()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    }
}

void CDynamicDialogWindow::SetFocusTo(int id)
{
    if (QWidget* control = Control(id))
        control->setFocus(Qt::OtherFocusReason);
}

namespace {
// A control of a row (answer, option, picker, second or clear button).
bool IsFieldControl(int id)
{
    // Relies on the layout of the ids: values, pickers, second and clear buttons lie between the
    // two bounds, and the options from kOptionBase up.
    return (id >= dlgid::kValueBase && id < dlgid::kClearBase + dlgid::kMaxFields) || id >= dlgid::kOptionBase;
}
} // namespace

int CDynamicDialogWindow::FocusedControlId() const
{
    // A command button with the focus leaves the row the user was in.
    const int id = IdOf(QApplication::focusWidget());
    // With the focus on a command button or outside the controls, the last field control is
    // reported instead. Until a field has had the focus, m_lastFieldFocus is 0 and the actual id
    // is returned, or 0 for none.
    return IsFieldControl(id) || m_lastFieldFocus == 0 ? id : m_lastFieldFocus;
}

int CDynamicDialogWindow::LabelHeight(int id, int width)
{
    auto* label = qobject_cast<QLabel*>(Control(id));
    const QString text = label ? GetControlText(id) : QString();
    if (!label || width <= 0 || text.isEmpty())
        return 0;
    // Measured as the label lays its text out (QLabel::heightForWidth).
    const QFontMetrics metrics = label->fontMetrics();
    // The rectangle is over a million pixels high, so only the width limits the wrap. The text is
    // broken exactly as MoveControl breaks it for display, so the measured height fits what is
    // shown.
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap,
                                              BreakLongWords(text, metrics, width));
    const QMargins margins = label->contentsMargins();
    return needed.height() + margins.top() + margins.bottom() + 2 * label->margin();
}

TextRect CDynamicDialogWindow::MeasureText(int id, const QString& text, int left, int top, int right)
{
    // An empty text gives a rectangle of no height. A width of zero or less counts as one line and
    // keeps the right edge.
    TextRect rect{left, top, right, top};
    if (text.isEmpty())
        return rect;
    // Lines are counted with the control's font and given the heights of the
    // window system's measuring font (16 pixels, 20 in large mode).
    const int lineHeight = IsLargeDialogMode() ? 20 : 16;
    QWidget* control = Control(id);
    const QFontMetrics metrics = control ? control->fontMetrics() : fontMetrics();
    const int width = right - left;
    if (width <= 0) {
        rect.bottom = top + lineHeight;
        return rect;
    }
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
    // Rounded up to whole lines: with a spacing of 15, a height of 45 gives 59 / 15 = 3 lines and
    // 46 gives 60 / 15 = 4. Three lines then take 3 * 16 = 48 pixels, or 60 in large mode.
    const int lines = qMax(1, (bounds.height() + metrics.lineSpacing() - 1) / qMax(1, metrics.lineSpacing()));
    rect.right = left + qMin(width, bounds.width());
    rect.bottom = top + lines * lineHeight;
    return rect;
}

void CDynamicDialogWindow::EndDialog(int value)
{
    if (m_ended)
        return;
    // Set before closing, so that focus changes caused by the closing do not reach the engine; a
    // second call returns above and the first value stands. QDialog::done is called directly
    // because accept and reject here only send commands.
    m_ended = true;
    QDialog::done(value);
}

// ---------------------------------------------------------------- commands and keys

int CDynamicDialogWindow::IdOf(const QObject* object) const
{
    // The focus or an event may belong to an inner widget of a control, so the search climbs the
    // parents until one is registered. 0 means none was found before the window itself.
    for (const QObject* o = object; o && o != this; o = o->parent()) {
        for (const auto& [id, control] : m_controls)
            if (control == o)
                return id;
    }
    return 0;
}

void CDynamicDialogWindow::Dispatch(int id, int notification)
{
    if (m_ended)
        return;
    m_dialog.OnCommand(id, notification);
}

// Tells the engine that the current edit is being left before OK or Cancel arrives. With Enter or
// Escape the focus is still in the edit, so no focus-out has reported it yet.
void CDynamicDialogWindow::LeaveFocusedEdit()
{
    const int id = FocusedControlId();
    QWidget* control = Control(id);
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) {
        m_reportedLeave = id; // the focus-out that follows is not reported again
        Dispatch(id, dlgid::kEditKillFocus);
    }
}

// Does not close the window: it sends Cancel, and the engine closes by calling EndDialog. The
// close button of the title bar also ends here, through QDialog's close event.
void CDynamicDialogWindow::reject()
{
    if (m_ended)
        return;
    LeaveFocusedEdit();
    Dispatch(dlgid::kCancel, dlgid::kClicked);
}

void CDynamicDialogWindow::accept()
{
    if (m_ended)
        return;
    LeaveFocusedEdit();
    // If the engine has already ended the dialog in answer to the leave command, Dispatch drops
    // this one.
    Dispatch(dlgid::kOk, dlgid::kClicked);
}

bool CDynamicDialogWindow::HandleKey(QKeyEvent* event, QWidget* target)
{
    const int key = event->key();
    // The keypad flag is removed so that digits and Enter on the keypad match as the main keys do.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_1 || key == Qt::Key_2) && mods == Qt::AltModifier) {
        const int command = key == Qt::Key_1 ? dlgid::kBack : dlgid::kNext;
        QPointer<CDynamicDialogWindow> self(this);
        // Alt+1 goes back and Alt+2 goes on. The command runs from the event loop, after the key
        // event is finished, and not inside the filter of the control that received it.
        QTimer::singleShot(0, this, [self, command] {
            if (self)
                self->Dispatch(command, dlgid::kClicked);
        });
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Ctrl+Enter breaks the line in a multi-line edit, as plain Enter means OK there too. In a
    // read-only edit the key is swallowed without effect.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(target); edit && (mods & Qt::ControlModifier)) {
        if (!edit->isReadOnly())
            edit->textCursor().insertText(QStringLiteral("\n"));
        return true;
    }
    // Enter presses the focused push or tool button. Check boxes and radio buttons are not
    // included, so Enter on them falls through to OK.
    if (qobject_cast<QPushButton*>(target) || qobject_cast<QToolButton*>(target)) {
        static_cast<QAbstractButton*>(target)->click();
        return true;
    }
    accept();
    return true;
}

bool CDynamicDialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (HandleKey(static_cast<QKeyEvent*>(event), qobject_cast<QWidget*>(watched)))
            return true;
        break;
    case QEvent::Enter:
        // The mouse is over the dialog: the engine notes which control has the focus.
        if (!m_ended)
            m_dialog.OnSetCursor();
        break;
    case QEvent::FocusIn:
        // A new focus ends the wait for the leave already reported, so that the mark cannot
        // swallow a later, real one.
        m_reportedLeave = 0;
        if (const int id = IdOf(watched); IsFieldControl(id))
            m_lastFieldFocus = id;
        // Tab to a row out of sight scrolls it into view.
        if (auto* control = qobject_cast<QWidget*>(watched); control && m_page->isAncestorOf(control)) {
            constexpr int kMargin = 8;
            const QRect shown(control->mapTo(m_page, QPoint(0, 0)), control->size());
            QScrollBar* bar = m_scroll->verticalScrollBar();
            const int view = m_scroll->viewport()->height();
            // The scroll bar's value is the page's y at the top of the view. With a view of 400 at
            // 0 and a control whose bottom is 450, the value becomes 450 + 8 + 1 - 400 = 59, just
            // enough to show it with the margin.
            if (shown.top() - kMargin < bar->value())
                bar->setValue(shown.top() - kMargin);
            else if (shown.bottom() + kMargin >= bar->value() + view)
                bar->setValue(shown.bottom() + kMargin + 1 - view);
        }
        break;
    case QEvent::FocusOut: {
        const int id = IdOf(watched);
        if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)) {
            // LeaveFocusedEdit has already sent this leave, so it is skipped once and the mark
            // cleared.
            if (id == m_reportedLeave)
                m_reportedLeave = 0;
            else
                Dispatch(id, dlgid::kEditKillFocus);
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void CDynamicDialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (HandleKey(event, QApplication::focusWidget()))
        return;
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- sizing

void CDynamicDialogWindow::ApplyMinMax()
{
    if (m_ended)
        return;
    MinMaxInfo info;
    m_dialog.OnGetMinMaxInfo(info);
    // No height from the engine means it has no limits to give yet; those of the window stay as
    // they are.
    if (info.minTrackHeight <= 0)
        return;
    setMinimumWidth(qBound(1, info.minTrackWidth - kFrameWidth, kMaxDialogSide) + m_extraWidth);
    // Never taller than the screen: the rows scroll instead.
    const int h = qMin(qBound(1, info.minTrackHeight - kFrameHeight + 1, kMaxDialogSide), AvailableClientHeight());
    // Equal minimum and maximum fix the height, so the user can change only the width.
    setMinimumHeight(h);
    setMaximumHeight(h);
}

void CDynamicDialogWindow::PlaceHandle()
{
    if (!m_handle)
        return;
    const QWidget* group = Control(dlgid::kGroupBox);
    // The border between the columns, in page coordinates. For x = 150 the handle covers 144 to
    // 148, just left of it. Without a group box or fields, or with hardly any label column, there
    // is nothing to drag and it is hidden.
    const int x = m_dialog.dialogX + m_dialog.labelWidth;
    if (!group || m_dialog.fieldCount == 0 || x < 4) {
        m_handle->hide();
        return;
    }
    m_handle->setGeometry(x - 6, group->y() + 12, 5, qMax(0, group->height() - 14));
    m_handle->show();
    m_handle->raise();
}

void CDynamicDialogWindow::DragLabelColumn(int delta)
{
    if (m_ended || m_dialog.busy || delta == 0)
        return;
    // A drag of the handle is played to the engine as a drag of the window's left edge: first the
    // edge, then the new width through OnSize. The window grows or shrinks by the same distance.
    m_dialog.OnSizing(SizingLeft);
    MinMaxInfo info;
    m_dialog.OnGetMinMaxInfo(info);
    // The engine's width leaves out the scroll bar: a window of 620 with a bar of 20 and a delta
    // of 15 gives 615.
    int client = width() - m_extraWidth + delta;
    if (info.minTrackWidth > 0)
        client = qMax(client, info.minTrackWidth - kFrameWidth);
    client = qMin(client, kMaxDialogSide);
    if (client == width() - m_extraWidth) {
        m_dialog.OnSizing(SizingTop); // nothing moved
        return;
    }
    // The old least width would stop the window from narrowing; ApplyMinMax sets the new one at
    // the end.
    setMinimumWidth(1);
    // Set before PlaceScrolling, which sizes the page by it. The resize below is not spontaneous,
    // so resizeEvent only records the geometry and does not call the engine a second time.
    m_engineWidth = client;
    resize(client + m_extraWidth, height());
    PlaceScrolling();
    m_dialog.OnSize(client);
    ApplyMinMax();
    PlaceHandle();
}

void CDynamicDialogWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QRect now = geometry();
    // Only a width changed by the window system is passed to the engine. Resizes made by this code
    // are not spontaneous, and this keeps the ones below from starting the whole round again.
    if (event->spontaneous() && !m_ended && !m_dialog.busy && now.width() != m_lastGeometry.width()) {
        // The left edge was dragged if it moved while the right one stayed: from 100..699 to
        // 80..699 is a left drag, to 100..719 a right one.
        const bool leftMoved = now.left() != m_lastGeometry.left() && now.right() == m_lastGeometry.right();
        m_dialog.OnSizing(leftMoved ? SizingLeft : SizingRight);
        // The page keeps its least width (its row of buttons, a label column
        // it can still show), whatever width the window manager asks for:
        // narrower, the labels would wrap letter by letter and «‹ Назад» and
        // «Далее ›» would leave the window.
        MinMaxInfo info;
        m_dialog.OnGetMinMaxInfo(info);
        // Nor narrower than the window can be made (its minimum stands
        // until the new layout sets the next one).
        int client = qMax(now.width(), minimumWidth()) - m_extraWidth;
        if (info.minTrackWidth > 0)
            client = qMax(client, info.minTrackWidth - kFrameWidth);
        m_engineWidth = qMin(client, kMaxDialogSide);
        if (m_engineWidth != now.width() - m_extraWidth)
            resize(m_engineWidth + m_extraWidth, height());
        PlaceScrolling();
        m_dialog.OnSize(m_engineWidth);
        ApplyMinMax();
        // The new layout's minimum may have widened the window: the page
        // takes the window's width, never leaving a strip beside it.
        if (width() - m_extraWidth > m_engineWidth) {
            m_engineWidth = qMin(width() - m_extraWidth, kMaxDialogSide);
            PlaceScrolling();
            m_dialog.OnSize(m_engineWidth);
            ApplyMinMax();
        }
        PlaceHandle();
    }
    // Read again rather than taken from the value above, since the resizes in between may have
    // changed it.
    m_lastGeometry = geometry();
}

void CDynamicDialogWindow::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // A move that comes with a resize is judged by resizeEvent against the old place.
    if (size() == m_lastGeometry.size())
        m_lastGeometry = geometry();
}

void CDynamicDialogWindow::FinishOpening()
{
    ApplyMinMax();
    PlaceHandle();
    // The starting point for resizeEvent, which compares against it to tell which edge was
    // dragged.
    m_lastGeometry = geometry();
    // The focus goes to the first field control that takes it.
    QWidget* first = nullptr;
    for (int i = 0; i < dlgid::kMaxFields && !first; ++i) {
        for (int id : {dlgid::Value(i), dlgid::Option(i, 0)}) {
            QWidget* control = Control(id);
            // The window is not shown yet, so isVisible would be false for every control; isHidden
            // tests the control's own state. Controls that take the focus by click only are passed
            // over.
            if (control && !control->isHidden() && control->isEnabled() && control->focusPolicy() & Qt::TabFocus) {
                first = control;
                break;
            }
        }
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

// ---------------------------------------------------------------- the runner

void CQtDialogRunner::SetOpenedHook(std::function<void(CDynamicDialogWindow&)> hook)
{
    g_openedHook = std::move(hook);
}

int CQtDialogRunner::RunDialog(DynamicDialog& dialog, const DialogTemplate& dialogTemplate)
{
    QWidget* parent = DialogParentWindow(qobject_cast<QWidget*>(dialog.parentWindow));
    CDynamicDialogWindow window(dialog, dialogTemplate, parent);
    // Kept and put back at the end, so that the engine does not hold a pointer to this local
    // window after the return.
    IDialogWindow* const savedWindow = dialog.window;
    dialog.window = &window;
    // The engine fills and places the controls through dialog.window, so this comes after the
    // assignment. FinishOpening follows, as it relies on the engine's limits and on which controls
    // are shown and enabled.
    dialog.OnInitDialog();
    window.FinishOpening();
    if (g_openedHook) {
        QPointer<CDynamicDialogWindow> opened(&window);
        // The timer fires once the modal loop is running. It holds its own copy, so replacing the
        // hook in the meantime does not affect this window.
        auto hook = g_openedHook;
        QTimer::singleShot(0, &window, [opened, hook] {
            if (opened)
                hook(*opened);
        });
    }
    int value = window.exec();
    if (!window.Ended())
        value = dlgid::kCancel; // closed without a command of the engine
    dialog.window = savedWindow;
    return value;
}
