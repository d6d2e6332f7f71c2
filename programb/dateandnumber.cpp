/*
 * Holds the date, number and binder link that a dialog edits for one document. The constructor
 * fills the texts from the document; linking and unlinking change the document body at once, while
 * the date and number reach the document only through Store. binderLinked and binderText change
 * together, since binderText holds a placeholder when there is no link.
 */
#include "programb/dateandnumber.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTime>

#include "fields/dateformats.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "model/templateroot.h"
#include "platform/datepicture.h"
#include "platform/notifier.h"
#include "programb/bindernames.h"
#include "programb/binderservices.h"
#include "document/tervikdoc.h"

namespace progb {

const QString kNoBinderText = QStringLiteral("< не определен >");

namespace {

// The date the document holds: its date object, else its moment.
QDate DocumentDateOfStand(const CTervikDoc& document)
{
    const QDate day = document.documentDate.GetDate();
    return day.isValid() ? day : document.creationTime.date();
}

bool BinderTemplateExistsForStand(const QString& name)
{
    const QString path = BinderTemplatePath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

QString FormatBinderDialogDate(const QDate& date, bool longForm)
{
    return FormatDatePicture(date, GetSystemDateFormat(longForm ? 1 : 0));
}

CDateAndNumberModel::CDateAndNumberModel(CTervikDoc& document) : m_document(document)
{
    dateText = FormatBinderDialogDate(DocumentDateOfStand(document), g_preferLongDate == 1);
    numberText = document.registrationNumber;
    QString link = LinkedBinder(document.body);
    // A link whose template file does not exist is removed from the document itself, so
    // constructing the model can already change the body.
    if (!link.isEmpty() && !BinderTemplateExistsForStand(link)) {
        link.clear();
        SetLinkedBinder(document.body, link);
    }
    binderLinked = !link.isEmpty();
    binderText = binderLinked ? link : kNoBinderText;
}

bool CDateAndNumberModel::LinkBinder(const QString& name)
{
    if (!IsValidBinderName(name))
        return false;
    SetLinkedBinder(m_document.body, name);
    binderLinked = true;
    binderText = name;
    // An empty result keeps the number text already there.
    if (const QString next = NextBinderNumberText(name); !next.isEmpty())
        numberText = next;
    return true;
}

void CDateAndNumberModel::UnlinkBinder()
{
    SetLinkedBinder(m_document.body, QString());
    binderLinked = false;
    binderText = kNoBinderText;
}

bool CDateAndNumberModel::Store(const QString& date, const QString& number)
{
    // Nothing is written until the date reads, so a refusal leaves the document unchanged.
    const std::optional<QDate> day = ReadDateFieldText(date);
    if (!day) {
        const QString message = date.trimmed().isEmpty()
                                    ? QStringLiteral("Укажите дату документа.")
                                    : QStringLiteral("Дата документа «%1» не распознана. Укажите дату, "
                                                     "например 01.03.2024 или 1 марта 2024 г.")
                                          .arg(date.trimmed());
        ShowMessage(message, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // The time is set to midnight, and documentDate is built from this value, so this line must
    // come first.
    m_document.creationTime = QDateTime(*day, QTime(0, 0));
    m_document.documentDate = CDaty(m_document.creationTime);
    m_document.registrationNumber = number;
    m_document.m_nRegNumber = LeadingInteger(number);
    // The flag decides here, because binderText without a link is the placeholder and must not be
    // stored as a binder name.
    SetLinkedBinder(m_document.body, binderLinked ? binderText : QString());
    m_document.m_bEditBufferChanged = 1;
    return true;
}

} // namespace progb
