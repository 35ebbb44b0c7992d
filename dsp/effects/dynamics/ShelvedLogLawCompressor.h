#pragma once

#include "LogLawCompressor.h"
#include "PedalToneShelf.h"

#include "framework/FiltBiQuad.h"

namespace DSPLib
{
/** Base of the decibel-law pedals whose compressed signal goes through the tone shelf: the law,
    then the shelf, on one channel. A member may add stages after these. */
class ShelvedLogLawCompressor : public LogLawCompressor
{
protected:
    using LogLawCompressor::LogLawCompressor;

    /** Audio thread: the tone knob's shelf, -9 to +9 dB above 1 kHz. */
    void setTone (float knob) { designPedalToneShelf (toneShelf, knob, getSampleRate()); }

    /** Audio thread: the law and then the shelf, in to out. */
    void runStages (const float* in, float* out, uint32_t n) override;
    void clearStages() override { toneShelf.reset(); }

private:
    FiltBiQuad toneShelf;
};
} // namespace DSPLib
