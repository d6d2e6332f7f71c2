#include "programb/ui/ribbonbar.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "model/body.h"
#include "platform/commandids.h"
#include "programb/commandids_b.h"
#include "programb/ribbontables.h"
#include "programb/ui/appmenu.h"
#include "programb/ui/gallery.h"
#include "programb/ui/ribbonbutton.h"
#include "programb/ui/ribbonicons.h"
#include "document/appstate.h"

namespace progb {

namespace {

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
    QWidget* MakeGroup(const QList<RibbonControl>& rows, qsizetype from, qsizetype to, QWidget* parent);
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
    list->setFrameShape(QFrame::Box);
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
    for (QToolButton* button : {up, down, more}) {
        button->setFixedSize(16, kQuickStylesInRibbon.height() / 3);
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
        QObject::connect(quickStylesMenu, &QMenu::aboutToShow, q, [this] {
            const QModelIndex checked = quickStyles ? quickStyles->currentIndex() : QModelIndex();
            if (checked.isValid())
                quickStylesDropDown->scrollTo(checked);
        });
    }
    more->setMenu(quickStylesMenu);
    QObject::connect(list, &QListView::clicked, q,
                     [this](const QModelIndex& index) { Pick(index.data(Qt::UserRole).toInt()); });
    // The gallery follows its action's enabled and visible states.
    FollowActionState(box, Action(row.id));
    return box;
}

QWidget* CRibbonBar::Private::MakeControl(const QList<RibbonControl>& rows, qsizetype at, QWidget* parent)
{
    const RibbonControl& row = rows.at(at);
    switch (row.kind) {
    case RibbonKind::Gallery: return MakeQuickStyles(row, parent);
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
        } else {
            FillFontSizeBox(box);
            box->view()->setObjectName(RibbonObjectName(2716));
            fontSize = box;
        }
        FollowActionState(box, Action(row.id));
        FollowActionState(box->view(), Action(face ? 2773 : 2716));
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

// A group: its controls in columns (or rows) over its caption.
QWidget* CRibbonBar::Private::MakeGroup(const QList<RibbonControl>& rows, qsizetype from, qsizetype to,
                                        QWidget* parent)
{
    const RibbonControl& first = rows.at(from);
    const RibbonGroupLayout kind = GroupLayout(first.group);
    auto* frame = new QFrame(parent);
    frame->setObjectName(RibbonObjectName(first.group));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(3, 3, 3, 1);
    outer->setSpacing(1);
    auto* body = new QHBoxLayout;
    body->setSpacing(2);
    outer->addLayout(body, 1);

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
            QWidget* control = MakeControl(rows, i, frame);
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
            QWidget* control = MakeControl(rows, i, frame);
            if (!control)
                continue;
            const bool small = !row.large && row.kind != RibbonKind::Gallery;
            if (row.newColumn && body->count() > 0) {
                auto* line = new QFrame(frame);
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
    return frame;
}

CRibbonBar::CRibbonBar(ActionLookup actions, QWidget* parent) : QWidget(parent), d(new Private)
{
    d->actions = std::move(actions);
    d->q = this;
}

CRibbonBar::~CRibbonBar() { delete d; }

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
    helpButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    rowLayout->addWidget(helpButton);
    layout->addWidget(row);

    // The panels, one per tab, built from the table.
    d->panels = new QStackedWidget(this);
    d->panels->setObjectName(QStringLiteral("ribbonPanels"));
    const QList<RibbonControl> rows = RibbonControlsFor(g_browserIs7OrLater != 0);
    for (const RibbonTab& tab : RibbonTabs()) {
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
            panelLayout->addWidget(d->MakeGroup(rows, i, end, panel));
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
    const auto fitPanel = [this](int index) {
        if (QWidget* panel = d->panels->widget(index))
            d->panels->setMinimumWidth(panel->sizeHint().width());
    };
    fitPanel(0);

    connect(d->tabs, &QTabBar::currentChanged, this, [this, fitPanel](int index) {
        if (index >= 0 && index < d->panels->count()) {
            d->panels->setCurrentIndex(index);
            fitPanel(index);
        }
        Q_EMIT tabChanged(index);
    });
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

void CRibbonBar::SetMinimized(bool minimized)
{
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
