#include "programb/ui/ribbonbar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QFontDatabase>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <functional>
#include <optional>

#include "fields/numberwords.h"
#include "htmlview/fontsize.h"
#include "model/body.h"
#include "platform/notifier.h"
#include "platform/commandids.h"
#include "programb/commandids_b.h"
#include "programb/framesettings.h"
#include "programb/ribbontables.h"
#include "programb/ui/appmenu.h"
#include "programb/ui/gallery.h"
#include "programb/ui/ribbonbutton.h"
#include "programb/ui/ribbonicons.h"
#include "document/appstate.h"

namespace progb {

namespace {

// A size typed into the size box, read whole by the one number reader
// (CParserNumbers::ReadFieldInteger): blanks at its ends aside, a whole
// number of points the box offers (6 to 32, digits of any script or width,
// «１２» and «١٢» as 12). Any other text («12abc», «12,5», «-5», «1e1»,
// «999999999999») is refused with the reason, the reader stopping at its
// bound before it computes, and the box shows the selection's size again;
// nothing typed goes without a word.
QString ReadFontSizeText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    QString refusal;
    const std::optional<qint64> points =
        CParserNumbers::ReadFieldInteger(QStringLiteral("Размер шрифта"), text, 6, 32, &refusal);
    if (points && IsSelectableFontSize(int(*points)))
        return QString::number(*points);
    ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Warning);
    return {};
}

constexpr int kRibbonIdQuickStylesMenu = 114;
const QSize kQuickStylesInRibbon(234, 60);
const QSize kQuickStylesDropDown(307, 170);
const QSize kFontFaceDropDown(290, 508);
const QSize kFontSizeDropDown(42, 272);
constexpr int kFontFaceBoxWidth = 155;
constexpr int kFontSizeBoxWidth = 48;
constexpr int kRibbonSmallPerColumn = 3;

QString RibbonObjectName(int id) { return QStringLiteral("id%1").arg(id); }

// The tooltip of a control: its caption over its description.
QString RibbonTooltip(const RibbonControl& row)
{
    const QString caption = ShownCaption(row.caption).trimmed();
    if (row.tooltip.isEmpty())
        return caption;
    if (caption.isEmpty())
        return row.tooltip;
    return caption + QLatin1Char('\n') + row.tooltip;
}

// A combo box (or any widget) follows its action's enabled and visible states.
void FollowActionState(QWidget* widget, QAction* action)
{
    if (!action)
        return;
    QPointer<QWidget> target(widget);
    auto sync = [target, action] {
        if (!target)
            return;
        target->setEnabled(action->isEnabled());
        if (!action->isVisible())
            target->hide();
        else if (target->isHidden() && target->parentWidget())
            target->show();
    };
    QObject::connect(action, &QAction::changed, widget, sync);
    sync();
}

// A drop-down that says when it has closed. A press outside it that the
// `outsidePress` callback takes (true) closes it without going further.
class CRibbonPopup : public QFrame {
public:
    CRibbonPopup(QWidget* parent, std::function<void()> onHide)
        : QFrame(parent, Qt::Popup), m_onHide(std::move(onHide))
    {
    }
    std::function<bool(const QPoint& globalPos)> outsidePress;
    // The ribbon goes: the drop-down, hidden as it is deleted, calls nothing.
    void Forget()
    {
        m_onHide = nullptr;
        outsidePress = nullptr;
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        if (m_onHide)
            m_onHide();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!rect().contains(event->position().toPoint()) && outsidePress &&
            outsidePress(event->globalPosition().toPoint())) {
            event->accept();
            return;
        }
        QFrame::mousePressEvent(event);
    }
    // The second press of a double click outside the drop-down comes as a
    // double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    std::function<void()> m_onHide;
};

// A font box's choice, and what its text field is told of beside its text:
// the focus coming in and going (before the box and its field see it), and
// Escape (taken before any shortcut of the window). It holds the choice's
// state itself and is the context of every connection that reads it, so
// that nothing reads the state once the object is gone; the ribbon deletes
// it before its own data.
// Whether the popup open now belongs to the box (its list, its completion).
bool BoxPopupOpen(const QComboBox* box)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || !box)
        return false;
    for (const QWidget* w = popup; w; w = w->parentWidget()) {
        if (w == box)
            return true;
    }
    const QCompleter* completer = box->completer();
    return completer && popup == completer->popup();
}

class CFontBoxKeys : public QObject {
    static bool OwnPopupOpen(QObject* watched)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* box = qobject_cast<QComboBox*>(widget);
        if (!box && widget)
            box = qobject_cast<QComboBox*>(widget->parentWidget());
        return BoxPopupOpen(box);
    }

public:
    explicit CFontBoxKeys(QObject* parent) : QObject(parent) {}
    // The text was typed since the box showed the selection's font.
    bool typed = false;
    // Enter is confirming it: the focus leaving for the page keeps it.
    bool confirming = false;
    // The focus went because the window lost it (a message box, a close
    // question, another program): that confirms nothing typed.
    bool windowLeft = false;
    // The box's text when the user began typing: the selection's font.
    QString shown;
    std::function<void()> focusIn;
    std::function<void()> focusOut;
    std::function<void()> escape;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn) {
            windowLeft = false;
            if (focusIn)
                focusIn();
        }
        if (type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            windowLeft = reason == Qt::ActiveWindowFocusReason;
            // The box's own list or completion opening is no leaving.
            if (focusOut && !(reason == Qt::PopupFocusReason && OwnPopupOpen(watched)))
                focusOut();
        }
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            event->accept();
            if (type == QEvent::KeyPress && escape)
                escape();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

struct CRibbonBar::Private {
    ActionLookup actions;
    CRibbonBar* q = nullptr;
    QTabBar* tabs = nullptr;
    QStackedWidget* panels = nullptr;
    QScrollArea* panelScroller = nullptr; // the panels, scrolled sideways on a narrow window
    QToolButton* appButton = nullptr;
    CAppMenu* appMenu = nullptr;
    QComboBox* fontFace = nullptr;
    QComboBox* fontSize = nullptr;
    CQuickStylesList* quickStyles = nullptr;
    CQuickStylesList* quickStylesDropDown = nullptr;
    QMenu* quickStylesMenu = nullptr;
    QStandardItemModel* quickStylesModel = nullptr;
    QList<QAction*> ownActions; // stand-ins when the lookup has no action
    bool minimized = false;
    // While minimised: the panels drop down over the page from a tab click.
    CRibbonPopup* minimizedPopup = nullptr;
    // The tab whose click dropped the panel down, and when.
    int droppedTab = -1;
    QElapsedTimer droppedAt;
    void ShowMinimizedPanel(int index);
    void EndMinimizedPanel();
    bool OnPressOutsideMinimizedPanel(const QPoint& globalPos);
    void RestoreFromMinimized(int index);

    // A font box names a face or a size once the user has chosen it: a pick
    // from its list, or a typed text confirmed by Enter. Leaving the box (for
    // the page, the application menu, another control) drops what was typed.
    // Escape drops what was typed: the box shows again what it showed before
    // (the selection's font), nothing is applied, and the page takes the keys.
    // A text that `accepted` refuses (no installed face) is dropped as by
    // Escape when confirmed; `accepted` gives the name as the list spells it.
    // The box's state and filter (deleted before this data).
    QPointer<CFontBoxKeys> faceKeys;
    QPointer<CFontBoxKeys> sizeKeys;
    CFontBoxKeys* ConnectFontChoice(QComboBox* box, void (CRibbonBar::*chosen)(const QString&),
                                    std::function<QString(const QString&)> accepted);

    // The focus leaves a widget about to be hidden for its home.
    std::function<void()> focusHome;
    void MoveFocusOutOf(QWidget* hiding);

    // A group of a panel and how far it has shrunk: 0 as built, 1 large
    // buttons small and without captions, 2 one button that drops the
    // group's controls down.
    struct Group {
        int id = 0;
        QFrame* frame = nullptr;
        QWidget* body = nullptr;          // the controls
        QLabel* caption = nullptr;
        QToolButton* collapsed = nullptr; // the group as one button
        QFrame* dropDown = nullptr;       // holds the body while collapsed
        QList<QToolButton*> large;        // large buttons (caption under a 32-pixel icon)
        QList<QToolButton*> beside;       // small buttons with their caption beside
        int level = 0;
    };
    QList<QList<Group>> groups; // per panel
    int fittedWidth = -1;
    int fittedPanel = -1;
    void SetLevel(Group& group, int level);
    int NeededWidth(int panel);
    void Fit(bool force = false);
    Group* GroupOf(int controlId);

    // Key tips.
    struct KeyTip {
        QString tip;
        QPointer<QWidget> target;
        std::function<void()> run;
    };
    QHash<QWidget*, QPair<QString, QString>> tipSources; // control: caption, the table's tip
    QList<KeyTip> keyTips;
    QList<QLabel*> tipLabels;
    int tipLevel = 0; // 0 none, 1 the tab row, 2 a tab's controls
    bool altAlone = false;
    void ShowTips(int level);
    void HideTips();
    void LayOutPanel(int index);
    bool OnTipKey(QKeyEvent* event);

    QAction* Action(int id)
    {
        QAction* action = actions ? actions(id) : nullptr;
        if (!action) {
            // An inert stand-in keeps the control on the ribbon.
            action = new QAction(q);
            action->setData(id);
            action->setEnabled(false);
            ownActions.append(action);
        }
        return action;
    }

    QWidget* MakeControl(const QList<RibbonControl>& rows, qsizetype at, QWidget* parent);
    QMenu* MakeEntryMenu(const QList<RibbonControl>& rows, qsizetype at, QWidget* parent);
    QWidget* MakeQuickStyles(const RibbonControl& row, QWidget* parent);
    QWidget* MakeGroup(const QList<RibbonControl>& rows, qsizetype from, qsizetype to, QWidget* parent, Group& group);
    void Pick(int item);
};

// The entries that follow a popup or split button in the table, as a menu of
// their actions; the recent-file list becomes the actions that carry a text.
QMenu* CRibbonBar::Private::MakeEntryMenu(const QList<RibbonControl>& rows, qsizetype at, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(RibbonObjectName(rows.at(at).id) + QStringLiteral("menu"));
    bool hasRecent = false;
    for (qsizetype i = at + 1; i < rows.size() && rows.at(i).parentId == rows.at(at).id &&
                               (rows.at(i).kind == RibbonKind::Entry || rows.at(i).kind == RibbonKind::RecentFileList);
         ++i) {
        const RibbonControl& entry = rows.at(i);
        if (entry.kind == RibbonKind::RecentFileList) {
            hasRecent = true;
            continue;
        }
        QAction* action = Action(entry.id);
        if (action->text().isEmpty())
            action->setText(entry.caption);
        if (action->icon().isNull() && HasRibbonPicture(entry.image))
            action->setIcon(RibbonIcon(entry.image));
        menu->addAction(action);
    }
    if (hasRecent) {
        menu->addSeparator();
        QPointer<QAction> separator = menu->actions().constLast();
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, separator] {
            for (int i = 0; i < kRecentFileCount; ++i)
                menu->removeAction(Action(Cmd(CommandId::FileMruFirst) + i));
            bool any = false;
            for (int i = 0; i < kRecentFileCount; ++i) {
                QAction* file = Action(Cmd(CommandId::FileMruFirst) + i);
                if (file->isVisible() && !file->text().isEmpty()) {
                    menu->addAction(file);
                    any = true;
                }
            }
            if (separator)
                separator->setVisible(any);
        });
    }
    return menu;
}

void CRibbonBar::Private::Pick(int item)
{
    if (item < 0 || item >= kQuickStyleCount)
        return;
    const QModelIndex index = quickStylesModel->index(item, 0);
    quickStyles->setCurrentIndex(index);
    quickStylesDropDown->setCurrentIndex(index);
    if (quickStylesMenu->isVisible())
        quickStylesMenu->close();
    Q_EMIT q->quickStylePicked(item);
    Action(Cmd(CommandIdB::QuickStyles))->trigger();
}

// The in-ribbon quick-styles gallery with its scroll buttons and the button
// that opens the larger drop-down.
QWidget* CRibbonBar::Private::MakeQuickStyles(const RibbonControl& row, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("quickStylesBox"));
    box->setFixedSize(kQuickStylesInRibbon);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (!quickStylesModel)
        quickStylesModel = MakeQuickStylesModel(q);
    auto* list = new CQuickStylesList(box);
    list->setObjectName(RibbonObjectName(row.id));
    list->setModel(quickStylesModel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A one-pixel border: with the two of a sunken box, the viewport held
    // two of the 72-pixel styles and an empty slot.
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    list->setToolTip(ShownCaption(row.caption));
    layout->addWidget(list, 1);
    if (!quickStyles)
        quickStyles = list;

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    auto* up = new QToolButton(box);
    up->setObjectName(QStringLiteral("quickStylesUp"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(box);
    down->setObjectName(QStringLiteral("quickStylesDown"));
    down->setArrowType(Qt::DownArrow);
    auto* more = new QToolButton(box);
    more->setObjectName(QStringLiteral("quickStylesMore"));
    more->setArrowType(Qt::DownArrow);
    more->setPopupMode(QToolButton::InstantPopup);
    // The list keeps a pixel beyond its whole items: the list view wraps an
    // item that would end on the viewport's last pixel.
    for (QToolButton* button : {up, down, more}) {
        button->setFixedSize(15, kQuickStylesInRibbon.height() / 3);
        button->setAutoRaise(true);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    QObject::connect(up, &QToolButton::clicked, list, [list] { list->ScrollRows(-1); });
    QObject::connect(down, &QToolButton::clicked, list, [list] { list->ScrollRows(1); });

    // The drop-down (menu 114): the same collection, larger and resizable.
    if (!quickStylesMenu) {
        quickStylesMenu = new QMenu(q);
        quickStylesMenu->setObjectName(RibbonObjectName(kRibbonIdQuickStylesMenu));
        auto* holder = new QWidget(quickStylesMenu);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->setSpacing(0);
        quickStylesDropDown = new CQuickStylesList(holder);
        quickStylesDropDown->setObjectName(RibbonObjectName(row.id));
        quickStylesDropDown->setModel(quickStylesModel);
        quickStylesDropDown->setFixedSize(kQuickStylesDropDown);
        holderLayout->addWidget(quickStylesDropDown);
        QMenu* menu = quickStylesMenu;
        CQuickStylesList* dropDown = quickStylesDropDown;
        auto* grip = new CGalleryGrip(
            Qt::Horizontal | Qt::Vertical, [dropDown] { return dropDown->size(); },
            [menu, dropDown, holder](QSize size) {
                dropDown->setFixedSize(size);
                holder->adjustSize();
                // The menu measures its widget again.
                for (QAction* action : menu->actions()) {
                    action->setVisible(false);
                    action->setVisible(true);
                }
                menu->adjustSize();
            },
            holder);
        grip->setObjectName(QStringLiteral("quickStylesGrip"));
        holderLayout->addWidget(grip);
        auto* action = new QWidgetAction(quickStylesMenu);
        action->setDefaultWidget(holder);
        quickStylesMenu->addAction(action);
        QObject::connect(quickStylesDropDown, &QListView::clicked, q, [this](const QModelIndex& index) {
            Pick(index.data(Qt::UserRole).toInt());
        });
        QObject::connect(quickStylesDropDown, &CQuickStylesList::itemChosen, q, [this](const QModelIndex& index) {
            Pick(index.data(Qt::UserRole).toInt());
        });
        // Open, the drop-down takes the keys: arrows move its current item.
        quickStylesMenu->installEventFilter(q);
        QObject::connect(quickStylesMenu, &QMenu::aboutToShow, q, [this] {
            const QModelIndex checked = quickStyles ? quickStyles->currentIndex() : QModelIndex();
            if (checked.isValid())
                quickStylesDropDown->scrollTo(checked);
        });
    }
    more->setMenu(quickStylesMenu);
    QObject::connect(list, &QListView::clicked, q,
                     [this](const QModelIndex& index) { Pick(index.data(Qt::UserRole).toInt()); });
    QObject::connect(list, &CQuickStylesList::itemChosen, q,
                     [this](const QModelIndex& index) { Pick(index.data(Qt::UserRole).toInt()); });
    // Alt+Down opens the drop-down, as the button does.
    QObject::connect(list, &CQuickStylesList::dropDownAsked, more, [more] { more->showMenu(); });
    // The gallery follows its action's enabled and visible states.
    FollowActionState(box, Action(row.id));
    return box;
}

QWidget* CRibbonBar::Private::MakeControl(const QList<RibbonControl>& rows, qsizetype at, QWidget* parent)
{
    const RibbonControl& row = rows.at(at);
    switch (row.kind) {
    case RibbonKind::Gallery: {
        QWidget* gallery = MakeQuickStyles(row, parent);
        tipSources.insert(gallery, {row.caption, row.keyTip});
        return gallery;
    }
    case RibbonKind::ComboBox: {
        const bool face = row.id == Cmd(CommandId::FontFace);
        auto* box = new CGalleryComboBox(face ? kFontFaceDropDown : kFontSizeDropDown,
                                         face ? kFontFaceItemHeight : kFontSizeItemHeight, parent);
        box->setObjectName(RibbonObjectName(row.id));
        box->setFixedWidth(face ? kFontFaceBoxWidth : kFontSizeBoxWidth);
        box->setToolTip(ShownCaption(row.caption));
        if (face) {
            FillFontFaceBox(box, QFontDatabase::families());
            box->view()->setObjectName(RibbonObjectName(2773));
            fontFace = box;
            // Only a face the list offers (an installed font) is applied.
            faceKeys = ConnectFontChoice(box, &CRibbonBar::fontFaceChosen, [box](const QString& name) {
                for (int index = 0; index < box->count(); ++index)
                    if (!box->itemData(index, kGalleryHeadingRole).toBool() &&
                        box->itemText(index).compare(name, Qt::CaseInsensitive) == 0)
                        return box->itemText(index);
                return QString();
            });
        } else {
            FillFontSizeBox(box);
            box->view()->setObjectName(RibbonObjectName(2716));
            fontSize = box;
            sizeKeys = ConnectFontChoice(box, &CRibbonBar::fontSizeChosen, ReadFontSizeText);
        }
        FollowActionState(box, Action(row.id));
        FollowActionState(box->view(), Action(face ? 2773 : 2716));
        tipSources.insert(box, {row.caption, row.keyTip});
        return box;
    }
    case RibbonKind::Entry:
    case RibbonKind::RecentFileList: return nullptr;
    case RibbonKind::Button:
    case RibbonKind::Popup:
    case RibbonKind::SplitButton: break;
    }
    auto* button = new CRibbonButton(Action(row.id), row.caption, parent);
    button->setObjectName(RibbonObjectName(row.id));
    tipSources.insert(button, {row.caption, row.keyTip});
    button->setToolTip(RibbonTooltip(row));
    button->setIcon(RibbonIcon(row.image));
    if (row.large) {
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        button->setToolButtonStyle(GroupLayout(row.group) == RibbonGroupLayout::Rows ? Qt::ToolButtonIconOnly
                                                                                    : Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
    }
    if (row.kind != RibbonKind::Button) {
        button->setMenu(MakeEntryMenu(rows, at, button));
        button->setPopupMode(row.kind == RibbonKind::Popup ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    }
    return button;
}

// A group: its controls in columns (or rows) over its caption; collapsed, one
// button under its caption that drops the controls down.
QWidget* CRibbonBar::Private::MakeGroup(const QList<RibbonControl>& rows, qsizetype from, qsizetype to,
                                        QWidget* parent, Group& group)
{
    const RibbonControl& first = rows.at(from);
    const RibbonGroupLayout kind = GroupLayout(first.group);
    auto* frame = new QFrame(parent);
    frame->setObjectName(RibbonObjectName(first.group));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(3, 3, 3, 1);
    outer->setSpacing(1);
    auto* content = new QWidget(frame);
    content->setObjectName(QStringLiteral("groupBody"));
    auto* body = new QHBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    outer->addWidget(content, 1);

    const Qt::Alignment columnAlignment = kind == RibbonGroupLayout::Centred ? Qt::AlignVCenter : Qt::AlignTop;
    if (kind == RibbonGroupLayout::Rows) {
        // Combo boxes in the first row, clusters of small buttons in the second.
        auto* grid = new QVBoxLayout;
        auto* top = new QHBoxLayout;
        auto* bottom = new QHBoxLayout;
        top->setSpacing(2);
        bottom->setSpacing(0);
        grid->addLayout(top);
        grid->addLayout(bottom);
        grid->addStretch();
        body->addLayout(grid);
        bool firstButton = true;
        for (qsizetype i = from; i < to; ++i) {
            QWidget* control = MakeControl(rows, i, content);
            if (!control)
                continue;
            if (rows.at(i).kind == RibbonKind::ComboBox) {
                top->addWidget(control);
                continue;
            }
            if (rows.at(i).newColumn && !firstButton)
                bottom->addSpacing(6);
            bottom->addWidget(control);
            firstButton = false;
        }
        top->addStretch();
        bottom->addStretch();
    } else {
        QVBoxLayout* column = nullptr;
        int smallInColumn = 0;
        for (qsizetype i = from; i < to; ++i) {
            const RibbonControl& row = rows.at(i);
            QWidget* control = MakeControl(rows, i, content);
            if (!control)
                continue;
            const bool small = !row.large && row.kind != RibbonKind::Gallery;
            if (auto* button = qobject_cast<QToolButton*>(control)) {
                if (row.large)
                    group.large.append(button);
                else if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                    group.beside.append(button);
            }
            if (row.newColumn && body->count() > 0) {
                auto* line = new QFrame(content);
                line->setFrameShape(QFrame::VLine);
                line->setFrameShadow(QFrame::Sunken);
                body->addWidget(line);
            }
            // A small control joins the column of small ones before it,
            // three to a column, unless it starts a new column.
            if (!small || !column || row.newColumn || smallInColumn >= kRibbonSmallPerColumn) {
                column = new QVBoxLayout;
                column->setSpacing(0);
                column->setAlignment(columnAlignment);
                body->addLayout(column);
                smallInColumn = 0;
            }
            column->addWidget(control);
            if (small) {
                ++smallInColumn;
            } else {
                column = nullptr;
            }
        }
    }
    body->addStretch();

    auto* caption = new QLabel(ShownCaption(first.groupCaption), frame);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::WindowText).darker(130));
    caption->setPalette(palette);
    outer->addWidget(caption);

    // The group as one button (shown once the group has collapsed): the icon
    // of its first control over its caption; it drops the controls down.
    auto* collapsed = new QToolButton(frame);
    collapsed->setObjectName(RibbonObjectName(first.group) + QStringLiteral("collapsed"));
    collapsed->setText(ShownCaption(first.groupCaption));
    collapsed->setToolTip(ShownCaption(first.groupCaption));
    for (qsizetype i = from; i < to; ++i)
        if (HasRibbonPicture(rows.at(i).image)) {
            collapsed->setIcon(RibbonIcon(rows.at(i).image));
            break;
        }
    collapsed->setIconSize(QSize(32, 32));
    collapsed->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    collapsed->setAutoRaise(true);
    collapsed->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    collapsed->hide();
    outer->insertWidget(0, collapsed, 1);
    auto* dropDown = new QFrame(frame, Qt::Popup);
    dropDown->setObjectName(RibbonObjectName(first.group) + QStringLiteral("dropDown"));
    dropDown->setFrameShape(QFrame::StyledPanel);
    auto* dropLayout = new QVBoxLayout(dropDown);
    dropLayout->setContentsMargins(3, 3, 3, 3);
    QObject::connect(collapsed, &QToolButton::clicked, dropDown, [collapsed, dropDown] {
        dropDown->adjustSize();
        dropDown->move(collapsed->mapToGlobal(QPoint(0, collapsed->height())));
        dropDown->show();
    });
    // A command run from the drop-down closes it first (and the minimised
    // ribbon's drop-down that holds the group).
    for (CRibbonButton* button : content->findChildren<CRibbonButton*>()) {
        button->SetClosesPopup(dropDown);
        button->SetClosesPopup(minimizedPopup);
    }

    group.id = first.group;
    group.frame = frame;
    group.body = content;
    group.caption = caption;
    group.collapsed = collapsed;
    group.dropDown = dropDown;
    return frame;
}

namespace {

// Every layout below `layout` measures its items again, at once: a widget's
// size hint is kept by its layout item until the widget asks for a new one.
void InvalidateLayouts(QLayout* layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item)
            continue;
        if (QLayout* inner = item->layout()) {
            InvalidateLayouts(inner);
        } else if (QWidget* widget = item->widget()) {
            if (widget->layout())
                InvalidateLayouts(widget->layout());
            widget->updateGeometry();
        }
        item->invalidate();
    }
    layout->invalidate();
}

} // namespace

void CRibbonBar::Private::SetLevel(Group& group, int level)
{
    if (group.level == level)
        return;
    const bool small = level >= 1;
    for (QToolButton* button : group.large) {
        button->setToolButtonStyle(small ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        button->setIconSize(small ? QSize(16, 16) : QSize(32, 32));
        button->setSizePolicy(QSizePolicy::Preferred, small ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    }
    for (QToolButton* button : group.beside)
        button->setToolButtonStyle(small ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    const bool collapse = level >= 2;
    if (collapse != (group.level >= 2)) {
        auto* outer = static_cast<QVBoxLayout*>(group.frame->layout());
        if (collapse) {
            MoveFocusOutOf(group.body);
            outer->removeWidget(group.body);
            group.dropDown->layout()->addWidget(group.body);
            group.body->show();
        } else {
            group.dropDown->hide();
            group.dropDown->layout()->removeWidget(group.body);
            group.body->setParent(group.frame);
            outer->insertWidget(1, group.body, 1);
            group.body->show();
        }
        group.collapsed->setVisible(collapse);
        group.caption->setVisible(!collapse);
    }
    group.level = level;
    InvalidateLayouts(group.frame->layout());
    group.frame->updateGeometry();
}

int CRibbonBar::Private::NeededWidth(int panel)
{
    QWidget* page = panels->widget(panel);
    if (!page || panel >= groups.size())
        return 0;
    const QMargins margins = page->layout()->contentsMargins();
    int width = margins.left() + margins.right();
    const QList<Group>& list = groups.at(panel);
    for (const Group& group : list) {
        InvalidateLayouts(group.frame->layout());
        width += group.frame->sizeHint().width();
    }
    if (!list.isEmpty())
        width += page->layout()->spacing() * int(list.size() - 1);
    return width;
}

void CRibbonBar::Private::Fit(bool force)
{
    if (!panels)
        return;
    const int panel = panels->currentIndex();
    if (panel < 0 || panel >= groups.size())
        return;
    const int available = q->width();
    if (!force && available == fittedWidth && panel == fittedPanel)
        return;
    fittedWidth = available;
    fittedPanel = panel;
    QList<Group>& list = groups[panel];
    for (Group& group : list)
        SetLevel(group, 0);
    // Only while the tab does not fit: the widest group gives up its large
    // captions first, then the next widest; then, the same way, groups
    // collapse. A group that fits as it was once a wider one has shrunk
    // takes its captions back.
    for (int level = 1; level <= 2 && NeededWidth(panel) > available; ++level) {
        QList<Group*> shrunk;
        while (NeededWidth(panel) > available) {
            Group* widest = nullptr;
            int widestWidth = -1;
            for (Group& group : list) {
                if (group.level >= level)
                    continue;
                const int width = group.frame->sizeHint().width();
                if (width > widestWidth) {
                    widest = &group;
                    widestWidth = width;
                }
            }
            if (!widest)
                break;
            SetLevel(*widest, level);
            shrunk.append(widest);
        }
        if (NeededWidth(panel) > available)
            continue;
        for (qsizetype k = shrunk.size() - 2; k >= 0; --k) {
            SetLevel(*shrunk.at(k), level - 1);
            if (NeededWidth(panel) > available)
                SetLevel(*shrunk.at(k), level);
        }
    }
    panels->setMinimumWidth(NeededWidth(panel));
    InvalidateLayouts(panels->widget(panel)->layout());
    panels->widget(panel)->updateGeometry();
}

CRibbonBar::Private::Group* CRibbonBar::Private::GroupOf(int controlId)
{
    const QString name = RibbonObjectName(controlId);
    for (QList<Group>& list : groups)
        for (Group& group : list)
            if (group.body->findChild<QWidget*>(name))
                return &group;
    return nullptr;
}

CRibbonBar::CRibbonBar(ActionLookup actions, QWidget* parent) : QWidget(parent), d(new Private)
{
    d->actions = std::move(actions);
    d->q = this;
}

CRibbonBar::~CRibbonBar()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // Nothing more is reported to the window, which is closing too.
    blockSignals(true);
    // The controls outlive this body (the widget's children go last) and may
    // still hear of the focus leaving or of being hidden: what would read this
    // data then goes first. The font boxes' filters and the connections that
    // read their choices, so that a box that loses the focus as the window
    // closes applies nothing; the dropped-down panel's handlers; the tabs'.
    delete d->faceKeys;
    delete d->sizeKeys;
    if (d->minimizedPopup)
        d->minimizedPopup->Forget();
    if (d->tabs)
        disconnect(d->tabs, nullptr, this, nullptr);
    delete d;
}

bool CRibbonBar::Build()
{
    if (d->tabs)
        return true;
    // With large system fonts the ribbon's text is 13 pixels high.
    if (g_screenScale > 1.0f) {
        QFont ribbonFont = font();
        ribbonFont.setPixelSize(13);
        setFont(ribbonFont);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tab row: application button, tabs, help at the right end.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("ribbonTabRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(2, 2, 2, 0);
    rowLayout->setSpacing(4);
    const RibbonControl& app = ApplicationButton();
    d->appButton = new QToolButton(row);
    d->appButton->setObjectName(RibbonObjectName(app.id));
    d->appButton->setIcon(RibbonIcon(app.image));
    d->appButton->setIconSize(QSize(24, 24));
    d->appButton->setToolTip(ShownCaption(app.caption) + QLatin1Char('\n') + app.tooltip);
    d->appButton->setAutoRaise(true);
    d->appButton->setPopupMode(QToolButton::InstantPopup);
    d->appMenu = new CAppMenu([this](int id) { return d->Action(id); }, d->appButton);
    d->appButton->setMenu(d->appMenu);
    d->tipSources.insert(d->appButton, {app.caption, QString()});
    rowLayout->addWidget(d->appButton);

    d->tabs = new QTabBar(row);
    d->tabs->setObjectName(QStringLiteral("id9604"));
    d->tabs->setDrawBase(false);
    d->tabs->setExpanding(false);
    for (const RibbonTab& tab : RibbonTabs())
        d->tabs->addTab(tab.caption);
    rowLayout->addWidget(d->tabs);
    rowLayout->addStretch(1);

    const RibbonControl& help = HelpButton();
    auto* helpButton = new CRibbonButton(d->Action(help.id), QString(), row);
    helpButton->setObjectName(RibbonObjectName(help.id));
    helpButton->setIcon(RibbonIcon(help.image));
    helpButton->setIconSize(QSize(16, 16));
    d->tipSources.insert(helpButton, {QString(), QString()});
    helpButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    rowLayout->addWidget(helpButton);
    layout->addWidget(row);
    // The tab row's context menu: "Скрыть" / "Показать" (9612) minimises the
    // ribbon or brings it back; so does a double click on a tab of the
    // minimised ribbon.
    QAction* minimize = d->Action(Cmd(CommandIdB::RibbonMinimize));
    if (minimize->text().isEmpty())
        minimize->setText(RibbonAndWorkspaceCaption(d->minimized));
    row->addAction(minimize);
    row->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The drop-down that shows a tab's panel while the ribbon is minimised.
    d->minimizedPopup = new CRibbonPopup(this, [this] { d->EndMinimizedPanel(); });
    d->minimizedPopup->setObjectName(QStringLiteral("ribbonMinimizedPanel"));
    d->minimizedPopup->setFrameShape(QFrame::StyledPanel);
    auto* popupLayout = new QVBoxLayout(d->minimizedPopup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->setSpacing(0);

    // The panels, one per tab, built from the table.
    d->panels = new QStackedWidget(this);
    d->panels->setObjectName(QStringLiteral("ribbonPanels"));
    const QList<RibbonControl> rows = RibbonControlsFor(g_browserIs7OrLater != 0);
    for (const RibbonTab& tab : RibbonTabs()) {
        QList<Private::Group>& groups = d->groups.emplace_back();
        auto* panel = new QWidget(d->panels);
        panel->setObjectName(RibbonObjectName(tab.id));
        auto* panelLayout = new QHBoxLayout(panel);
        panelLayout->setContentsMargins(2, 2, 2, 2);
        panelLayout->setSpacing(2);
        qsizetype i = 0;
        while (i < rows.size()) {
            if (rows.at(i).tab != tab.id) {
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < rows.size() && rows.at(end).tab == tab.id && rows.at(end).group == rows.at(i).group)
                ++end;
            Private::Group group;
            panelLayout->addWidget(d->MakeGroup(rows, i, end, panel, group));
            groups.append(group);
            i = end;
        }
        panelLayout->addStretch(1);
        d->panels->addWidget(panel);
    }
    d->panels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A window narrower than the selected panel scrolls the panel sideways:
    // its buttons keep their whole captions instead of being squeezed.
    d->panelScroller = new QScrollArea(this);
    d->panelScroller->setObjectName(QStringLiteral("ribbonPanelScroller"));
    d->panelScroller->setFrameShape(QFrame::NoFrame);
    d->panelScroller->setWidgetResizable(true);
    d->panelScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->panelScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->panelScroller->setWidget(d->panels);
    d->panelScroller->viewport()->setAutoFillBackground(false);
    d->panels->setAutoFillBackground(false);
    int panelHeight = 0;
    for (int i = 0; i < d->panels->count(); ++i)
        panelHeight = std::max(panelHeight, d->panels->widget(i)->sizeHint().height());
    d->panelScroller->setFixedHeight(panelHeight + d->panelScroller->horizontalScrollBar()->sizeHint().height());
    d->panelScroller->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(d->panelScroller);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->Fit(true);

    connect(d->tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index < d->panels->count()) {
            // The panel that goes holds no focus when it is hidden.
            if (index != d->panels->currentIndex())
                d->MoveFocusOutOf(d->panels->currentWidget());
            d->panels->setCurrentIndex(index);
            d->Fit(true);
        }
        Q_EMIT tabChanged(index);
    });
    // Minimised: a click on a tab drops its panel down; a double click
    // brings the ribbon back.
    connect(d->tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (d->minimized)
            d->ShowMinimizedPanel(index);
    });
    connect(d->tabs, &QTabBar::tabBarDoubleClicked, this, [this](int index) { d->RestoreFromMinimized(index); });
    // The first click of a double click drops the panel down: the second
    // lands outside it, on the same tab.
    d->minimizedPopup->outsidePress = [this](const QPoint& globalPos) {
        return d->OnPressOutsideMinimizedPanel(globalPos);
    };
    // Alt alone shows the key tips of the window that holds the ribbon.
    qApp->installEventFilter(this);
    d->panels->setVisible(!d->minimized);
    d->panelScroller->setVisible(!d->minimized);
    return true;
}

int CRibbonBar::CurrentTab() const { return d->tabs ? d->tabs->currentIndex() : -1; }

void CRibbonBar::SetCurrentTab(int index)
{
    if (d->tabs)
        d->tabs->setCurrentIndex(index);
}

bool CRibbonBar::IsMinimized() const { return d->minimized; }

void CRibbonBar::Private::ShowMinimizedPanel(int index)
{
    if (!minimized || !panelScroller || index < 0 || index >= panels->count())
        return;
    panels->setCurrentIndex(index);
    droppedTab = index;
    droppedAt.start();
    if (panelScroller->parentWidget() != minimizedPopup) {
        q->layout()->removeWidget(panelScroller);
        minimizedPopup->layout()->addWidget(panelScroller);
    }
    panels->show();
    panelScroller->show();
    minimizedPopup->setFixedWidth(q->width());
    fittedWidth = -1;
    Fit(true);
    minimizedPopup->adjustSize();
    minimizedPopup->move(q->mapToGlobal(QPoint(0, q->height())));
    minimizedPopup->show();
}

// The drop-down has closed: the panels go back into the ribbon.
void CRibbonBar::Private::EndMinimizedPanel()
{
    if (!panelScroller || panelScroller->parentWidget() != minimizedPopup)
        return;
    minimizedPopup->layout()->removeWidget(panelScroller);
    panelScroller->setParent(q);
    static_cast<QVBoxLayout*>(q->layout())->addWidget(panelScroller);
    panels->setVisible(!minimized);
    panelScroller->setVisible(!minimized);
}

// A press outside the dropped panel: on the tab that dropped it, within the
// double-click time, it completes a double click on the tab.
bool CRibbonBar::Private::OnPressOutsideMinimizedPanel(const QPoint& globalPos)
{
    if (!minimized || droppedTab < 0 || !droppedAt.isValid() ||
        droppedAt.elapsed() > QApplication::doubleClickInterval())
        return false;
    const QPoint inTabs = tabs->mapFromGlobal(globalPos);
    if (!tabs->rect().contains(inTabs) || tabs->tabAt(inTabs) != droppedTab)
        return false;
    RestoreFromMinimized(droppedTab);
    return true;
}

// A double click on a tab of the minimised ribbon: the ribbon comes back on that tab.
void CRibbonBar::Private::RestoreFromMinimized(int index)
{
    if (!minimized || index < 0)
        return;
    droppedTab = -1;
    if (minimizedPopup->isVisible())
        minimizedPopup->close();
    q->SetCurrentTab(index);
    Action(Cmd(CommandIdB::RibbonMinimize))->trigger();
}

void CRibbonBar::Private::MoveFocusOutOf(QWidget* hiding)
{
    QWidget* focus = QApplication::focusWidget();
    if (!hiding || !focus || (focus != hiding && !hiding->isAncestorOf(focus)))
        return;
    if (focusHome)
        focusHome();
    focus = QApplication::focusWidget();
    if (focus && (focus == hiding || hiding->isAncestorOf(focus)))
        focus->clearFocus();
}

CFontBoxKeys* CRibbonBar::Private::ConnectFontChoice(QComboBox* box, void (CRibbonBar::*chosen)(const QString&),
                                                     std::function<QString(const QString&)> accepted)
{
    QLineEdit* edit = box->lineEdit();
    auto* keys = new CFontBoxKeys(box);
    // The box itself takes a text that its list holds as a pick when its
    // field loses the focus, unless the list's current item already shows
    // it; the page's updates write the text alone. So the current item is
    // kept in step with a text the user did not type: leaving the box after
    // a mere visit, or after Escape, picks nothing.
    const auto settle = [box, edit] {
        const int index = box->findText(edit->text(), Qt::MatchFixedString);
        if (index >= 0 && index != box->currentIndex()) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(index);
        }
    };
    // What was typed goes: the box shows the selection's font again.
    const auto drop = [keys, edit, settle] {
        const bool typed = keys->typed;
        keys->typed = false;
        if (typed)
            edit->setText(keys->shown);
        settle();
    };
    const auto choose = [this, keys, chosen, accepted, drop](const QString& text) {
        const QString name = accepted(text.trimmed());
        if (name.isEmpty()) {
            drop();
            return;
        }
        keys->typed = false;
        keys->shown = name;
        Q_EMIT(q->*chosen)(name);
    };
    QObject::connect(edit, &QLineEdit::textEdited, keys, [keys] { keys->typed = true; });
    // A pick from the list, or Enter on a text the list holds.
    // The box takes a typed text its list holds as a pick also when the
    // window loses the focus: that is no pick of the user's.
    // The box's own list opening takes the text as a pick too (its field
    // loses the focus to the list): that is none of the user's, who may
    // still pick from the list, or confirm with Enter once it is closed.
    QObject::connect(box, &QComboBox::activated, keys, [box, keys, choose](int index) {
        if (!box->itemData(index, kGalleryHeadingRole).toBool() && !keys->windowLeft && !BoxPopupOpen(box))
            choose(box->itemText(index));
    });
    // Enter on any other text. The focus leaving the box confirms nothing
    // (focusOut below drops what was typed first); a window that loses the
    // focus (a close question, a message box) applies nothing either: the
    // typed text stays in the box until the user confirms it.
    QObject::connect(edit, &QLineEdit::editingFinished, keys, [box, keys, edit, choose] {
        const bool windowLeft = keys->windowLeft;
        keys->windowLeft = false;
        if (keys->typed && !windowLeft && !BoxPopupOpen(box))
            choose(edit->text());
    });
    QObject::connect(edit, &QLineEdit::returnPressed, keys, [this, box, keys] {
        // The page takes the keys again once the text is confirmed: Enter
        // confirms what was typed as the focus leaves (which else drops it).
        keys->confirming = true;
        if (focusHome && (box->hasFocus() || box->isAncestorOf(QApplication::focusWidget())))
            focusHome();
        keys->confirming = false;
    });
    keys->focusIn = [this, keys, edit, settle] {
        if (!keys->typed) {
            keys->shown = edit->text();
            settle();
            // What is chosen here is for the selection the page has now.
            Q_EMIT q->fontBoxEntered();
        }
    };
    // Leaving the box for anything of the window (the page, the application
    // button and its menu, another control) drops what was typed: only Enter
    // or a pick from the list applies a face or a size. The window losing the
    // focus keeps the text for the user's return.
    keys->focusOut = [keys, settle, drop] {
        if (keys->typed && !keys->windowLeft && !keys->confirming)
            drop();
        else if (!keys->typed)
            settle();
    };
    keys->escape = [this, box, drop] {
        drop();
        if (focusHome && (box->hasFocus() || box->isAncestorOf(QApplication::focusWidget())))
            focusHome();
    };
    // The box has the focus and hands the keys on to its text field; a key
    // sent to the field itself comes to the field.
    box->installEventFilter(keys);
    edit->installEventFilter(keys);
    return keys;
}

void CRibbonBar::SetFocusHome(std::function<void()> giveFocusHome) { d->focusHome = std::move(giveFocusHome); }

bool CRibbonBar::IsMinimizedPanelShown() const { return d->minimizedPopup && d->minimizedPopup->isVisible(); }

void CRibbonBar::SetMinimized(bool minimized)
{
    if (d->minimizedPopup && d->minimizedPopup->isVisible())
        d->minimizedPopup->close();
    if (minimized)
        d->MoveFocusOutOf(d->panelScroller);
    d->minimized = minimized;
    if (d->panels)
        d->panels->setVisible(!minimized);
    if (d->panelScroller)
        d->panelScroller->setVisible(!minimized);
    updateGeometry();
}

QComboBox* CRibbonBar::FontFaceBox() const { return d->fontFace; }
QComboBox* CRibbonBar::FontSizeBox() const { return d->fontSize; }
QListView* CRibbonBar::QuickStylesGallery() const { return d->quickStyles; }
QMenu* CRibbonBar::ApplicationMenu() const { return d->appMenu; }
QTabBar* CRibbonBar::TabBar() const { return d->tabs; }

QWidget* CRibbonBar::Panel(int index) const
{
    if (!d->panels || index < 0 || index >= d->panels->count())
        return nullptr;
    return d->panels->widget(index);
}

QMenu* CRibbonBar::QuickStylesMenu() const { return d->quickStylesMenu; }
QListView* CRibbonBar::QuickStylesDropDown() const { return d->quickStylesDropDown; }

int CRibbonBar::PickedQuickStyle() const
{
    if (!d->quickStyles || !d->quickStyles->currentIndex().isValid())
        return -1;
    return d->quickStyles->currentIndex().data(Qt::UserRole).toInt();
}

void CRibbonBar::SetCheckedQuickStyle(int item)
{
    if (!d->quickStylesModel)
        return;
    for (int i = 0; i < d->quickStylesModel->rowCount(); ++i) {
        const Qt::CheckState state = i == item ? Qt::Checked : Qt::Unchecked;
        QStandardItem* entry = d->quickStylesModel->item(i);
        if (entry->data(Qt::CheckStateRole).toInt() != state)
            entry->setData(state, Qt::CheckStateRole);
    }
    if (item < 0 || item >= d->quickStylesModel->rowCount())
        return;
    const QModelIndex index = d->quickStylesModel->index(item, 0);
    for (QListView* list : {static_cast<QListView*>(d->quickStyles), static_cast<QListView*>(d->quickStylesDropDown)})
        if (list)
            list->scrollTo(index);
}

bool CRibbonBar::SetGroupCaptionOf(int controlId, const QString& caption)
{
    Private::Group* group = d->GroupOf(controlId);
    if (!group)
        return false;
    const QString shown = ShownCaption(caption);
    if (group->caption->text() != shown) {
        group->caption->setText(shown);
        group->collapsed->setText(shown);
        group->collapsed->setToolTip(shown);
        d->Fit(true);
    }
    return true;
}

QString CRibbonBar::GroupCaptionOf(int controlId) const
{
    Private::Group* group = d->GroupOf(controlId);
    return group ? group->caption->text() : QString();
}

void CRibbonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->HideTips();
    d->Fit();
}

// ---- key tips ------------------------------------------------------------------------

void CRibbonBar::Private::HideTips()
{
    for (QLabel* label : tipLabels)
        label->deleteLater();
    tipLabels.clear();
    keyTips.clear();
    tipLevel = 0;
}

void CRibbonBar::Private::ShowTips(int level)
{
    HideTips();
    if (!tabs)
        return;
    QList<QWidget*> targets;
    QList<std::function<void()>> runs;
    QStringList captions, fixed;
    QList<QPoint> places; // the tip's centre, in the ribbon
    auto add = [&](QWidget* target, const QString& caption, const QString& own, QPoint centre,
                   std::function<void()> run) {
        targets.append(target);
        captions.append(caption);
        fixed.append(own);
        places.append(centre);
        runs.append(std::move(run));
    };
    auto below = [this](QWidget* widget) {
        // A button with its caption beside its icon carries the tip on its
        // icon, clear of the caption.
        auto* button = qobject_cast<QToolButton*>(widget);
        if (button && button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->text().isEmpty())
            return widget->mapTo(q, QPoint(button->iconSize().width() / 2 + 3, widget->height() - 4));
        return widget->mapTo(q, QPoint(widget->width() / 2, widget->height() - 4));
    };
    if (level == 1) {
        add(appButton, tipSources.value(appButton).first, QString(), below(appButton),
            [this] {
                HideTips();
                appButton->showMenu();
            });
        const QList<RibbonTab>& tabList = RibbonTabs();
        for (int i = 0; i < tabs->count() && i < tabList.size(); ++i) {
            const QRect rect = tabs->tabRect(i);
            add(tabs, tabList.at(i).caption, QString(), tabs->mapTo(q, QPoint(rect.center().x(), rect.bottom() - 4)),
                [this, i] {
                    q->SetCurrentTab(i);
                    if (minimized) {
                        HideTips();
                        ShowMinimizedPanel(i);
                    } else {
                        // The tips stand on the controls where the new
                        // panel's layout puts them.
                        LayOutPanel(i);
                        ShowTips(2);
                    }
                });
        }
        for (auto it = tipSources.cbegin(); it != tipSources.cend(); ++it)
            if (it.key()->parentWidget() == appButton->parentWidget() && it.key() != appButton)
                add(it.key(), it.value().first, it.value().second, below(it.key()), [target = it.key()] {
                    if (auto* button = qobject_cast<QToolButton*>(target))
                        button->click();
                });
    } else {
        const int panel = panels->currentIndex();
        if (panel < 0 || panel >= groups.size())
            return;
        for (const Group& group : groups.at(panel)) {
            if (group.level >= 2) {
                add(group.collapsed, group.caption->text(), QString(), below(group.collapsed),
                    [this, button = group.collapsed] {
                        HideTips();
                        button->click();
                    });
                continue;
            }
            // The group's controls in their order on screen.
            QList<QWidget*> controls;
            for (auto it = tipSources.cbegin(); it != tipSources.cend(); ++it)
                if (group.body->isAncestorOf(it.key()) && it.key()->isVisible())
                    controls.append(it.key());
            std::sort(controls.begin(), controls.end(), [this](QWidget* a, QWidget* b) {
                const QPoint pa = a->mapTo(q, QPoint()), pb = b->mapTo(q, QPoint());
                return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
            });
            for (QWidget* control : controls) {
                const auto& source = tipSources.value(control);
                add(control, source.first, source.second, below(control), [this, control] {
                    HideTips();
                    if (auto* button = qobject_cast<QToolButton*>(control)) {
                        if (button->popupMode() == QToolButton::InstantPopup && button->menu())
                            button->showMenu();
                        else
                            button->click();
                    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
                        box->setFocus(Qt::ShortcutFocusReason);
                    } else if (QListView* list = control->findChild<QListView*>()) {
                        list->setFocus(Qt::ShortcutFocusReason);
                    }
                });
            }
        }
    }
    const QStringList tips = AssignKeyTips(captions, fixed);
    for (qsizetype i = 0; i < tips.size(); ++i) {
        auto* label = new QLabel(tips.at(i), q);
        label->setObjectName(QStringLiteral("keyTip"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("QLabel{background:#FFFFE1;color:black;border:1px solid #767676;"
                                            "padding:0px 3px;}"));
        label->adjustSize();
        QPoint at = places.at(i) - QPoint(label->width() / 2, label->height() / 2);
        at.setX(qBound(0, at.x(), qMax(0, q->width() - label->width())));
        at.setY(qBound(0, at.y(), qMax(0, q->height() - label->height())));
        label->move(at);
        label->show();
        label->raise();
        tipLabels.append(label);
        keyTips.append({tips.at(i), targets.at(i), runs.at(i)});
    }
    tipLevel = level;
}

// Lays the panel out now (its layout would run on the next pass of the event
// loop), from the ribbon down to its innermost groups.
void CRibbonBar::Private::LayOutPanel(int index)
{
    QWidget* panel = index >= 0 && index < panels->count() ? panels->widget(index) : nullptr;
    if (!panel)
        return;
    for (QWidget* outer : {static_cast<QWidget*>(q), static_cast<QWidget*>(panelScroller),
                           panelScroller->widget(), static_cast<QWidget*>(panels), panel})
        if (outer && outer->layout())
            outer->layout()->activate();
    for (QWidget* inner : panel->findChildren<QWidget*>())
        if (inner->layout() && inner->isVisibleTo(panel))
            inner->layout()->activate();
}

// A key while the tips show: a tip's letter runs it, Esc goes back a level;
// every key is taken.
bool CRibbonBar::Private::OnTipKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (tipLevel == 2)
            ShowTips(1);
        else
            HideTips();
        return true;
    }
    // The tips are the letters of the Russian layout: a key typed on the
    // Latin layout counts as the Russian letter on it.
    const QString text = event->text();
    const QString typed = text.size() == 1 ? QString(RussianLayoutLetter(text.at(0))) : text.toUpper();
    for (const KeyTip& tip : keyTips) {
        if (!typed.isEmpty() && typed == tip.tip) {
            const std::function<void()> run = tip.run;
            run();
            return true;
        }
    }
    return true;
}

bool CRibbonBar::KeyTipsShown() const { return d->tipLevel != 0; }

QList<QPair<QString, QWidget*>> CRibbonBar::ShownKeyTips() const
{
    QList<QPair<QString, QWidget*>> shown;
    for (const Private::KeyTip& tip : d->keyTips)
        shown.append({tip.tip, tip.target.data()});
    return shown;
}

bool CRibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && watched == d->quickStylesMenu && d->quickStylesDropDown) {
        d->quickStylesDropDown->setFocus(Qt::PopupFocusReason);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseButtonPress &&
        type != QEvent::WindowDeactivate && type != QEvent::ShortcutOverride)
        return false;
    if (!isVisible())
        return false;
    // The filter sees every object of the program, the page engine's own
    // among them, whose classes carry no type information: an object seen
    // here is only compared with the widgets the ribbon knows, never called.
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate) {
        // A click anywhere, or the ribbon's window losing the focus, hides the tips.
        if (type == QEvent::WindowDeactivate && watched != window())
            return false;
        d->altAlone = false;
        d->HideTips();
        return false;
    }
    // A key the ribbon's window gets: the one its focus widget (or, without
    // one, the window) receives first, or one sent to the ribbon itself.
    if (watched != this) {
        QWidget* focus = QApplication::focusWidget();
        if (QApplication::activePopupWidget() || QApplication::activeWindow() != window() ||
            watched != (focus ? focus : window()))
            return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // While the tips show every key is theirs (Esc among them), not a
        // shortcut's of the window: accepted here, it comes as a key press.
        if (d->tipLevel == 0)
            return false;
        event->accept();
        return true;
    }
    if (type == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            d->altAlone = (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
            return d->tipLevel != 0;
        }
        d->altAlone = false;
        if (d->tipLevel != 0)
            return d->OnTipKey(key);
        return false;
    }
    // Release: Alt alone shows the tips, or hides them.
    if (key->key() == Qt::Key_Alt && d->altAlone) {
        d->altAlone = false;
        if (d->tipLevel != 0)
            d->HideTips();
        else
            d->ShowTips(1);
        return true;
    }
    return d->tipLevel != 0;
}

int CRibbonBar::CheckedQuickStyle() const
{
    if (!d->quickStylesModel)
        return -1;
    for (int i = 0; i < d->quickStylesModel->rowCount(); ++i)
        if (d->quickStylesModel->item(i)->data(Qt::CheckStateRole).toInt() == Qt::Checked)
            return i;
    return -1;
}

} // namespace progb
