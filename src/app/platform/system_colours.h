// Colour values of the settings file as Qt colours. A system colour names an element of the
// desktop; here it takes the colour of the palette role that plays that part.
#pragma once

#include <QColor>
#include <QPalette>

#include "core/colour_names.h"

namespace trelvo2::app {

// The palette role standing for a system colour index (the low byte of a system colour).
QPalette::ColorRole systemColourRole(int index);

// The colour a value stands for, system colours taken from palette. The special values
// (clNone, clDefault and any other beyond 24 bits) give fallback.
QColor colourOf(ColourValue value, const QPalette& palette, const QColor& fallback);

}  // namespace trelvo2::app
