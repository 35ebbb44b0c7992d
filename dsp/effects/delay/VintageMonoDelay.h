#pragma once

#include "Flutter.h"
#include "RecirculatingLine.h"
#include "SyncedDelay.h"
#include "VintageEq.h"

#include "framework/ControlGrid.h"
#include "framework/FiltOnePole.h"

namespace DSPLib
{
/** What sets one vintage mono delay apart from the others: where its parameters sit, its time range,
    its feedback and level laws, its flutter, its voicing and its extra filter. */
struct VintageVoice
{
    int32_t timeIndex;
    int32_t echoIndex;
    int32_t feedbackIndex;
    int32_t syncIndex;
    /** −1: none. The tone low-pass over the echoes (500 to 6500 Hz). */
    int32_t toneIndex;
    /** −1: none. Above 0.5 the flutter and the voicing are on, else both off. */
    int32_t analogIndex;
    SyncConvention convention;
    /** Free time in seconds: span × taper(value) + shortest. */
    float timeSpan;
    float timeShortest;
    float feedbackScale;
    /** The echo level follows the taper instead of the knob. */
    bool taperedEcho;
    float flutterLowest;
    float flutterHighest;
    VintageEq::Voicing voicing;
    /** A 3000 Hz one-pole low-pass on the fed-back echo only. */
    bool loopLowpass;
    /** The echoes start at the shortest free time instead of gliding in from no delay. */
    bool startsAtShortest;
};

/** The vintage-voiced mono delays: a flutter-modulated interpolated line (the flutter drawn once
    per 512 samples, counted across blocks), the vintage voicing on the echoes, and the dry signal
    added at the end. Each class gives its table and its voice. One instance per channel. */
class VintageMonoDelay : public SyncedDelay
{
public:
    /** Not while processing: clears the memory, designs the filters, re-applies the stored values. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Control thread: the flutter's generator, for repeatable runs. */
    void seedFlutter (uint32_t seed) { flutter.seed (seed); }

protected:
    VintageMonoDelay (ParameterTable table, const VintageVoice& voice);

    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    const VintageVoice& voice;
    RecirculatingLine echo;
    Flutter flutter;
    ControlGrid clock { ControlGrid::kVoicingStep };
    VintageEq voicing;
    FiltOnePole extraFilter;
    float flutterOffset = 0.0f;
    float echoLevel = 0.6f;
    float feedback = 0.5f;
    bool colourOn = true;
};
} // namespace DSPLib
