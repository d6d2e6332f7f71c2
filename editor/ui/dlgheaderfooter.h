#pragma once
// DlgHeaderFooter: the header and footer dialog "Колонтитулы" over the
// header/footer model (editor/headerfootermodel.h). Controls carry their ids
// as object names.
#include <QDialog>
#include <array>

#include "editor/headerfootermodel.h"

class QCheckBox;
class QLineEdit;
class CFontFaceCombo;
class CTervikDoc;

class DlgHeaderFooter : public QDialog {
    Q_OBJECT
public:
    explicit DlgHeaderFooter(CTervikDoc& document, QWidget* parent = nullptr);
    void accept() override;

private:
    HeaderFooterValues Typed() const;
    void EnableLine(int line, bool on);

    CHeaderFooterModel m_model;
    CFontFaceCombo* m_headerFont = nullptr;
    CFontFaceCombo* m_footerFont = nullptr;
    QLineEdit* m_headerSize = nullptr;
    QLineEdit* m_footerSize = nullptr;
    QLineEdit* m_headerOffset = nullptr;
    QLineEdit* m_footerOffset = nullptr;
    QCheckBox* m_headerSeparator = nullptr;
    QCheckBox* m_footerSeparator = nullptr;
    std::array<std::array<QLineEdit*, 3>, 6> m_texts{};
    std::array<QCheckBox*, 6> m_own{}; // lines 1, 2, 4, 5
};
