#pragma once
// Helpers of the question-dialog tests: question pages built in code, a
// document holding them, and data folders in a temporary folder.
#include <QString>
#include <initializer_list>
#include <ostream>

#include "common/printqstring.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "questions/dialogids.h"
#include "questions/dialogmetrics.h"
#include "document/tervikdoc.h"

namespace qtest {

inline CRaz& AddPage(CShell& shell, const QString& caption, double width = 500, int labelWidth = 150)
{
    CRaz& page = *shell.sections.Add();
    page.header.text1 = caption;
    page.header.text3 = QStringLiteral("Arial");
    page.header.val0 = 9;
    page.header.real1 = width;
    page.header.val5 = uint16_t(labelWidth);
    return page;
}

inline CPar& AddVar(CRaz& page, int kind, const QString& name, const QString& value = QString(),
                    const QString& prompt = QString())
{
    CPar& var = *page.paragraphs.Add();
    var.header.kind = uint16_t(kind);
    var.header.text1 = name;
    var.header.text2 = value;
    var.header.text3 = prompt.isEmpty() ? name : prompt;
    var.header.real1 = -1;
    return var;
}

inline CPun& AddOption(CPar& var, const QString& text, int flag = 0, const QString& showCondition = QString())
{
    CPun& option = *var.items.Add();
    option.text2 = text;
    option.flag = uint16_t(flag);
    option.text3 = showCondition;
    return option;
}

inline CPar& Var(CShell& shell, int page, int row)
{
    return shell.sections[page].paragraphs[row];
}

// Normal dialog metrics for the whole test.
inline void NormalMetrics()
{
    SetDialogMetrics(0, 1.0f, ProgramId::A);
}

// Points the data folders' database and fragments folders at fresh folders.
struct TempDataFolders {
    TempDataFolders();
    ~TempDataFolders();
    QString dbFolder;
    QString fragmentsFolder;
    QString picturesFolder;
    CDataFolders saved;
};

} // namespace qtest
