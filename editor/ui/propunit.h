#pragma once
#include <optional>
// The two paragraph format dialogs over editor/paragraphformat.h:
// - CPropUnit, "Форматирование абзаца": the format, name and numbering of one
//   part, group header or clause of the document; OK stores them and saves the
//   document to its own file;
// - CDlgStyle, "Параметры стиля": the name and format of one paragraph style;
//   OK stores them in the style record it was given and saves nothing.
// Controls carry their ids as object names ("id1209").
#include <QDialog>

#include "editor/paragraphformat.h"
#include "editor/structurecode.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CFontFaceCombo;
class CPar;
class CTervikDoc;

class CPropUnit : public QDialog {
    Q_OBJECT
public:
    CPropUnit(CTervikDoc& document, StructureItemCode code, QWidget* parent = nullptr,
              ProgramId program = CurrentProfile().id);

    // The element's name as the dialog holds it.
    QString Name() const { return m_name; }
    bool Exists() const { return m_model.Exists(); }

    void accept() override;

private:
    // The values typed; nothing when a number field holds no number (the
    // refusal is shown and the field gets the focus).
    std::optional<ParagraphFormatValues> Typed() const;

    CTervikDoc& m_doc;
    CParagraphFormatModel m_model;
    ProgramId m_program;
    QString m_name;
    QLineEdit* m_nameEdit = nullptr;
    CFontFaceCombo* m_face = nullptr;
    QComboBox* m_fontStyle = nullptr;
    QComboBox* m_alignment = nullptr;
    QComboBox* m_numbering = nullptr;
    QCheckBox* m_restart = nullptr;
    QCheckBox* m_outside = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_lineHeight = nullptr;
    QLineEdit* m_spaceBefore = nullptr;
    QLineEdit* m_firstIndent = nullptr;
    QLineEdit* m_leftIndent = nullptr;
    QLineEdit* m_textWidth = nullptr;
    QLabel* m_firstIndentLabel = nullptr;
};

class CDlgStyle : public QDialog {
    Q_OBJECT
public:
    CDlgStyle(CPar& style, QWidget* parent = nullptr, ProgramId program = CurrentProfile().id);

    void accept() override;

private:
    CPar& m_style;
    ProgramId m_program;
    QLineEdit* m_nameEdit = nullptr;
    CFontFaceCombo* m_face = nullptr;
    QComboBox* m_alignment = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_lineHeight = nullptr;
    QLineEdit* m_spaceBefore = nullptr;
    QLineEdit* m_firstIndent = nullptr;
    QLineEdit* m_leftIndent = nullptr;
    QLineEdit* m_textWidth = nullptr;
};
