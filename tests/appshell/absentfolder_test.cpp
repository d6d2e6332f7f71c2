// The texts of the data-source warning for every command that checks a data
// folder, against the warning's wording row by row.
#include <gtest/gtest.h>

#include "common/printqstring.h"
#include "appshell/mainframestate.h"

namespace {

// The literals hold UTF-8 bytes; decoding them explicitly gives the QString that the comparisons
// and the joining with + need.
QString U(const char* text) { return QString::fromUtf8(text); }

// Rebuilds each expected text from the parts that vary between folders and a frame that all of
// them share, then compares whole strings, so a changed space or line break fails as well.
TEST(AbsentFolderTexts, EveryCommandNamesItsFolderAndRemedy)
{
    struct Row {
        DataFolderKind kind;
        const char* what;  // the problem's start
        const char* where; // the folder's role in the first remedy
        const char* copy;  // what the second remedy copies into the made folder
    } rows[] = {
        {DataFolderKind::Register, "Указанная вами папка для размешения реестра ", "реестра",
         " и скопируйте в нее файлы реестра"},
        {DataFolderKind::RegisterInView, "Указанная вами папка для размешения реестра ", "реестра",
         " и скопировать в нее файлы реестра"},
        {DataFolderKind::Templates, "Указанная вами папка для размешения шаблонов ", "шаблонов",
         " и скопировать в нее ваши библиотеки шаблонов"},
        {DataFolderKind::OwnerDatabase,
         "Указанная вами папка для размешения базы данных физических и юридических лиц ", "базы данных",
         " и скопируйте в нее файлы данных"},
        {DataFolderKind::Databases, "Указанная вами папка для размешения баз данных ", "баз данных",
         " и скопировать в нее файл базы данных"},
        {DataFolderKind::Clauses, "Указанная вами папка для размешения сборника пунктов ", "сборника пунктов",
         " и скопировать в нее файл сборника пунктов"},
        {DataFolderKind::Fragments, "Указанная вами папка для размешения списков текстовых фрагментов ", "списков",
         ""},
        {DataFolderKind::Binders, "Указанная вами папка для размешения подшивок ",
         "базы данных архивных документов (подшивок)",
         " и скопируйте в нее ваши файлы архивных документов (подшивки)"},
    };
    // The Cyrillic path with its closing slash must come out unchanged in both the heading and the
    // advice.
    const QString folder = U("/home/юрист/Документы/Данные/");
    for (const Row& row : rows) {
        const AbsentDataTexts texts = AbsentFolderTexts(row.kind, folder);
        // EXPECT lets the loop go on after a mismatch, and the streamed role tells which row
        // failed; the two register rows stream the same word.
        EXPECT_EQ(texts.heading, U(row.what) + folder + U(" не доступна.")) << row.where;
        EXPECT_EQ(texts.advice,
                  U("- изменить текущие настройки пути к папке, указав действительное местоположение ") +
                      U(row.where) + U(", или\n\n- создать папку '") + folder + U("'") + U(row.copy) +
                      U(", или\n\n- установить соответствующие права доступа к папке (если папка существует, но "
                        "доступ к ней ограничен), или\n\n- восстановить все файлы данных и пути к ним в "
                        "соответствии с настройками программы по умолчанию.\n"))
            << row.where;
    }

    // This warning takes no folder, so it has a fixed heading and only two remedies: change the
    // settings or restore the defaults.
    const AbsentDataTexts questions = AbsentDataForQuestions();
    EXPECT_EQ(questions.heading, U("Некорректная настройка местоположения файлов данных"));
    EXPECT_EQ(questions.advice, U("- изменить текущие настройки, или\n\n- восстановить все файлы данных и пути к ним "
                                  "в соответствии с настройками программы по умолчанию.\n"));
}

} // namespace
