#pragma once

#include "BandCompressor.h"

namespace DSPLib
{
/** The band engine of the mastering multiband compressor: the band compressor's law with a
    -60..0 dB threshold knob, and a trace line for every setting it takes. Held by value; its
    owner gives it the rate and then every setting. Audio thread (or while not processing). */
class Compressor
{
public:
    static constexpr BandCompressor::ThresholdRange kMasteringRange { -60.0f, 60.0f };

    Compressor();

    void setAttack (float knob);
    void setRelease (float knob);
    void setThreshold (float knob);
    void setRatio (float knob);
    void setGain (float knob);
    void setSampleRate (float rate) { engine.setSampleRate (rate); }
    void process (const float* in, float* out, uint32_t n) { engine.process (in, out, n); }
    void clear() { engine.clear(); }
    float getGainDb() const { return engine.getGainDb(); }
    const BandCompressor& getEngine() const { return engine; }

private:
    BandCompressor engine;
};
} // namespace DSPLib
