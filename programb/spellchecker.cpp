/*
 * Walks the words of an HTML text one at a time, replacing misspelt ones in place and keeping the
 * state that a dialog shows. Start splits the text; after that the commands that move on end in
 * CheckFromCurrent, which accepts the word, sets up a proposal or finishes. Editing the field or
 * choosing a suggestion alters only the proposal, while ReplaceCurrentWord alone changes the text.
 * Word positions stay those of the text as it was split, so they must be reduced by m_shift before
 * they index m_text, and the words must be taken in ascending order.
 */
#include "programb/spellchecker.h"

#include <utility>

#include "programb/htmlwords.h"
#include "programb/spellengine.h"
#include "programb/spellpreview.h"
#include "programb/userdictionary.h"

namespace spell_checker_detail {

const QString& Placeholder()
{
    static const QString placeholder = QStringLiteral("%%shold%%");
    return placeholder;
}

} // namespace spell_checker_detail

CSpellChecker::CSpellChecker(const QString& html, const CSpellLanguages& languages, CUserDictionary& userDictionary,
                             std::function<void(CUserDictionary&)> saveDictionary)
    : m_text(html), m_original(html), m_languages(languages), m_userDictionary(userDictionary),
      m_saveDictionary(std::move(saveDictionary))
{
}

QString CSpellChecker::EscapeText(const QString& text)
{
    return html_words_detail::EscapeMarkup(text);
}

QString CSpellChecker::FinalMessage(int examined, int changed)
{
    // Tahoma, with its stand-ins where it is not installed.
    QString html = QStringLiteral("<DIV STYLE=\"font-family:") + kPreviewFaces +
                   QStringLiteral(";font-size:10pt;margin-top:-12px;margin-left:-4px;\">"
                                  "Проверка орфографии завершена.");
    // With nothing changed, this break stands in for the missing last line, so the message has two
    // breaks either way.
    if (changed == 0)
        html += QLatin1String("<br>");
    html += QStringLiteral("<br>Количество проверенных слов: ") + QString::number(examined);
    if (changed != 0)
        html += QStringLiteral("<br>Количество измененных слов: ") + QString::number(changed);
    html += QLatin1String("</DIV>");
    return html;
}

QString CSpellChecker::Highlight(const QString& templ, qsizetype at, const QString& text, bool red)
{
    const QString& placeholder = spell_checker_detail::Placeholder();
    // The known position goes first because the passage may itself contain the placeholder's
    // characters; searching is the fallback, and a template without a placeholder comes back
    // unchanged.
    if (at < 0 || templ.mid(at, placeholder.size()) != placeholder)
        at = templ.indexOf(placeholder);
    const QString font = red ? QStringLiteral("<FONT color=red>") : QStringLiteral("<FONT color=blue>");
    const QString shown = font + EscapeText(text) + QStringLiteral("</FONT>");
    if (at < 0)
        return templ;
    return templ.left(at) + shown + templ.mid(at + placeholder.size());
}

SpellStep CSpellChecker::Start()
{
    m_usable = m_languages.IsUsable();
    m_buttons = SpellButtons();
    if (!m_usable)
        return SpellStep::Nothing;
    m_buttons.skip = m_buttons.skipAll = m_buttons.addToDictionary = true;
    m_words = SplitHtmlIntoWords(m_text);
    m_current = 0;
    m_startFlag = true;
    return SpellStep::PostSkip;
}

SpellStep CSpellChecker::CheckFromCurrent()
{
    if (m_current >= m_words.size()) {
        ShowFinal();
        return SpellStep::Finished;
    }
    const QString& word = m_words[m_current].word;
    bool accepted = m_languages.Spell(word) || m_userDictionary.Contains(word) || m_skipAll.count(word) != 0;
    if (!accepted) {
        const auto change = m_changeAll.find(word);
        if (change != m_changeAll.end()) {
            const QString replacement = change->second; // the table may not change meanwhile, but copy
            ReplaceCurrentWord(replacement);
            accepted = true;
        }
    }
    // A word replaced from the change-all table also ends here. The Skip that follows counts it
    // and moves on, so m_current must not advance in this method.
    if (accepted)
        return SpellStep::PostSkip;

    m_wrongWord = word;
    m_template = BuildPreviewTemplate();
    ShowHighlight(m_wrongWord, true);
    m_field = m_wrongWord;
    m_suggestions = m_languages.Suggest(word);
    m_selected = -1;
    // The field still equals the wrong word, so there is nothing to change or undo yet. Skip and
    // skip-all stay on from Start.
    m_buttons.addToDictionary = true;
    m_buttons.undo = m_buttons.change = m_buttons.changeAll = false;
    return SpellStep::WrongWord;
}

SpellStep CSpellChecker::OnSkip()
{
    if (!m_buttons.skip)
        return SpellStep::Nothing;
    // The first Skip after Start checks word 0 without counting it. With two correct words, three
    // Skips look at indexes 0, 1 and 2, and the last one finishes with m_examined at 2.
    if (!m_startFlag) {
        ++m_examined;
        if (m_current < m_words.size())
            ++m_current;
    }
    m_startFlag = false;
    return CheckFromCurrent();
}

SpellStep CSpellChecker::MoveOn()
{
    ++m_examined;
    if (m_current < m_words.size())
        ++m_current;
    m_startFlag = false;
    return CheckFromCurrent();
}

SpellStep CSpellChecker::OnSkipAll()
{
    if (!m_buttons.skipAll)
        return SpellStep::Nothing;
    m_skipAll.insert(m_wrongWord);
    return MoveOn();
}

// A selected suggestion wins over the field. OnWordEdited resets m_selected to -1, so whichever
// the user touched last is used.
QString CSpellChecker::Replacement() const
{
    if (m_selected >= 0 && m_selected < m_suggestions.size())
        return m_suggestions.at(m_selected);
    return m_field;
}

SpellStep CSpellChecker::OnChange()
{
    if (!m_buttons.change || m_current >= m_words.size())
        return SpellStep::Nothing;
    ReplaceCurrentWord(Replacement());
    // CheckFromCurrent leaves the buttons alone when it accepts the next word, so they are
    // switched off here rather than left on from this proposal.
    m_buttons.change = m_buttons.changeAll = false;
    return MoveOn();
}

SpellStep CSpellChecker::OnChangeAll()
{
    if (!m_buttons.changeAll || m_current >= m_words.size())
        return SpellStep::Nothing;
    const QString replacement = Replacement();
    // The key is the word as split, not its markup. CheckFromCurrent applies the entry when it
    // reaches later occurrences; words already passed are not revisited.
    m_changeAll[m_words[m_current].word] = replacement;
    ReplaceCurrentWord(replacement);
    m_buttons.change = m_buttons.changeAll = false;
    return MoveOn();
}

SpellStep CSpellChecker::OnAddToDictionary()
{
    if (!m_buttons.addToDictionary)
        return SpellStep::Nothing;
    m_userDictionary.Add(m_wrongWord);
    if (m_saveDictionary)
        m_saveDictionary(m_userDictionary);
    return MoveOn();
}

// Takes back only the proposal. Replacements already made in m_text, and the counts, stay.
SpellStep CSpellChecker::OnUndo()
{
    if (!m_buttons.undo)
        return SpellStep::Nothing;
    m_selected = -1;
    m_field = m_wrongWord;
    ShowHighlight(m_wrongWord, true);
    m_buttons.addToDictionary = true;
    m_buttons.undo = m_buttons.change = m_buttons.changeAll = false;
    return SpellStep::Nothing;
}

SpellStep CSpellChecker::OnWordEdited(const QString& fieldText)
{
    if (m_finished || !m_usable || m_template.isEmpty())
        return SpellStep::Nothing;
    m_selected = -1;
    m_field = fieldText;
    // Typing "abd" over the wrong word "abc" shows it in blue and turns the change buttons on and
    // the dictionary button off; typing "abc" again reverses all of that.
    const bool same = fieldText == m_wrongWord;
    ShowHighlight(fieldText, same);
    m_buttons.addToDictionary = same;
    m_buttons.undo = m_buttons.change = m_buttons.changeAll = !same;
    return SpellStep::Nothing;
}

SpellStep CSpellChecker::OnSuggestionSelected(int index)
{
    if (m_finished || !m_usable || index < 0 || index >= m_suggestions.size())
        return SpellStep::Nothing;
    m_selected = index;
    ShowHighlight(m_suggestions.at(index), false);
    m_buttons.addToDictionary = false;
    m_buttons.undo = m_buttons.change = m_buttons.changeAll = true;
    return SpellStep::Nothing;
}

// The caller must move to the next word afterwards: once m_shift includes this replacement, it no
// longer gives the right start for the current entry.
void CSpellChecker::ReplaceCurrentWord(const QString& replacement)
{
    // Only the word's letters change; the tags and character references
    // around and inside it stay as they are written.
    const SpellWord& entry = m_words[m_current];
    const int start = entry.start - m_shift;
    const int length = entry.end - entry.start;
    const QString markup = ReplaceWordInRun(entry, m_text.mid(start, length), replacement);
    m_text.replace(start, length, markup);
    // Growth makes the shift negative. Replacing a run at 10 to 15 with 7 characters adds 5 - 7 =
    // -2, so a later word split at 20 is found at 20 + 2 = 22.
    m_shift += length - int(markup.size());
    ++m_changed;
}

QString CSpellChecker::BuildPreviewTemplate()
{
    const SpellWord& entry = m_words[m_current];
    const int end = entry.end - m_shift;
    QString lead = PreparePreviewLead(m_text.left(end));
    // The lead was taken up to the end of the word, and the word's run is now cut off its end.
    // This relies on PreparePreviewLead keeping that run at its full length.
    lead.chop(entry.end - entry.start);
    m_templateAt = lead.size();
    return lead + spell_checker_detail::Placeholder() + CutPreviewTail(m_text.mid(end));
}

void CSpellChecker::ShowHighlight(const QString& text, bool red)
{
    m_previewHtml = Highlight(m_template, m_templateAt, text, red);
}

void CSpellChecker::ShowFinal()
{
    // The button-driven commands stop because all buttons are reset below; OnWordEdited and
    // OnSuggestionSelected have no button to test and rely on this flag.
    m_finished = true;
    m_previewHtml = FinalMessage(m_examined, m_changed);
    m_field.clear();
    m_suggestions.clear();
    m_selected = -1;
    m_buttons = SpellButtons();
}
