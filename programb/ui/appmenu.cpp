/*
 * Builds the menu as a single widget panel inside a QMenu, with entry buttons on the left and a
 * stack of pages on the right. The constructor walks the entry table once and takes the QAction of
 * a command from the lookup it was given. Hovering over an entry, or clicking one that only opens
 * a page, leads to ShowPageOf, which finds the page through the entry's position in m_pageIds.
 * Each time the menu is about to show, FillRecentDocuments rebuilds the recent list from the
 * current actions and the stack goes back to its first page.
 */
#include "programb/ui/appmenu.h"

#include <QAction>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "appshell/ui/pathdifference.h"
#include "platform/commandids.h"
#include "programb/ribbontables.h"
#include "programb/ui/ribbonbutton.h"
#include "programb/ui/ribbonicons.h"

namespace progb {

namespace {

// The least width of a heading; the room of a recent entry follows from it: 296 - 12 = 284 pixels.
constexpr int kAppMenuHeadingWidth = 296;
// The room of an entry of the recent documents.
constexpr int kRecentEntryWidth = kAppMenuHeadingWidth - 12;

// Opens a page of the application menu while the mouse is over its entry.
class CAppMenuHover : public QObject {
public:
    CAppMenuHover(CAppMenu* menu, int entryId, QObject* parent) : QObject(parent), m_menu(menu), m_entryId(entryId) {}

protected:
    // Only watches: the event goes on to the base class, so the button still gets its own hover
    // handling.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            m_menu->ShowPageOf(m_entryId);
        return QObject::eventFilter(watched, event);
    }

private:
    CAppMenu* m_menu;
    int m_entryId;
};

// The width expands and the height is fixed, so the buttons of a column line up at equal width
// whatever their captions.
void StyleAppMenuButton(QToolButton* button, int iconSize)
{
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAutoRaise(true);
}

QLabel* AppMenuHeading(int id, const QString& caption, QWidget* parent)
{
    auto* heading = new QLabel(ShownCaption(caption), parent);
    heading->setObjectName(QStringLiteral("id%1").arg(id));
    heading->setMinimumWidth(kAppMenuHeadingWidth);
    heading->setWordWrap(true);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setContentsMargins(6, 4, 6, 4);
    return heading;
}

} // namespace

// The lookup is moved into m_actions, so the body must call m_actions; the parameter is no longer
// usable there.
CAppMenu::CAppMenu(ActionLookup actions, QWidget* parent) : QMenu(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("id128"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("appMenuPanel"));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* body = new QHBoxLayout;
    outer->addLayout(body);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    body->addLayout(left);
    auto* divider = new QFrame(panel);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    body->addWidget(divider);
    m_pages = new QStackedWidget(panel);
    m_pages->setObjectName(QStringLiteral("appMenuPages"));
    body->addWidget(m_pages, 1);

    // The recent documents, shown while no page is open.
    auto* recent = new QWidget(m_pages);
    auto* recentLayout = new QVBoxLayout(recent);
    recentLayout->setContentsMargins(0, 0, 0, 0);
    // Must be added before the loop adds other pages: the recent documents have to be index 0,
    // which ShowPageOf and the aboutToShow handler count on.
    m_pages->addWidget(recent);

    // Kept aside until the loop is over, so the button lands in the foot wherever its entry stands
    // in the table.
    QToolButton* exitButton = nullptr;
    for (const AppMenuEntry& entry : ApplicationMenuEntries()) {
        switch (entry.kind) {
        case AppMenuKind::Separator: {
            auto* line = new QFrame(panel);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            left->addWidget(line);
            break;
        }
        case AppMenuKind::RecentList: {
            recentLayout->addWidget(AppMenuHeading(entry.id, entry.caption, recent));
            auto* list = new QWidget(recent);
            list->setObjectName(QStringLiteral("recentDocuments"));
            // Stays null when the table has no such entry; FillRecentDocuments then does nothing.
            m_recentList = new QVBoxLayout(list);
            m_recentList->setContentsMargins(0, 0, 0, 0);
            m_recentList->setSpacing(0);
            recentLayout->addWidget(list);
            recentLayout->addStretch();
            break;
        }
        case AppMenuKind::Exit: {
            auto* button = new CRibbonButton(m_actions(entry.id), entry.caption, panel);
            button->setObjectName(QStringLiteral("id%1").arg(entry.id));
            button->setIcon(RibbonIcon(entry.image));
            button->setIconSize(QSize(16, 16));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->SetClosesPopup(this);
            exitButton = button;
            break;
        }
        case AppMenuKind::Page:
        case AppMenuKind::SplitPage: {
            QToolButton* button = nullptr;
            if (entry.kind == AppMenuKind::SplitPage) {
                // Its main part runs the command; the page opens with the mouse over it.
                auto* split = new CRibbonButton(m_actions(entry.id), entry.caption, panel);
                split->SetClosesPopup(this);
                button = split;
            } else {
                // Only opens its page; no command state changes it.
                button = new QToolButton(panel);
                button->setText(entry.caption);
                // The id is copied because the lambda outlives the loop's reference to the entry.
                const int id = entry.id;
                connect(button, &QToolButton::clicked, this, [this, id] { ShowPageOf(id); });
            }
            button->setObjectName(QStringLiteral("id%1").arg(entry.id));
            button->setIcon(RibbonIcon(entry.image));
            StyleAppMenuButton(button, 32);
            // The filter is a child of the button it watches and is deleted with it.
            button->installEventFilter(new CAppMenuHover(this, entry.id, button));
            left->addWidget(button);

            auto* page = new QWidget(m_pages);
            page->setObjectName(QStringLiteral("id%1").arg(entry.pageMenu));
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            pageLayout->setSpacing(0);
            pageLayout->addWidget(AppMenuHeading(entry.headingId, entry.heading, page));
            for (const AppMenuPageEntry& item : entry.page) {
                auto* command = new CRibbonButton(m_actions(item.id), item.caption, page);
                command->setObjectName(QStringLiteral("id%1").arg(item.id));
                command->setIcon(RibbonIcon(item.image));
                StyleAppMenuButton(command, 32);
                command->SetClosesPopup(this);
                pageLayout->addWidget(command);
            }
            pageLayout->addStretch();
            m_pages->addWidget(page);
            // Appended together with the page's addWidget, so that position n in m_pageIds belongs
            // to page n + 1. Adding a page without its id would shift the later entries to wrong
            // pages.
            m_pageIds.append(entry.id);
            break;
        }
        }
    }
    left->addStretch();

    auto* foot = new QHBoxLayout;
    foot->addStretch();
    if (exitButton)
        foot->addWidget(exitButton);
    outer->addLayout(foot);

    // A QMenu shows actions, not a layout, so the whole panel goes in as the widget of one action.
    auto* holder = new QWidgetAction(this);
    holder->setDefaultWidget(panel);
    addAction(holder);

    // The recent files may have changed since the last opening, and the page opened then would
    // otherwise still be showing.
    connect(this, &QMenu::aboutToShow, this, [this] {
        FillRecentDocuments();
        m_pages->setCurrentIndex(0);
    });
    FillRecentDocuments();
}

bool CAppMenu::ShowPageOf(int entryId)
{
    // The first page entry has position 0 and shows page 1, the second has position 1 and shows
    // page 2. An unknown id gives -1 and leaves the current page as it is.
    const qsizetype page = m_pageIds.indexOf(entryId);
    if (page < 0)
        return false;
    m_pages->setCurrentIndex(int(page) + 1);
    return true;
}


void CAppMenu::FillRecentDocuments()
{
    if (!m_recentList)
        return;
    // takeAt hands over the layout item, and deleting that does not delete its widget, so both are
    // deleted here. It returns null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = m_recentList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // One entry per remembered file (the actions that carry a text "&N path"):
    // its number and the file's name; where two names are the same, the path,
    // shortened in the middle to the list's width. The whole path is the tooltip.
    struct Entry {
        int id;
        QAction* action;
        QString number;
        QString path;
    };
    QList<Entry> entries;
    QHash<QString, int> names;
    for (int i = 0; i < kRecentFileCount; ++i) {
        // The commands of the recent files have consecutive ids starting at FileMruFirst.
        const int id = Cmd(CommandId::FileMruFirst) + i;
        QAction* action = m_actions(id);
        if (!action || !action->isVisible() || action->text().isEmpty())
            continue;
        const QString text = action->text();
        // "&3 C:\docs\a.doc" splits into "&3" and "C:\docs\a.doc". A text without a leading number
        // is taken whole as the path and gets no prefix.
        static const QRegularExpression numbered(QStringLiteral("^(&?\\d+) (.+)$"));
        const QRegularExpressionMatch match = numbered.match(text);
        Entry entry{id, action, match.hasMatch() ? match.captured(1) : QString(),
                    match.hasMatch() ? match.captured(2) : text};
        // Names are counted in this first pass because a button's text depends on all the entries,
        // including later ones.
        ++names[QFileInfo(entry.path).fileName()];
        entries.append(entry);
    }
    QWidget* list = m_recentList->parentWidget();
    const QFontMetrics metrics(list->font());
    // The number's width is taken off in advance, since the prefix is put before the shortened
    // path afterwards.
    const int room = kRecentEntryWidth - metrics.horizontalAdvance(QStringLiteral("&0 "));
    for (const Entry& entry : entries) {
        const QString name = QFileInfo(entry.path).fileName();
        const QString prefix = entry.number.isEmpty() ? QString() : entry.number + QLatin1Char(' ');
        QString shown = name;
        // A path that ends in a slash has no file name, so the path itself is shown, shortened in
        // the middle.
        if (name.isEmpty()) {
            shown = metrics.elidedText(entry.path, Qt::ElideMiddle, room);
        } else if (names.value(name) > 1) {
            // Collects the paths of the other entries with this name, which the shown path has to
            // be told apart from. The entry itself is left out by its id.
            QStringList namesakes;
            for (const Entry& other : entries)
                if (other.id != entry.id && QFileInfo(other.path).fileName() == name)
                    namesakes.append(other.path);
            shown = PathToItsDifference(entry.path, namesakes, metrics, room);
        }
        auto* button = new QToolButton(list);
        button->setObjectName(QStringLiteral("id%1").arg(entry.id));
        // The prefix keeps its "&", which makes the digit the button's mnemonic.
        button->setText(prefix + shown);
        button->setToolTip(entry.path);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The button may outlive the action; the QPointer then turns null and the click only
        // closes the menu.
        QPointer<QAction> action(entry.action);
        connect(button, &QToolButton::clicked, this, [this, action] {
            // Closed first, so that the menu is no longer open while the command runs.
            close();
            if (action)
                action->trigger();
        });
        // Aligned left, a button keeps the width of its text instead of filling the row.
        m_recentList->addWidget(button, 0, Qt::AlignLeft);
    }
}

} // namespace progb
