#pragma once
// Switches the highlighting of the screen (the frame of the texts and the
// colour of the fields) off for the life of the object, so that what is
// composed meanwhile reads as the document does; both come back on every path.
#include "document/appstate.h"
#include "document/tervikdoc.h"

class HighlightOff {
public:
    explicit HighlightOff(CTervikDoc& document)
        : m_document(document), m_fields(document.highlightFields), m_text(g_appState.highlightText)
    {
        document.highlightFields = 0;
        g_appState.highlightText = 0;
    }
    ~HighlightOff()
    {
        m_document.highlightFields = m_fields;
        g_appState.highlightText = m_text;
    }
    HighlightOff(const HighlightOff&) = delete;
    HighlightOff& operator=(const HighlightOff&) = delete;

private:
    CTervikDoc& m_document;
    int m_fields;
    int m_text;
};
