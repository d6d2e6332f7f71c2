/*
 * Gives paired command ids one shared button text, a null QString for an id it does not know, and
 * object names made of "id" and the number, so 1070 becomes "id1070".
 */
#include "questions/dialogids.h"

namespace dlgid {

QString CommandText(int id)
{
    switch (id) {
    case kOk:
        return QStringLiteral("OK");
    case kCancel:
        return QStringLiteral("Отмена");
    case kNext:
    case kStepNext:
        return QStringLiteral("Далее >");
    case kBack:
    case kStepBack:
        return QStringLiteral("< Назад");
    case kChange:
    case kChangeB:
        return QStringLiteral("Изменить");
    default:
        return QString();
    }
}

QString ObjectName(int id)
{
    return QStringLiteral("id%1").arg(id);
}

} // namespace dlgid
