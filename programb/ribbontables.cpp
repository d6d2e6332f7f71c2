/*
 * Builds the ribbon's rows and the application menu as constant lists and works out the texts and
 * key tips that go with them. A small writer keeps the current tab, group and parent control and
 * stamps them on each row it appends, so the order of the calls is both the order shown and what
 * ties an entry to its popup. The public accessors build a list on first use and then hand out the
 * same one. RibbonControlsFor filters copies of the rows, while the caption functions read the "&"
 * marks that AssignKeyTips turns into distinct keys. The font galleries at the end do not depend
 * on the ribbon rows.
 */
#include "programb/ribbontables.h"
#include "platform/commandids.h"

#include <algorithm>

namespace progb {

namespace {

constexpr int kTabDocument = 5004;
constexpr int kTabSetup = 5005;
constexpr int kTabEdit = 313;
// The groups whose buttons are laid out otherwise than in columns.
constexpr int kGroupStyles = 309;
// Group ids, command ids and image strip numbers are separate number spaces: 106 and 307 are
// groups here, yet Img(106, 1) and Img(307, 3) below name strips.
constexpr int kGroupClipboard = 106;
constexpr int kGroupFormatting = 307;

RibbonImage Img(int strip, int index) { return RibbonImage{strip, index}; }

// Collects the rows of one tab group by group.
class RibbonRowsWriter {
public:
    // Only a reference is kept, so the list has to outlive the writer.
    explicit RibbonRowsWriter(QList<RibbonControl>& rows) : m_rows(rows) {}

    // Sets what the following rows are stamped with; nothing is appended, so a group without
    // controls leaves no trace. m_lastParent is not reset, so a group must begin with a row that
    // is not an entry, or the entry would be tied to a control of the group before.
    void Group(int tab, int group, const char* caption)
    {
        m_tab = tab;
        m_group = group;
        m_groupCaption = QString::fromUtf8(caption);
    }

    // Appends a row and returns a reference to the stored copy, which lets callers set rarer
    // fields such as newColumn or keyTip afterwards. The reference points into the list and may
    // dangle after the next append, so use it before adding another row.
    RibbonControl& Add(int id, RibbonKind kind, const char* caption, const char* tooltip, const char* image,
                       RibbonImage large = {}, RibbonImage small = {})
    {
        RibbonControl row;
        row.tab = m_tab;
        row.group = m_group;
        row.groupCaption = m_groupCaption;
        row.id = id;
        row.kind = kind;
        row.caption = QString::fromUtf8(caption);
        row.tooltip = QString::fromUtf8(tooltip);
        row.image = QString::fromUtf8(image);
        row.largeImage = large;
        row.smallImage = small;
        // Entries take the id of the nearest earlier row that is not itself an entry, and do not
        // become parents themselves. So 787 and the recent-file row after it both get parentId
        // 786. An entry must therefore follow its popup or split button with no other control in
        // between.
        if (kind == RibbonKind::Entry || kind == RibbonKind::RecentFileList)
            row.parentId = m_lastParent;
        else
            m_lastParent = id;
        m_rows.append(row);
        return m_rows.last();
    }
    // The flag is set through the reference Add returns, so it lands in the stored row and not in
    // a copy.
    RibbonControl& Large(int id, RibbonKind kind, const char* caption, const char* tooltip, const char* image,
                         RibbonImage large, RibbonImage small = {})
    {
        RibbonControl& row = Add(id, kind, caption, tooltip, image, large, small);
        row.large = true;
        return row;
    }
    RibbonControl& Small(int id, const char* caption, const char* tooltip, const char* image, RibbonImage large,
                         RibbonImage small)
    {
        return Add(id, RibbonKind::Button, caption, tooltip, image, large, small);
    }
    // Returns nothing, unlike the other adders: the parent link is filled in by Add, and entries
    // need no column or size flag.
    void Entry(int id, const char* caption, const char* tooltip = "", const char* image = "", RibbonImage large = {},
               RibbonImage small = {})
    {
        Add(id, RibbonKind::Entry, caption, tooltip, image, large, small);
    }

    // The groups that the three tabs share; `splitPrint`: the print command
    // is a split button with the printer set-up in its list.
    void CommonGroups(int tab, bool splitPrint)
    {
        // These groups are written once per tab with the same ids, so neither a group id nor a
        // command id is unique in the table. Finding one particular row needs the tab as well:
        // 807, for example, occurs in all three.
        Group(tab, 812, "&Составить");
        // The spaces around the caption are part of the text and survive ShownCaption, which
        // removes only "&" marks. The small image is left at strip 0, meaning none.
        Large(807, RibbonKind::SplitButton, "    Старт    ", "Начальный диалог составления документа", "start",
              Img(331, 0));
        Entry(810, "Диалог при открытии шаблона", "Открывать диалог ввода данных в документ в момент открытия шаблона");

        Group(tab, 782, "&Открыть");
        Large(784, RibbonKind::Button, "Шаблоны", "Открыть библиотеку шаблонов", "library", Img(315, 1), Img(211, 0));
        Large(785, RibbonKind::Button, "Подшивки",
              "Открыть подшивки документов - документы, сохраненные в различных книгах и журналах учета и делах",
              "binders", Img(324, 1), Img(212, 0));
        Large(786, RibbonKind::Popup, "Недавние", "Список недавно открытых докуметов", "recent", Img(324, 12),
              Img(213, 0));
        Entry(787, "Загружать документ при запуске");
        // One row stands for the whole run of remembered files, which is why it has no caption or
        // picture of its own. It still gets parentId 786, since the entry before it did not
        // replace the parent.
        Add(Cmd(CommandId::FileMruFirst), RibbonKind::RecentFileList, "", "", "");

        Group(tab, 789, "&Печать");
        const char* printTip = "Изменить активный принтер, количество копий печатаемых документов, другие параметры";
        if (splitPrint) {
            Large(57607, RibbonKind::SplitButton, "Печать", printTip, "print", Img(315, 4), Img(207, 0));
            // The list repeats the main command, so in these tabs 57607 occurs twice: once as the
            // split button and once as an entry whose parentId is also 57607. Tell them apart by
            // kind.
            Entry(57607, "Печать", printTip, "print", Img(315, 4), Img(207, 0));
            Entry(57606, "Настройка принтера", "Настройка параметров печать", "printsetup", Img(315, 5), Img(208, 0));
        } else {
            Large(57607, RibbonKind::Button, "Печать", printTip, "print", Img(315, 4), Img(207, 0));
        }
        Large(57609, RibbonKind::Button, "Просмотр", "Просмотреть и сделать изменения параметров документа перед печатью",
              "preview", Img(315, 6), Img(209, 0));
        Large(57605, RibbonKind::Button, "Страница", "Изменить размеры страницы, поля документа, определить коллонтитулы",
              "pagesetup", Img(304, 3), Img(210, 0));

        Group(tab, 796, "&Сохранение");
        Large(792, RibbonKind::SplitButton, "Экспорт", "Экспортировать документ в другие приложения", "export",
              Img(323, 9));
        Entry(793, "Экспортировать в MS Word", "", "word", Img(335, 0), Img(215, 0));
        Entry(794, "Экспортировать в MS Excel", "", "excel", Img(334, 0), Img(216, 0));
        Entry(795, "Экспортировать в MS Explorer", "", "browser", Img(313, 2), Img(217, 0));
        // A plain button after the list of 792; it becomes the new parent, so an entry added below
        // it would belong to 790 and no longer to the export button.
        Large(790, RibbonKind::Button, "Сохранить", "Сохранить составленный документ в подшивке - книге учета документов",
              "save", Img(323, 2));
    }

    // Adds to whichever group is current, so Group has to be called first. It is used in three
    // groups with different ids, one per tab.
    void Find()
    {
        Large(799, RibbonKind::Button, "Найти", "Поиск фрагмента текста в составленном документе", "find", Img(301, 1),
              Img(308, 0));
    }

private:
    QList<RibbonControl>& m_rows;
    int m_tab = 0;
    int m_group = 0;
    QString m_groupCaption;
    int m_lastParent = 0;
};

// Writes the rows tab by tab. All rows of a group must stay together, because RibbonControlsFor
// recognises a new group by a change between neighbouring rows. Moving a row can also change its
// column, as newColumn acts on the position it is found in.
QList<RibbonControl> MakeRibbonControls()
{
    QList<RibbonControl> rows;
    RibbonRowsWriter w(rows);

    // "&Документ"
    w.CommonGroups(kTabDocument, false);
    w.Group(kTabDocument, kGroupStyles, "&Стили");
    w.Find();
    w.Add(319, RibbonKind::Gallery, "Quick Styles", "", "styles", Img(309, 0)).newColumn = true;
    RibbonControl& changeStyle =
        w.Large(1147, RibbonKind::Button, "Изменить стиль", "Изменить параметры форматирования документа в выбранном стиле",
                "changestyle", Img(309, 1));
    // Set before the next call on the writer, while the reference is still valid.
    changeStyle.newColumn = true;
    w.Group(kTabDocument, 824, "&Инфо");
    w.Large(802, RibbonKind::Button, "О программе", "Сведения о программе Tervik Document", "about", Img(326, 0),
            Img(194, 0))
        .newColumn = true;

    // "&Настройка"
    w.CommonGroups(kTabSetup, true);
    // A caption of a lone "&" gives a group with no visible title: ShownCaption returns an empty
    // string for it and MnemonicOf a null character.
    w.Group(kTabSetup, 57682, "&");
    w.Find();
    w.Large(2806, RibbonKind::Button, "Источники данных",
            "Размешение файлов данных программы на данном комьютере или в локальной сети", "datasources", Img(323, 7));
    w.Group(kTabSetup, 818, "&Данные шаблона");
    w.Large(809, RibbonKind::Button, "Редактор диалогов", "", "dialogeditor", Img(333, 0));
    w.Small(803, "Структура шаблона", "Структура и текст активного шаблона", "structure", Img(301, 13), Img(204, 0))
        .newColumn = true;
    w.Small(814, "Переменные", "Значения всех переменных, определенных в активном шаблоне", "variables", Img(325, 19),
            Img(206, 0));
    w.Small(804, "Дата", "Дата и номер документа, связывание шаблона с архивом", "date", Img(322, 15), Img(205, 0));
    w.Group(kTabSetup, 813, "&Общие данные");
    w.Large(805, RibbonKind::Button, "Региональные настройки",
            "Установка формата вывода календарных дат, денежных сумм, выбор валюты", "regional", Img(329, 0),
            Img(203, 0));
    w.Small(817, "Базы данных", "Базы данных, используемые всеми шаблонами", "databases", Img(327, 0), Img(270, 0))
        .newColumn = true;
    w.Small(815, "Все списки", "Все списки определенные или автоматически созданные всеми шаблонами", "lists",
            Img(328, 0), Img(201, 0));
    w.Small(816, "Пункты", "Сборник заготовленных текстов различных пунктов разных документов", "clauses", Img(325, 15),
            Img(202, 0));
    w.Group(kTabSetup, 101, "&Вид");
    // The three zoom buttons are the only rows that depend on the browser version. They are plain
    // buttons without lists, so leaving them out strands no entries; a popup marked this way would
    // need the mark on its entries too.
    w.Large(32866, RibbonKind::Button, "Увеличить", "", "zoomin", Img(313, 5), Img(271, 0)).needsBrowser7 = true;
    w.Large(32861, RibbonKind::Button, "100%", "", "zoom100", Img(313, 0)).needsBrowser7 = true;
    w.Large(32869, RibbonKind::Button, "Уменьшить", "", "zoomout", Img(313, 10), Img(271, 1)).needsBrowser7 = true;
    // Starts a column of its own after the zoom buttons. When those are left out this is the first
    // control of the group, and RibbonControlsFor clears the flag in its copy.
    w.Large(781, RibbonKind::Popup, "Цветовая схема", "", "looks", Img(321, 4)).newColumn = true;
    w.Entry(5840, "Синий");
    w.Entry(5841, "Черный");
    w.Entry(5842, "Серебристый");
    w.Entry(5843, "Стальной");
    // The command id really is 1, and the two entries below carry it as their parentId.
    w.Large(1, RibbonKind::SplitButton, "Скрыть", "", "hideribbon", Img(321, 2));
    w.Entry(57876, "Скрыть ленту");
    w.Entry(57877, "Скрыть рабочую область");

    // "&Правка"
    w.CommonGroups(kTabEdit, true);
    w.Group(kTabEdit, 104, "Текст");
    w.Find();
    w.Large(112, RibbonKind::Button, "Проверка орфографии", "Проверка орфограции", "spelling", Img(324, 0),
            Img(272, 0));
    w.Large(103, RibbonKind::Button, "Синхронизировать",
            "Переписать текущий текст текстом, который генерируется текущим шаблоном", "synchronise", Img(325, 11),
            Img(302, 15));
    w.Group(kTabEdit, kGroupClipboard, "Буфер обмена");
    // Key tips are written here as Latin letters and converted by AssignKeyTips to the Russian
    // letter on the same key: "V" becomes "М", and "X" for the cut command becomes "Ч".
    w.Large(57637, RibbonKind::Button, "Вставить", "Вставить содержимое буфера обмена", "paste", Img(301, 0), Img(106, 0)).keyTip =
        QStringLiteral("V");
    w.Small(57635, "Вырезать", "", "cut", {}, Img(106, 1)).keyTip = QStringLiteral("X");
    w.Small(57634, "Копировать", "", "copy", {}, Img(106, 2));
    w.Small(57643, "Отменить", "", "undo", {}, Img(300, 6));
    w.Group(kTabEdit, kGroupFormatting, "Форматирование");
    // The combo boxes go through Add directly because they are neither large nor buttons. This
    // group is laid out in rows, so they form the first one.
    w.Add(7618, RibbonKind::ComboBox, "Шрифт", "", "");
    w.Add(7619, RibbonKind::ComboBox, "Размер шрифта", "", "");
    // In a group laid out in rows newColumn starts a cluster, not a column. The flags here make
    // three: bold, italic and underline; superscript and subscript; and the four alignment
    // buttons.
    w.Small(7608, "Bold", "", "bold", {}, Img(307, 3)).newColumn = true;
    w.Small(7610, "Italic", "", "italic", {}, Img(307, 4));
    w.Small(7611, "Underline", "", "underline", {}, Img(307, 5));
    w.Small(7622, "Superscript", "", "superscript", {}, Img(307, 8)).newColumn = true;
    w.Small(7621, "Subscript", "", "subscript", {}, Img(307, 7));
    w.Small(32803, "Align Left", "", "alignleft", {}, Img(263, 7)).newColumn = true;
    w.Small(32804, "Center", "", "aligncenter", {}, Img(263, 8));
    w.Small(32805, "Align Right", "", "alignright", {}, Img(263, 9));
    w.Small(2801, "Justify", "", "justify", {}, Img(263, 10));
    w.Group(kTabEdit, 105, "Специальная вставка");
    w.Large(113, RibbonKind::Button, "Из базы данных", "Вставить фрагмет текста из поля базы данных", "databases",
            Img(327, 0), Img(270, 0));
    w.Large(114, RibbonKind::Button, "Из списка фрагментов", "Вставить фрагмент текст из какого-либо списка фрагментов",
            "lists", Img(328, 0), Img(201, 0));
    w.Large(115, RibbonKind::Button, "Из сборника пунктов", "Вставить текст из сборника пунктов/условий", "clauses",
            Img(325, 15), Img(202, 0));
    return rows;
}

AppMenuPageEntry PageEntry(int id, const char* caption, const char* image, RibbonImage large)
{
    return AppMenuPageEntry{id, QString::fromUtf8(caption), QString::fromUtf8(image), large};
}

// Builds the menu top to bottom. Several main entries share their id with an entry of their own
// page, such as 790, 808 and 814. Their kind is Page, so on the left the id only opens the page,
// while the same id inside the page is the command.
QList<AppMenuEntry> MakeApplicationMenu()
{
    QList<AppMenuEntry> entries;
    // The position is the list's size before the append, so it counts from 0 and includes
    // separators: documents 0, print 1, save 2, separator 3, dialogs 4. The returned reference may
    // dangle after the next call, so each block fills in its page before adding another entry.
    auto add = [&entries](int id, AppMenuKind kind, const char* caption, const char* image, RibbonImage large,
                          RibbonImage small = {}) -> AppMenuEntry& {
        AppMenuEntry entry;
        entry.id = id;
        entry.kind = kind;
        entry.position = int(entries.size());
        entry.caption = QString::fromUtf8(caption);
        entry.image = QString::fromUtf8(image);
        entry.largeImage = large;
        entry.smallImage = small;
        entries.append(entry);
        return entries.last();
    };
    AppMenuEntry& documents = add(783, AppMenuKind::Page, "&Документы", "library", Img(315, 1));
    documents.pageMenu = 119;
    documents.headingId = 782;
    documents.heading = QStringLiteral("&Открыть");
    documents.page = {PageEntry(784, "Библиотека шаблонов", "library", Img(315, 1)),
                      PageEntry(785, "Подшивки", "binders", Img(324, 1)),
                      PageEntry(788, "Подшивка активного документа", "binder", Img(323, 19))};

    // The only entry of kind SplitPage: its main part runs 57607 itself, and the page offers the
    // same command again first.
    AppMenuEntry& print = add(57607, AppMenuKind::SplitPage, "&Печать", "print", Img(315, 4), Img(207, 0));
    print.pageMenu = 121;
    print.headingId = 2779;
    print.heading = QStringLiteral("Просмотр и печать документа");
    print.page = {PageEntry(57607, "&Печать", "print", Img(315, 4)),
                  PageEntry(57606, "Па&раметры печати...", "printsetup", Img(315, 5)),
                  PageEntry(57609, "Предварительный Про&смотр", "preview", Img(315, 6)),
                  PageEntry(57605, "Параметры страницы", "pagesetup", Img(304, 3))};

    AppMenuEntry& save = add(790, AppMenuKind::Page, "&Сохранить документ", "save", Img(323, 2));
    save.pageMenu = 122;
    save.headingId = 796;
    save.heading = QStringLiteral("&Сохранение");
    save.page = {PageEntry(790, "&Сохранить документ", "save", Img(323, 2)),
                 PageEntry(791, "Сохранить как...", "saveas", Img(321, 0)),
                 PageEntry(793, "Экспорт в MS Word", "word", Img(335, 0)),
                 PageEntry(794, "Экспорт в MS Excel", "excel", Img(334, 0)),
                 PageEntry(795, "Экспорт в MS Explorer", "browser", Img(313, 2))};

    // Separators have id 0, so they cannot be told apart by id, only by position.
    add(0, AppMenuKind::Separator, "", "", {});

    AppMenuEntry& dialogs = add(808, AppMenuKind::Page, "Ди&алоги", "lastdialog", Img(332, 0));
    dialogs.pageMenu = 118;
    dialogs.headingId = 806;
    dialogs.heading = QStringLiteral("&Диалоги");
    dialogs.page = {PageEntry(807, "&Первый диалог", "start", Img(331, 0)),
                    PageEntry(808, "&Последний диалог", "lastdialog", Img(332, 0)),
                    PageEntry(809, "Редактор диалогов", "dialogeditor", Img(333, 0))};

    AppMenuEntry& tools = add(814, AppMenuKind::Page, "&Инструменты", "variables", Img(325, 19), Img(206, 0));
    tools.pageMenu = 123;
    tools.headingId = 813;
    tools.heading = QStringLiteral("&Общие данные");
    tools.page = {PageEntry(814, "&Переменные", "variables", Img(325, 19)),
                  PageEntry(815, "&Все списки", "lists", Img(328, 0)),
                  PageEntry(816, "П&ункты", "clauses", Img(325, 15)),
                  PageEntry(817, "&Базы данных", "databases", Img(327, 0))};

    add(0, AppMenuKind::Separator, "", "", {});
    add(57665, AppMenuKind::Exit, "&Выход", "exit", {}, Img(300, 10));
    add(32876, AppMenuKind::RecentList, "Недавние документы", "", {});
    return entries;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep
// references to its rows. C++ makes that first initialisation of a local static safe when threads
// race for it.
const QList<RibbonControl>& RibbonControls()
{
    static const QList<RibbonControl> controls = MakeRibbonControls();
    return controls;
}

// Makes one pass over the full table and returns altered copies; the shared table stays as it is.
// The two group flags record whether the current group has already shown a control and whether it
// has lost one.
QList<RibbonControl> RibbonControlsFor(bool browser7OrLater)
{
    QList<RibbonControl> shown;
    int lastGroup = -1, lastTab = -1;
    bool groupHasShown = false, groupLeftOut = false;
    for (const RibbonControl& row : RibbonControls()) {
        // Both ids are compared because the tabs share group ids. The starting values of -1 match
        // no row, so the first row always opens a group.
        if (row.group != lastGroup || row.tab != lastTab) {
            lastGroup = row.group;
            lastTab = row.tab;
            groupHasShown = groupLeftOut = false;
        }
        if (row.needsBrowser7 && !browser7OrLater) {
            groupLeftOut = true;
            continue;
        }
        RibbonControl copy = row;
        // Without the newer browser the three zoom buttons of group 101 are dropped, so 781
        // arrives with groupLeftOut true and groupHasShown false and loses its newColumn;
        // otherwise the group would begin with a column break after nothing. Control 1 after it
        // keeps its own flag, because by then the group has shown something.
        if (groupLeftOut && !groupHasShown)
            copy.newColumn = false;
        // Entries sit in a list and not on the ribbon itself, so they do not count as a shown
        // control.
        if (copy.kind != RibbonKind::Entry && copy.kind != RibbonKind::RecentFileList)
            groupHasShown = true;
        shown.append(copy);
    }
    return shown;
}

const QList<RibbonTab>& RibbonTabs()
{
    static const QList<RibbonTab> tabs = {{kTabDocument, QStringLiteral("&Документ")},
                                          {kTabSetup, QStringLiteral("&Настройка")},
                                          {kTabEdit, QStringLiteral("&Правка")}};
    return tabs;
}

// Decides by group id alone, without the tab, so a group id reused in another tab gets the same
// layout. Unlisted ids fall back to columns.
RibbonGroupLayout GroupLayout(int groupId)
{
    switch (groupId) {
    case kGroupStyles:
    case kGroupClipboard: return RibbonGroupLayout::Centred;
    case kGroupFormatting: return RibbonGroupLayout::Rows;
    default: return RibbonGroupLayout::Columns;
    }
}

// The first single "&" decides. If no letter or digit follows it, the result is null and later
// marks are not looked at. "Па&раметры печати..." gives "Р".
QChar MnemonicOf(const QString& caption)
{
    // Stops one short of the end because a mark needs a character after it; a trailing "&" and an
    // empty caption therefore both give null.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // Skips both characters of "&&", so that the second is not taken for the start of a mark.
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.at(i + 1).isLetterOrNumber() ? caption.at(i + 1).toUpper() : QChar();
    }
    return QChar();
}

QChar RussianLayoutLetter(QChar c)
{
    // The Russian letters on the keys of the Latin ones, in the order A to Z.
    static const char16_t onLatinKeys[] = u"ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ";
    // A null character passes through unchanged to the default case; AssignKeyTips relies on this
    // to recognise a caption without a mnemonic.
    const QChar upper = c.toUpper();
    // Only the 26 basic Latin letters reach the table, so the index stays within 0 to 25. For
    // example "v" becomes "V", index 21, which is "М".
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        return QChar(onLatinKeys[upper.unicode() - 'A']);
    // Each key is listed with both its plain and its shifted character, as toUpper does not turn
    // "[" into "{". Letters that are already Russian fall through in upper case.
    switch (upper.unicode()) {
    case '[': case '{': return QChar(u'Х');
    case ']': case '}': return QChar(u'Ъ');
    case ';': case ':': return QChar(u'Ж');
    case '\'': case '"': return QChar(u'Э');
    case ',': case '<': return QChar(u'Б');
    case '.': case '>': return QChar(u'Ю');
    case '`': case '~': return QChar(u'Ё');
    default: return upper;
    }
}

namespace {
// Converts character by character, so a tip of several letters keeps its length and an empty one
// stays empty, which AssignKeyTips reads as no tip given.
QString OnRussianLayout(const QString& tip)
{
    QString keys;
    for (const QChar c : tip)
        keys += RussianLayoutLetter(c);
    return keys;
}
} // namespace

// Each priority is a full pass over all controls, so a later control's mnemonic wins over an
// earlier one's plain letter. For "Печать" and "&Печать" the second pass gives "П" to the second
// caption; the first then finds "П" taken and gets "Е". Merging the loops would change that
// result.
QStringList AssignKeyTips(const QStringList& captions, const QStringList& fixed)
{
    // Creates one empty string per caption; an empty tip means not yet assigned in all the passes
    // below.
    QStringList tips(captions.size());
    QStringList taken;
    // The table's own tips first, then the mnemonics, then the letters; each
    // as the letter of its key on the Russian layout.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // The fixed list may be shorter than the captions; the missing ones count as empty. When
        // two controls ask for the same tip, the earlier gets it and the other goes on to the next
        // passes.
        const QString own = i < fixed.size() ? OnRussianLayout(fixed.at(i)) : QString();
        if (!own.isEmpty() && !taken.contains(own)) {
            tips[i] = own;
            taken.append(own);
        }
    }
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // Converted before the comparison, so a Latin mnemonic and a Russian one on the same
        // physical key count as a clash.
        const QChar mnemonic = RussianLayoutLetter(MnemonicOf(captions.at(i)));
        if (tips.at(i).isEmpty() && !mnemonic.isNull() && !taken.contains(QString(mnemonic))) {
            tips[i] = QString(mnemonic);
            taken.append(tips.at(i));
        }
    }
    // Shared by all controls and never reset, so numbers are not tried twice. After 9 it goes on
    // to 10, which is why the search below always ends.
    int digit = 1;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        if (!tips.at(i).isEmpty())
            continue;
        // Uses the shown text so that "&" marks are no candidates. The letter test is on the
        // original character: punctuation is passed over even where its key carries a Russian
        // letter, and "100%" has no letter at all, so it gets a number.
        for (const QChar c : ShownCaption(captions.at(i))) {
            const QString letter = QString(RussianLayoutLetter(c));
            if (c.isLetter() && !taken.contains(letter)) {
                tips[i] = letter;
                break;
            }
        }
        while (tips.at(i).isEmpty()) {
            const QString number = QString::number(digit++);
            // A number can already be in use, since a digit after "&" counts as a mnemonic.
            if (!taken.contains(number))
                tips[i] = number;
        }
        taken.append(tips.at(i));
    }
    return tips;
}

// Drops single marks and keeps everything else, so "R&&D &Файл" is shown as "R&D Файл". A "&" at
// the very end is dropped as well.
QString ShownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) {
            shown += caption.at(i);
            continue;
        }
        // "&&" shows one "&"; a single "&" only marks the next letter.
        if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
            shown += QLatin1Char('&');
            // Steps over the second "&" of the pair; otherwise it would be read as a mark of its
            // own.
            ++i;
        }
    }
    return shown;
}

// Not part of RibbonControls, so its tab and group stay 0 and code that walks the rows does not
// meet it. The lambda runs once, on the first call.
const RibbonControl& ApplicationButton()
{
    static const RibbonControl button = [] {
        RibbonControl row;
        row.id = 5032;
        row.kind = RibbonKind::Popup;
        row.caption = QStringLiteral("&Файл");
        row.tooltip = QStringLiteral("Нажмите, чтобы увидеть всё, что можно сделать с документом");
        row.large = true;
        row.image = QStringLiteral("application");
        row.largeImage = Img(311, 0);
        return row;
    }();
    return button;
}

// It has no caption, only a small picture, so AssignKeyTips can find neither mnemonic nor letter
// for it and would choose a number unless given a tip.
const RibbonControl& HelpButton()
{
    static const RibbonControl button = [] {
        RibbonControl row;
        row.id = 57670;
        row.kind = RibbonKind::Button;
        row.image = QStringLiteral("help");
        row.smallImage = Img(336, 0);
        return row;
    }();
    return button;
}

const QList<AppMenuEntry>& ApplicationMenuEntries()
{
    static const QList<AppMenuEntry> entries = MakeApplicationMenu();
    return entries;
}

// With no families installed the result is just the two headings.
QList<FontGalleryItem> FontFaceGallery(const QStringList& families)
{
    // The installed families once each, sorted by name.
    QStringList sorted = families;
    // Case is ignored first and decides only between names that are otherwise equal. Identical
    // names therefore end up next to each other, which std::unique needs, and the order does not
    // depend on that of the input.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    // Removes exact repeats only: "Tahoma", "tahoma", "Tahoma" leaves "Tahoma" and "tahoma".
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    QList<FontGalleryItem> items;
    items.append({QStringLiteral("Недавно использованные шрифты"), true});
    items.append({QStringLiteral("Все шрифты"), true});
    for (const QString& family : sorted) {
        // Each of the two goes directly below the first heading, so the later
        // one in the sorted list ends up first.
        if (family == QLatin1String("Arial") || family == QLatin1String("Tahoma"))
            items.insert(1, {family, false});
        // Runs for the two promoted fonts too, so they appear under both headings. With Arial and
        // Tahoma installed the list grows to: first heading, Tahoma, Arial, second heading, Arial,
        // Tahoma.
        items.append({family, false});
    }
    return items;
}

// The sizes are kept as text, ready for the combo box's list; a caller that calculates with them
// has to convert them.
const QStringList& FontSizeGallery()
{
    static const QStringList sizes = {
        QStringLiteral("6"),  QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9"),
        QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
        QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("18"),
        QStringLiteral("20"), QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("32")};
    return sizes;
}

} // namespace progb
