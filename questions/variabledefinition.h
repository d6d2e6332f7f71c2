#pragma once
// The headless part of the variable definition dialog ("Определение
// переменной") and of its long-text editor ("Опции переключателей"): which
// radio button stands for which input type and what each type enables, the
// cleaning and numbering of a chosen name, the check of a record table and its
// columns against the template database, and the long texts' edit form.
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class CDaoDatabase;
class CPar;
class CShell;

// The radio buttons of the input types, by control id (program A's ids; the
// image radio is the variable dialog's image radio id on screen).
namespace vardef {
constexpr int kNameEdit = 1177;
constexpr int kPromptEdit = 1178;
constexpr int kVariantsEdit = 1180;
constexpr int kConditionEdit = 1181;
constexpr int kNameMore = 1306;
constexpr int kPromptMore = 1308;
constexpr int kVariantsMore = 1307;
constexpr int kConditionMore = 1309;
constexpr int kLinesEdit = 1280;
constexpr int kLinesUpDown = 1168;
constexpr int kRadioText = 1221;
constexpr int kRadioDate = 1223;
constexpr int kRadioNumber = 1228;
constexpr int kRadioList = 1225;
constexpr int kRadioImage = 1237;
constexpr int kRadioCheckbox = 1232;
constexpr int kRadioSwitch = 1234;
constexpr int kRadioSubDialog = 1230;
constexpr int kRadioSeparator = 1236;
} // namespace vardef

// What a control does when the dialog opens or a radio button is clicked.
enum class VardefEnable { Unchanged, Enabled, Disabled };

// The controls' state for one input type.
struct VardefControls {
    int radioId = vardef::kRadioText; // the radio button that is checked
    int type = 0;                     // the type the dialog then holds
    VardefEnable nameEdit = VardefEnable::Unchanged;
    VardefEnable variantsEdit = VardefEnable::Unchanged;
    VardefEnable variantsMore = VardefEnable::Unchanged;
    VardefEnable nameMore = VardefEnable::Unchanged;
};

// The state the dialog opens with for the stored type (unknown codes and 4 show
// as "Текст из"; the type itself is kept). listOnly checks "Список" and
// disables the variants whatever the type.
VardefControls VardefInitialControls(int type, bool listOnly, bool inRecordDialog);

// The state after a click on the radio button with the id (program A's ids;
// an unknown id gives the "Текст из" row).
VardefControls VardefRadioControls(int radioId, bool inRecordDialog);

// The radio id of each type as the click table knows it (-1 for none).
int VardefRadioOfType(int type);

// The name as the dialog returns it: trimmed at both ends, every run of blanks
// inside made one blank.
QString CleanVariableName(const QString& name);

// The number of lines as OK and the arrows take it: the whole text read by
// the one field reader (CParserNumbers::ReadFieldInteger: blanks at its ends
// aside, digits of any width), a whole number from 0 to 100; else nothing,
// and *reason says why in Russian, naming the field («Число строк»: «3abc» …).
constexpr int kLinesCountLeast = 0;
constexpr int kLinesCountMost = 100;
std::optional<int> ReadLinesCount(const QString& text, QString* reason);

// The level whose variables are compared with a chosen name: the pages (or the
// nested pages of some variable, at any depth) that directly hold `record`;
// `pages` when no record is given or it is not found under them.
const CShell* VardefScannedLevel(const CShell* pages, const CPar* record);

// A table or list name chosen for a variable, numbered when other variables
// of the scanned level already use it: every variable whose name is not
// openedName and equals the chosen name once trailing digits are dropped from
// both (without regard to case) counts its own trailing number plus one; the
// largest count above 0 is appended ("юрлицо" beside "юрлицо" and "юрлицо1" →
// "юрлицо2").
QString NumberedVariableName(const QString& chosen, const QString& openedName, const CShell* pages,
                             const CPar* record);

// The stored spelling of a table of the database; empty when there is no
// database, it is not open or has no such table.
QString CheckedRecordTable(CDaoDatabase* database, const QString& table);
// The stored spelling of a column of an existing table; empty when either is
// missing (any failure means "not a column").
QString CheckedRecordColumn(CDaoDatabase* database, const QString& table, const QString& column);

// The long-text editor's modes.
enum OptionsMode { OptionsPrompt = 1, OptionsVariants = 2, OptionsCondition = 3 };

// Its frame text and window title for a mode (the prompt's for an unknown mode).
QString OptionsFrameText(int mode);
QString OptionsTitle(int mode);

// The text as the editor shows it: the variants one per line ("; " and ";"
// become line breaks), the other texts unchanged.
QString OptionsTextToLines(const QString& text, int mode);
// The edited text as it goes back: the variants' line breaks (CR LF or LF)
// become ";", repeated ";" one, none at either end; the other texts unchanged.
QString OptionsLinesToText(const QString& lines, int mode);

// The size the editor opens with from the stored "optcx" and "optcy" (1: never
// stored).
QSize OptionsInitialSize(int storedWidth, int storedHeight, bool smallFont, bool programB);
// The smallest size the user can give it.
QSize OptionsMinimumSize(bool smallFont, bool programB);

// Where its controls stand in a client area of width r and height b.
struct OptionsGeometry {
    QRect cancel;
    QRect ok;
    QRect frame;
    QRect edit;
};
OptionsGeometry OptionsLayout(int r, int b, bool smallFont, bool programB);
