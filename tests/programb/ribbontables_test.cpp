// Program B's ribbon tables: every control of the three tabs in order, the
// application menu, the images, the zoom buttons that need a newer browser,
// and the font galleries.
#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "common/printqstring.h"
#include "platform/commandids.h"
#include "programb/commandids_b.h"
#include "programb/ribbontables.h"

namespace {

using progb::RibbonControl;
using progb::RibbonKind;

// One-letter aliases keep each row of the tables below on one or two lines. They are compile-time
// constants of the same enum, so the EXPECT_EQ on kind compares like with like.
constexpr RibbonKind B = RibbonKind::Button;
constexpr RibbonKind P = RibbonKind::Popup;
constexpr RibbonKind S = RibbonKind::SplitButton;
constexpr RibbonKind E = RibbonKind::Entry;
constexpr RibbonKind G = RibbonKind::Gallery;
constexpr RibbonKind C = RibbonKind::ComboBox;
constexpr RibbonKind R = RibbonKind::RecentFileList;

// One row per control of a tab, in ribbon order. The tab itself is not a field: ExpectTab gets it
// as an argument, which lets two tabs reuse the same rows. An id alone does not identify a row,
// since 799 stands in all three tabs under the groups 309, 57682 and 104.
struct ExpectedRibbonRow {
    int group;
    const char* groupCaption;
    int id;
    RibbonKind kind;
    // Zero for a control that sits directly in its group, otherwise the id of the popup or split
    // button whose list holds it. In these tables the parent's row comes before its children: 786
    // is followed by 787 and 57616, both with parent 786.
    int parentId;
    // Captions are compared raw, with ampersands and padding spaces included, so "    Старт    "
    // must keep its four spaces on each side.
    const char* caption;
    const char* tooltip;
    // True where the control starts a new column in its group. It belongs to the row and not to
    // the command, because RibbonControlsFor can change it when the controls before it drop out.
    bool newColumn;
};

// Shared by the plain print button and by the first two rows of its split form, so a change of
// this text reaches all the print rows at once.
const char* const kPrintTip = "Изменить активный принтер, количество копий печатаемых документов, другие параметры";

// The groups the three tabs share, as on "&Документ" (print a plain button).
const std::vector<ExpectedRibbonRow> kSharedGroups = {
    {812, "&Составить", 807, S, 0, "    Старт    ", "Начальный диалог составления документа", false},
    {812, "&Составить", 810, E, 807, "Диалог при открытии шаблона",
     "Открывать диалог ввода данных в документ в момент открытия шаблона", false},
    {782, "&Открыть", 784, B, 0, "Шаблоны", "Открыть библиотеку шаблонов", false},
    {782, "&Открыть", 785, B, 0, "Подшивки",
     "Открыть подшивки документов - документы, сохраненные в различных книгах и журналах учета и делах", false},
    {782, "&Открыть", 786, P, 0, "Недавние", "Список недавно открытых докуметов", false},
    {782, "&Открыть", 787, E, 786, "Загружать документ при запуске", "", false},
    {782, "&Открыть", 57616, R, 786, "", "", false},
    {789, "&Печать", 57607, B, 0, "Печать", kPrintTip, false},
    {789, "&Печать", 57609, B, 0, "Просмотр", "Просмотреть и сделать изменения параметров документа перед печатью",
     false},
    {789, "&Печать", 57605, B, 0, "Страница", "Изменить размеры страницы, поля документа, определить коллонтитулы",
     false},
    {796, "&Сохранение", 792, S, 0, "Экспорт", "Экспортировать документ в другие приложения", false},
    {796, "&Сохранение", 793, E, 792, "Экспортировать в MS Word", "", false},
    {796, "&Сохранение", 794, E, 792, "Экспортировать в MS Excel", "", false},
    {796, "&Сохранение", 795, E, 792, "Экспортировать в MS Explorer", "", false},
    {796, "&Сохранение", 790, B, 0, "Сохранить", "Сохранить составленный документ в подшивке - книге учета документов",
     false},
};

// Follows the shared groups on tab 5004. The gallery 319 and the button 1147 each open a column of
// their own beside the search button, so group 309 spans three columns.
const std::vector<ExpectedRibbonRow> kDocumentOwn = {
    {309, "&Стили", 799, B, 0, "Найти", "Поиск фрагмента текста в составленном документе", false},
    {309, "&Стили", 319, G, 0, "Quick Styles", "", true},
    {309, "&Стили", 1147, B, 0, "Изменить стиль", "Изменить параметры форматирования документа в выбранном стиле", true},
    {824, "&Инфо", 802, B, 0, "О программе", "Сведения о программе Tervik Document", true},
};

// Follows the shared groups on tab 5005. The first group's caption is a lone ampersand, which
// ShownCaption turns into empty text. The last group, 101, has eleven rows, and
// ZoomButtonsOnlyWithBrowser7 relies on that number and on their order.
const std::vector<ExpectedRibbonRow> kSetupOwn = {
    {57682, "&", 799, B, 0, "Найти", "Поиск фрагмента текста в составленном документе", false},
    {57682, "&", 2806, B, 0, "Источники данных",
     "Размешение файлов данных программы на данном комьютере или в локальной сети", false},
    {818, "&Данные шаблона", 809, B, 0, "Редактор диалогов", "", false},
    {818, "&Данные шаблона", 803, B, 0, "Структура шаблона", "Структура и текст активного шаблона", true},
    {818, "&Данные шаблона", 814, B, 0, "Переменные", "Значения всех переменных, определенных в активном шаблоне", false},
    {818, "&Данные шаблона", 804, B, 0, "Дата", "Дата и номер документа, связывание шаблона с архивом", false},
    {813, "&Общие данные", 805, B, 0, "Региональные настройки",
     "Установка формата вывода календарных дат, денежных сумм, выбор валюты", false},
    {813, "&Общие данные", 817, B, 0, "Базы данных", "Базы данных, используемые всеми шаблонами", true},
    {813, "&Общие данные", 815, B, 0, "Все списки", "Все списки определенные или автоматически созданные всеми шаблонами",
     false},
    {813, "&Общие данные", 816, B, 0, "Пункты", "Сборник заготовленных текстов различных пунктов разных документов",
     false},
    {101, "&Вид", 32866, B, 0, "Увеличить", "", false},
    {101, "&Вид", 32861, B, 0, "100%", "", false},
    {101, "&Вид", 32869, B, 0, "Уменьшить", "", false},
    {101, "&Вид", 781, P, 0, "Цветовая схема", "", true},
    {101, "&Вид", 5840, E, 781, "Синий", "", false},
    {101, "&Вид", 5841, E, 781, "Черный", "", false},
    {101, "&Вид", 5842, E, 781, "Серебристый", "", false},
    {101, "&Вид", 5843, E, 781, "Стальной", "", false},
    {101, "&Вид", 1, S, 0, "Скрыть", "", false},
    {101, "&Вид", 57876, E, 1, "Скрыть ленту", "", false},
    {101, "&Вид", 57877, E, 1, "Скрыть рабочую область", "", false},
};

// Follows the shared groups on tab 313. These group captions carry no ampersand, unlike those of
// the shared groups, and the comparison is exact, so adding one to the program's table would fail
// here.
const std::vector<ExpectedRibbonRow> kEditOwn = {
    {104, "Текст", 799, B, 0, "Найти", "Поиск фрагмента текста в составленном документе", false},
    {104, "Текст", 112, B, 0, "Проверка орфографии", "Проверка орфограции", false},
    {104, "Текст", 103, B, 0, "Синхронизировать",
     "Переписать текущий текст текстом, который генерируется текущим шаблоном", false},
    {106, "Буфер обмена", 57637, B, 0, "Вставить", "Вставить содержимое буфера обмена", false},
    {106, "Буфер обмена", 57635, B, 0, "Вырезать", "", false},
    {106, "Буфер обмена", 57634, B, 0, "Копировать", "", false},
    {106, "Буфер обмена", 57643, B, 0, "Отменить", "", false},
    {307, "Форматирование", 7618, C, 0, "Шрифт", "", false},
    {307, "Форматирование", 7619, C, 0, "Размер шрифта", "", false},
    {307, "Форматирование", 7608, B, 0, "Bold", "", true},
    {307, "Форматирование", 7610, B, 0, "Italic", "", false},
    {307, "Форматирование", 7611, B, 0, "Underline", "", false},
    {307, "Форматирование", 7622, B, 0, "Superscript", "", true},
    {307, "Форматирование", 7621, B, 0, "Subscript", "", false},
    {307, "Форматирование", 32803, B, 0, "Align Left", "", true},
    {307, "Форматирование", 32804, B, 0, "Center", "", false},
    {307, "Форматирование", 32805, B, 0, "Align Right", "", false},
    {307, "Форматирование", 2801, B, 0, "Justify", "", false},
    {105, "Специальная вставка", 113, B, 0, "Из базы данных", "Вставить фрагмет текста из поля базы данных", false},
    {105, "Специальная вставка", 114, B, 0, "Из списка фрагментов",
     "Вставить фрагмент текст из какого-либо списка фрагментов", false},
    {105, "Специальная вставка", 115, B, 0, "Из сборника пунктов", "Вставить текст из сборника пунктов/условий", false},
};

// The shared groups of "&Настройка" and "&Правка": print is a split button
// with "Печать" and "Настройка принтера" in its list.
std::vector<ExpectedRibbonRow> SharedGroupsWithSplitPrint()
{
    // Built from kSharedGroups so that both forms agree on everything except print. The fifteen
    // shared rows become seventeen, as one print row gives way to three.
    std::vector<ExpectedRibbonRow> rows;
    for (const ExpectedRibbonRow& row : kSharedGroups) {
        // The match is by command id, so the replacement lands in the same place whatever rows are
        // added before it. Without the continue below, the plain button would be listed as well.
        if (row.id == Cmd(CommandId::FilePrint)) {
            rows.push_back({789, "&Печать", 57607, S, 0, "Печать", kPrintTip, false});
            // The split button repeats its own command as the first entry of its list, so this
            // row's id and parent id are both 57607. Code that looks rows up by id has to expect
            // both of them.
            rows.push_back({789, "&Печать", 57607, E, 57607, "Печать", kPrintTip, false});
            rows.push_back({789, "&Печать", 57606, E, 57607, "Настройка принтера", "Настройка параметров печать", false});
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

// Takes the first list by value, because it is extended and returned. The shared constant passed
// in by the test stays as it was for the next tab.
std::vector<ExpectedRibbonRow> Join(std::vector<ExpectedRibbonRow> a, const std::vector<ExpectedRibbonRow>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keeps the order of the source list, which lets ExpectTab compare row by row by index instead of
// searching by id.
QList<RibbonControl> RowsOfTab(const QList<RibbonControl>& rows, int tab)
{
    QList<RibbonControl> own;
    for (const RibbonControl& row : rows)
        if (row.tab == tab)
            own.append(row);
    return own;
}

// Compares one tab field by field and in order. A control inserted early in a tab changes the row
// count, so the size check stops the comparison before every later row reports a mismatch.
void ExpectTab(int tab, const std::vector<ExpectedRibbonRow>& expected)
{
    const QList<RibbonControl> rows = RowsOfTab(progb::RibbonControls(), tab);
    // The sizes must agree before the loop reads rows.at(i). A failed ASSERT returns from this
    // helper and not from the calling test, so the remaining tabs are still compared. The cast
    // makes both sides unsigned.
    ASSERT_EQ(size_t(rows.size()), expected.size()) << "tab " << tab;
    for (size_t i = 0; i < expected.size(); ++i) {
        const RibbonControl& row = rows.at(qsizetype(i));
        const ExpectedRibbonRow& want = expected[i];
        // Adds the tab, row and expected id to each failure below, since the EXPECT lines on their
        // own show two values but not which control they belong to.
        SCOPED_TRACE(testing::Message() << "tab " << tab << " row " << i << " id " << want.id);
        EXPECT_EQ(row.group, want.group);
        // The literals here are UTF-8 bytes, so they have to be decoded with fromUtf8 before they
        // can equal the program's Cyrillic text.
        EXPECT_EQ(row.groupCaption, QString::fromUtf8(want.groupCaption));
        EXPECT_EQ(row.id, want.id);
        EXPECT_EQ(row.kind, want.kind);
        EXPECT_EQ(row.parentId, want.parentId);
        EXPECT_EQ(row.caption, QString::fromUtf8(want.caption));
        EXPECT_EQ(row.tooltip, QString::fromUtf8(want.tooltip));
        EXPECT_EQ(row.newColumn, want.newColumn);
    }
}

TEST(RibbonTables, EveryControlOfTheThreeTabsInOrder)
{
    // Tab 5004 takes the shared rows as they stand, with print as a plain button: 15 shared and 4
    // own rows, 19 in all.
    ExpectTab(5004, Join(kSharedGroups, kDocumentOwn));
    // The other two tabs use the split print button: 17 shared and 21 own rows, 38 for each.
    ExpectTab(5005, Join(SharedGroupsWithSplitPrint(), kSetupOwn));
    ExpectTab(313, Join(SharedGroupsWithSplitPrint(), kEditOwn));
}

TEST(RibbonTables, TabsInOrderAndNoOtherRows)
{
    const QList<progb::RibbonTab>& tabs = progb::RibbonTabs();
    // Stops the test on a wrong count, as tabs[0] to tabs[2] are read next.
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0].id, 5004);
    EXPECT_EQ(tabs[0].caption, QStringLiteral("&Документ"));
    EXPECT_EQ(tabs[1].id, 5005);
    EXPECT_EQ(tabs[1].caption, QStringLiteral("&Настройка"));
    EXPECT_EQ(tabs[2].id, 313);
    EXPECT_EQ(tabs[2].caption, QStringLiteral("&Правка"));
    // The rows run tab by tab: once a tab is left it never comes back.
    QList<int> seen;
    for (const RibbonControl& row : progb::RibbonControls()) {
        // A new run of rows begins where the tab differs from the last one noted. With the tabs
        // 5004, 5004, 5005 the second row adds nothing and the third starts a run. A tab that is
        // already in the list at that point has come back after being left.
        if (seen.isEmpty() || seen.last() != row.tab) {
            EXPECT_FALSE(seen.contains(row.tab)) << row.tab;
            seen.append(row.tab);
        }
    }
    // Catches rows of a fourth tab, which ExpectTab would pass over because it filters by tab. It
    // also ties the order of the rows to the order of the tabs checked above.
    EXPECT_EQ(seen, (QList<int>{5004, 5005, 313}));
}

TEST(RibbonTables, ApplicationAndHelpButtons)
{
    const RibbonControl& app = progb::ApplicationButton();
    EXPECT_EQ(app.id, 5032);
    EXPECT_EQ(app.caption, QStringLiteral("&Файл"));
    EXPECT_EQ(app.tooltip, QStringLiteral("Нажмите, чтобы увидеть всё, что можно сделать с документом"));
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(app.largeImage, (progb::RibbonImage{311, 0}));
    const RibbonControl& help = progb::HelpButton();
    EXPECT_EQ(help.id, 57670);
    // The help button has no text, so its small picture is what identifies it.
    EXPECT_TRUE(help.caption.isEmpty());
    EXPECT_EQ(help.smallImage, (progb::RibbonImage{336, 0}));
}

// The pictures of the commands: (large strip, index), (small strip, index);
// strip 0 for none.
TEST(RibbonTables, ImagesOfTheCommands)
{
    // Keyed by command id and without a tab, so a command that stands in several tabs must have
    // the same pictures in each of them.
    struct ImageRow {
        int id;
        int largeStrip, largeIndex, smallStrip, smallIndex;
    };
    // The table also lists controls without a picture, as four zeros, such as 810 and the two
    // combo boxes. That way the final loop can tell a control known to have none from one that was
    // left out here.
    const ImageRow expected[] = {
        {807, 331, 0, 0, 0},       {784, 315, 1, 211, 0},    {785, 324, 1, 212, 0},   {786, 324, 12, 213, 0},
        {57607, 315, 4, 207, 0},   {57606, 315, 5, 208, 0},  {57609, 315, 6, 209, 0}, {57605, 304, 3, 210, 0},
        {792, 323, 9, 0, 0},       {793, 335, 0, 215, 0},    {794, 334, 0, 216, 0},   {795, 313, 2, 217, 0},
        {790, 323, 2, 0, 0},       {799, 301, 1, 308, 0},    {319, 309, 0, 0, 0},     {1147, 309, 1, 0, 0},
        {802, 326, 0, 194, 0},     {2806, 323, 7, 0, 0},     {809, 333, 0, 0, 0},     {803, 301, 13, 204, 0},
        {814, 325, 19, 206, 0},    {804, 322, 15, 205, 0},   {805, 329, 0, 203, 0},   {817, 327, 0, 270, 0},
        {113, 327, 0, 270, 0},     {815, 328, 0, 201, 0},    {114, 328, 0, 201, 0},   {816, 325, 15, 202, 0},
        {115, 325, 15, 202, 0},    {32866, 313, 5, 271, 0},  {32861, 313, 0, 0, 0},   {32869, 313, 10, 271, 1},
        {781, 321, 4, 0, 0},       {1, 321, 2, 0, 0},        {112, 324, 0, 272, 0},   {103, 325, 11, 302, 15},
        {57637, 301, 0, 106, 0},   {57635, 0, 0, 106, 1},    {57634, 0, 0, 106, 2},   {57643, 0, 0, 300, 6},
        {7608, 0, 0, 307, 3},      {7610, 0, 0, 307, 4},     {7611, 0, 0, 307, 5},    {7621, 0, 0, 307, 7},
        {7622, 0, 0, 307, 8},      {32803, 0, 0, 263, 7},    {32804, 0, 0, 263, 8},   {32805, 0, 0, 263, 9},
        {2801, 0, 0, 263, 10},     {810, 0, 0, 0, 0},        {787, 0, 0, 0, 0},       {5840, 0, 0, 0, 0},
        {5841, 0, 0, 0, 0},        {5842, 0, 0, 0, 0},      {5843, 0, 0, 0, 0},      {57876, 0, 0, 0, 0},      {57877, 0, 0, 0, 0},     {7618, 0, 0, 0, 0},
        {7619, 0, 0, 0, 0},
    };
    // Collects the ids of the table for the second pass. The first pass goes from the table to the
    // ribbon, the second from the ribbon to the table, and together they show that neither side
    // has an id the other lacks.
    QSet<int> checked;
    for (const ImageRow& want : expected) {
        int found = 0;
        for (const RibbonControl& row : progb::RibbonControls()) {
            if (row.id != want.id)
                continue;
            // Counts the matches and goes on to the end, since the same id can occur again.
            // Command 784 is in the shared groups and therefore matches three times, once per tab.
            ++found;
            SCOPED_TRACE(testing::Message() << "id " << want.id << " tab " << row.tab);
            EXPECT_EQ(row.largeImage, (progb::RibbonImage{want.largeStrip, want.largeIndex}));
            EXPECT_EQ(row.smallImage, (progb::RibbonImage{want.smallStrip, want.smallIndex}));
            // The drawn picture's name must be present exactly when the command has a strip image
            // of either size. Command 57635 has no large image but has 106,1 as its small one, so
            // it needs a name, while 810 has neither and must have none.
            EXPECT_EQ(row.image.isEmpty(), want.largeStrip == 0 && want.smallStrip == 0);
        }
        // A table row that matches no control would otherwise pass unnoticed, as the checks inside
        // the loop would not run at all.
        EXPECT_GT(found, 0) << want.id;
        checked.insert(want.id);
    }
    // Every control of the ribbon is in the list above.
    for (const RibbonControl& row : progb::RibbonControls())
        if (row.kind != RibbonKind::RecentFileList) {
            // The recent file list is left out, being a placeholder row with neither caption nor
            // picture of its own in the tables above.
            EXPECT_TRUE(checked.contains(row.id)) << row.id;
        }
}

TEST(RibbonTables, OnePictureNamePerStripImage)
{
    // Commands that share a picture of a strip share its drawn picture.
    std::map<std::tuple<int, int, bool>, QString> names;
    // Holds the map by reference, so what one call records is seen by the next, across ribbon
    // controls, menu entries and page items alike.
    auto check = [&names](const progb::RibbonImage& image, bool large, const QString& name, int id) {
        // Strip 0 means no picture. Without this return, all controls without one would share the
        // key 0,0 and be compared with each other.
        if (image.strip == 0)
            return;
        // The size is part of the key, so a large and a small image with the same strip and index
        // may have different names.
        const auto key = std::make_tuple(image.strip, image.index, large);
        // The emplace leaves an existing entry alone, so the first command with a strip image sets
        // its name and later ones are measured against it. Commands 817 and 113 both use 327,0 as
        // the large image, so 113 must carry the name recorded for 817.
        const auto [at, added] = names.emplace(key, name);
        EXPECT_EQ(at->second, name) << "id " << id << " strip " << image.strip << "," << image.index;
    };
    for (const RibbonControl& row : progb::RibbonControls()) {
        // One name serves both sizes of a control, so it is entered under two keys. Two different
        // strip images may thus have one name; what is ruled out is one strip image with two
        // names.
        check(row.largeImage, true, row.image, row.id);
        check(row.smallImage, false, row.image, row.id);
    }
    // The menu is checked against the names already gathered from the ribbon. A command shown in
    // both places with the same strip image must use the same drawn picture.
    for (const progb::AppMenuEntry& entry : progb::ApplicationMenuEntries()) {
        check(entry.largeImage, true, entry.image, entry.id);
        for (const progb::AppMenuPageEntry& item : entry.page)
            check(item.largeImage, true, item.image, item.id);
    }
}

TEST(RibbonTables, LargeControlsAndSmallColumns)
{
    // Small controls: the columns of "&Данные шаблона" and "&Общие данные",
    // the clipboard's three and the formatting buttons.
    const QSet<int> small = {803, 814, 804, 817, 815, 816, 57635, 57634, 57643, 7608, 7610, 7611,
                             7622, 7621, 32803, 32804, 32805, 2801};
    for (const RibbonControl& row : progb::RibbonControls()) {
        // List entries, the recent files, galleries and combo boxes are not drawn as large or
        // small buttons. Their flag must stay false, and the continue skips the picture check,
        // which an entry without any picture, such as 810, would fail.
        if (row.kind == RibbonKind::Entry || row.kind == RibbonKind::RecentFileList ||
            row.kind == RibbonKind::Gallery || row.kind == RibbonKind::ComboBox) {
            EXPECT_FALSE(row.large) << row.id;
            continue;
        }
        // Checks both directions at once: an id in the set must be small, and any other button,
        // popup or split button must be large. A new small button therefore has to be added to the
        // set.
        EXPECT_EQ(row.large, !small.contains(row.id)) << row.id;
        // A large control has a large picture, a small one a small picture.
        if (row.large)
            EXPECT_NE(row.largeImage.strip, 0) << row.id;
        else
            EXPECT_NE(row.smallImage.strip, 0) << row.id;
    }
    // One sample for each way of laying out a group, with two for the centred one. Group 782
    // stands for the groups laid out in columns.
    EXPECT_EQ(progb::GroupLayout(309), progb::RibbonGroupLayout::Centred);
    EXPECT_EQ(progb::GroupLayout(106), progb::RibbonGroupLayout::Centred);
    EXPECT_EQ(progb::GroupLayout(307), progb::RibbonGroupLayout::Rows);
    EXPECT_EQ(progb::GroupLayout(782), progb::RibbonGroupLayout::Columns);
}

// Gathers group 101 of tab 5005, the group whose contents depend on the browser flag. The order is
// kept, so the test can address the controls by index.
QList<RibbonControl> ViewGroup(bool browser7)
{
    QList<RibbonControl> group;
    for (const RibbonControl& row : progb::RibbonControlsFor(browser7))
        if (row.tab == 5005 && row.group == 101)
            group.append(row);
    return group;
}

TEST(RibbonTables, ZoomButtonsOnlyWithBrowser7)
{
    const QList<RibbonControl> with = ViewGroup(true);
    // Eleven rows: three zoom buttons, the colour popup with its four entries, and the split
    // button with its two. The assertion also guards the indexing that follows.
    ASSERT_EQ(with.size(), 11);
    EXPECT_EQ(with[0].id, 32866);
    EXPECT_EQ(with[1].id, 32861);
    EXPECT_EQ(with[2].id, 32869);
    EXPECT_EQ(with[3].id, 781);
    // With the zoom buttons present they fill the first column, so the popup has to open the
    // second.
    EXPECT_TRUE(with[3].newColumn);

    // Without: the colour-scheme popup and the Hide/Show split button, and
    // the popup starts no new column.
    const QList<RibbonControl> without = ViewGroup(false);
    // Eight rows remain when the three zoom buttons are gone. The popup moves from index 3 to 0,
    // its entries take 1 to 4, and the split button stands at 5.
    ASSERT_EQ(without.size(), 8);
    EXPECT_EQ(without[0].id, 781);
    // The popup is now the first control of the group, with no column before it to break from, so
    // its flag has to be cleared.
    EXPECT_FALSE(without[0].newColumn);
    EXPECT_EQ(without[5].id, 1);
    // Nothing else changes: the other groups keep their new-column flags.
    qsizetype others = 0;
    // Walks the shortened list to make sure that clearing the popup's flag did not reach the other
    // groups.
    for (const RibbonControl& row : progb::RibbonControlsFor(false)) {
        if (row.group == 101)
            continue;
        // Counted before the flag check, so the total covers every row outside the group and not
        // just the five commands named below.
        ++others;
        if (row.id == Cmd(CommandIdB::AppAbout) || row.id == Cmd(CommandIdB::ChangeStyle)
            || row.id == Cmd(CommandIdB::QuickStyles) || row.id == Cmd(CommandId::TemplateStructure)
            || row.id == Cmd(CommandIdB::Databases)) {
            EXPECT_TRUE(row.newColumn) << row.id;
        }
    }
    // The full list less the eleven rows of group 101 must equal what was counted here: 95 less 11
    // gives 84. A row lost from another group would show up as a smaller count.
    EXPECT_EQ(others, progb::RibbonControls().size() - 11);
    // With the newer browser nothing is filtered out, so both lists have the same length.
    EXPECT_EQ(progb::RibbonControlsFor(true).size(), progb::RibbonControls().size());
}

TEST(RibbonTables, ShownCaptions)
{
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A single ampersand marks the mnemonic and is dropped wherever it stands, while a doubled one
    // shows as one: "A && B" becomes "A & B". A lone ampersand leaves empty text, as for the first
    // own group of tab 5005.
    const Case cases[] = {{"&Составить", "Составить"}, {"&", ""}, {"Ди&алоги", "Диалоги"},
                          {"A && B", "A & B"},         {"", ""}, {"Текст", "Текст"}};
    for (const Case& c : cases)
        EXPECT_EQ(progb::ShownCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown)) << c.caption;
}

TEST(RibbonTables, ApplicationMenu)
{
    using progb::AppMenuKind;
    const QList<progb::AppMenuEntry>& entries = progb::ApplicationMenuEntries();
    // A whole menu entry with the page it opens. Entries without a page, namely the separators,
    // the exit and the recent list, have zeros, an empty heading and an empty page.
    struct Want {
        int id;
        AppMenuKind kind;
        const char* caption;
        int pageMenu;
        int headingId;
        const char* heading;
        std::vector<std::pair<int, const char*>> page;
    };
    // The order matters, because the index is compared with the entry's position. Separators take
    // a position too: the first one is entry 3, so 808 is at 4. An entry's own id can return on
    // its page, as 57607 and 790 do.
    const std::vector<Want> want = {
        {783, AppMenuKind::Page, "&Документы", 119, 782, "&Открыть",
         {{784, "Библиотека шаблонов"}, {785, "Подшивки"}, {788, "Подшивка активного документа"}}},
        {57607, AppMenuKind::SplitPage, "&Печать", 121, 2779, "Просмотр и печать документа",
         {{57607, "&Печать"}, {57606, "Па&раметры печати..."}, {57609, "Предварительный Про&смотр"},
          {57605, "Параметры страницы"}}},
        {790, AppMenuKind::Page, "&Сохранить документ", 122, 796, "&Сохранение",
         {{790, "&Сохранить документ"}, {791, "Сохранить как..."}, {793, "Экспорт в MS Word"},
          {794, "Экспорт в MS Excel"}, {795, "Экспорт в MS Explorer"}}},
        {0, AppMenuKind::Separator, "", 0, 0, "", {}},
        {808, AppMenuKind::Page, "Ди&алоги", 118, 806, "&Диалоги",
         {{807, "&Первый диалог"}, {808, "&Последний диалог"}, {809, "Редактор диалогов"}}},
        {814, AppMenuKind::Page, "&Инструменты", 123, 813, "&Общие данные",
         {{814, "&Переменные"}, {815, "&Все списки"}, {816, "П&ункты"}, {817, "&Базы данных"}}},
        {0, AppMenuKind::Separator, "", 0, 0, "", {}},
        {57665, AppMenuKind::Exit, "&Выход", 0, 0, "", {}},
        {32876, AppMenuKind::RecentList, "Недавние документы", 0, 0, "", {}},
    };
    ASSERT_EQ(size_t(entries.size()), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const progb::AppMenuEntry& entry = entries.at(qsizetype(i));
        // Separators have id 0 and no caption, so the index is what identifies a failing entry.
        SCOPED_TRACE(testing::Message() << "entry " << i);
        // The position stored in the entry must equal its place in the list. An entry added in the
        // middle therefore means renumbering those after it.
        EXPECT_EQ(entry.position, int(i));
        EXPECT_EQ(entry.id, want[i].id);
        EXPECT_EQ(entry.kind, want[i].kind);
        EXPECT_EQ(entry.caption, QString::fromUtf8(want[i].caption));
        EXPECT_EQ(entry.pageMenu, want[i].pageMenu);
        EXPECT_EQ(entry.headingId, want[i].headingId);
        EXPECT_EQ(entry.heading, QString::fromUtf8(want[i].heading));
        // Checked before the items are read by index. Being in the test body itself, a failure
        // here ends the whole test, later entries included.
        ASSERT_EQ(size_t(entry.page.size()), want[i].page.size());
        for (size_t j = 0; j < want[i].page.size(); ++j) {
            EXPECT_EQ(entry.page.at(qsizetype(j)).id, want[i].page[j].first);
            EXPECT_EQ(entry.page.at(qsizetype(j)).caption, QString::fromUtf8(want[i].page[j].second));
        }
    }
    // The page commands' pictures are the ribbon's pictures of the same commands.
    for (const progb::AppMenuEntry& entry : entries)
        for (const progb::AppMenuPageEntry& item : entry.page)
            for (const RibbonControl& row : progb::RibbonControls())
                if (row.id == item.id && row.largeImage.strip != 0) {
                    // Page items without a ribbon row, such as 788 and 791, find no match and are
                    // passed over, as are ribbon rows without a large picture. For the rest the
                    // strip and index must be the same in both places.
                    EXPECT_EQ(row.largeImage, item.largeImage) << item.id;
                }
}

// ---- the font galleries ---------------------------------------------------------------

QStringList Texts(const QList<progb::FontGalleryItem>& items)
{
    // Flattens a gallery into plain strings with headings in square brackets. One list comparison
    // then covers text, order and the difference between a heading and a font of the same name.
    QStringList texts;
    for (const progb::FontGalleryItem& item : items)
        texts.append(item.label ? QStringLiteral("[") + item.text + QStringLiteral("]") : item.text);
    return texts;
}

TEST(RibbonTables, FontFaceGalleryOrder)
{
    // The name is used as the failure message. The families are what is installed, in any order,
    // and the last list is the gallery in the form Texts gives it.
    struct Case {
        const char* name;
        QStringList families;
        QStringList expected;
    };
    // The two headings are present in every case, even when nothing is installed, so the gallery
    // has at least two rows.
    const QString recent = QStringLiteral("[Недавно использованные шрифты]");
    const QString all = QStringLiteral("[Все шрифты]");
    // Tahoma and Arial appear under the first heading when installed, in that order whatever the
    // input order. All families then follow sorted under the second. Lower-case "arial" does not
    // count as Arial, yet it sorts before "Arial Black", so the order does not go by raw character
    // codes.
    const Case cases[] = {
        {"neither installed: the headings meet", {QStringLiteral("DejaVu Sans"), QStringLiteral("Carlito")},
         {recent, all, QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")}},
        {"both: Tahoma above Arial, both again below All Fonts",
         {QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Arial"), QStringLiteral("Carlito")},
         {recent, QStringLiteral("Tahoma"), QStringLiteral("Arial"), all, QStringLiteral("Arial"),
          QStringLiteral("Carlito"), QStringLiteral("Tahoma"), QStringLiteral("Verdana")}},
        {"Arial only", {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
         {recent, QStringLiteral("Arial"), all, QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}},
        {"Tahoma only", {QStringLiteral("Tahoma")}, {recent, QStringLiteral("Tahoma"), all, QStringLiteral("Tahoma")}},
        {"names compare exactly", {QStringLiteral("arial"), QStringLiteral("Arial Black"), QStringLiteral("TAHOMA")},
         {recent, all, QStringLiteral("arial"), QStringLiteral("Arial Black"), QStringLiteral("TAHOMA")}},
        {"duplicates once", {QStringLiteral("Arial"), QStringLiteral("Arial"), QStringLiteral("Carlito")},
         {recent, QStringLiteral("Arial"), all, QStringLiteral("Arial"), QStringLiteral("Carlito")}},
        {"nothing installed", {}, {recent, all}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(progb::FontFaceGallery(c.families)), c.expected) << c.name;
}

TEST(RibbonTables, FontSizeGalleryHoldsSixteenSizes)
{
    const QStringList sizes = progb::FontSizeGallery();
    // Steps of one from 6 to 16 give eleven sizes, and 18, 20, 24, 28 and 32 make sixteen. The
    // sizes are strings, so the comparison also fixes how they are written.
    EXPECT_EQ(sizes, (QStringList{QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                  QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                  QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
                                  QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                  QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("32")}));
    // Names sizes that fall into the gaps or beyond the end, so that filling up the range shows as
    // a failure with the size that was added.
    for (const char* missing : {"17", "19", "21", "25", "29", "31", "33", "36"})
        EXPECT_FALSE(sizes.contains(QString::fromLatin1(missing))) << missing;
}

} // namespace

// Key tips: one per control of a level, all different, the table's own first.
TEST(RibbonKeyTips, EveryControlOfALevelGetsItsOwnTip)
{
    // The three lists run in parallel: the tip at an index belongs to the caption there. The fixed
    // list is either empty or as long as the captions, with an empty string where a control has no
    // tip of its own.
    struct Case {
        const char* what;
        QStringList captions;
        QStringList fixed;
        QStringList tips;
    } const cases[] = {
        {"the tabs by their mnemonics",
         {QStringLiteral("&Документ"), QStringLiteral("&Настройка"), QStringLiteral("&Правка")},
         {},
         {QStringLiteral("Д"), QStringLiteral("Н"), QStringLiteral("П")}},
        {"the table's tips before letters, each as the Russian letter of its key",
         {QStringLiteral("Paste"), QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Undo")},
         {QStringLiteral("V"), QStringLiteral("X"), QString(), QString()},
         {QStringLiteral("М"), QStringLiteral("Ч"), QStringLiteral("С"), QStringLiteral("Г")}},
        {"a Latin letter on the key of a Cyrillic one taken takes the next letter",
         {QStringLiteral("    Старт    "), QStringLiteral("Copy"), QStringLiteral("Вставить"), QStringLiteral("Delete")},
         {},
         {QStringLiteral("С"), QStringLiteral("Щ"), QStringLiteral("В"), QStringLiteral("У")}},
        {"same first letters",
         {QStringLiteral("Печать"), QStringLiteral("Просмотр"), QStringLiteral("Пункты")},
         {},
         {QStringLiteral("П"), QStringLiteral("Р"), QStringLiteral("У")}},
        {"a mnemonic wins over an earlier first letter",
         {QStringLiteral("Найти"), QStringLiteral("&Настройка")},
         {},
         {QStringLiteral("А"), QStringLiteral("Н")}},
        {"no letter left: a digit; no caption: a digit",
         {QStringLiteral("А"), QStringLiteral("А"), QString()},
         {},
         {QStringLiteral("А"), QStringLiteral("1"), QStringLiteral("2")}},
    };
    // Each case is a level of its own, so tips taken in one have no effect on the next. In "same
    // first letters", Печать takes П, Просмотр moves on to Р, and Пункты finds П taken and gets У.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole lists checks the number of tips and their order along with the letters.
        // In the Latin case Copy wants С, which Старт already has, so its second letter o gives Щ;
        // Delete loses В to Вставить and gets У from its e.
        EXPECT_EQ(progb::AssignKeyTips(c.captions, c.fixed), c.tips);
    }
    // The mnemonic comes back in upper case, although the caption has a small letter after the
    // ampersand.
    EXPECT_EQ(progb::MnemonicOf(QStringLiteral("Ди&алоги")), QChar(u'А'));
    // Latin letters go by their key on the Russian layout, whatever their case, and so does a
    // punctuation key that carries a Russian letter. A Cyrillic letter is just raised to upper
    // case, and a digit stays as it is.
    EXPECT_EQ(progb::RussianLayoutLetter(QChar(u'q')), QChar(u'Й'));
    EXPECT_EQ(progb::RussianLayoutLetter(QChar(u'Z')), QChar(u'Я'));
    EXPECT_EQ(progb::RussianLayoutLetter(QChar(u';')), QChar(u'Ж'));
    EXPECT_EQ(progb::RussianLayoutLetter(QChar(u'ж')), QChar(u'Ж'));
    EXPECT_EQ(progb::RussianLayoutLetter(QChar(u'7')), QChar(u'7'));
    // A doubled ampersand is literal text and gives no mnemonic, so the result is the null
    // character and not B.
    EXPECT_EQ(progb::MnemonicOf(QStringLiteral("A&&B")), QChar());
}
