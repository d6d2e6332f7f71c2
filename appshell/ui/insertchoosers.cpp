#include "appshell/ui/insertchoosers.h"

#include <QDialog>

#include "editor/ui/clausesdialog.h"
#include "editor/ui/listmanager.h"
#include "library/organiser.h"
#include "library/ui/listservis.h"
#include "model/ui/dialogparent.h"

namespace {

bool TakeChosen(const QString& chosen, QString* text)
{
    if (chosen.isEmpty())
        return false;
    *text = chosen;
    return true;
}

} // namespace

bool ChooseDatabaseText(QWidget* parent, QString* text)
{
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, DialogParentWindow(parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return TakeChosen(dialog.chosenText, text);
}

bool ChooseFragmentText(QWidget* parent, QString* text)
{
    QString element;
    if (!RunListManager(QString(), parent, nullptr, &element))
        return false;
    return TakeChosen(element, text);
}

bool ChooseClauseText(QWidget* parent, QString* text)
{
    CClauses dialog(0, DialogParentWindow(parent));
    // A collection that cannot be read has been reported: nothing to choose from.
    if (!dialog.IsUsable() || dialog.exec() != QDialog::Accepted)
        return false;
    return TakeChosen(dialog.ResultText(), text);
}
