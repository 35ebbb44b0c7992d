#pragma once

#include "CabinetCode.h"
#include "framework/SampleRate.h"

#include "framework/FiltBiQuad.h"
#include "framework/MicSim.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The designer cabinet's processing around its loudspeaker response, shared by the cabinet
    block ("zunt.cab") and the cabinet/AM combiner ("zunt.CabAMCombine"):
    - the six filter-chain cabinets (eight second-order sections each, double-precision state),
      run in place of a convolution;
    - after the cabinet: the microphone (MicSim), a blend of level · signal with a darkened copy
      (−6 dB high shelf at 4500 Hz) that does not carry the level, the output scale of the
      selected cabinet (0.2 behind a built-in response, else 1), and two peaks whose gains follow
      the microphone's distance from the centre of the position pad (+12 dB at 6000 Hz and +3 dB
      at 110 Hz in the centre, falling towards the edges).

    Every design keeps its frequency below Nyquist (belowNyquist), so at 8000 and
    11025 Hz the presence peak, the dark shelf and the chains' top sections sit at 0.45 of the
    rate instead of turning unstable.

    Level and blend glide 5 % of the way per control step, the peak gains 1 % per step, all from 0
    in a new voicing; the owner steps them on its ControlGrid (every 64 samples, whatever the
    host's blocks), so the glide takes the same time at any block size.

    The owner runs its cabinet per chunk of at most kChunkSize samples (runFilterChain while
    runsFilterChain(), else its own), then the voicing over it: step at every grid point and
    process up to the next.

    Threads: audio thread (or before processing starts); nothing allocates. */
class CabinetVoicing
{
public:
    static constexpr int32_t kChunkSize = 256;
    static constexpr float kResponseOutputScale = 0.2f;

    /** The owner's rate, from its onSampleRateChanged: both peaks and the dark-copy shelf are
        designed for it. The owner re-applies its parameters afterwards, which re-designs the
        microphone and the filter chain. */
    void prepare (float rate);

    /** Cabinet code: a filter-chain code designs and switches in its chain; no cabinet and a
        built-in response switch it out (output scale 1 and 0.2); a code that names nothing
        changes nothing here. Returns the choice, for the owner's own response. */
    CabinetChoice selectCabinet (float code);

    /** 0: "SM57"; any other value "C 414B". */
    void setMicrophone (float x);
    /** −15 … +15 dB. */
    void setLevel (float x);
    /** The two pad coordinates, both 0 … 1. */
    void setPosition (float x, float y);
    /** One coordinate; the other stays as last set. */
    void setPositionX (float x) { setPosition (x, positionY); }
    void setPositionY (float y) { setPosition (positionX, y); }
    /** 0: no dark copy … 1: three quarters dark copy. */
    void setBlend (float x);

    bool runsFilterChain() const { return filterChainActive; }
    /** in == out allowed. */
    void runFilterChain (const float* in, float* out, uint32_t n);

    /** One control step: level, blend and both peak gains move towards their targets. */
    void step();
    /** Microphone, blend, output scale and peaks, in place; n ≤ kChunkSize. */
    void process (float* buffer, uint32_t n);

    /** Clears every filter state (chain, microphone, dark shelf, peaks) and puts the four glides
        at their targets: afterwards the voicing sounds as one that has long settled. */
    void reset();

    float getOutputScale() const { return outputScale; }
    float getPresenceTargetDb() const { return presenceTargetDb; }
    float getLowTargetDb() const { return lowTargetDb; }

private:
    static constexpr size_t kChainLength = 8;

    void designFilterChain (int32_t chain);
    void designPeaks();

    float sampleRate = 44100.0f; // the owner's, from prepare

    std::array<FiltBiQuad, kChainLength> filterChain;
    bool filterChainActive = false;
    float outputScale = 1.0f;

    MicSim microphone;
    int32_t microphoneType = 0;

    float levelTarget = 1.0f;
    float blendTarget = 1.0f;
    float smoothedLevel = 0.0f;
    float smoothedBlend = 0.0f;

    FiltBiQuad darkShelf;
    std::array<float, kChunkSize> dark {};

    FiltBiQuad presencePeak;
    FiltBiQuad lowPeak;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float presenceTargetDb = 0.0f;
    float lowTargetDb = 0.0f;
    float presenceGainDb = 0.0f;
    float lowGainDb = 0.0f;
};
} // namespace DSPLib
