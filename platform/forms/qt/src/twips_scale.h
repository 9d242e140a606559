// The forms runtime measures in twips: 1440 to the logical inch, so 15 twips
// a pixel at 96 dots per inch.
#pragma once

#include "orvforms/control.h"

#include <QRect>
#include <QSize>

class QScreen;

namespace orv::forms::qt {

class TwipsScale {
public:
    TwipsScale(double dotsPerInchX, double dotsPerInchY) : x_(dotsPerInchX), y_(dotsPerInchY) {}
    // The logical resolution of the screen, the one fonts are sized by.
    static TwipsScale OfScreen(const QScreen& screen);

    // Both edges are rounded on their own, so that controls that touch in
    // twips still touch in pixels.
    QRect Rect(const Bounds& bounds) const;
    QSize Size(LONG width, LONG height) const;

private:
    int X(LONG twips) const;
    int Y(LONG twips) const;

    double x_;
    double y_;
};

} // namespace orv::forms::qt
