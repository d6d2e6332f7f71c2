#pragma once
// The spell check of an HTML text, without its window: the word list with
// each word's run in the text, the current word, the shift that later words
// move by after replacements, the skip-all set and the change-all table
// (both exact, letter case counts), the user dictionary (without regard to
// case), the counts, the wrong word with its suggestions and preview, and
// the state of the dialog's buttons. The dialog "Проверка орфографии" only
// forwards its commands here and shows the state.
//
// The check advances one word per Skip: a command that finds the current
// word accepted answers PostSkip, and the dialog then posts Skip to itself
// (a queued call), so that it keeps answering the user during a long check.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "programb/htmlwords.h"

class CSpellLanguages;
class CUserDictionary;

// What the dialog does after a command.
enum class SpellStep {
    PostSkip,  // the current word passed: post Skip to go on
    WrongWord, // a wrong word is shown: wait for the user
    Finished,  // the final message is shown
    Nothing,   // only the proposal or the buttons changed
};

// The six buttons that change state ("Закрыть" and "Словари..." always work).
struct SpellButtons {
    bool skip = false;       // 1069 "Пропустить"
    bool skipAll = false;    // 1070 "Пропустить все"
    bool change = false;     // 1295 "Изменить"
    bool changeAll = false;  // 1296 "Изменить все"
    bool addToDictionary = false; // 1297 "В словарь"
    bool undo = false;       // 1298 "Отменить"
    bool operator==(const SpellButtons&) const = default;
};

class CSpellChecker {
public:
    // The checker works on the languages and the user dictionary it is
    // given (not owned). saveDictionary writes the user dictionary after
    // "В словарь" (null: not written); it reports a failure itself.
    CSpellChecker(const QString& html, const CSpellLanguages& languages, CUserDictionary& userDictionary,
                  std::function<void(CUserDictionary&)> saveDictionary = {});

    // The start: with no usable language every button is off and nothing
    // more happens (Nothing). Otherwise the text is split and the first
    // Skip (which does not count) is to be posted (PostSkip).
    SpellStep Start();

    // The commands.
    SpellStep OnSkip();
    SpellStep OnSkipAll();
    SpellStep OnChange();
    SpellStep OnChangeAll();
    SpellStep OnAddToDictionary();
    SpellStep OnUndo();
    SpellStep OnWordEdited(const QString& fieldText);
    SpellStep OnSuggestionSelected(int index);

    // The state shown.
    const QString& Text() const { return m_text; }
    bool IsTextChanged() const { return m_text != m_original; }
    const std::vector<SpellWord>& Words() const { return m_words; }
    int CurrentIndex() const { return int(m_current); }
    bool IsFinished() const { return m_finished; }
    bool IsUsable() const { return m_usable; }
    int ExaminedCount() const { return m_examined; }
    int ChangedCount() const { return m_changed; }
    int Shift() const { return m_shift; }
    const QString& WrongWord() const { return m_wrongWord; }
    // The passage with "%%shold%%" where the wrong word stands.
    const QString& PreviewTemplate() const { return m_template; }
    // The fragment the preview shows now (empty before the first wrong word).
    const QString& PreviewHtml() const { return m_previewHtml; }
    const QString& FieldText() const { return m_field; }
    const QStringList& Suggestions() const { return m_suggestions; }
    int SelectedSuggestion() const { return m_selected; }
    const SpellButtons& Buttons() const { return m_buttons; }
    const std::set<QString>& SkipAllSet() const { return m_skipAll; }
    const std::map<QString, QString>& ChangeAllTable() const { return m_changeAll; }

    // The final message's body for the two counts.
    static QString FinalMessage(int examined, int changed);
    // The preview of a template with the text in red or blue (escaped).
    static QString Highlight(const QString& templ, qsizetype at, const QString& text, bool red);
    // The text as it goes into HTML: "<", ">" and "&" escaped.
    static QString EscapeText(const QString& text);

private:
    SpellStep CheckFromCurrent();
    SpellStep MoveOn();
    void ReplaceCurrentWord(const QString& replacement);
    QString BuildPreviewTemplate();
    QString Replacement() const;
    void ShowHighlight(const QString& text, bool red);
    void ShowFinal();

    QString m_text;
    QString m_original;
    const CSpellLanguages& m_languages;
    CUserDictionary& m_userDictionary;
    std::function<void(CUserDictionary&)> m_saveDictionary;
    std::vector<SpellWord> m_words;
    size_t m_current = 0;
    int m_shift = 0;
    std::map<QString, QString> m_changeAll;
    std::set<QString> m_skipAll;
    int m_examined = 0;
    int m_changed = 0;
    bool m_startFlag = true;
    bool m_usable = false;
    bool m_finished = false;
    QString m_wrongWord;
    QString m_template;
    qsizetype m_templateAt = -1; // where "%%shold%%" stands in the template
    QString m_previewHtml;
    QString m_field;
    QStringList m_suggestions;
    int m_selected = -1;
    SpellButtons m_buttons;
};
