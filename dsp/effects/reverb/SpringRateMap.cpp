#include "SpringRateMap.h"

#include <cmath>
#include <algorithm>
#include <complex>

namespace DSPLib
{
namespace
{
    constexpr double kPi = 3.14159265358979323846;
    // Highest angle a moved root may take: just below Nyquist.
    constexpr double kMaxAngle = 0.98 * kPi;

    /** The monic quadratic z² + p·z + q whose roots are those of z² + c1·z + c2 moved by ratio. */
    void moveRoots (double c1, double c2, double ratio, double& p, double& q)
    {
        const std::complex<double> disc = std::sqrt (std::complex<double> (c1 * c1 - 4.0 * c2, 0.0));
        const std::complex<double> roots[2] { (-c1 + disc) * 0.5, (-c1 - disc) * 0.5 };
        std::complex<double> moved[2];
        for (int k = 0; k < 2; ++k)
        {
            const double radius = std::abs (roots[k]);
            const double angle = std::arg (roots[k]);
            // A root on the negative axis (Nyquist) stays there; any other keeps its frequency.
            const double newAngle = std::abs (angle) >= kPi - 1e-12
                                        ? angle
                                        : std::copysign (std::min (std::abs (angle) * ratio, kMaxAngle), angle);
            const double newRadius = radius > 0.0 ? std::pow (radius, ratio) : 0.0;
            moved[k] = std::polar (newRadius, newAngle);
        }
        p = -(moved[0] + moved[1]).real();
        q = (moved[0] * moved[1]).real();
    }
} // namespace

SpringRateMap SpringRateMap::map (const SpringRateMap& design, double designRate, double rate)
{
    if (rate == designRate || ! (rate > 0.0))
        return design;
    const double ratio = designRate / rate;
    SpringRateMap out {};
    moveRoots (design.a1, design.a2, ratio, out.a1, out.a2);
    double zp = 0.0, zq = 0.0;
    // The zeros are the roots of b0·z² + b1·z + b2.
    moveRoots (design.b1 / design.b0, design.b2 / design.b0, ratio, zp, zq);
    const double dcDesign = (design.b0 + design.b1 + design.b2) / (1.0 + design.a1 + design.a2);
    double nb0 = 1.0, nb1 = zp, nb2 = zq;
    const double dcMoved = (nb0 + nb1 + nb2) / (1.0 + out.a1 + out.a2);
    const double scale = std::abs (dcMoved) > 1e-12 ? dcDesign / dcMoved : 1.0;
    out.b0 = nb0 * scale;
    out.b1 = nb1 * scale;
    out.b2 = nb2 * scale;
    return out;
}
} // namespace DSPLib
