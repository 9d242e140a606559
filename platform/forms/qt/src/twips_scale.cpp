#include "twips_scale.h"

#include <QScreen>
#include <cmath>

namespace orv::forms::qt {

namespace {
constexpr double TwipsPerInch = 1440.0;
}

TwipsScale TwipsScale::OfScreen(const QScreen& screen) {
    return TwipsScale(screen.logicalDotsPerInchX(), screen.logicalDotsPerInchY());
}

int TwipsScale::X(LONG twips) const {
    return static_cast<int>(std::lround(twips * x_ / TwipsPerInch));
}

int TwipsScale::Y(LONG twips) const {
    return static_cast<int>(std::lround(twips * y_ / TwipsPerInch));
}

QRect TwipsScale::Rect(const Bounds& bounds) const {
    const int left = X(bounds.left);
    const int top = Y(bounds.top);
    return QRect(left, top, X(bounds.left + bounds.width) - left,
                 Y(bounds.top + bounds.height) - top);
}

QSize TwipsScale::Size(LONG width, LONG height) const {
    return QSize(X(width), Y(height));
}

} // namespace orv::forms::qt
