#pragma once

#include <cmath>

namespace DSPLib
{
/** How a two-line chorus turns its two wet sums a and b into a stereo pair: a mid/side width
    (side raised and mid lowered by 12 dB × width), each line panned between the outputs (pan = the
    share sent to output 1), and a dry/wet mix. Audio thread for place; the setters anywhere the
    owner designs. */
struct StereoImage
{
    float sideGain = 1.0f;
    float midGain = 1.0f;
    float panA = 0.0f; ///< share of line a sent to output 1
    float panB = 1.0f; ///< share of line b sent to output 1
    float mix = 0.5f;  ///< wet share

    /** Width 0..1: side gain 10^(12 v / 20), mid gain 10^(-12 v / 20). */
    void setWidth (float v)
    {
        sideGain = float (std::pow (10.0, 12.0 * double (v) / 20.0));
        midGain = float (std::pow (10.0, -12.0 * double (v) / 20.0));
    }

    /** The width step on one pair of wet samples. */
    void widen (float& a, float& b) const
    {
        const float mid = float ((double (a) + double (b)) * 0.5 * double (midGain));
        const float side = float ((double (a) - double (b)) * 0.5 * double (sideGain));
        a = mid + side;
        b = mid - side;
    }

    /** Width, pans and mix: the two outputs of one sample. */
    void place (float a, float b, float dry0, float dry1, float& out0, float& out1) const
    {
        widen (a, b);
        out0 = ((1.0f - panB) * b + (1.0f - panA) * a) * mix + (1.0f - mix) * dry0;
        out1 = (panB * b + panA * a) * mix + (1.0f - mix) * dry1;
    }

    /** A one-channel block: line a alone, no width or pan. */
    float placeMono (float a, float dry) const { return (1.0f - mix) * dry + mix * a; }
};
} // namespace DSPLib
