#include "questions/ui/recordeditor.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include "platform/database.h"
#include "platform/notifier.h"
#include "questions/dialogmetrics.h"
#include "questions/dynamicdialog.h"
#include "questions/recordeditor.h"
#include "questions/ui/questionsui.h"

namespace {

// The label column holds the longest word of every label, so that a label
// breaks at its spaces only («корреспондентский / счет», never inside the
// word). The dialog grows by what the column gains: the values keep their room.
void FitLabelColumnToWords(DynamicDlgFields2& editor)
{
    CRaz* page = editor.pages.GetRaz(0);
    if (!page)
        return;
    // The labels' font: the dialog's (see CDynamicDialogWindow).
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(qMax(1, int(DialogMetrics.FontSize)));
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < page->GetParCount(); ++i) {
        const QString label = page->GetPar(i)->header.text1;
        for (const QString& word : label.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = qMax(widest, metrics.horizontalAdvance(word));
    }
    // The label's text is 18 pixels narrower than its column (the layout's
    // margins); two more for the label's own rounding.
    const int needed = widest + 18 + 2;
    const int column = page->header.val5;
    if (needed <= column)
        return;
    page->header.real1 += needed - column;
    page->header.val5 = uint16_t(qMin(needed, 65535));
}

} // namespace

bool RunRecordEditor(CDaoDatabase& database, const QString& table, int recordId, QWidget* parent)
{
    if (!GetDialogRunner())
        InstallQuestionDialogs();
    // The editor becomes the engine object whose dialog runs; whoever ran
    // before it (a wizard that opened the organiser) gets it back afterwards.
    DynamicDialog* const savedDialog = g_pDynamicDialog;
    bool written = false;
    {
        DynamicDlgFields2 editor(database, table, recordId, parent);
        if (!editor.IsLoaded()) {
            ShowMessage(editor.LoadError(), MsgButtons::Ok, MsgIcon::Warning);
        } else {
            FitLabelColumnToWords(editor);
            editor.DoModal();
            written = editor.result == 1;
        }
    }
    g_pDynamicDialog = savedDialog;
    return written;
}
