/*
 * Runs a rule table's handler on each word for cases 0, 2, 4 and 5, and compares the form returned
 * and what was written to the three outputs.
 */
#include "nounformtesting.h"

#include <gtest/gtest.h>

#include "declension/rules/ruletable.h"
#include "printqstring.h"

void ExpectNounForms(DeclWordHandler handler, const std::vector<NounForms>& words)
{
    // A marker: an output that still holds 77 after the call was not written.
    constexpr int kBefore = 77;
    for (const NounForms& w : words) {
        SCOPED_TRACE(w.word.toStdString());
        // Case 0 has no expected form; its null pointer leaves only the outputs to check.
        const struct {
            int declCase;
            const QString* form;
        } cases[] = {{0, nullptr}, {2, &w.genitive}, {4, &w.accusative}, {5, &w.instrumental}};
        for (const auto& c : cases) {
            int gender = kBefore;
            int animate = kBefore;
            int reserved = kBefore;
            const QString got = handler(w.word, c.declCase, &gender, &animate, &reserved);
            if (c.form) {
                EXPECT_EQ(got, *c.form) << "case " << c.declCase;
            }
            EXPECT_EQ(gender, w.gender == kNotWritten ? kBefore : w.gender) << "gender, case " << c.declCase;
            EXPECT_EQ(animate, w.animacy == kNotWritten ? kBefore : w.animacy) << "animacy, case " << c.declCase;
            EXPECT_EQ(reserved, kBefore) << "reserved, case " << c.declCase;
        }
    }
}
