#pragma once
// The pictures of program B's ribbon commands, drawn in code: one picture per
// image name of the ribbon's tables, at 32 x 32 (large controls, the
// application menu) and 16 x 16 (small controls, lists).
#include <QIcon>
#include <QString>

namespace progb {

// The icon of an image name with its 16 and 32 pixel pictures; a null icon
// for an empty or unknown name.
QIcon RibbonIcon(const QString& image);

// Whether the name has a picture.
bool HasRibbonPicture(const QString& image);

} // namespace progb
