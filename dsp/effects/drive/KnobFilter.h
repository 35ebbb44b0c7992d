#pragma once

#include "framework/FiltBiQuad.h"

#include <cstdint>

namespace DSPLib
{
/** The biquad forms the drive pedals' equalisers take. */
enum class KnobFilterShape
{
    peak,      ///< width: Q
    lowShelf,  ///< width: the shelf slope value (4: S = 1)
    highShelf, ///< width: the shelf slope value
    highpass   ///< width: Q; the gain is 0 dB
};

/** One equaliser of a pedal as data: its form, where it sits and how a knob (0..1) moves its gain,
    gain dB = dbAtZero + dbPerKnob · knob (a fixed filter has dbPerKnob 0). */
struct KnobFilterDesign
{
    KnobFilterShape shape;
    float hz;
    float width;
    float dbAtZero;
    float dbPerKnob = 0.0f;
    bool highPrecision = false; ///< double-precision recursion (FiltBiQuad::processHighPrecision)
};

/** A pedal's biquad equaliser: keeps its knob and frequency, so a rate change redesigns it as
    it stands. Frequencies are held below Nyquist. Audio thread, except design from
    onSampleRateChanged; never allocates. */
class KnobFilter
{
public:
    /** A flat peak until assigned a design. */
    KnobFilter();
    /** design must outlive the filter (static data). */
    explicit KnobFilter (const KnobFilterDesign& design);

    /** Audio thread: stores the knob and redesigns. */
    void setKnob (float knob, float sampleRate);
    /** Audio thread: moves the centre (a swept middle band) and redesigns. */
    void setFrequency (float hz, float sampleRate);
    /** Redesigns at the stored knob and frequency (onSampleRateChanged, or the two above). */
    void design (float sampleRate);
    float getGainDb() const;
    float getFrequency() const { return hz; }

    /** Audio thread: n samples in place. */
    void process (float* y, uint32_t n);
    /** Audio thread: clears the filter's state; the design stays. */
    void reset() { filter.reset(); }

private:
    const KnobFilterDesign* shape;
    float knob = 0.0f;
    float hz;
    FiltBiQuad filter;
};
} // namespace DSPLib
