// The spell check without its window, on an engine of the test's own: the
// words passed and stopped at, skip all and change all (letter case counts),
// the user dictionary (it does not), the counts and the final message, undo,
// typed text against a chosen suggestion, the preview, escaping, and the
// state of the buttons after each event.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "common/printqstring.h"
#include "programb/spellchecker.h"
#include "programb/spellengine.h"
#include "programb/userdictionary.h"

namespace spell_checker_test {

class FakeEngine : public ISpellEngine {
public:
    FakeEngine(std::set<QString> good, std::map<QString, QStringList> suggestions)
        : m_good(std::move(good)), m_suggestions(std::move(suggestions))
    {
    }
    bool Open(const QString&, const QString&) override { return true; }
    bool Spell(const QString& word) const override { return m_good.count(word) != 0; }
    QStringList Suggest(const QString& word) const override
    {
        const auto it = m_suggestions.find(word);
        return it == m_suggestions.end() ? QStringList() : it->second;
    }
    QString Encoding() const override { return QStringLiteral("UTF-8"); }

private:
    std::set<QString> m_good;
    std::map<QString, QStringList> m_suggestions;
};

struct SpellCheck : ::testing::Test {
    // The languages: the words correct in the first language and the
    // suggestions of both.
    void Languages(std::set<QString> good, std::map<QString, QStringList> suggestions = {},
                   std::map<QString, QStringList> secondSuggestions = {})
    {
        languages.SetEngine(0, std::make_unique<FakeEngine>(std::move(good), std::move(suggestions)));
        if (!secondSuggestions.empty())
            languages.SetEngine(1, std::make_unique<FakeEngine>(std::set<QString>{}, std::move(secondSuggestions)));
    }
    // Starts the check on the text and runs the posted Skips.
    SpellStep Start(const QString& html)
    {
        checker = std::make_unique<CSpellChecker>(html, languages, user, [this](CUserDictionary&) { ++saves; });
        return Run(checker->Start());
    }
    // Runs the posted Skips as the dialog's queue would.
    SpellStep Run(SpellStep step)
    {
        while (step == SpellStep::PostSkip)
            step = checker->OnSkip();
        return step;
    }

    CSpellLanguages languages;
    CUserDictionary user;
    std::unique_ptr<CSpellChecker> checker;
    int saves = 0;
};

SpellButtons Buttons(bool skip, bool skipAll, bool change, bool changeAll, bool add, bool undo)
{
    SpellButtons b;
    b.skip = skip;
    b.skipAll = skipAll;
    b.change = change;
    b.changeAll = changeAll;
    b.addToDictionary = add;
    b.undo = undo;
    return b;
}

TEST_F(SpellCheck, SkipAllIsCaseSensitive)
{
    Languages({QStringLiteral("ok")});
    ASSERT_EQ(Start(QStringLiteral("abc ok Abc abc")), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("abc"));
    ASSERT_EQ(Run(checker->OnSkipAll()), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("Abc"));
    EXPECT_EQ(Run(checker->OnSkip()), SpellStep::Finished);
    EXPECT_EQ(checker->ExaminedCount(), 4);
    EXPECT_EQ(checker->ChangedCount(), 0);
    EXPECT_FALSE(checker->IsTextChanged());
}

TEST_F(SpellCheck, ChangeAllReplacesLaterWordsOfTheSameCase)
{
    Languages({QStringLiteral("x")});
    ASSERT_EQ(Start(QStringLiteral("<p>abc x abc Abc abc.</p>")), SpellStep::WrongWord);
    checker->OnWordEdited(QStringLiteral("дом"));
    ASSERT_EQ(Run(checker->OnChangeAll()), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("Abc")); // the second abc went by itself
    EXPECT_EQ(checker->Text(), QStringLiteral("<p>дом x дом Abc abc.</p>"));
    EXPECT_EQ(checker->ChangedCount(), 2);
    ASSERT_EQ(Run(checker->OnSkip()), SpellStep::Finished);
    EXPECT_EQ(checker->Text(), QStringLiteral("<p>дом x дом Abc дом.</p>"));
    EXPECT_EQ(checker->ChangedCount(), 3);
    EXPECT_EQ(checker->ExaminedCount(), 5);
    EXPECT_EQ(checker->PreviewHtml(), CSpellChecker::FinalMessage(5, 3));
    EXPECT_TRUE(checker->IsTextChanged());
}

TEST_F(SpellCheck, AddedWordsAreExaminedAndPassInAnyCase)
{
    Languages({});
    ASSERT_EQ(Start(QStringLiteral("Кот и КОТ")), SpellStep::WrongWord);
    ASSERT_EQ(Run(checker->OnAddToDictionary()), SpellStep::WrongWord); // "и"
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(user.Contains(QStringLiteral("кот")));
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("и"));
    ASSERT_EQ(Run(checker->OnSkip()), SpellStep::Finished); // КОТ passes
    EXPECT_EQ(checker->ExaminedCount(), 3);
    EXPECT_EQ(int(checker->Words().size()), 3);
}

TEST_F(SpellCheck, FinalMessageShowsTheChangedCountOnlyAfterChanges)
{
    EXPECT_EQ(CSpellChecker::FinalMessage(0, 0),
              QStringLiteral("<DIV STYLE=\"font-family:Tahoma, 'Liberation Sans', 'DejaVu Sans', sans-serif;"
                             "font-size:10pt;margin-top:-12px;margin-left:-4px;\">"
                             "Проверка орфографии завершена.<br><br>Количество проверенных слов: 0</DIV>"));
    EXPECT_EQ(CSpellChecker::FinalMessage(12, 2),
              QStringLiteral("<DIV STYLE=\"font-family:Tahoma, 'Liberation Sans', 'DejaVu Sans', sans-serif;"
                             "font-size:10pt;margin-top:-12px;margin-left:-4px;\">"
                             "Проверка орфографии завершена.<br>Количество проверенных слов: 12"
                             "<br>Количество измененных слов: 2</DIV>"));
    // A body without words ends at once.
    Languages({});
    EXPECT_EQ(Start(QStringLiteral("<p>12, 34.</p>")), SpellStep::Finished);
    EXPECT_EQ(checker->PreviewHtml(), CSpellChecker::FinalMessage(0, 0));
    EXPECT_EQ(checker->Buttons(), SpellButtons());
    // Typing after the end changes nothing.
    EXPECT_EQ(checker->OnWordEdited(QStringLiteral("x")), SpellStep::Nothing);
    EXPECT_EQ(checker->Buttons(), SpellButtons());
    EXPECT_EQ(checker->PreviewHtml(), CSpellChecker::FinalMessage(0, 0));
}

TEST_F(SpellCheck, TypedTextWinsOverASelectedSuggestion)
{
    Languages({}, {{QStringLiteral("kat"), {QStringLiteral("cat"), QStringLiteral("hat")}}},
              {{QStringLiteral("kat"), {QStringLiteral("cat"), QStringLiteral("bat")}}});
    ASSERT_EQ(Start(QStringLiteral("kat kat")), SpellStep::WrongWord);
    // Both languages' suggestions, sorted, each once.
    EXPECT_EQ(checker->Suggestions(), (QStringList{QStringLiteral("bat"), QStringLiteral("cat"), QStringLiteral("hat")}));
    EXPECT_EQ(checker->SelectedSuggestion(), -1);
    checker->OnSuggestionSelected(1);
    EXPECT_EQ(checker->FieldText(), QStringLiteral("kat")); // the field is not changed
    checker->OnWordEdited(QStringLiteral("typed"));
    EXPECT_EQ(checker->SelectedSuggestion(), -1);
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    EXPECT_EQ(checker->Text(), QStringLiteral("typed kat"));
    // A selected suggestion without typing is the replacement.
    checker->OnSuggestionSelected(2);
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::Finished);
    EXPECT_EQ(checker->Text(), QStringLiteral("typed hat"));
}

TEST_F(SpellCheck, ButtonsFollowTheEvents)
{
    Languages({}, {{QStringLiteral("qq"), {QStringLiteral("aa")}}});
    checker = std::make_unique<CSpellChecker>(QStringLiteral("qq ww"), languages, user);
    ASSERT_EQ(checker->Start(), SpellStep::PostSkip);
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, false, false, true, false)) << "initialisation";
    ASSERT_EQ(Run(SpellStep::PostSkip), SpellStep::WrongWord);
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, false, false, true, false)) << "wrong word";
    checker->OnWordEdited(QStringLiteral("q"));
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, true, true, false, true)) << "edited";
    EXPECT_TRUE(checker->PreviewHtml().contains(QStringLiteral("<FONT color=blue>q</FONT>")));
    checker->OnWordEdited(QStringLiteral("qq"));
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, false, false, true, false)) << "edited back";
    EXPECT_TRUE(checker->PreviewHtml().contains(QStringLiteral("<FONT color=red>qq</FONT>")));
    checker->OnSuggestionSelected(0);
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, true, true, false, true)) << "suggestion";
    EXPECT_TRUE(checker->PreviewHtml().contains(QStringLiteral("<FONT color=blue>aa</FONT>")));
    checker->OnUndo();
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, false, false, true, false)) << "undo";
    EXPECT_EQ(checker->FieldText(), QStringLiteral("qq"));
    EXPECT_EQ(checker->SelectedSuggestion(), -1);
    EXPECT_TRUE(checker->PreviewHtml().contains(QStringLiteral("<FONT color=red>qq</FONT>")));
    // A disabled command does nothing.
    EXPECT_EQ(checker->OnChange(), SpellStep::Nothing);
    EXPECT_EQ(checker->Text(), QStringLiteral("qq ww"));
    checker->OnWordEdited(QStringLiteral("rr"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    EXPECT_EQ(checker->Buttons(), Buttons(true, true, false, false, true, false)) << "after change";
    ASSERT_EQ(Run(checker->OnSkip()), SpellStep::Finished);
    EXPECT_EQ(checker->Buttons(), Buttons(false, false, false, false, false, false)) << "final";
    EXPECT_EQ(checker->FieldText(), QString());
    EXPECT_TRUE(checker->Suggestions().isEmpty());
}

TEST_F(SpellCheck, WithoutALanguageNothingRuns)
{
    checker = std::make_unique<CSpellChecker>(QStringLiteral("слово"), languages, user);
    EXPECT_EQ(checker->Start(), SpellStep::Nothing);
    EXPECT_FALSE(checker->IsUsable());
    EXPECT_EQ(checker->Buttons(), SpellButtons());
    EXPECT_EQ(checker->OnSkip(), SpellStep::Nothing);
    EXPECT_TRUE(checker->Words().empty());
}

TEST_F(SpellCheck, PreviewShowsThePassageAroundTheWord)
{
    Languages({QStringLiteral("Hello"), QStringLiteral("next")});
    const QString html = QStringLiteral("<DIV class=a>before</DIV><DIV style=\"FONT-SIZE: 12pt\">Hello wrld end"
                                        "</DIV><DIV>next</DIV>");
    ASSERT_EQ(Start(html), SpellStep::WrongWord); // "before" is wrong first
    ASSERT_EQ(Run(checker->OnSkip()), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("wrld"));
    EXPECT_EQ(checker->PreviewTemplate(),
              QStringLiteral("<DIV style=\"FONT-SIZE: 10pt;  12pt\">Hello %%shold%% end"));
    EXPECT_EQ(checker->PreviewHtml(),
              QStringLiteral("<DIV style=\"FONT-SIZE: 10pt;  12pt\">Hello <FONT color=red>wrld</FONT> end"));
    // A proposal goes into the preview escaped.
    checker->OnWordEdited(QStringLiteral("<b>&"));
    EXPECT_TRUE(checker->PreviewHtml().contains(QStringLiteral("<FONT color=blue>&lt;b&gt;&amp;</FONT>")));
}

TEST_F(SpellCheck, ReplacementsAreEscapedAndLaterWordsFoundThroughTheShift)
{
    Languages({QStringLiteral("ok")});
    ASSERT_EQ(Start(QStringLiteral("<p>aa ok bbbb ok cc</p>")), SpellStep::WrongWord);
    checker->OnWordEdited(QStringLiteral("a<b"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    EXPECT_EQ(checker->Text(), QStringLiteral("<p>a&lt;b ok bbbb ok cc</p>"));
    EXPECT_EQ(checker->Shift(), 2 - 6);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("bbbb"));
    checker->OnWordEdited(QStringLiteral("b"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    checker->OnWordEdited(QStringLiteral("C&C"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::Finished);
    EXPECT_EQ(checker->Text(), QStringLiteral("<p>a&lt;b ok b ok C&amp;C</p>"));
}

TEST_F(SpellCheck, WordsAtTheEdgesAndAcrossLineBreaksAreReplacedExactly)
{
    // A line break of the markup is white space: the words on both sides of
    // it are two words, each replaced in place, the line breaks kept.
    Languages({QStringLiteral("ok")});
    ASSERT_EQ(Start(QStringLiteral("frst ok wrd\r\nsecnd\r\n ok lst")), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("frst"));
    checker->OnWordEdited(QStringLiteral("first"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("wrd"));
    EXPECT_EQ(checker->PreviewTemplate(), QStringLiteral("first ok %%shold%%\r\nsecnd\r\n ok lst"));
    checker->OnWordEdited(QStringLiteral("word"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("secnd"));
    checker->OnWordEdited(QStringLiteral("second"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("lst"));
    checker->OnWordEdited(QStringLiteral("last"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::Finished);
    EXPECT_EQ(checker->Text(), QStringLiteral("first ok word\r\nsecond\r\n ok last"));
    EXPECT_EQ(checker->ChangedCount(), 4);
}

// The check stops only at the words a reader sees: no entity's name, no tag
// typed as text; a replacement next to an entity or across tags changes the
// word alone, and Change all does the same for the word's later runs.
TEST_F(SpellCheck, WorksOnTheTextNotItsMarkup)
{
    Languages({QStringLiteral("Здесь"), QStringLiteral("тег"), QStringLiteral("знак"), QStringLiteral("и")},
              {{QStringLiteral("ошибкка"), {QStringLiteral("ошибка")}}});
    const QString html = QStringLiteral("<p>Здесь ошибкка &lt;b&gt;тег&lt;/b&gt; &amp; знак.</p>"
                                        "<p>ош<b>иб</b>кка и&nbsp;оши<i>бкка</i>&nbsp;и <u>&#1078;</u>ук&raquo;</p>");
    ASSERT_EQ(Start(html), SpellStep::WrongWord);
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("ошибкка"));
    ASSERT_EQ(checker->Suggestions(), QStringList{QStringLiteral("ошибка")});
    checker->OnSuggestionSelected(0);
    ASSERT_EQ(Run(checker->OnChangeAll()), SpellStep::WrongWord);
    // Both later runs of the word were changed by the table, each inside its own tags.
    EXPECT_EQ(checker->WrongWord(), QStringLiteral("жук"));
    EXPECT_EQ(checker->PreviewHtml().count(QStringLiteral("<FONT color=red>жук</FONT>")), 1);
    checker->OnWordEdited(QStringLiteral("жуки"));
    ASSERT_EQ(Run(checker->OnChange()), SpellStep::Finished);
    EXPECT_EQ(checker->Text(), QStringLiteral("<p>Здесь ошибка &lt;b&gt;тег&lt;/b&gt; &amp; знак.</p>"
                                              "<p>ош<b>иб</b>ка и&nbsp;оши<i>бка</i>&nbsp;и <u>&#1078;</u>уки&raquo;</p>"));
    EXPECT_EQ(checker->ChangedCount(), 4);
    EXPECT_EQ(checker->ExaminedCount(), 9);
}

// A whole check of a long document costs time in proportion to its length:
// 200 pages where a word of every line is wrong, «Изменить все» at the first
// stop, every later one changed by the table, the text read back changed
// everywhere and nowhere else.
TEST_F(SpellCheck, ALongDocumentIsCheckedInLinearTime)
{
    Languages({QStringLiteral("Договор"), QStringLiteral("и"), QStringLiteral("слово")},
              {{QStringLiteral("ошибкка"), {QStringLiteral("ошибка")}}});
    const QString line = QStringLiteral("<p>Договор &laquo;ош<b>иб</b>кка&raquo; и&nbsp;слово.</p>\r\n");
    const int lines = 200 * 3000 / int(line.size()) + 1;
    QString html;
    for (int i = 0; i < lines; ++i)
        html += line;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Start(html), SpellStep::WrongWord);
    checker->OnSuggestionSelected(0);
    ASSERT_EQ(Run(checker->OnChangeAll()), SpellStep::Finished);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(checker->ChangedCount(), lines);
    EXPECT_EQ(checker->Text(), QString(html).replace(QStringLiteral("кка&raquo;"), QStringLiteral("ка&raquo;")));
    EXPECT_LT(seconds, 10.0);
}

} // namespace spell_checker_test
