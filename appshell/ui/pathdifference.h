#pragma once
// Files of the same name told apart: the path of one shown from the nearest
// folder that differs from every namesake ("…/Архив 2024/Доверенность.adf").
// The recent-files list of program B and the titles of the document windows
// (their tabs and the main window's title) show namesakes so.
#include <QString>
#include <QStringList>

class QFontMetrics;

// The path from the nearest folder that tells it from each namesake, with
// "…/" in front when folders above it are left out; never cut.
QString PathToItsDifference(const QString& path, const QStringList& namesakes);
// The same fitted into `room` pixels of the font: the folders between the
// differing one and the name cut to "…" when the whole does not fit, and the
// differing folder itself shortened last.
QString PathToItsDifference(const QString& path, const QStringList& namesakes, const QFontMetrics& metrics, int room);
