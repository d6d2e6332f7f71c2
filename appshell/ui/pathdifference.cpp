/*
 * Shortens a path so that it still differs from its namesakes. FindDifference splits the path and
 * measures how far above the name the display must begin, and both overloads build their text from
 * that depth. The overload with font metrics then tries ever shorter forms until one fits the
 * room.
 */
#include "appshell/ui/pathdifference.h"

#include <QChar>
#include <QDir>
#include <QFontMetrics>

namespace {

struct PathDifference {
    QStringList parts; // the path's folders and its name
    qsizetype depth = 1; // how many folders up the nearest difference lies
};

PathDifference FindDifference(const QString& path, const QStringList& namesakes)
{
    PathDifference found;
    found.parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    const qsizetype last = found.parts.size() - 1;
    for (const QString& other : namesakes) {
        const QStringList otherParts = QDir::fromNativeSeparators(other).split(QLatin1Char('/'));
        // Counting starts at the parent folder, as the names are taken to be equal. For r/2023/A/x
        // against r/2024/A/x, A matches at 1 and the years differ at 2, so the depth is 2 and the
        // text "…/2023/A/x".
        qsizetype up = 1;
        while (up <= last && up < otherParts.size() &&
               found.parts.at(last - up) == otherParts.at(otherParts.size() - 1 - up))
            ++up;
        found.depth = qMax(found.depth, up);
    }
    // A namesake equal to the path drives the count one past the first part, and a bare name has
    // last 0; the limit keeps last - depth a valid index.
    found.depth = qMax<qsizetype>(0, qMin(found.depth, last));
    return found;
}

QString Ellipsis() { return QString(QChar(0x2026)); }

} // namespace

QString PathToItsDifference(const QString& path, const QStringList& namesakes)
{
    const PathDifference found = FindDifference(path, namesakes);
    const qsizetype last = found.parts.size() - 1;
    const QString lead = found.depth < last ? Ellipsis() + QLatin1Char('/') : QString();
    return lead + found.parts.mid(last - found.depth).join(QLatin1Char('/'));
}

QString PathToItsDifference(const QString& path, const QStringList& namesakes, const QFontMetrics& metrics, int room)
{
    const QString ellipsis = Ellipsis();
    const PathDifference found = FindDifference(path, namesakes);
    const QStringList& parts = found.parts;
    const qsizetype last = parts.size() - 1;
    const qsizetype depth = found.depth;
    const QString lead = depth < last ? ellipsis + QLatin1Char('/') : QString();
    const QString folder = parts.at(last - depth);
    const QString whole = lead + parts.mid(last - depth).join(QLatin1Char('/'));
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    const QString tail = depth > 1 ? QLatin1Char('/') + ellipsis + QLatin1Char('/') + parts.at(last)
                                   : QLatin1Char('/') + parts.at(last);
    const QString cut = lead + folder + tail;
    if (metrics.horizontalAdvance(cut) <= room)
        return cut;
    // The folder gets what the fixed lead and tail leave over. Unless that exceeds an ellipsis,
    // the whole text is elided in the middle instead, name included.
    const int folderRoom = room - metrics.horizontalAdvance(lead + tail);
    if (folderRoom > metrics.horizontalAdvance(ellipsis))
        return lead + metrics.elidedText(folder, Qt::ElideRight, folderRoom) + tail;
    return metrics.elidedText(cut, Qt::ElideMiddle, room);
}
