#pragma once
// CDlgFormatEdit: "Шрифт текста/структуры", the two fonts of the structure
// editor (the clause text's face 1014 and size 1213, the structure tree's face
// 1015 and size 1214) and the fixed legend of the colours with which the
// clause text editor colours markup. OK writes the four values into
// g_userSettings (in memory; the settings store gets them when they are saved).
#include <QAbstractButton>
#include <QColor>
#include <QDialog>

class CFontFaceCombo;
class QLineEdit;

// A legend button: a band of one colour; clicking it does nothing.
class CColourBand : public QAbstractButton {
    Q_OBJECT
public:
    CColourBand(const QColor& colour, QWidget* parent = nullptr);
    QColor Colour() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

class CDlgFormatEdit : public QDialog {
    Q_OBJECT
public:
    explicit CDlgFormatEdit(QWidget* parent = nullptr);

    void accept() override;

private:
    CFontFaceCombo* m_textFace;
    QLineEdit* m_textSize;
    CFontFaceCombo* m_structureFace;
    QLineEdit* m_structureSize;
};
