#include "programb/dateandnumber.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTime>

#include "fields/dateformats.h"
#include "model/datafolders.h"
#include "model/datetext.h"
#include "model/numbertext.h"
#include "platform/datepicture.h"
#include "platform/notifier.h"
#include "platform/russiandate.h"
#include "programb/bindernames.h"
#include "register/dbreg.h"
#include "shell/document/tervikdoc.h"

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

std::optional<QDate> ReadBinderDialogDate(QString text)
{
    text.remove(QStringLiteral("г."));
    text.remove(QStringLiteral("года"));
    text.replace(QStringLiteral("евраля"), QStringLiteral("евраль"));
    text = RemoveEnglishWeekday(text);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return ReadRussianDate(text);
}

QString NextBinderNumberText(int lastNumber, const QString& lastNumberText)
{
    QString text = QString::number(qint64(lastNumber) + 1);
    for (qsizetype i = 0; i + 1 < lastNumberText.size() && lastNumberText.at(i) == QLatin1Char('0'); ++i)
        text.prepend(QLatin1Char('0'));
    return text;
}

std::optional<QString> ReadNextBinderNumberText(const QString& binderName)
{
    if (!IsValidBinderName(binderName))
        return std::nullopt;
    const QString dbPath = g_dataFolders.GetRegisterDbPath();
    if (!QFileInfo(dbPath).isFile())
        return std::nullopt;
    const CDbReg last(CDbRegBinder{dbPath, binderName}, QStringLiteral("Number"), kDbRegLastNumber);
    return NextBinderNumberText(last.m_value, last.m_lastNumberText);
}

CDateAndNumberModel::CDateAndNumberModel(CTervikDoc& document) : m_document(document)
{
    dateText = FormatBinderDialogDate(DocumentDateOfStand(document), g_preferLongDate == 1);
    numberText = document.registrationNumber;
    QString& link = document.body.settingsTree.header.text1;
    if (!link.isEmpty() && !BinderTemplateExistsForStand(link))
        link.clear();
    binderLinked = !link.isEmpty();
    binderText = binderLinked ? link : kNoBinderText;
}

bool CDateAndNumberModel::LinkBinder(const QString& name)
{
    if (!IsValidBinderName(name))
        return false;
    m_document.body.settingsTree.header.text1 = name;
    binderLinked = true;
    binderText = name;
    if (const std::optional<QString> next = ReadNextBinderNumberText(name))
        numberText = *next;
    return true;
}

void CDateAndNumberModel::UnlinkBinder()
{
    m_document.body.settingsTree.header.text1.clear();
    binderLinked = false;
    binderText = kNoBinderText;
}

bool CDateAndNumberModel::Store(const QString& date, const QString& number)
{
    const std::optional<QDate> day = ReadBinderDialogDate(date);
    if (!day) {
        const QString message = date.trimmed().isEmpty()
                                    ? QStringLiteral("Укажите дату документа.")
                                    : QStringLiteral("Дата документа «%1» не распознана. Укажите дату, "
                                                     "например 01.03.2024 или 1 марта 2024 г.")
                                          .arg(date.trimmed());
        ShowMessage(message, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    m_document.creationTime = QDateTime(*day, QTime(0, 0));
    m_document.documentDate = CDaty(m_document.creationTime);
    m_document.registrationNumber = number;
    m_document.m_nRegNumber = LeadingInteger(number);
    m_document.body.settingsTree.header.text1 = binderLinked ? binderText : QString();
    m_document.m_bEditBufferChanged = 1;
    return true;
}

} // namespace progb
