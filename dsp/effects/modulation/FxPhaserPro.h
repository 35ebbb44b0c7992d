#pragma once

#include "SweptAllpassFx.h"

#include <string>

namespace DSPLib
{
/** "LIVE.PhaserPro": the four-stage sweep (44.1 kHz constants, rescaled) with four sweep shapes:
    sine ("NORM"), a short rise and long fall ("RISE"), a long rise and short fall ("FALL") and a
    seven-step triangle ("STEP"); the three non-sine shapes feed back 15 % more. Stereo, the
    channels sweep in step. */
class FxPhaserPro : public SweptAllpassFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kFeedback,
        kShape,
        kNumParameters
    };

    /** The sweep shape a value selects: below 0.4 sine, below 0.5 short rise, below 0.6 long rise,
        else the stepped triangle (0.4 and 0.6 compared in double, as the texts were made). */
    static AllpassSweep::Shape shapeFor (float v);
    static std::wstring shapeText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.3f), // kRate: 1 to 9.77 Hz
        knob (0.6f), // kDepth
        knob (0.6f), // kFeedback
        knob (0.3f, wordsText (shapeText)),
    };

    FxPhaserPro();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    float cascadeInput (float x, float fedBack, int32_t phase, float sampleRate) const override;
};
} // namespace DSPLib
