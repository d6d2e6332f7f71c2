#pragma once
// What the document asks of the view that shows it (the first view). Kept
// apart from the document so that the view's header does not need the whole
// document.
#include <QString>

// What the document asks of the view that shows it (the first view).
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // The page shown was changed since it was loaded.
    virtual bool IsPageDirty() const = 0;
    // The page text now shown (the edited page in the text-edit mode).
    virtual QString GetPageHtml() const = 0;
    // The inner HTML of the shown page's BODY; empty without a page.
    virtual QString GetBodyHtml() const { return QString(); }
    // The page or the document holds a hand edit: the page was changed, or
    // the view keeps an edited text. False: the page is the composed text.
    virtual bool HoldsHandEdit() const { return true; }
    // A hand edit of a document with no record behind it is offered for
    // filing; false when the action in progress must stop.
    virtual bool OfferUnfiledText() { return true; }
    // The document holds a hand edit with no record behind it that was kept,
    // not filed, when the edit mode was left: it exists nowhere else.
    virtual bool HoldsUnfiledText() const { return false; }
};
