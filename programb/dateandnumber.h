#pragma once
// The date-and-number dialog of a template (" Дата и номер") without its
// window: what its three fields show when it opens, the binder link it keeps,
// the number it proposes for a chosen binder, and what OK stores in the
// document.
//
// The binder link (text 1 of the settings tree's root header) changes at once
// when a binder is chosen or unlinked, or when the linked binder's template is
// gone at opening; the date and the number change only on OK. A date that
// cannot be read is reported and nothing is stored, so the dialog stays open
// with the user's text.
#include <QDate>
#include <QString>
#include <optional>

class CTervikDoc;

namespace progb {

// The binder field's text while no binder is linked.
extern const QString kNoBinderText; // "< не определен >"

// The date written with the system's long or short date picture.
QString FormatBinderDialogDate(const QDate& date, bool longForm);

class CDateAndNumberModel {
public:
    // Reads the document as the dialog opens: the date (long form while the
    // preferred form is long), the number text and the binder link; a link to
    // a binder whose template is gone is emptied in the document at once.
    explicit CDateAndNumberModel(CTervikDoc& document);

    // What the fields show.
    QString dateText;
    QString numberText;
    QString binderText; // the binder's name or kNoBinderText
    bool binderLinked = false;

    // A binder chosen in the library: linked at once; the number becomes the
    // binder's next number when the binder database exists. A name that cannot
    // be a binder is not linked (false).
    bool LinkBinder(const QString& name);
    // Unlinks the binder at once.
    void UnlinkBinder();

    // OK with the texts of the date and number fields: the document date, its
    // number text and value, the binder link, and the changed flag. A date
    // that cannot be read (an empty one too) is reported and nothing is stored
    // (false).
    bool Store(const QString& date, const QString& number);

private:
    CTervikDoc& m_document;
};

} // namespace progb
