#pragma once
// The preview's zoom and the print range, without widgets.
#include <QString>
#include <optional>

// A zoom button: the zoom one point up (+1) or down (-1); nothing when it
// would leave 1 to 10000.
std::optional<int> StepZoom(int current, int step);
// A typed zoom (applied on Enter): a whole number from 1 to 10000 read whole
// by the one number reader (CParserNumbers::ReadFieldInteger); "0", "12a",
// "1.5" and "" give nothing, with the refusal (the field «Масштаб» named and
// the reason) in *refusal.
std::optional<int> TypedZoom(const QString& text, QString* refusal = nullptr);

// Which pages a print takes.
struct PrintRangeChoice {
    enum Kind { AllPages, CurrentPage, PageRange } kind = AllPages;
    int from = 0, to = 0;   // PageRange
    int currentPage = 1;    // CurrentPage: the page shown (1 from the print command)
};
struct PrintRange {
    int first = 0, last = 0; // pages to print, 1-based; empty when last < first
    QString alert;           // the alert shown (a warning or the error that stops the job)
    bool print = false;      // a job is started
};
PrintRange ResolvePrintRange(const PrintRangeChoice& choice, int pageCount);
