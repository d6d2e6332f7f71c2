#pragma once
// The installed font families as program B's font choosers list them, and the
// face of its text editors' fixed-width text.
#include <QString>
#include <QStringList>

namespace progb {

// The face names of the installed families (Latin character set), in the
// order the font system gives them. References into the application context.
extern QStringList& g_fontFamilies;
// "Consolas" when a family of exactly that name (letter case included) is
// installed, else "Courier New".
extern QString& g_monospaceFontFace;

QString MonospaceFaceOf(const QStringList& families);
// Fills both from the installed families.
void SetFontFamilies(const QStringList& families);

} // namespace progb
