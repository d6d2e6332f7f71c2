#pragma once
// The menu of program B's application button: the commands on the left
// ("&Документы", "&Печать", "&Сохранить документ", "Ди&алоги",
// "&Инструменты"), on the right the page of the command under the mouse
// (menus 119, 121, 122, 118 and 123 under their headings) or, while none is
// open, the recent documents (each by its file's name, by its path where two
// names are the same, the whole path as its tooltip); "&Выход" at the foot. Entries that run a
// command show the main window's action of the command.
#include <QMenu>
#include <functional>

class QAction;
class QStackedWidget;
class QVBoxLayout;

namespace progb {

class CAppMenu : public QMenu {
    Q_OBJECT
public:
    using ActionLookup = std::function<QAction*(int id)>;
    CAppMenu(ActionLookup actions, QWidget* parent = nullptr);

    // The right side: 0 the recent documents, then one page per entry that
    // opens a page, in the menu's order.
    QStackedWidget* Pages() const { return m_pages; }
    // Shows the page of an entry (its command id); false when it has none.
    bool ShowPageOf(int entryId);

private:
    void FillRecentDocuments();

    ActionLookup m_actions;
    QStackedWidget* m_pages = nullptr;
    QVBoxLayout* m_recentList = nullptr;
    QList<int> m_pageIds; // entry ids of the pages 1 onwards
};

} // namespace progb
