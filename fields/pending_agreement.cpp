// Pending: agreement words (он/она/оно/они, гражданин/гражданка, … and the
// English pronouns). Until they are built no agreement word is found and the
// pronoun formats leave the value as it is.
#include "fields/parser.h"

QString CParser::GetAgreementWord(CMyCommand& /*command*/)
{
    return QString();
}

QString CParser::GetEnglishPronoun(CMyCommand /*command*/, const QString& value)
{
    return value;
}
