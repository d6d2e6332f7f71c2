#include "register/registercard.h"

// Placeholder until the card's register operations are built.
namespace {
std::function<void()>& SaveHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

CRegisterCard::CRegisterCard(CTervikDoc* document_, int recordId_, int mainRecordId_, int mode_, const QString& text_)
    : document(document_), recordId(recordId_), mode(mode_), mainRecordId(mainRecordId_), text(text_),
      endDate(QDateTime::currentDateTime()), date(endDate), mainDate(endDate)
{
}

QString CRegisterCard::FillCounterpartyFromParties() { return QString(); }
QList<std::pair<int, QString>> CRegisterCard::LoadFieldCaptions() const { return {}; }
CardSaveOutcome CRegisterCard::Save() { return CardSaveOutcome::Unavailable; }
bool CRegisterCard::Delete() { return false; }
bool CRegisterCard::OpenText(bool* closeCard)
{
    if (closeCard)
        *closeCard = false;
    return false;
}
QString CRegisterCard::EndDateText() const { return endDate.toString(QStringLiteral("dd.MM.yyyy")); }
void CRegisterCard::SetSaveTransactionHook(std::function<void()> hook) { SaveHook() = std::move(hook); }
QString RegisterBodyText(CTervikDoc&) { return QString(); }
