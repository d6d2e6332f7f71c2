#pragma once
// Control identifiers, commands and input types of the run-time question
// dialogs. The Qt dialogs carry the identifiers as object names ("id1171").
#include <QString>

// The input type of a variable record (its header's kind).
enum VarType : int {
    VarTypeText = 0,
    VarTypeDate = 1,
    VarTypeList = 2,
    VarTypeNumber = 3,
    VarTypeSubDialog = 4, // a sub-dialog without a database table (run time only)
    VarTypeRecord = 5,    // the stored code of every sub-dialog
    VarTypeCheckbox = 6,
    VarTypeSwitch = 7,
    VarTypeImage = 9,
    VarTypeSeparator = 10,
};

namespace dlgid {
// Commands.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kNext = 2182;
constexpr int kBack = 2183;
constexpr int kStepNext = 2184;
constexpr int kStepBack = 2185;
constexpr int kChangeB = 2186;     // "Изменить" in program B
constexpr int kOkAlias = 2189;     // treated as OK; never built
constexpr int kChange = 32785;     // "Изменить" in program A

// Controls; i is the field's index on the page, k the option's.
constexpr int kGroupBox = 1070;
constexpr int kLabelBase = 1071;
constexpr int kValueBase = 1171;
constexpr int kPickerBase = 1271;
constexpr int kSecondBase = 1321;
constexpr int kClearBase = 1371;
constexpr int kOptionBase = 58550;

// A page addresses at most this many fields, and a field this many options.
constexpr int kMaxFields = 50;
constexpr int kMaxOptions = 50;

constexpr int Label(int i) { return kLabelBase + i; }
constexpr int Value(int i) { return kValueBase + i; }
constexpr int Picker(int i) { return kPickerBase + i; }
constexpr int Second(int i) { return kSecondBase + i; }
constexpr int Clear(int i) { return kClearBase + i; }
constexpr int Option(int i, int k) { return kOptionBase + kMaxOptions * i + k; }
// The field and the option of an option button's identifier (at least kOptionBase).
constexpr int OptionField(int id) { return (id - kOptionBase) / kMaxOptions; }
constexpr int OptionIndex(int id) { return (id - kOptionBase) % kMaxOptions; }
static_assert(OptionField(Option(3, 49)) == 3 && OptionIndex(Option(3, 49)) == 49);

// Notifications that the window passes with a control's command.
constexpr int kClicked = 0;          // a button was clicked
constexpr int kEditKillFocus = 0x0200; // the focus left an edit
constexpr int kEditChange = 0x0300;    // an edit's text changed

// The texts of the command buttons.
QString CommandText(int id);
// The object name of a control ("id1171").
QString ObjectName(int id);
} // namespace dlgid
