/*
 * Works out the step between numeric axis labels and which point labels fit.
 */
#include "chartaxes.h"

#include <array>
#include <cmath>

namespace platform {

double labelIncrement(double span, double axisPixels, double labelPixels)
{
    if (span <= 0 || axisPixels <= 0 || labelPixels <= 0)
        return 1;
    // For example, a span of 100 on 200 pixels with 15-pixel labels gives 7.5. With power 1, the
    // factors 1, 2 and 5 all fall short, so the step becomes 10.
    const double least = span * labelPixels / axisPixels;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double factor : std::array{1.0, 2.0, 5.0}) {
            // The tolerance keeps an exact fit from rounding up to the next step.
            if (factor * power >= least * (1 - 1e-9))
                return factor * power;
        }
        power *= 10;
    }
}

bool LabelSpacing::take(double left, double right)
{
    // The first label is always drawn.
    if (m_any && left < m_lastRight + m_separation * (right - left))
        return false;
    m_any = true;
    m_lastRight = right;
    return true;
}

} // namespace platform
