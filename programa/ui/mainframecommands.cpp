// The main window's commands: the actions with their ids, texts and
// shortcuts, the menus of the main window and of document windows, the
// toolbar, command routing, the update handlers and the main window's own
// command handlers.
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "fields/regionalformats.h"
#include "htmlview/ui/tervikview.h"
#include "model/datafolders.h"
#include "model/settingsdialogs.h"
#include "model/ui/desktopopener.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/sharedcommands.h"
#include "programa/ui/tervikapp.h"

namespace {

// The maker's home page (command 151).
const char* const kHomePage = "https://tervik.example/";

// Commands that only a document window's view or document can carry out:
// without a document window they are greyed.
bool IsDocumentCommand(int id)
{
    static const int ids[] = {32885, 57602, 141, 142, 143, 144, 145, 32886, 137, 138, 140, 32799, 32798,
                              32797, 32825, 203, 32785, 32786, 130, 32780, 57648, 57650, 57651, 136,
                              146, 57637, 32833, 32842, 57603, 148, 32859};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The toolbar's buttons: command id and caption; 0 is a separator.
struct ToolButton {
    int id;
    const char* caption;
    QStyle::StandardPixmap icon;
};
const ToolButton kToolButtons[] = {
    {131, "Шаблоны", QStyle::SP_DirOpenIcon},
    {0, nullptr, QStyle::SP_CustomBase},
    {132, "Реестр", QStyle::SP_FileDialogDetailedView},
    {133, "Контроль", QStyle::SP_FileDialogInfoView},
    {0, nullptr, QStyle::SP_CustomBase},
    {137, "Установка", QStyle::SP_FileDialogStart},
    {138, "Субъекты", QStyle::SP_DirHomeIcon},
    {140, "Условия", QStyle::SP_FileDialogListView},
    {203, "Структура", QStyle::SP_FileDialogContentsView},
    {0, nullptr, QStyle::SP_CustomBase},
    {32794, " БД", QStyle::SP_DriveHDIcon},
    {130, "Найти", QStyle::SP_FileDialogToParent},
    {0, nullptr, QStyle::SP_CustomBase},
    {141, "Печать", QStyle::SP_FileIcon},
    {142, "Просмотр", QStyle::SP_FileDialogContentsView},
    {0, nullptr, QStyle::SP_CustomBase},
    {143, "Сохранить", QStyle::SP_DialogSaveButton},
    {144, "Экспорт", QStyle::SP_ArrowRight},
    {145, "Стили", QStyle::SP_FileDialogNewFolder},
    {0, nullptr, QStyle::SP_CustomBase},
    {57665, "Выход", QStyle::SP_DialogCloseButton},
};

// A 42 × 35 toolbar image: the style's picture of the kind, centred.
QIcon ToolIcon(QStyle::StandardPixmap kind)
{
    QPixmap image(42, 35);
    image.fill(Qt::transparent);
    const QPixmap picture = QApplication::style()->standardIcon(kind).pixmap(28, 28);
    QPainter painter(&image);
    painter.drawPixmap((42 - picture.width()) / 2, (35 - picture.height()) / 2, picture);
    return QIcon(image);
}

void NotYetAvailable()
{
    ShowMessage(QStringLiteral("Эта функция пока недоступна."), MsgButtons::Ok, MsgIcon::Information);
}

} // namespace

// ---- actions and menus ------------------------------------------------------------------------

QAction* CMainFrame::MakeAction(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] {
        if (!RouteCommand(id))
            NotYetAvailable();
        UpdateCommandUI();
    });
    if (!m_actions.contains(id))
        m_actions.insert(id, action);
    return action;
}

QAction* CMainFrame::Action(int id) const { return m_actions.value(id, nullptr); }

CTervikDoc* CMainFrame::OpenDocumentFile(const QString& path) { return theApp.OpenDocumentFile(path); }

void CMainFrame::CreateActions()
{
    struct Item {
        int id;
        const char* text;
    };
    static const Item items[] = {
        {131, "&Библиотека шаблонов\tCtrl+O"},
        {32885, "&Открыть в MSWord"},
        {57602, "&Закрыть"},
        {141, "&Печать...\tCtrl+P"},
        {142, "Предварительный просмотр"},
        {57665, "&Выход"},
        {59144, "&Выход"},
        {32799, "&Составление документа"},
        {32798, "&Изменение шаблона"},
        {32797, "&Правка текста документа"},
        {32825, "Очистить буфер правки текста"},
        {32828, "Запускать Диалог"},
        {32864, "Открывать всегда в режиме Составления"},
        {32865, "Открывать всегда в режиме Изменения"},
        {32866, "Открывать в предыдущем режиме"},
        {32821, "Открывать недавний шаблон"},
        {32822, "Открывать реестр договоров"},
        {32826, "Открывать последнюю выписку из реестра"},
        {32823, "Открывать журнал контроля заданий"},
        {32824, "Не открывать документы при запуске"},
        {203, "Структура &текста"},
        {32785, "Редактор &диалогов"},
        {32786, "Текущие &переменные"},
        {137, "&Установочные данные\tF2"},
        {138, "&Стороны\tF3"},
        {140, "Условия\tF4"},
        {32794, "&Базы данных"},
        {32796, "Списки &фрагментов"},
        {32787, "Сборник пунктов"},
        {202, "Владелец реестра"},
        {132, "&Реестр"},
        {135, "&Поиск / Отбор"},
        {133, "&Контроль"},
        {143, "&Зарегистрировать документ"},
        {32901, "Источники данных"},
        {32886, "Стили форматирования"},
        {32779, "Региональные настройки"},
        {32780, "Страница / Коллонтитулы"},
        {59392, "&Панель инструментов"},
        {32905, "По&дписи к кнопкам панели"},
        {59393, "&Статусная строка"},
        {57648, "&Новое окно"},
        {57650, "&Упорядочить"},
        {57651, "&Разделить"},
        {57670, "Помощь"},
        {151, "Домашняя страница программы"},
        {57664, "&О программе"},
    };
    for (const Item& item : items)
        MakeAction(item.id, QString::fromUtf8(item.text));
    // "Параметры" of the register menu runs the same command as F2.
    MakeAction(137, QStringLiteral("Параметры"))->setObjectName(QStringLiteral("cmd137params"));

    for (int id : {32828, 32864, 32865, 32866, 32821, 32822, 32826, 32823, 32824, 32799, 32798, 32797, 59392,
                   32905, 59393})
        m_actions[id]->setCheckable(true);
    auto group = [this](std::initializer_list<int> ids) {
        auto* radio = new QActionGroup(this);
        radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (int id : ids)
            radio->addAction(m_actions[id]);
    };
    group({32864, 32865, 32866});
    group({32821, 32822, 32826, 32823, 32824});
    group({32799, 32798, 32797});

    // Shortcuts. The menus show F2, F3 and F4 for the question commands, and
    // they work as shown.
    m_actions[131]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_actions[141]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_actions[142]->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::Key_F5)});
    m_actions[137]->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_N)});
    m_actions[138]->setShortcut(QKeySequence(Qt::Key_F3));
    m_actions[140]->setShortcut(QKeySequence(Qt::Key_F4));
    m_actions[57648]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    m_actions[57651]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    for (QAction* action : {m_actions[131], m_actions[141], m_actions[142], m_actions[137], m_actions[138],
                            m_actions[140], m_actions[57648], m_actions[57651]})
        action->setShortcutVisibleInContextMenu(true);

    // Commands that only a shortcut carries.
    QList<CommandShortcut> keys = ClipboardShortcuts(32833, 32842);
    keys += {
        {57603, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {136, {QKeySequence(Qt::ALT | Qt::Key_1)}},
        {146, {QKeySequence(Qt::ALT | Qt::Key_2)}},
        {130, {QKeySequence(Qt::CTRL | Qt::Key_F)}},
    };
    for (const CommandShortcut& key : keys) {
        QAction* action = MakeAction(key.id, QString());
        action->setShortcuts(key.keys);
        addAction(action);
    }
}

void CMainFrame::BuildMenuBar(bool documentMenu)
{
    m_documentMenu = documentMenu;
    QMenuBar* bar = menuBar();
    bar->clear();
    bar->setObjectName(QStringLiteral("MenuBar"));
    auto add = [this](QMenu* menu, int id) { menu->addAction(m_actions.value(id)); };
    auto menuOf = [this, bar](const char* title) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(title));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateCommandUI(menu->actions()); });
        return menu;
    };

    QMenu* file = menuOf("&Шаблон");
    add(file, 131);
    m_actions[32885]->setText(documentMenu ? QStringLiteral("Экспорт в MSWord") : QStringLiteral("&Открыть в MSWord"));
    add(file, 32885);
    add(file, 57602);
    file->addSeparator();
    QMenu* recent = file->addMenu(QStringLiteral("Недавние документы"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFiles(recent); });
    FillRecentFiles(recent);
    file->addSeparator();
    add(file, 141);
    add(file, 142);
    file->addSeparator();
    add(file, documentMenu ? 59144 : 57665);

    QMenu* mode = menuOf("&Режим");
    add(mode, 32799);
    add(mode, 32798);
    mode->addSeparator();
    add(mode, 32797);
    add(mode, 32825);
    mode->addSeparator();
    QMenu* onOpen = mode->addMenu(QStringLiteral("При открытии шаблонов"));
    connect(onOpen, &QMenu::aboutToShow, this, [this, onOpen] { UpdateCommandUI(onOpen->actions()); });
    add(onOpen, 32828);
    onOpen->addSeparator();
    add(onOpen, 32864);
    add(onOpen, 32865);
    add(onOpen, 32866);
    QMenu* onStart = mode->addMenu(QStringLiteral("При запуске программы"));
    connect(onStart, &QMenu::aboutToShow, this, [this, onStart] { UpdateCommandUI(onStart->actions()); });
    add(onStart, 32821);
    add(onStart, 32822);
    add(onStart, 32826);
    add(onStart, 32823);
    onStart->addSeparator();
    add(onStart, 32824);

    QMenu* data = menuOf("&Данные");
    const bool plain = documentMenu;
    m_actions[203]->setText(plain ? QStringLiteral("Структура текста") : QStringLiteral("Структура &текста"));
    m_actions[32785]->setText(plain ? QStringLiteral("Редактор диалогов") : QStringLiteral("Редактор &диалогов"));
    m_actions[32786]->setText(plain ? QStringLiteral("Текущие переменные") : QStringLiteral("Текущие &переменные"));
    m_actions[32794]->setText(plain ? QStringLiteral("Базы данных") : QStringLiteral("&Базы данных"));
    m_actions[32796]->setText(plain ? QStringLiteral("Списки фрагментов") : QStringLiteral("Списки &фрагментов"));
    add(data, 203);
    add(data, 32785);
    add(data, 32786);
    data->addSeparator();
    add(data, 137);
    add(data, 138);
    add(data, 140);
    data->addSeparator();
    add(data, 32794);
    add(data, 32796);
    add(data, 32787);

    QMenu* records = menuOf("&Учет");
    add(records, 202);
    records->addSeparator();
    add(records, 132);
    add(records, 135);
    add(records, 133);
    records->addAction(findChild<QAction*>(QStringLiteral("cmd137params")));
    records->addSeparator();
    add(records, 143);

    QMenu* setup = menuOf("&Настройка");
    add(setup, 32901);
    setup->addSeparator();
    add(setup, 32886);
    add(setup, 32779);
    add(setup, 32780);
    setup->addSeparator();
    add(setup, 59392);
    add(setup, 32905);
    add(setup, 59393);

    QMenu* window = menuOf("&Окно");
    add(window, 57648);
    add(window, 57650);
    add(window, 57651);
    window->addSeparator();
    QMenu* list = window->addMenu(QStringLiteral("Список окон"));
    connect(list, &QMenu::aboutToShow, this, [this, list] { FillWindowList(list); });

    QMenu* help = menuOf("&Помощь");
    add(help, 57670);
    help->addSeparator();
    add(help, 151);
    help->addSeparator();
    add(help, 57664);
}

void CMainFrame::BuildToolbar()
{
    m_pToolBar = new QToolBar(QStringLiteral("Панель инструментов"), this);
    m_pToolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_pToolBar->setIconSize(QSize(42, 35));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setAllowedAreas(Qt::TopToolBarArea);
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // The toolbar's own actions carry no shortcut: the menus' do.
        QAction* action = MakeAction(button.id, QString::fromUtf8(button.caption));
        action->setObjectName(QStringLiteral("tool%1").arg(button.id));
        action->setIcon(ToolIcon(button.icon));
        action->setIconText(QString::fromUtf8(button.caption));
        m_pToolBar->addAction(action);
    }
    m_pToolBar->setToolButtonStyle(m_bShowToolbarText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::FillRecentFiles(QMenu* menu)
{
    menu->clear();
    int shown = 0;
    for (int i = 0; i < 15; ++i) {
        const QString path = GetRecentFile(i);
        if (path.isEmpty())
            continue;
        ++shown;
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(shown).arg(path));
        action->setData(57616 + i);
        // A file that cannot be opened leaves the list, as the class library does.
        connect(action, &QAction::triggered, this, [path] {
            if (!theApp.OpenDocumentFile(path))
                RemoveFromRecentFileList(path);
        });
    }
    if (shown == 0)
        menu->addAction(QStringLiteral("Recent File"))->setEnabled(false);
}

void CMainFrame::FillWindowList(QMenu* menu)
{
    menu->clear();
    CChildFrame* active = ActiveChildFrame();
    int n = 0;
    for (CChildFrame* frame : ChildFrames()) {
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(frame->windowTitle()));
        action->setCheckable(true);
        action->setChecked(frame == active);
        QPointer<CChildFrame> target(frame);
        connect(action, &QAction::triggered, this, [target] {
            if (target)
                target->ActivateFrame();
        });
    }
    if (n == 0)
        menu->addAction(QStringLiteral("Нет открытых окон"))->setEnabled(false);
}

// ---- routing and update handlers ------------------------------------------------------------

bool CMainFrame::RouteCommand(int id)
{
    CTervikView* view = ActiveView();
    if (view && view->OnCommand(id))
        return true;
    if (CTervikDoc* doc = ActiveDocument()) {
        (void)doc;
        switch (id) {
        case 57603: SaveActiveDocument(); return true;
        case 57602: ActiveChildFrame()->DestroyWindow(); return true;
        case 57637:
            if (view)
                view->OnEditPaste();
            return true;
        default: break;
        }
    }
    if (OnCmdMsg(id))
        return true;
    return theApp.OnCmdMsg(id);
}

void CMainFrame::UpdateCommandUI(const QList<QAction*>& actions)
{
    const QList<QAction*> list = actions.isEmpty() ? findChildren<QAction*>() : actions;
    for (QAction* action : list)
        if (!action->menu() && action->data().isValid())
            UpdateAction(action);
}

void CMainFrame::UpdateAction(QAction* action)
{
    const int id = action->data().toInt();
    if (id >= 57616 && id < 57616 + 15)
        return;
    if (IsDocumentCommand(id)) {
        UpdateDocumentCommand(id, action);
        return;
    }
    switch (id) {
    case 32821:
        action->setEnabled(CDataFolders::FileExists(g_dataFolders.workspaceFolder));
        action->setChecked(m_nLoadLastDocument == 1);
        return;
    case 32822: action->setChecked(m_nLoadLastDocument == 2); return;
    case 32826: action->setChecked(m_nLoadLastDocument == 3); return;
    case 32823: action->setChecked(m_nLoadLastDocument == 4); return;
    case 32824: action->setChecked(m_nLoadLastDocument == 0); return;
    case 32828: action->setChecked(g_appState.runDialog != 0); return;
    case 32864: action->setChecked(g_appState.openMode == 1); return;
    case 32865: action->setChecked(g_appState.openMode == 2); return;
    case 32866: action->setChecked(g_appState.openMode == 0); return;
    case 32905: action->setChecked(m_bShowToolbarText != 0); return;
    case 59392: action->setChecked(m_pToolBar && m_pToolBar->isVisibleTo(this)); return;
    case 59393: action->setChecked(statusBar()->isVisibleTo(this)); return;
    default: action->setEnabled(true); return;
    }
}

// ---- the main window's own commands ---------------------------------------------------------

bool CMainFrame::OnCmdMsg(int id)
{
    CMainFrameSharedHost shared(*this);
    switch (id) {
    case 131: RunSharedTemplateLibrary(shared, 0); return true;
    case 57670: RunSharedTemplateLibrary(shared, 1); return true;
    case 151: OpenPageInUserProgram(QUrl(QString::fromLatin1(kHomePage))); return true;
    case 202: OnRegisterOwner(); return true;
    // The register (132) and control (133) pages go on to the application.
    case 135: OnRegisterFilter(); return true;
    case 32779:
        if (CheckDataFolder(DataFolderKind::Databases))
            ShowRegionalFormatsDialog(nullptr);
        return true;
    case 32787: RunSharedClauseCollection(shared); return true;
    case 32794: RunSharedDatabases(shared); return true;
    case 32796: RunSharedFragmentLists(shared); return true;
    case 32901: RunSharedDataSources(shared); return true;
    case 32792: OnDatabasePaths(); return true;
    case 32821: SetLoadLastDocument(1); return true;
    case 32822: SetLoadLastDocument(2); return true;
    case 32826: SetLoadLastDocument(3); return true;
    case 32823: SetLoadLastDocument(4); return true;
    case 32824: SetLoadLastDocument(0); return true;
    case 32781: ToggleSharedLoadLastDocument(shared); return true;
    case 32828: g_appState.runDialog = g_appState.runDialog != 0 ? 0 : 1; return true;
    case 32864: g_appState.openMode = 1; return true;
    case 32865: g_appState.openMode = 2; return true;
    case 32866: g_appState.openMode = 0; return true;
    case 32905:
        m_bShowToolbarText = m_bShowToolbarText != 0 ? 0 : 1;
        if (m_pToolBar)
            m_pToolBar->setToolButtonStyle(m_bShowToolbarText ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        return true;
    case 59392:
        if (m_pToolBar)
            m_pToolBar->setVisible(!m_pToolBar->isVisibleTo(this));
        return true;
    case 59393: statusBar()->setVisible(!statusBar()->isVisibleTo(this)); return true;
    case 57665:
    case 59144: close(); return true;
    // Commands that only stay enabled.
    case 35001:
    case 134:
    case 136:
    case 146:
    case 152:
    case 32775:
    case 32815:
    case 32816:
    case 32817:
    case 32818:
    case 32819:
    case 32820: return true;
    default: return false;
    }
}

void CMainFrame::SetLoadLastDocument(int value)
{
    m_nLoadLastDocument = value;
    CSettingsStore().SetNumber(QStringLiteral("LoadLastDocument"), uint32_t(value));
}

void CMainFrame::OnRegisterOwner()
{
    if (!CheckDataFolder(DataFolderKind::Register) || !CheckDataFolder(DataFolderKind::OwnerDatabase))
        return;
    int choice = 0;
    if (AskTwoChoices(QStringLiteral("Выбрать владельца реестра из базы физических или юридических лиц?"), this,
                      &choice) == 0)
        return;
    const bool company = choice == 1;
    const QString table = company ? QStringLiteral("юрлицо") : QStringLiteral("физлицо");
    IProgramServices& services = ProgramServices();
    try {
        const int previous = services.LoadRegisterOwner();
        int chosen = -1;
        if (!services.ChooseRecord(table, RegisterOwnerRecordId(previous), nullptr, &chosen) || chosen < 0)
            return;
        services.SaveRegisterOwner(RegisterOwnerNumber(company, chosen));
        g_registerOwnerName = services.GetRegisterOwnerName();
        if (!services.EnsureRegisterTable()) {
            services.SaveRegisterOwner(previous);
            g_registerOwnerName = services.GetRegisterOwnerName();
            ShowMessage(QStringLiteral("Реестр выбранного владельца не существует и не может быть создан. Файл "
                                       "реестра открыт только для чтения. "),
                        MsgButtons::Ok, MsgIcon::None);
            return;
        }
        SetStatusMessage(-1);
        for (const QString& name : {QStringLiteral("Контроль"), QStringLiteral("Реестр")}) {
            if (!ActivateOrCloseOpenDocument(name, 0))
                continue;
            if (CTervikView* view = ActiveView()) {
                if (view->m_nViewMode == ViewModeEditText)
                    view->OnCommand(32799);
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
    if (ActiveChildFrame() && ActivateOrCloseOpenDocument(name, 0)) {
        doc = ActiveDocument();
        g_pActiveView = ActiveView();
    } else {
        doc = theApp.OpenDocumentFile(path);
    }
    if (!doc)
        return;
    if (!ProgramServices().RunRegisterFilter(*doc, nullptr))
        return;
    if (g_pActiveView)
        g_pActiveView->RefreshBody(0);
    doc->m_bEditBufferChanged = 1;
}

void CMainFrame::OnDatabasePaths()
{
    DatabasePathsResult result;
    if (!ShowDatabasePathsDialog(this, &result))
        return;
    CChildFrame* active = ActiveChildFrame();
    const QString registerFolder = QFileInfo(g_dataFolders.GetRegisterDbPath()).absolutePath().toUpper();
    for (CChildFrame* frame : ChildFrames()) {
        CTervikDoc* doc = frame->GetDocument();
        if (!doc)
            continue;
        const bool page = doc->documentKind == DocKindRegister || doc->documentKind == DocKindControl;
        if (page && QFileInfo(doc->filePath).absolutePath().toUpper() != registerFolder) {
            if (frame == active)
                active = nullptr;
            frame->DestroyWindow();
        } else {
            doc->OpenTemplateDatabase();
        }
    }
    if (active)
        active->ActivateFrame();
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
    if (doc->SaveFile(doc->filePath)) {
        doc->m_bEditBufferChanged = 0;
        doc->DeleteAutoSaveCopy();
    }
}
