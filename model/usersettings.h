#pragma once
// The user's money and number conventions and the editor fonts, one process-wide
// record loaded at start-up.
#include <QChar>
#include <QString>
#include <cstdint>

class CUserSettings {
public:
    QString currencyName = QStringLiteral("руб.");
    char16_t thousandsSeparator = u'<'; // '<' stands for a non-breaking blank; 0 groups nothing
    char16_t decimalSeparator = u',';
    QString unitForm1 = QStringLiteral("рубль");
    QString unitForm5 = QStringLiteral("рублей");
    QString unitForm2 = QStringLiteral("рубля");
    QString subunitForm1 = QStringLiteral("копейка");
    QString subunitForm5 = QStringLiteral("копеек");
    QString subunitForm2 = QStringLiteral("копейки");
    int32_t currencyPlacement = 2; // 0 before, 1 after, 2 after with a non-breaking blank
    QString editorFontFace;
    int32_t editorFontSize = 0;
    QString structureFontFace;
    int32_t structureFontSize = 0;
    int32_t currencyId = 0;

    // The editor font sizes that replace a stored size below kMinFontSize.
    static constexpr int32_t kMinFontSize = 2;
    static constexpr int32_t kDefaultEditorFontSize = 14;
    static constexpr int32_t kDefaultStructureFontSize = 11;

    // Reads the stored values ("EditorFontFace", "EditorFontSize", "StructureFontFace",
    // "StructureFontSize", "DelThousand", "DelHundred", "Currency") with their defaults,
    // then the current currency's row of "currencyAll" in the service database of the
    // data folders (language 1; the first row when the stored number is not there).
    // Without a readable database or row the currency members stay as they are, and
    // nothing is reported. A NULL text of the row reads as an empty text, a NULL
    // placement as 2.
    void Load();
    // Writes the seven stored values from the members.
    void Save() const;
};

// The user settings of this program (a part of the application context).
extern CUserSettings& g_userSettings;

// What each program does with its data at start-up, for the current program:
// the data folders prepared (a first run included: folders made, databases
// put in place) and the user settings read. The developer tool calls it too,
// so that what it composes is what the program composes.
void PrepareProgramData();
// The same for a command that only reads (the tool's compose, expand,
// variables): nothing is made in the data folders; where the settings name
// no folder yet, the installation's own folders are read.
void PrepareProgramDataToRead();
