#pragma once
// The font-face box of the editor's dialogs: an editable combo box of the
// installed faces (g_installedFonts), sorted, whose face search is an exact
// match ignoring case. A face that is not installed stays in its field as it
// was stored, so that OK never writes it back empty.
#include <QComboBox>

class CFontFaceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CFontFaceCombo(QWidget* parent = nullptr);
    // Selects the list's entry equal to the face ignoring case; otherwise
    // shows the face as it is. Returns whether an entry was selected.
    bool SetFace(const QString& face);
    QString Face() const { return currentText(); }
};

// Fills g_installedFonts from the font database (once; later calls do nothing).
void LoadInstalledFonts();
