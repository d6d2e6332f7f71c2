#pragma once
// CNewPageSetup: the page set-up dialog "Параметры страницы" over the page set-up
// model (editor/pagesetupmodel.h). Controls carry their ids as object names.
#include <QDialog>

#include "editor/pagesetupmodel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class CTervikDoc;

class CNewPageSetup : public QDialog {
    Q_OBJECT
public:
    explicit CNewPageSetup(CTervikDoc& document, QWidget* parent = nullptr);
    // After OK: whether any of the six numbers differed from the stored page.
    bool Changed() const { return m_changed; }

    void accept() override;

private:
    void MatchSize();
    void PickPaper(int index);
    void ChooseOrientation(bool landscape);
    void ShowOrientation(bool landscape);

    CTervikDoc& m_doc;
    CNewPageSetupModel m_model;
    bool m_changed = false;
    QComboBox* m_paper = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_bottom = nullptr;
    QLineEdit* m_right = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QLabel* m_picture = nullptr;
};
