// The main window's commands: the actions with their ids, texts and
// shortcuts, the menus of the main window and of document windows, the
// toolbar, command routing, the update handlers and the main window's own
// command handlers.
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "fields/regionalformats.h"
#include "htmlview/ui/tervikview.h"
#include "model/datafolders.h"
#include "model/settingsdialogs.h"
#include "model/ui/desktopopener.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/mainframestate.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/commandids_a.h"
#include "programa/ui/mainframe.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/sharedcommands.h"
#include "programa/ui/tervikapp.h"
#include "register/registertable.h"

namespace {

// Commands that only a document window's view or document can carry out:
// without a document window they are greyed.
bool IsDocumentCommand(int id)
{
    // UpdateAction hands these ids to UpdateDocumentCommand and returns, so an id listed here
    // never reaches the switch at its end. Adding a command to this list therefore takes its
    // enabling and check mark away from that switch.
    static const int ids[] = {Cmd(CommandId::ExportA), Cmd(CommandId::FileClose), Cmd(CommandIdA::Print),
                              Cmd(CommandIdA::PrintPreview), Cmd(CommandId::RegisterDocument),
                              Cmd(CommandId::ExportToolbar), Cmd(CommandId::Styles), Cmd(CommandId::StylesMenu),
                              Cmd(CommandId::SetupData), Cmd(CommandId::Parties), Cmd(CommandId::Terms),
                              Cmd(CommandId::ModeCompose), Cmd(CommandId::ModeChangeTemplate),
                              Cmd(CommandId::ModeEditText), Cmd(CommandId::ClearEditBuffer),
                              Cmd(CommandId::TextStructure), Cmd(CommandId::DialogEditor),
                              Cmd(CommandId::VariablesList), Cmd(CommandIdA::Find), Cmd(CommandIdA::PageAndFooters),
                              Cmd(CommandId::WindowNew), Cmd(CommandId::WindowArrange), Cmd(CommandId::WindowSplit),
                              Cmd(CommandId::QuestionsAgain1), Cmd(CommandId::QuestionsAgain2),
                              Cmd(CommandIdA::EditPaste), Cmd(CommandId::EditCopyA), Cmd(CommandId::EditCutA),
                              Cmd(CommandId::FileSave), Cmd(CommandId::ToggleDevelopMode),
                              Cmd(CommandId::UndoAllEdits)};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The captions of "&Окно"'s first three entries: the zoom steps of a page
// engine that zooms, else the window commands they stand in for; null for
// other commands.
const char* WindowMenuCaption(int id, bool engineZooms)
{
    // The captions are UTF-8 text, and the part after a tab is shown in the key column of the
    // menu. A null result tells UpdateAction to leave the text of the action alone.
    switch (id) {
    case Cmd(CommandId::WindowNew): return engineZooms ? "Увеличить\tCtrl++" : "&Новое окно";
    case Cmd(CommandId::WindowArrange): return engineZooms ? "Исходный размер " : "&Упорядочить";
    case Cmd(CommandId::WindowSplit): return engineZooms ? "Уменьшить\tCtrl-" : "&Разделить";
    default: return nullptr;
    }
}

// The toolbar's buttons: command id and caption; 0 is a separator.
struct ToolButton {
    int id;
    const char* caption;
    QStyle::StandardPixmap icon;
};
// The order of the rows is the order on the bar. BuildToolbar recognises a separator by its id
// alone, so the null caption and the icon of such a row are never read.
const ToolButton kToolButtons[] = {
    {Cmd(CommandIdA::TemplateLibrary), "Шаблоны", QStyle::SP_DirOpenIcon},
    {0, nullptr, QStyle::SP_CustomBase},
    {Cmd(CommandIdA::Register), "Реестр", QStyle::SP_FileDialogDetailedView},
    {Cmd(CommandIdA::Control), "Контроль", QStyle::SP_FileDialogInfoView},
    {0, nullptr, QStyle::SP_CustomBase},
    {Cmd(CommandId::SetupData), "Установка", QStyle::SP_FileDialogStart},
    {Cmd(CommandId::Parties), "Субъекты", QStyle::SP_DirHomeIcon},
    {Cmd(CommandId::Terms), "Условия", QStyle::SP_FileDialogListView},
    {Cmd(CommandId::TextStructure), "Структура", QStyle::SP_FileDialogContentsView},
    {0, nullptr, QStyle::SP_CustomBase},
    {Cmd(CommandIdA::Databases), " БД", QStyle::SP_DriveHDIcon},
    {Cmd(CommandIdA::Find), "Найти", QStyle::SP_FileDialogToParent},
    {0, nullptr, QStyle::SP_CustomBase},
    {Cmd(CommandIdA::Print), "Печать", QStyle::SP_FileIcon},
    {Cmd(CommandIdA::PrintPreview), "Просмотр", QStyle::SP_FileDialogContentsView},
    {0, nullptr, QStyle::SP_CustomBase},
    {Cmd(CommandId::RegisterDocument), "Сохранить", QStyle::SP_DialogSaveButton},
    {Cmd(CommandId::ExportToolbar), "Экспорт", QStyle::SP_ArrowRight},
    {Cmd(CommandId::Styles), "Стили", QStyle::SP_FileDialogNewFolder},
    {0, nullptr, QStyle::SP_CustomBase},
    {Cmd(CommandId::AppExit), "Выход", QStyle::SP_DialogCloseButton},
};

// The picture of a disabled command: grey and faded, whatever the colours and the
// darkness of the picture (a style's own greying leaves dark pictures dark).
QPixmap DisabledToolPicture(const QPixmap& picture)
{
    // In this format a pixel is one QRgb whose colour is not multiplied by its alpha, so the alpha
    // can be cut below without correcting the colour.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Light grey for every colour, a third of the opacity.
            const int grey = 128 + qGray(pixel) / 2;
            // The grey lies between 128 and 255: opaque black becomes grey 128 and opaque white
            // 128 + 127 = 255, both with alpha 255 / 3 = 85. Transparent pixels stay transparent,
            // so the blank border of the picture does not show.
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel) / 3);
        }
    }
    return QPixmap::fromImage(image);
}

// A 42 × 35 toolbar image: the style's picture of the kind, centred; greyed and
// faded when the command is disabled.
QIcon ToolIcon(QStyle::StandardPixmap kind)
{
    // The size has to agree with the icon size set in BuildToolbar, or the picture would be scaled
    // there.
    QPixmap image(42, 35);
    image.fill(Qt::transparent);
    const QPixmap picture = QApplication::style()->standardIcon(kind).pixmap(28, 28);
    QPainter painter(&image);
    // The style may return a picture smaller than asked for, so it is centred by its real size.
    // One of 28 × 28 is drawn at 7, 3, which leaves 3 rows above it and 4 below.
    painter.drawPixmap((42 - picture.width()) / 2, (35 - picture.height()) / 2, picture);
    // The painter has to let go of the pixmap before the icon and the disabled picture are made
    // from it.
    painter.end();
    QIcon icon(image);
    // With a picture of its own for the disabled state the icon does not ask the style to grey the
    // normal one.
    icon.addPixmap(DisabledToolPicture(image), QIcon::Disabled);
    return icon;
}

} // namespace

// ---- actions and menus ------------------------------------------------------------------------

QAction* CMainFrame::MakeAction(int id, const QString& text)
{
    // The window is the parent, which is how UpdateCommandUI finds the action with findChildren.
    // Several actions may carry the same id, for instance a menu entry and a toolbar button; they
    // then run the same command and take the same state.
    auto* action = new QAction(text, this);
    action->setData(id);
    // The default name. The toolbar buttons and the second "Параметры" action are renamed by their
    // callers, so that a search by name can tell them apart.
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    // A command that nobody handles does nothing.
    connect(action, &QAction::triggered, this, [this, id] {
        RouteCommand(id);
        // A click on a checkable action flips its mark by itself. This refresh sets the mark again
        // from the real state, also when the command was refused or changed nothing, and updates
        // the other actions that depend on it.
        UpdateCommandUI();
    });
    // The first action made for an id stays the registered one. CreateActions therefore has to run
    // before BuildToolbar, or the menu texts and shortcuts would land on toolbar buttons.
    if (!m_actions.contains(id))
        m_actions.insert(id, action);
    return action;
}

// Unlike m_actions[id], which inserts a null entry for an unknown id, this lookup leaves the table
// unchanged.
QAction* CMainFrame::Action(int id) const { return m_actions.value(id, nullptr); }

CTervikDoc* CMainFrame::OpenDocumentFile(const QString& path) { return theApp.OpenDocumentFile(path); }

void CMainFrame::CreateActions()
{
    struct Item {
        int id;
        const char* text;
    };
    // The menus fetch their entries by id, so the order of this table has no effect on them. The
    // key named after a tab is only text; the working shortcuts are set further down and have to
    // be kept in step with it.
    static const Item items[] = {
        {Cmd(CommandIdA::TemplateLibrary), "&Библиотека шаблонов\tCtrl+O"},
        {Cmd(CommandId::ExportA), "&Открыть в MSWord"},
        {Cmd(CommandId::FileClose), "&Закрыть"},
        {Cmd(CommandIdA::Print), "&Печать...\tCtrl+P"},
        {Cmd(CommandIdA::PrintPreview), "Предварительный просмотр"},
        {Cmd(CommandId::AppExit), "&Выход"},
        {Cmd(CommandIdA::ExitDocumentMenu), "&Выход"},
        {Cmd(CommandId::ModeCompose), "&Составление документа"},
        {Cmd(CommandId::ModeChangeTemplate), "&Изменение шаблона"},
        {Cmd(CommandId::ModeEditText), "&Правка текста документа"},
        {Cmd(CommandId::ClearEditBuffer), "Очистить буфер правки текста"},
        {Cmd(CommandIdA::RunDialog), "Запускать Диалог"},
        {Cmd(CommandIdA::OpenAlwaysCompose), "Открывать всегда в режиме Составления"},
        {Cmd(CommandIdA::OpenAlwaysChange), "Открывать всегда в режиме Изменения"},
        {Cmd(CommandIdA::OpenPreviousMode), "Открывать в предыдущем режиме"},
        {Cmd(CommandIdA::LoadRecentTemplate), "Открывать недавний шаблон"},
        {Cmd(CommandIdA::LoadRegister), "Открывать реестр договоров"},
        {Cmd(CommandIdA::LoadRegisterExtract), "Открывать последнюю выписку из реестра"},
        {Cmd(CommandIdA::LoadControl), "Открывать журнал контроля заданий"},
        {Cmd(CommandIdA::LoadNothing), "Не открывать документы при запуске"},
        {Cmd(CommandId::TextStructure), "Структура &текста"},
        {Cmd(CommandId::DialogEditor), "Редактор &диалогов"},
        {Cmd(CommandId::VariablesList), "Текущие &переменные"},
        {Cmd(CommandId::SetupData), "&Установочные данные\tF2"},
        {Cmd(CommandId::Parties), "&Стороны\tF3"},
        {Cmd(CommandId::Terms), "Условия\tF4"},
        {Cmd(CommandIdA::Databases), "&Базы данных"},
        {Cmd(CommandIdA::FragmentLists), "Списки &фрагментов"},
        {Cmd(CommandIdA::ClauseCollection), "Сборник пунктов"},
        {Cmd(CommandIdA::RegisterOwner), "Владелец реестра"},
        {Cmd(CommandIdA::Register), "&Реестр"},
        {Cmd(CommandIdA::RegisterFilter), "&Поиск / Отбор"},
        {Cmd(CommandIdA::Control), "&Контроль"},
        {Cmd(CommandId::RegisterDocument), "&Зарегистрировать документ"},
        {Cmd(CommandIdA::DataSources), "Источники данных"},
        {Cmd(CommandId::StylesMenu), "Стили форматирования"},
        {Cmd(CommandIdA::RegionalFormats), "Региональные настройки"},
        {Cmd(CommandIdA::PageAndFooters), "Страница / Коллонтитулы"},
        {Cmd(CommandIdA::ViewToolbar), "&Панель инструментов"},
        {Cmd(CommandIdA::ToolbarText), "По&дписи к кнопкам панели"},
        {Cmd(CommandIdA::ViewStatusBar), "&Статусная строка"},
        {Cmd(CommandId::WindowNew), "&Новое окно"},
        {Cmd(CommandId::WindowArrange), "&Упорядочить"},
        {Cmd(CommandId::WindowSplit), "&Разделить"},
        {Cmd(CommandId::Help), "Помощь"},
        {Cmd(CommandIdA::HomePage), "Домашняя страница программы"},
        {Cmd(CommandIdA::AppAbout), "&О программе"},
    };
    // This loop runs before any other call of MakeAction, so the actions of this table become the
    // registered ones for their ids.
    for (const Item& item : items)
        MakeAction(item.id, QString::fromUtf8(item.text));
    // "Параметры" of the register menu runs the same command as F2.
    MakeAction(Cmd(CommandId::SetupData), QStringLiteral("Параметры"))
        ->setObjectName(QStringLiteral("cmd137params"));

    // Each id in this list needs a row in the table above: for an unknown one m_actions[id] would
    // be null and the call would go through a null pointer.
    for (int id : {Cmd(CommandIdA::RunDialog), Cmd(CommandIdA::OpenAlwaysCompose), Cmd(CommandIdA::OpenAlwaysChange),
                   Cmd(CommandIdA::OpenPreviousMode), Cmd(CommandIdA::LoadRecentTemplate),
                   Cmd(CommandIdA::LoadRegister), Cmd(CommandIdA::LoadRegisterExtract), Cmd(CommandIdA::LoadControl),
                   Cmd(CommandIdA::LoadNothing), Cmd(CommandId::ModeCompose), Cmd(CommandId::ModeChangeTemplate),
                   Cmd(CommandId::ModeEditText), Cmd(CommandIdA::ViewToolbar), Cmd(CommandIdA::ToolbarText),
                   Cmd(CommandIdA::ViewStatusBar)})
        m_actions[id]->setCheckable(true);
    // At most one action of a group is checked, and the checked one may also be cleared. The
    // update handlers need that: they set each mark separately, and a strictly exclusive group
    // would refuse to clear the current one before another is set.
    auto group = [this](std::initializer_list<int> ids) {
        auto* radio = new QActionGroup(this);
        radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int id : ids)
            radio->addAction(m_actions[id]);
    };
    group({Cmd(CommandIdA::OpenAlwaysCompose), Cmd(CommandIdA::OpenAlwaysChange), Cmd(CommandIdA::OpenPreviousMode)});
    group({Cmd(CommandIdA::LoadRecentTemplate), Cmd(CommandIdA::LoadRegister), Cmd(CommandIdA::LoadRegisterExtract),
           Cmd(CommandIdA::LoadControl), Cmd(CommandIdA::LoadNothing)});
    group({Cmd(CommandId::ModeCompose), Cmd(CommandId::ModeChangeTemplate), Cmd(CommandId::ModeEditText)});

    // Shortcuts. The menus show F2, F3 and F4 for the question commands, and
    // they work as shown.
    m_actions[Cmd(CommandIdA::TemplateLibrary)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_actions[Cmd(CommandIdA::Print)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Both keys run the command; the first in the list is the one that Qt shows in the menu.
    m_actions[Cmd(CommandIdA::PrintPreview)]->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_F5)});
    // Ctrl+N works beside F2, but only F2 appears in the menu, because the caption names it after
    // its tab.
    m_actions[Cmd(CommandId::SetupData)]->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
    m_actions[Cmd(CommandId::Parties)]->setShortcut(QKeySequence(Qt::Key_F3));
    m_actions[Cmd(CommandId::Terms)]->setShortcut(QKeySequence(Qt::Key_F4));
    // F1 opens the step-by-step guide, as "Помощь" does.
    m_actions[Cmd(CommandId::Help)]->setShortcut(QKeySequence(Qt::Key_F1));
    // The zoom caption shows Ctrl++, while the key set is Ctrl with "=": on many keyboards plus is
    // Shift on that same key. The shortcuts stay the same when the entries carry their window
    // captions.
    m_actions[Cmd(CommandId::WindowNew)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    m_actions[Cmd(CommandId::WindowSplit)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    // Keeps the keys visible beside these entries on platforms that hide shortcuts in context
    // menus by default.
    for (QAction* action : {m_actions[Cmd(CommandIdA::TemplateLibrary)], m_actions[Cmd(CommandIdA::Print)],
                            m_actions[Cmd(CommandIdA::PrintPreview)], m_actions[Cmd(CommandId::SetupData)],
                            m_actions[Cmd(CommandId::Parties)], m_actions[Cmd(CommandId::Terms)],
                            m_actions[Cmd(CommandId::Help)], m_actions[Cmd(CommandId::WindowNew)],
                            m_actions[Cmd(CommandId::WindowSplit)]})
        action->setShortcutVisibleInContextMenu(true);

    // Commands that only a shortcut carries.
    QList<CommandShortcut> keys = ClipboardShortcuts(Cmd(CommandId::EditCopyA), Cmd(CommandId::EditCutA));
    keys += {
        {Cmd(CommandId::FileSave), {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {Cmd(CommandId::QuestionsAgain1), {QKeySequence(Qt::ALT | Qt::Key_1)}},
        {Cmd(CommandId::QuestionsAgain2), {QKeySequence(Qt::ALT | Qt::Key_2)}},
        {Cmd(CommandIdA::Find), {QKeySequence(Qt::CTRL | Qt::Key_F)}},
    };
    for (const CommandShortcut& key : keys) {
        // These actions have no text because they appear in no menu. For an id without a row in
        // the table above, such as Find, the action made here becomes the registered one, ahead of
        // the toolbar button made later.
        QAction* action = MakeAction(key.id, QString());
        action->setShortcuts(key.keys);
        // A shortcut fires only while its action belongs to a widget. The menu actions get that
        // from their menus; these have to be added to the window itself.
        addAction(action);
    }
}

void CMainFrame::BuildMenuBar(bool documentMenu)
{
    // OnSubWindowActivated compares this with the state it needs and calls here only when the two
    // differ.
    m_documentMenu = documentMenu;
    QMenuBar* bar = menuBar();
    // The command actions belong to the window and not to the menus, so they survive the clearing
    // and are put into the new menus below.
    bar->clear();
    bar->setObjectName(QStringLiteral("MenuBar"));
    // An id passed here has to have been made in CreateActions; for an unknown one the lookup
    // gives a null action.
    auto add = [this](QMenu* menu, int id) { menu->addAction(m_actions.value(id)); };
    // The entries are read when the menu opens, not now, so the ones added after this call are
    // updated too.
    auto menuOf = [this, bar](const char* title) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(title));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateCommandUI(menu->actions()); });
        return menu;
    };

    QMenu* file = menuOf("&Шаблон");
    add(file, Cmd(CommandIdA::TemplateLibrary));
    // Both kinds of menu bar share one action, so its text is set on each rebuild, in both
    // directions.
    m_actions[Cmd(CommandId::ExportA)]->setText(documentMenu ? QStringLiteral("Экспорт в MSWord")
                                                             : QStringLiteral("&Открыть в MSWord"));
    add(file, Cmd(CommandId::ExportA));
    add(file, Cmd(CommandId::FileClose));
    file->addSeparator();
    // Filled here as well as on each opening, so the submenu is not empty before it is first
    // opened.
    QMenu* recent = file->addMenu(QStringLiteral("Недавние документы"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFiles(recent); });
    FillRecentFiles(recent);
    file->addSeparator();
    add(file, Cmd(CommandIdA::Print));
    add(file, Cmd(CommandIdA::PrintPreview));
    file->addSeparator();
    // The two exit entries have different ids, but OnCmdMsg closes the main window for both.
    add(file, documentMenu ? Cmd(CommandIdA::ExitDocumentMenu) : Cmd(CommandId::AppExit));

    QMenu* mode = menuOf("&Режим");
    add(mode, Cmd(CommandId::ModeCompose));
    add(mode, Cmd(CommandId::ModeChangeTemplate));
    mode->addSeparator();
    add(mode, Cmd(CommandId::ModeEditText));
    add(mode, Cmd(CommandId::ClearEditBuffer));
    mode->addSeparator();
    // A submenu needs a connection of its own: the parent menu's list holds only the submenu's
    // title action, which UpdateCommandUI skips.
    QMenu* onOpen = mode->addMenu(QStringLiteral("При открытии шаблонов"));
    connect(onOpen, &QMenu::aboutToShow, this, [this, onOpen] { UpdateCommandUI(onOpen->actions()); });
    add(onOpen, Cmd(CommandIdA::RunDialog));
    onOpen->addSeparator();
    add(onOpen, Cmd(CommandIdA::OpenAlwaysCompose));
    add(onOpen, Cmd(CommandIdA::OpenAlwaysChange));
    add(onOpen, Cmd(CommandIdA::OpenPreviousMode));
    QMenu* onStart = mode->addMenu(QStringLiteral("При запуске программы"));
    connect(onStart, &QMenu::aboutToShow, this, [this, onStart] { UpdateCommandUI(onStart->actions()); });
    add(onStart, Cmd(CommandIdA::LoadRecentTemplate));
    add(onStart, Cmd(CommandIdA::LoadRegister));
    add(onStart, Cmd(CommandIdA::LoadRegisterExtract));
    add(onStart, Cmd(CommandIdA::LoadControl));
    onStart->addSeparator();
    add(onStart, Cmd(CommandIdA::LoadNothing));

    QMenu* data = menuOf("&Данные");
    const bool plain = documentMenu;
    // The same actions serve both menu bars; while a document window is active these five texts
    // lose their mnemonic letters.
    m_actions[Cmd(CommandId::TextStructure)]->setText(plain ? QStringLiteral("Структура текста")
                                                            : QStringLiteral("Структура &текста"));
    m_actions[Cmd(CommandId::DialogEditor)]->setText(plain ? QStringLiteral("Редактор диалогов")
                                                           : QStringLiteral("Редактор &диалогов"));
    m_actions[Cmd(CommandId::VariablesList)]->setText(plain ? QStringLiteral("Текущие переменные")
                                                            : QStringLiteral("Текущие &переменные"));
    m_actions[Cmd(CommandIdA::Databases)]->setText(plain ? QStringLiteral("Базы данных")
                                                         : QStringLiteral("&Базы данных"));
    m_actions[Cmd(CommandIdA::FragmentLists)]->setText(plain ? QStringLiteral("Списки фрагментов")
                                                             : QStringLiteral("Списки &фрагментов"));
    add(data, Cmd(CommandId::TextStructure));
    add(data, Cmd(CommandId::DialogEditor));
    add(data, Cmd(CommandId::VariablesList));
    data->addSeparator();
    add(data, Cmd(CommandId::SetupData));
    add(data, Cmd(CommandId::Parties));
    add(data, Cmd(CommandId::Terms));
    data->addSeparator();
    add(data, Cmd(CommandIdA::Databases));
    add(data, Cmd(CommandIdA::FragmentLists));
    add(data, Cmd(CommandIdA::ClauseCollection));

    QMenu* records = menuOf("&Учет");
    add(records, Cmd(CommandIdA::RegisterOwner));
    records->addSeparator();
    add(records, Cmd(CommandIdA::Register));
    add(records, Cmd(CommandIdA::RegisterFilter));
    add(records, Cmd(CommandIdA::Control));
    // This second action for SetupData cannot be fetched by id, since m_actions keeps the first
    // one. It is found by the name given in CreateActions, so the two strings have to stay equal.
    records->addAction(findChild<QAction*>(QStringLiteral("cmd137params")));
    records->addSeparator();
    add(records, Cmd(CommandId::RegisterDocument));

    QMenu* setup = menuOf("&Настройка");
    add(setup, Cmd(CommandIdA::DataSources));
    setup->addSeparator();
    add(setup, Cmd(CommandId::StylesMenu));
    add(setup, Cmd(CommandIdA::RegionalFormats));
    add(setup, Cmd(CommandIdA::PageAndFooters));
    setup->addSeparator();
    add(setup, Cmd(CommandIdA::ViewToolbar));
    add(setup, Cmd(CommandIdA::ToolbarText));
    add(setup, Cmd(CommandIdA::ViewStatusBar));

    QMenu* window = menuOf("&Окно");
    add(window, Cmd(CommandId::WindowNew));
    add(window, Cmd(CommandId::WindowArrange));
    add(window, Cmd(CommandId::WindowSplit));
    window->addSeparator();
    // Not filled at this point, unlike the recent documents: the list is built from the open
    // windows each time the submenu opens.
    QMenu* list = window->addMenu(QStringLiteral("Список окон"));
    connect(list, &QMenu::aboutToShow, this, [this, list] { FillWindowList(list); });

    QMenu* help = menuOf("&Помощь");
    add(help, Cmd(CommandId::Help));
    help->addSeparator();
    add(help, Cmd(CommandIdA::HomePage));
    help->addSeparator();
    add(help, Cmd(CommandIdA::AppAbout));
}

void CMainFrame::BuildToolbar()
{
    m_pToolBar = new QToolBar(QStringLiteral("Панель инструментов"), this);
    // saveState and restoreState recognise a toolbar by its object name. With another name the
    // stored layout would no longer apply to this bar.
    m_pToolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_pToolBar->setIconSize(QSize(42, 35));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setAllowedAreas(Qt::TopToolBarArea);
    // Each button gets an action of its own, with a short caption and a picture, beside the menu
    // action of the same id. The shared id gives both the same routing and the same update
    // handler.
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // The toolbar's own actions carry no shortcut: the menus' do.
        QAction* action = MakeAction(button.id, QString::fromUtf8(button.caption));
        // The prefix keeps the name different from the "cmd" name of the menu action with the same
        // id.
        action->setObjectName(QStringLiteral("tool%1").arg(button.id));
        action->setIcon(ToolIcon(button.icon));
        action->setIconText(QString::fromUtf8(button.caption));
        m_pToolBar->addAction(action);
    }
    // The ToolbarText command makes the same choice when the setting is switched, so the two
    // places have to agree.
    m_pToolBar->setToolButtonStyle(m_bShowToolbarText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::FillRecentFiles(QMenu* menu)
{
    // Removes the entries of the last opening, which belong to this menu; otherwise each opening
    // would add the list again.
    menu->clear();
    const QList<RecentFileEntry> entries = RecentFileEntries();
    for (const RecentFileEntry& entry : entries) {
        // The handler runs long after this method has returned, so it captures its own copy of the
        // path and not the entry.
        const QString path = entry.path;
        QAction* action = menu->addAction(entry.caption);
        // The id marks the action as a recent file, so that UpdateAction leaves it alone: the
        // entry with index 3 gets FileMruFirst + 3. A click does not go through RouteCommand; the
        // handler below opens the file directly.
        action->setData(Cmd(CommandId::FileMruFirst) + entry.index);
        // A file that cannot be opened leaves the list, as the class library does.
        connect(action, &QAction::triggered, this, [path] {
            if (!theApp.OpenDocumentFile(path))
                RemoveFromRecentFileList(path);
        });
    }
    // The placeholder carries no command id, so UpdateCommandUI skips it and it stays disabled.
    if (entries.isEmpty())
        menu->addAction(QStringLiteral("Недавних документов нет"))->setEnabled(false);
}

void CMainFrame::FillWindowList(QMenu* menu)
{
    menu->clear();
    CChildFrame* active = ActiveChildFrame();
    int n = 0;
    for (CChildFrame* frame : ChildFrames()) {
        // The first window gets "&1" and its title, so its number is also its key in the menu. The
        // title is filled in last, so a percent sign with a digit in it is not taken for a place
        // to fill.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(frame->windowTitle()));
        action->setCheckable(true);
        action->setChecked(frame == active);
        // The window may be closed between the listing and the click. The guarded pointer is null
        // then, and the click does nothing.
        QPointer<CChildFrame> target(frame);
        connect(action, &QAction::triggered, this, [target] {
            if (target)
                target->ActivateFrame();
        });
    }
    // As in the recent list, the disabled line has no command id and so is not enabled by an
    // update.
    if (n == 0)
        menu->addAction(QStringLiteral("Нет открытых окон"))->setEnabled(false);
}

// ---- routing and update handlers ------------------------------------------------------------

bool CMainFrame::RouteCommand(int id)
{
    // The active view is asked first, so the cases below see only what it did not handle.
    // Everything a menu, button or shortcut made by MakeAction triggers comes through here.
    CTervikView* view = ActiveView();
    if (view && view->OnCommand(id))
        return true;
    if (CTervikDoc* doc = ActiveDocument()) {
        (void)doc;
        // These three commands need an active document. Without one they fall through to OnCmdMsg,
        // which has no case for them, and then reach the application.
        switch (id) {
        case Cmd(CommandId::FileSave): SaveActiveDocument(); return true;
        case Cmd(CommandId::FileClose): ActiveChildFrame()->DestroyWindow(); return true;
        case Cmd(CommandIdA::EditPaste):
            // Without a view there is nothing to paste into, yet the command counts as handled and
            // goes no further.
            if (view)
                view->OnEditPaste();
            return true;
        default: break;
        }
    }
    if (OnCmdMsg(id))
        return true;
    // The application is asked last, and its answer is the result. The register and control pages
    // are opened along this way, since OnCmdMsg has no case for them.
    return theApp.OnCmdMsg(id);
}

void CMainFrame::UpdateCommandUI(const QList<QAction*>& actions)
{
    // An empty list means all actions of the window, including the toolbar's. A menu about to open
    // passes just its own entries, which saves updating the rest.
    const QList<QAction*> list = actions.isEmpty() ? findChildren<QAction*>() : actions;
    // Titles of submenus are skipped, and so are actions without an id: separators, placeholders
    // and the entries of the window list.
    for (QAction* action : list)
        if (!action->menu() && action->data().isValid())
            UpdateAction(action);
}

void CMainFrame::UpdateAction(QAction* action)
{
    const int id = action->data().toInt();
    // Recent files take the ids from FileMruFirst to FileMruFirst + 14. FillRecentFiles looks
    // after these entries, so no update touches them.
    if (id >= Cmd(CommandId::FileMruFirst) && id < Cmd(CommandId::FileMruFirst) + 15)
        return;
    // With a page engine that zooms, the window menu's first three entries are its zoom.
    if (const char* caption = WindowMenuCaption(id, g_browserIs7OrLater != 0))
        action->setText(QString::fromUtf8(caption));
    // This test comes after the captions because the three window commands are document commands
    // too; the return here would otherwise skip their text.
    if (IsDocumentCommand(id)) {
        UpdateDocumentCommand(id, action);
        return;
    }
    switch (id) {
    case Cmd(CommandIdA::LoadRecentTemplate):
        // The entry is disabled while the check finds nothing at the workspace path; its mark is
        // still set from the stored choice.
        action->setEnabled(CDataFolders::FileExists(g_dataFolders.workspaceFolder));
        // The numbers here and in the next cases are those that OnCmdMsg passes to
        // SetLoadLastDocument: 1 recent template, 2 register, 3 extract, 4 control, 0 nothing. Any
        // other stored value leaves all five unmarked.
        action->setChecked(m_nLoadLastDocument == 1);
        return;
    case Cmd(CommandIdA::LoadRegister): action->setChecked(m_nLoadLastDocument == 2); return;
    case Cmd(CommandIdA::LoadRegisterExtract): action->setChecked(m_nLoadLastDocument == 3); return;
    case Cmd(CommandIdA::LoadControl): action->setChecked(m_nLoadLastDocument == 4); return;
    case Cmd(CommandIdA::LoadNothing): action->setChecked(m_nLoadLastDocument == 0); return;
    case Cmd(CommandIdA::RunDialog): action->setChecked(g_appState.runDialog != 0); return;
    // openMode is 1 for composing, 2 for changing the template and 0 for the previous mode;
    // OnCmdMsg writes the same numbers.
    case Cmd(CommandIdA::OpenAlwaysCompose): action->setChecked(g_appState.openMode == 1); return;
    case Cmd(CommandIdA::OpenAlwaysChange): action->setChecked(g_appState.openMode == 2); return;
    case Cmd(CommandIdA::OpenPreviousMode): action->setChecked(g_appState.openMode == 0); return;
    case Cmd(CommandIdA::ToolbarText): action->setChecked(m_bShowToolbarText != 0); return;
    // isVisibleTo(this) tells whether the bar is switched on even while the main window itself is
    // hidden; isVisible() would then be false.
    case Cmd(CommandIdA::ViewToolbar): action->setChecked(m_pToolBar && m_pToolBar->isVisibleTo(this)); return;
    case Cmd(CommandIdA::ViewStatusBar): action->setChecked(statusBar()->isVisibleTo(this)); return;
    // A command that has no case of its own and needs no document is enabled at every update.
    default: action->setEnabled(true); return;
    }
}

// ---- the main window's own commands ---------------------------------------------------------

bool CMainFrame::OnCmdMsg(int id)
{
    // Wraps this window for the RunShared functions below; it lives only for this one call.
    CMainFrameSharedHost shared(*this);
    // True means that the command belongs here, not that it succeeded: a cancelled dialog also
    // returns true. False sends the command on to the application in RouteCommand.
    switch (id) {
    case Cmd(CommandIdA::TemplateLibrary): RunSharedTemplateLibrary(shared, 0); return true;
    case Cmd(CommandId::Help): RunSharedTemplateLibrary(shared, 1); return true;
    case Cmd(CommandIdA::HomePage): OpenPageInUserProgram(QUrl(MakerWebSite())); return true;
    case Cmd(CommandIdA::RegisterOwner): OnRegisterOwner(); return true;
    // The register (132) and control (133) pages go on to the application.
    case Cmd(CommandIdA::RegisterFilter): OnRegisterFilter(); return true;
    // When the folder check fails no dialog is shown, but the command still counts as handled.
    case Cmd(CommandIdA::RegionalFormats):
        if (CheckDataFolder(DataFolderKind::Databases))
            ShowRegionalFormatsDialog(this);
        return true;
    case Cmd(CommandIdA::ClauseCollection): RunSharedClauseCollection(shared); return true;
    case Cmd(CommandIdA::Databases): RunSharedDatabases(shared); return true;
    case Cmd(CommandIdA::FragmentLists): RunSharedFragmentLists(shared); return true;
    case Cmd(CommandIdA::DataSources): RunSharedDataSources(shared); return true;
    case Cmd(CommandIdA::DatabasePaths): OnDatabasePaths(); return true;
    case Cmd(CommandIdA::LoadRecentTemplate): SetLoadLastDocument(1); return true;
    case Cmd(CommandIdA::LoadRegister): SetLoadLastDocument(2); return true;
    case Cmd(CommandIdA::LoadRegisterExtract): SetLoadLastDocument(3); return true;
    case Cmd(CommandIdA::LoadControl): SetLoadLastDocument(4); return true;
    case Cmd(CommandIdA::LoadNothing): SetLoadLastDocument(0); return true;
    case Cmd(CommandIdA::ToggleLoadLastDocument): ToggleSharedLoadLastDocument(shared); return true;
    // Changes only the value in memory, which SaveSettings writes later, as it does for openMode
    // below. SetLoadLastDocument, in contrast, writes to the store at once.
    case Cmd(CommandIdA::RunDialog): g_appState.runDialog = g_appState.runDialog != 0 ? 0 : 1; return true;
    case Cmd(CommandIdA::OpenAlwaysCompose): g_appState.openMode = 1; return true;
    case Cmd(CommandIdA::OpenAlwaysChange): g_appState.openMode = 2; return true;
    case Cmd(CommandIdA::OpenPreviousMode): g_appState.openMode = 0; return true;
    case Cmd(CommandIdA::ToolbarText):
        // The flag is kept as 0 or 1 and is saved with the other settings; the style of the
        // buttons changes at once.
        m_bShowToolbarText = m_bShowToolbarText != 0 ? 0 : 1;
        if (m_pToolBar)
            m_pToolBar->setToolButtonStyle(m_bShowToolbarText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        return true;
    case Cmd(CommandIdA::ViewToolbar):
        // The visibility of the bar is part of the window state that closeEvent stores in the
        // layout text.
        if (m_pToolBar)
            m_pToolBar->setVisible(!m_pToolBar->isVisibleTo(this));
        return true;
    // closeEvent keeps this choice as the "1;" or "0;" in front of the layout text.
    case Cmd(CommandIdA::ViewStatusBar): statusBar()->setVisible(!statusBar()->isVisibleTo(this)); return true;
    // Closing goes through closeEvent, so the documents are closed first and a refusal there keeps
    // the program running.
    case Cmd(CommandId::AppExit):
    case Cmd(CommandIdA::ExitDocumentMenu): close(); return true;
    // Commands that only stay enabled.
    case Cmd(CommandIdA::Customize):
    // Answering true without doing anything keeps these commands from reaching the application.
    // The two QuestionsAgain commands come here only when the active view has not handled them.
    case Cmd(CommandIdA::NoOp134):
    case Cmd(CommandId::QuestionsAgain1):
    case Cmd(CommandId::QuestionsAgain2):
    case Cmd(CommandIdA::NoOp152):
    case Cmd(CommandIdA::NoOp32775):
    case Cmd(CommandIdA::NoOp32815):
    case Cmd(CommandIdA::NoOp32816):
    case Cmd(CommandIdA::NoOp32817):
    case Cmd(CommandIdA::NoOp32818):
    case Cmd(CommandIdA::NoOp32819):
    case Cmd(CommandIdA::NoOp32820): return true;
    default: return false;
    }
}

void CMainFrame::SetLoadLastDocument(int value)
{
    // UpdateAction reads the member for the marks in the menu, and the store gets the number at
    // once, without waiting for the window to close.
    m_nLoadLastDocument = value;
    CSettingsStore().SetNumber(QStringLiteral("LoadLastDocument"), uint32_t(value));
}

void CMainFrame::OnRegisterOwner()
{
    // The second folder is checked only when the first check has passed, so one failed check ends
    // the command.
    if (!CheckDataFolder(DataFolderKind::Register) || !CheckDataFolder(DataFolderKind::OwnerDatabase))
        return;
    int choice = 0;
    if (AskTwoChoices(QStringLiteral("Выбрать владельца реестра из базы физических или юридических лиц?"), this,
                      &choice) == 0)
        return;
    // A result of 0 from the question has already ended the command. Choice 1 stands for legal
    // entities and selects the table "юрлицо"; any other choice selects "физлицо".
    const bool company = choice == 1;
    const QString table = company ? QStringLiteral("юрлицо") : QStringLiteral("физлицо");
    IProgramServices& services = ProgramServices();
    try {
        // Kept for two uses: its record number goes to the chooser, and the owner is put back if
        // the register of the new one cannot be used.
        const int previous = services.LoadRegisterOwner();
        int chosen = -1;
        // Both a false result and a negative number mean that nothing was chosen; the stored owner
        // has not been touched yet.
        if (!services.ChooseRecord(table, RegisterOwnerRecordId(previous), nullptr, &chosen) || chosen < 0)
            return;
        // The new owner is stored before the register is checked, because the check below concerns
        // the register of the stored owner. The name is read again after each change of owner so
        // that it matches.
        services.SaveRegisterOwner(RegisterOwnerNumber(company, chosen));
        g_registerOwnerName = services.GetRegisterOwnerName();
        if (!services.EnsureRegisterTable()) {
            // Why, for the chosen owner: the file damaged, no register,
            // read-only (and whom to ask) or missing.
            QString why;
            ::EnsureRegisterTable(&why);
            // Put back only after the free function has supplied its reason: asked later, it would
            // speak about the previous owner's register instead of the chosen one's.
            services.SaveRegisterOwner(previous);
            g_registerOwnerName = services.GetRegisterOwnerName();
            ShowMessage(TextWithReason(QStringLiteral("Реестр выбранного владельца не существует и не может быть "
                                                      "создан."),
                                       why),
                        MsgButtons::Ok, MsgIcon::None);
            return;
        }
        SetStatusMessage(-1);
        // Open pages still show the previous owner's data, so both are brought up to date. A page
        // that is not open is passed over and is not opened for this.
        for (const QString& name : {QStringLiteral("Контроль"), QStringLiteral("Реестр")}) {
            if (!ActivateOrCloseOpenDocument(name, 0))
                continue;
            if (CTervikView* view = ActiveView()) {
                // A page whose text is being edited is switched to composing by the command; in
                // the other modes its body is refreshed in place.
                if (view->m_nViewMode == ViewModeEditText)
                    view->OnCommand(Cmd(CommandId::ModeCompose));
                else
                    view->RefreshBody(0);
            }
        }
    } catch (...) {
        // The owner stays as it was stored.
    }
}

void CMainFrame::OnRegisterFilter()
{
    if (!CheckDataFolder(DataFolderKind::Register))
        return;
    const QString name = QStringLiteral("Выписка из реестра");
    const QString path = g_dataFolders.GetRegisterTemplatePath(name);
    CTervikDoc* doc = nullptr;
    // An extract that is already open is used again, so the same page does not get a second
    // window; otherwise its file is opened.
    if (ActiveChildFrame() && ActivateOrCloseOpenDocument(name, 0)) {
        doc = ActiveDocument();
        // The refresh after the filter goes through g_pActiveView, so on this path it is pointed
        // at the reused page first.
        g_pActiveView = ActiveView();
    } else {
        doc = theApp.OpenDocumentFile(path);
    }
    if (!doc)
        return;
    // A false result leaves the page as it was and does not mark it as changed.
    if (!ProgramServices().RunRegisterFilter(*doc, this))
        return;
    // When the page was opened from its file, this method has not set the pointer itself, so it is
    // tested before use.
    if (g_pActiveView)
        g_pActiveView->RefreshBody(0);
    // Marks the document as changed after the new selection; SaveActiveDocument resets the mark
    // after a successful save.
    doc->m_bEditBufferChanged = 1;
}

void CMainFrame::OnDatabasePaths()
{
    DatabasePathsResult result;
    if (!ShowDatabasePathsDialog(this, &result))
        return;
    // Remembered before the loop, because closing windows can change which one is active.
    CChildFrame* active = ActiveChildFrame();
    // Read after the dialog, so it is the folder now in force. Only the folder counts, in capitals
    // so that letter case makes no difference: C:/Data/reg.db gives C:/DATA.
    const QString registerFolder = QFileInfo(g_dataFolders.GetRegisterDbPath()).absolutePath().toUpper();
    for (CChildFrame* frame : ChildFrames()) {
        CTervikDoc* doc = frame->GetDocument();
        if (!doc)
            continue;
        const bool page = doc->documentKind == DocKindRegister || doc->documentKind == DocKindControl;
        // A register or control page from another folder belongs to a register no longer in use,
        // so its window is closed. The other documents, and pages already in the right folder,
        // stay open and open their database again.
        if (page && QFileInfo(doc->filePath).absolutePath().toUpper() != registerFolder) {
            // Forgotten before the window is destroyed, or the call after the loop would use a
            // pointer to a closed window.
            if (frame == active)
                active = nullptr;
            frame->DestroyWindow();
        } else {
            doc->OpenTemplateDatabase();
        }
    }
    if (active)
        active->ActivateFrame();
    // Two messages are sent because they concern different panes: -2 or -1 sets the owner pane,
    // while 5 shows the state pane and 0 hides it. Neither replaces the other.
    SetStatusMessage(result.registerUnreachable ? -2 : -1);
    SetStatusMessage(result.databaseUnreachable ? 5 : 0);
}

void CMainFrame::SaveActiveDocument()
{
    // Saving writes the document in its own format, as closing does; a
    // document without a file of its own (an archived text) has nothing to save.
    CTervikDoc* doc = ActiveDocument();
    if (!doc || doc->filePath.isEmpty() || doc->documentKind == DocKindArchived)
        return;
    doc->SaveModified();
    // The mark of unsaved changes and the automatic copy are dropped only after the file has been
    // written. When saving fails both remain, so the changes are not lost from sight.
    if (doc->SaveFile(doc->filePath)) {
        doc->m_bEditBufferChanged = 0;
        doc->DeleteAutoSaveCopy();
    }
}
