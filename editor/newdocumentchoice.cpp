/*
 * Takes the name typed for a new template, judges whether it will do, and maps layout button ids
 * to layout names.
 */
#include "editor/newdocumentchoice.h"

#include "platform/settingsstore.h"

const QString CNewDocumentChoice::kBlankNameMessage = QStringLiteral("Укажите название нового шаблона.");

// The setting and the name are stored before the check, so a refused name is kept too. Blanks are
// removed from a copy only.
bool CNewDocumentChoice::Accept(const QString& typedName)
{
    CSettingsStore().SetNumber(QStringLiteral("UseMaket"), 0);
    name = typedName;
    QString withoutBlanks = typedName;
    withoutBlanks.remove(QLatin1Char(' '));
    return !withoutBlanks.isEmpty();
}

QString CNewDocumentChoice::LayoutName(int layoutId)
{
    switch (layoutId) {
    case kEmptyLayout:
        return QStringLiteral("Пустой шаблон");
    case kContractLayout:
        return QStringLiteral("Макет договора");
    case kAgreementLayout:
        return QStringLiteral("Макет допсоглашения");
    case kAppendixLayout:
        return QStringLiteral("Макет приложения");
    default:
        return QString();
    }
}
