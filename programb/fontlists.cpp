/*
 * Holds the family list and the fixed-width face in one part of the application context, reached
 * through references bound during static initialization.
 */
#include "programb/fontlists.h"

#include "platform/appcontext.h"

namespace progb {

namespace {
struct FontListsPart {
    QStringList families;
    QString monospaceFace = QStringLiteral("Courier New");
};
FontListsPart& FontLists() { return AppContext().Part<FontListsPart>(); }
} // namespace

QStringList& g_fontFamilies = FontLists().families;
QString& g_monospaceFontFace = FontLists().monospaceFace;

QString MonospaceFaceOf(const QStringList& families)
{
    return families.contains(QStringLiteral("Consolas"), Qt::CaseSensitive) ? QStringLiteral("Consolas")
                                                                             : QStringLiteral("Courier New");
}

// Sets both together, so that the face always matches the list; until then it is "Courier New".
void SetFontFamilies(const QStringList& families)
{
    g_fontFamilies = families;
    g_monospaceFontFace = MonospaceFaceOf(families);
}

} // namespace progb
