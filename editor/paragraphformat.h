#pragma once
// The paragraph format of one element of the body tree (a part, a group header
// or a clause) and of one paragraph style, as the two format dialogs show and
// store it, without widgets.
//
// Format fields (the same in every record): text3 face, val0 size, val1
// italic, val2 bold, val3 alignment (0 left, 1 centre, 2 right, 3 justify),
// val4 space before, val5 left indent, real1 text width, real2 first-line
// indent, number line height. The dialogs show whole numbers.
//
// Numbering code: type + 100 when numbering restarts + 1000 when the number
// stands outside the paragraph. A clause and a group header keep it in their
// kind, a part in its section header's text5 as decimal text.
#include <QString>
#include <optional>
#include <QStringList>
#include <cstdint>

#include "editor/structurecode.h"
#include "platform/program.h"

class CBody;
class CPun;
class CPar;

struct NumberingCode {
    int type = 0;
    bool restart = false;
    bool outside = false;
    bool operator==(const NumberingCode&) const = default;
};

NumberingCode DecodeNumbering(uint16_t code);
int EncodeNumbering(const NumberingCode& code);
// A part's stored code: the text read as a whole number (empty or not a number:
// 0), as a 16-bit value.
uint16_t PartNumberingCode(const QString& text5);

// A number typed into a field of the format dialogs (a size, an indent, a
// line height): a whole number of 0 … 65535 (what the page keeps in sixteen
// bits) read whole by the one number reader; an empty field is 0. A text that
// is none («12,5», «1e1», «-3», «5 мм») gives nothing and, in *refusal, the
// message that names the field (`field`) and the reason.
constexpr int kMostDialogNumber = 65535;
std::optional<int> ParseDialogNumber(const QString& field, const QString& text, QString* refusal);

// The lists of the dialogs, in position order.
QStringList NumberingTypeTexts();      // "(нет)" … "(маркер)"
QStringList AlignmentTexts();          // "Влево", "По центру", "Вправо", "По ширине"
QStringList FontStyleTexts();          // "Обычное", "Курсивом", "Жирным", "Жирный курсив"
QStringList StyleAlignmentTexts(ProgramId program); // program A: "Влево", "По ширине"

// What the dialogs show; numbers are whole and not negative.
struct ParagraphFormatValues {
    QString name;
    QString face;
    int size = 0;
    int fontStyle = 0;  // 1 italic + 2 bold
    int alignment = 0;  // list position
    int lineHeight = 0;
    int spaceBefore = 0;
    int leftIndent = 0;
    int textWidth = 0;
    int firstIndent = 0;
    NumberingCode numbering;
};

// The element that "Форматирование" edits, found by its structure item code.
class CParagraphFormatModel {
public:
    CParagraphFormatModel(CBody& body, int documentKind, StructureItemCode code,
                          ProgramId program = CurrentProfile().id);

    // Whether the code names an element of the body.
    bool Exists() const { return m_format != nullptr; }
    // Values are shown and stored only for templates, register (binder) pages
    // and control journals (program B: templates and binder pages).
    bool ShowsValues() const { return m_showsValues; }
    bool IsPart() const { return m_part; }
    // The clause section's part in a template: only the name can be changed.
    bool FormatLocked() const;

    QString Name() const;
    ParagraphFormatValues Values() const;
    // Writes the values into the element (nothing unless ShowsValues()).
    void Store(const ParagraphFormatValues& values);

private:
    CPun* m_format = nullptr;
    bool m_part = false;
    bool m_showsValues = false;
    bool m_locked = false;
};

// The style dialog's values of a style (its name and item 1); the alignment is
// the list position of StyleAlignmentTexts.
ParagraphFormatValues StyleDialogValues(const CPar& style, ProgramId program = CurrentProfile().id);
void StoreStyleDialogValues(CPar& style, const ParagraphFormatValues& values,
                            ProgramId program = CurrentProfile().id);
