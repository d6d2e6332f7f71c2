/*
 * Fills an editable combo box from the shared list of installed faces and selects a face in it,
 * keeping an unknown one as plain text.
 */
#include "editor/ui/fontfacecombo.h"

#include <QFontDatabase>
#include <QLineEdit>

#include "editor/headerfootermodel.h"
#include "editor/installedfonts.h"

CFontFaceCombo::CFontFaceCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    QStringList faces = g_installedFonts;
    faces.removeDuplicates();
    faces.sort(Qt::CaseInsensitive);
    addItems(faces);
    // Adding items to an empty combo box selects the first one, which would pass for a chosen
    // font.
    setCurrentIndex(-1);
    setEditText(QString());
}

bool CFontFaceCombo::SetFace(const QString& face)
{
    QStringList faces;
    for (int i = 0; i < count(); ++i)
        faces << itemText(i);
    const int found = CHeaderFooterModel::FindFace(faces, face);
    if (found >= 0) {
        setCurrentIndex(found);
        return true;
    }
    // Clearing the index also clears the edit text, so the face is set afterwards.
    setCurrentIndex(-1);
    setEditText(face);
    return false;
}

void LoadInstalledFonts()
{
    if (!g_installedFonts.isEmpty())
        return;
    g_installedFonts = QFontDatabase::families();
}
