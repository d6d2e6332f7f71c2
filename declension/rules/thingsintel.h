#pragma once
// The masculine nouns in -тель that name things (предохранитель, огнетушитель,
// путеводитель, шпатель): a list made from a morphological dictionary that marks
// animacy (declension/data/inanimate_tel.inc and its README). The rows of the -ь
// and -и tables decline most -тель nouns as persons; these decline as things.
#include <QStringView>

// True for a listed word in the nominative singular (lower case), and for a
// compound whose last part is a listed word after a linking о or е
// (электропредохранитель, бетоноизмельчитель).
bool IsThingNounInTel(QStringView word);
