#pragma once
// The register dialogs' tests: a register file of the test's own, the
// register folder present, and the controls of a dialog by id.
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include "common/testenv.h"
#include "common/uitest.h"
#include "model/datafolders.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "tests/register/registerrows.h"
#include "tests/register/registertestutil.h"

namespace reguitest {

inline QString U(const char* text) { return QString::fromUtf8(text); }

// Program A with a register file of its own in a register folder that exists.
inline QString PrepareRegister()
{
    SetCurrentProgram(ProgramId::A);
    CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
    g_registerOwner = 100009;
    const QString path = regtest::MakeRegisterFile();
    g_dataFolders.registerFolder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    return path;
}

inline QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Selects the row with the text by a click; false when there is none.
inline bool ClickRow(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() != text)
            continue;
        list->scrollToItem(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(i)).center());
        return list->currentRow() == i && list->item(i)->isSelected();
    }
    return false;
}

} // namespace reguitest
