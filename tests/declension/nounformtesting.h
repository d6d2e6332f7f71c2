#pragma once
// A compact check for the rule tables whose words differ only in a few forms: the
// genitive, the accusative and the instrumental of each word, and the gender and
// animacy written (the same with case 0 as with cases 1 to 6).
#include <QString>
#include <vector>

#include "declension/declengine.h"

struct NounForms {
    QString word;
    QString genitive;
    QString accusative;
    QString instrumental;
    int gender;
    int animacy; // kNotWritten (ruletable.h): left as it was
};

void ExpectNounForms(DeclWordHandler handler, const std::vector<NounForms>& words);
