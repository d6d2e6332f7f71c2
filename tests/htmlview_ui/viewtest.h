#pragma once
// The view's tests: a small template to show, showing it, and running a
// script in the shown page.
#include <QFontDialog>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVariant>
#include <QWebEngineScript>
#include <functional>
#include <memory>
#include <utility>

#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/viewmodes.h"
#include "model/shell.h"
#include "document/tervikdoc.h"
#include "model/templateroot.h"

namespace viewtest {

using uitest::WaitUntil;

// Makes the document a template in the compose mode whose clause section holds
// one group "Общие положения" with one clause of the text (switched on); the
// clause is returned for the test to dress further.
inline CPun* MakeOneClauseTemplate(CTervikDoc& doc, const QString& clauseText)
{
    doc.documentKind = DocKindTemplate;
    doc.body.InitNewTemplate(DocKindTemplate);
    SetStoredViewMode(doc.body, ViewModeCompose);
    CRaz* clauses = doc.body.bodyTree.GetRaz(doc.body.FindClauseSection());
    if (!clauses)
        return nullptr;
    clauses->paragraphs.RemoveAll();
    CPar* group = clauses->paragraphs.Add();
    group->header.flag = 1;
    group->header.text1 = QStringLiteral("Общие положения");
    CPun* clause = group->items.Add();
    clause->flag = 1;
    clause->text2 = clauseText;
    return clause;
}

// Shows the view and waits for its first page; false when it never loaded.
inline bool ShowFirstPage(CTervikView& view)
{
    view.resize(900, 700);
    view.show();
    QSignalSpy complete(&view, &CTervikView::documentComplete);
    view.OnInitialUpdate();
    return WaitUntil([&] { return complete.count() > 0; });
}

// Runs a script in the page and waits for its result.
inline QVariant RunJs(CTervikView& view, const QString& script)
{
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    view.page()->runJavaScript(script, QWebEngineScript::MainWorld, [state](const QVariant& result) {
        state->first = true;
        state->second = result;
    });
    WaitUntil([&] { return state->first; });
    return state->second;
}

// A click on the face in the font dialog's list of faces.
inline void ClickFace(QFontDialog* dialog, const QString& family)
{
    for (QListView* list : dialog->findChildren<QListView*>()) {
        auto* model = qobject_cast<QStringListModel*>(list->model());
        if (!model)
            continue;
        const int row = int(model->stringList().indexOf(family));
        if (row < 0)
            continue;
        const QModelIndex index = model->index(row);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        ASSERT_TRUE(WaitUntil([&] { return dialog->currentFont().family() == family; })) << family.toStdString();
        return;
    }
    FAIL() << "no face " << family.toStdString() << " in the dialog";
}

// The view's font dialog opened by the command; `act` works it and then OK
// is clicked.
inline void WorkFontDialog(CTervikView& view, int command, const std::function<void(QFontDialog*)>& act)
{
    bool closed = false;
    uitest::WithModal(
        [&] {
            view.OnCommand(command);
            WaitUntil([&] { return closed; });
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFontDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            QPushButton* ok = nullptr;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
                    ok = button;
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
            closed = true;
        });
    ASSERT_TRUE(closed);
}

} // namespace viewtest
