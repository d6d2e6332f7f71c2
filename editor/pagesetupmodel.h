#pragma once
// The page set-up dialog's logic ("Параметры страницы"), without widgets: the
// paper table, the matching of typed sizes to a paper and an orientation, a
// picked paper, a chosen orientation, and OK. The dialog (editor/ui/
// newpagesetup.h) shows what this model computes.
//
// The page lives in the header of the "PageSetup" section: width `real1`,
// height `val0`, top `val4`, left `val5`, bottom `val2`, right `val3` (mm).
#include <QString>
#include <optional>

class CTervikDoc;
class CPun;

struct PageSizes {
    int width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const PageSizes&) const = default;
};

// The six texts of the dialog's edits, in the order of PageSizes.
struct PageSizeTexts {
    QString width, height, top, left, bottom, right;
};

class CNewPageSetupModel {
public:
    // The most millimetres a side or a margin may have: the page keeps each in
    // sixteen bits.
    static constexpr int kMaxMillimetres = 65535;

    // A size typed into one edit, read whole: blanks at its ends aside it is
    // a whole number of millimetres from 0 to kMaxMillimetres (digits of any
    // width, «２１０» as 210); an emptied edit (blanks alone too) is 0, unset,
    // for which Accept stores the default. Nothing for any other text
    // («210abc», «21,5», «-5», «+5», «1e3», «70000»), and *reason then says
    // why in Russian.
    static std::optional<int> ReadMillimetres(const QString& text, QString* reason = nullptr);

    // The six edits read whole (ReadMillimetres); nothing when one is no
    // size, and *refusal names that field with the reason, *field its index
    // in the order of PageSizes. Nothing too when the margins leave no page
    // (top and bottom together not below the height, left and right not
    // below the width, as Accept would store them): *refusal says so, and
    // *field is the top or the left margin.
    static std::optional<PageSizes> ReadTyped(const PageSizeTexts& texts, QString* refusal, int* field = nullptr);

    static constexpr int kPaperCount = 13;
    static const char* const kPaperNames[kPaperCount];
    static const int kPaperWidths[kPaperCount];
    static const int kPaperHeights[kPaperCount];

    // The page as stored, completed first (EnsurePageSetup, htmlview/printlayout.h).
    explicit CNewPageSetupModel(CTervikDoc& document);

    // The six values the dialog starts with: unusable ones replaced
    // (width below 10 → 210, height below 10 → 297, a margin of 0 → 19).
    PageSizes InitialValues() const;

    struct Match {
        int paper = 0;                 // index into the paper table
        std::optional<bool> landscape; // set only when both sides are non-zero
    };
    // The paper of the sizes (or of the turned sizes; else " Другой размер")
    // and, when both are non-zero, the orientation (equal sides: landscape).
    static Match MatchSize(int width, int height);

    // A paper picked from the list: the new width and height and whether they
    // are landscape, keeping the orientation the page had when the dialog
    // opened; nothing for " Другой размер" or an index out of the table.
    struct Picked {
        int width, height;
        bool landscape;
    };
    std::optional<Picked> PickPaper(int index) const;

    // An orientation clicked: the width and height to show (exchanged when
    // they do not fit the orientation).
    static std::pair<int, int> ChooseOrientation(bool landscape, int width, int height);

    // OK with the numbers read from the edits: marks the template changed,
    // stores the values (unusable ones become the defaults) and answers
    // whether any of the six differs from what was stored.
    bool Accept(const PageSizes& typed);

private:
    CTervikDoc& m_doc;
    bool m_storedPortrait = true; // stored height greater than stored width
};
