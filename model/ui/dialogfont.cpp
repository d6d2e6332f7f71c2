/*
 * Builds dialog fonts as a list of families, so Qt can take the next face when the asked one is
 * missing, and keeps one shared list font created on demand.
 */
#include "model/ui/dialogfont.h"

#include <QStringList>

CDialogFont g_dialogFont;

namespace {
// Installed faces of the same build as the Windows dialog faces.
QStringList FacesFor(const QString& face)
{
    QStringList faces{face};
    // A fallback equal to the asked face is skipped: "dejavu sans" gives two entries, "Tahoma"
    // three.
    for (const char* fallback : {"Liberation Sans", "DejaVu Sans"})
        if (face.compare(QLatin1String(fallback), Qt::CaseInsensitive) != 0)
            faces.append(QString::fromLatin1(fallback));
    return faces;
}
} // namespace

QFont DialogFace(const QString& face, int pointSize)
{
    QFont font;
    font.setFamilies(FacesFor(face));
    font.setPointSize(pointSize);
    return font;
}

QFont DialogFacePixels(const QString& face, int pixelHeight, int weight)
{
    QFont font;
    font.setFamilies(FacesFor(face));
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Weight(weight));
    return font;
}

const QFont& CDialogFont::Font() const
{
    // Never freed here, so references handed out stay valid.
    if (!m_font)
        m_font = new QFont(DialogFacePixels(QStringLiteral("Tahoma"), kHeight, kWeight));
    return *m_font;
}
