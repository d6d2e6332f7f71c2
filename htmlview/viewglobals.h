#pragma once
// The document of the view most recently activated or asked for
// window.external (program B refreshes it at nearly every view operation).
// The view itself is g_pActiveView (htmlview/ui/tervikview.h).
class CTervikDoc;

// A reference into the application context.
extern CTervikDoc*& g_pActiveDoc;
