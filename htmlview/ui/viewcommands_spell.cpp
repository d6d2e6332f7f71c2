// Program B's spelling, dictionary and insert commands of the view: the spell
// check of the shown body (112), the choice of the two spelling dictionaries
// (32945 to 32976) and the inserts of ready-made text at the selection (113
// from the reference database, 114 from a fragment list, 115 from the clause
// collection). The dialogs belong to other parts of the program and are
// reached through IViewServices.
#include <QAction>
#include <QPointer>
#include <QVariant>

#include "htmlview/pagescripts.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/viewglobals.h"
#include "model/datafolders.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"

namespace view_spell_commands {

struct DictionaryRow {
    int id;
    const char* code; // "" for "Do Not Use"
};

// Both menus of the dictionaries ("Dictionaries" and "Second Dictionary").
const DictionaryRow kDictionaryRows[] = {
    {32945, "en_AU"}, {32946, "en_CA"}, {32947, "en_GB"}, {32948, "en_ZA"}, {32949, "en_US"},
    {32950, "fr_FR"}, {32951, "de_AT"}, {32952, "de_DE"}, {32953, "de_CH"}, {32954, "it_IT"},
    {32955, "ru_BE"}, {32956, "ru_RU"}, {32957, "ru_UK"}, {32958, "en_AU"}, {32959, "es_ES"},
    {32960, ""},      {32961, "en_AU"}, {32962, "en_CA"}, {32963, "en_GB"}, {32964, "en_ZA"},
    {32965, "en_US"}, {32966, "fr_FR"}, {32967, "de_AT"}, {32968, ""},      {32969, "de_CH"},
    {32970, "de_DE"}, {32971, "it_IT"}, {32972, "ru_BE"}, {32973, "ru_RU"}, {32974, "ru_UK"},
    {32975, ""},      {32976, "es_ES"},
};

const char* const kTextObtainingFailed = "Не удалось получить текст документа для проверки орфографии.";
const char* const kTextChangingFailed = "Не удалось изменить текст документа: исправления проверки орфографии не внесены.";
const char* const kInsertNeedsEditing = "Вставить текст можно только в режиме правки текста документа.";

// The warning texts of an insert whose folder is missing.
void AbsentFolderTexts(int command, const QString& folder, QString* heading, QString* advice)
{
    const QString tail =
        QStringLiteral("- установить соответствующие права доступа к папке (если папка существует, но доступ к ней "
                       "ограничен), или\n\n- восстановить все файлы данных и пути к ним в соответствии с "
                       "настройками программы по умолчанию.\n");
    switch (command) {
    case Cmd(CommandId::InsertFromDatabase):
        *heading = QStringLiteral("Указанная вами папка для размешения баз данных ") + folder +
                   QStringLiteral(" не доступна.");
        *advice = QStringLiteral("- изменить текущие настройки пути к папке, указав действительное местоположение "
                                 "баз данных, или\n\n- создать папку '") +
                  folder + QStringLiteral("' и скопировать в нее файл базы данных, или\n\n") + tail;
        break;
    case Cmd(CommandId::InsertFromFragmentList):
        *heading = QStringLiteral("Указанная вами папка для размешения списков текстовых фрагментов ") + folder +
                   QStringLiteral(" не доступна.");
        *advice = QStringLiteral("- изменить текущие настройки пути к папке, указав действительное местоположение "
                                 "списков, или\n\n- создать папку '") +
                  folder + QStringLiteral("', или\n\n") + tail;
        break;
    default:
        *heading = QStringLiteral("Указанная вами папка для размешения сборника пунктов ") + folder +
                   QStringLiteral(" не доступна.");
        *advice = QStringLiteral("- изменить текущие настройки пути к папке, указав действительное местоположение "
                                 "сборника пунктов, или\n\n- создать папку '") +
                  folder + QStringLiteral("' и скопировать в нее файл сборника пунктов, или\n\n") + tail;
        break;
    }
}

// The keys go to the page again once a dialog over it has closed, whatever
// control of the window had the focus before (a ribbon button, a list).
void FocusPage(CTervikView& view)
{
    if (view.isVisible())
        view.setFocus(Qt::OtherFocusReason);
}

} // namespace view_spell_commands

// ---- routing ------------------------------------------------------------------------------

bool CTervikView::OnSpellCommand(int id)
{
    using namespace view_spell_commands;
    switch (id) {
    case Cmd(CommandId::SpellingCheck): OnSpellingCheck(); return true;
    case Cmd(CommandId::InsertFromDatabase): OnInsertFromDatabase(); return true;
    case Cmd(CommandId::InsertFromFragmentList): OnInsertFromFragmentList(); return true;
    case Cmd(CommandId::InsertFromClauses): OnInsertFromClauses(); return true;
    default: break;
    }
    if (id >= Cmd(CommandId::DictionaryFirst) && id <= Cmd(CommandId::DictionaryLast)) {
        OnDictionary(id);
        return true;
    }
    return false;
}

bool CTervikView::UpdateSpellCommand(int id, QAction* action)
{
    using namespace view_spell_commands;
    if (id < Cmd(CommandId::DictionaryFirst) || id > Cmd(CommandId::DictionaryLast))
        return false;
    OnUpdateDictionary(id, action);
    return true;
}

// ---- the spell check ------------------------------------------------------------------------

void CTervikView::OnSpellingCheck()
{
    using namespace view_spell_commands;
    g_pActiveDoc = m_pDocument;
    if (!HasPage()) {
        ShowMessage(QString::fromUtf8(kTextObtainingFailed), MsgButtons::Ok);
        return;
    }
    QString html = GetBodyHtml();
    const int changed = ViewServices().RunSpellCheck(*this, html);
    FocusPage(*this);
    if (changed == 0)
        return;
    if (!HasPage()) { // the page went while the dialog ran
        ShowMessage(QString::fromUtf8(kTextObtainingFailed), MsgButtons::Ok);
        return;
    }
    // The body is not composed anew before it is replaced: the composed text
    // would be overwritten at once, its push to the mirror would race the
    // corrected one, and a failed replacement would leave the hand-edited
    // text replaced by the composed one. The script that replaces it also
    // leaves nothing selected, the caret before the first text (the engine's
    // own select-all and unselect run apart from the page's scripts, and
    // unselect counts as disabled until the engine has reported the selection).
    WriteSpellCheckedBody(html, true);
}

void CTervikView::WriteSpellCheckedBody(const QString& html, bool retry)
{
    using namespace view_spell_commands;
    m_bodyMirror = html;
    // A change of the body as the user's own: in the text-edit mode the page
    // counts as changed, and the page pushes its new body to the mirror.
    const QString script = QStringLiteral("(function (h) { if (!document.body) return 'nobody';"
                                          " try { document.body.innerHTML = h; } catch (e) { return 'failed'; }"
                                          " var s = window.getSelection();"
                                          " if (s) { s.removeAllRanges(); var r = document.createRange();"
                                          " var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT,"
                                          " { acceptNode: function (n) { return /\\S/.test(n.data)"
                                          " ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP; } });"
                                          " var t = w.nextNode(); if (t) r.setStart(t, 0); else r.setStart(document.body, 0);"
                                          " r.collapse(true); s.addRange(r); }"
                                          " return 'ok'; })(%1)")
                               .arg(ScriptString(html));
    QPointer<CTervikView> self(this);
    RunScript(script, [self, html, retry](const QVariant& result) {
        if (!self)
            return;
        const QString answer = result.toString();
        if (answer == QLatin1String("ok"))
            return;
        if (retry) {
            self->WriteSpellCheckedBody(html, false);
            return;
        }
        ShowMessage(QString::fromUtf8(answer == QLatin1String("nobody") ? kTextObtainingFailed : kTextChangingFailed),
                    MsgButtons::Ok);
    });
}

// ---- inserts --------------------------------------------------------------------------------

void CTervikView::OnInsertFromDatabase() { InsertChosenText(Cmd(CommandId::InsertFromDatabase)); }

void CTervikView::OnInsertFromFragmentList() { InsertChosenText(Cmd(CommandId::InsertFromFragmentList)); }

void CTervikView::OnInsertFromClauses() { InsertChosenText(Cmd(CommandId::InsertFromClauses)); }

void CTervikView::InsertChosenText(int command)
{
    using namespace view_spell_commands;
    g_pActiveDoc = m_pDocument;
    const QString folder =
        command == Cmd(CommandId::InsertFromFragmentList) ? g_dataFolders.fragmentsFolder : g_dataFolders.dbFolder;
    if (!CDataFolders::FileExists(folder)) {
        QString heading, advice;
        AbsentFolderTexts(command, folder, &heading, &advice);
        ViewServices().ShowAbsentData(heading, advice);
        return;
    }
    if (!PageTakesInsert())
        return;
    QString text;
    const bool chosen = ViewServices().ChooseInsertText(*this, command, &text);
    FocusPage(*this);
    // Nothing chosen: nothing changes.
    if (!chosen || text.isEmpty())
        return;
    // A value of the database goes in only while the template's database is open.
    if (command == Cmd(CommandId::InsertFromDatabase) && !(m_pDocument && m_pDocument->m_pTemplateDb))
        return;
    m_domDocument.ReplaceSelectionText(text);
}

bool CTervikView::PageTakesInsert()
{
    // A page shown to be read (composing, changing the template) would show
    // the text until it is composed again and then lose it: the text goes
    // only into a page whose text is edited by hand.
    if (HasPage() && m_editable)
        return true;
    ShowMessage(QString::fromUtf8(view_spell_commands::kInsertNeedsEditing), MsgButtons::Ok, MsgIcon::Information);
    return false;
}

// ---- the dictionaries -------------------------------------------------------------------

bool CTervikView::DictionaryCommandCode(int id, QString* code, bool* second)
{
    using namespace view_spell_commands;
    for (const DictionaryRow& row : kDictionaryRows) {
        if (row.id != id)
            continue;
        *code = QString::fromLatin1(row.code);
        *second = id >= Cmd(CommandId::SecondDictionaryFirst);
        return true;
    }
    return false;
}

void CTervikView::ApplyDictionaryCommand(int id, QString& first, QString& second)
{
    QString code;
    bool isSecond = false;
    if (!DictionaryCommandCode(id, &code, &isSecond))
        return;
    if (!isSecond) {
        first = code;
        if (second == code)
            second.clear();
    } else {
        second = code == first ? QString() : code;
    }
}

bool CTervikView::IsDictionaryCommandChecked(int id, const QString& first, const QString& second)
{
    QString code;
    bool isSecond = false;
    if (!DictionaryCommandCode(id, &code, &isSecond))
        return false;
    if (id == 32958 || id == 32968 || id == 32975)
        return false;
    if (!isSecond)
        return code == first;
    return code == second; // "Do Not Use" (32960) when there is no second
}

void CTervikView::OnDictionary(int id)
{
    QString first, second;
    ViewServices().GetSpellingCodes(first, second);
    const QString before2 = second;
    QString code;
    bool isSecond = false;
    if (!DictionaryCommandCode(id, &code, &isSecond))
        return;
    ApplyDictionaryCommand(id, first, second);
    CSettingsStore store;
    if (!isSecond) {
        store.SetString(QStringLiteral("spelllang1"), first);
        if (second != before2)
            store.SetString(QStringLiteral("spelllang2"), second);
    } else {
        store.SetString(QStringLiteral("spelllang2"), second);
    }
    ViewServices().SetSpellingCodes(first, second);
}

void CTervikView::OnUpdateDictionary(int id, QAction* action)
{
    QString first, second;
    ViewServices().GetSpellingCodes(first, second);
    action->setEnabled(true);
    action->setCheckable(true);
    action->setChecked(IsDictionaryCommandChecked(id, first, second));
}
