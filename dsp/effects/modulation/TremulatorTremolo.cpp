/*
 * Drives a tremolo kernel from a depth knob, a rate knob and a sync switch. The rate target
 * depends on the rate value, the sync value and, when synced, the tempo, so a change to any of
 * them computes it again through rateFor(). The audio side does this in applyParameter() and
 * onTempoChanged(), while setTempo() and afterParameterQueued() write the matching trace lines on
 * the calling thread.
 */
#include "TremulatorTremolo.h"

#include "TempoSyncedRate.h"

#include "framework/TraceSink.h"

namespace DSPLib
{
namespace
{
    constexpr const char* kSetterTrace = "FxTremoloTremulator::setParameter, idx:%d, value:%f\n";
    constexpr float kWetShare = 0.6f;
} // namespace

TremulatorTremolo::TremulatorTremolo (TremulatorVoicing v) : FxCommon (kParameters), voicing (v)
{
    kernel.mix = kWetShare;
    applyDefaults();
    // Set before the setter calls below, which are meant to print with this format.
    traceSetParameter (kSetterTrace);
    // The construction goes through the setter, so its lines open the log of every new pedal.
    setParameter (kRate, kParameters[kRate].defaultValue);
    setParameter (kDepth, kParameters[kDepth].defaultValue);
    if (voicing.setsSyncAtConstruction)
        setParameter (kSync, kParameters[kSync].defaultValue);
}

std::wstring TremulatorTremolo::onOffText (float value)
{
    return value > 0.5f ? L"ON" : L"OFF";
}

const wchar_t* TremulatorTremolo::noteName (float value)
{
    // The knob runs against the note table: 0 selects entry 13, 1 selects entry 0, and 0.4 gives
    // int(0.6 × 13) = 7.
    return tempoSyncedNoteName (1.0f - value);
}

std::wstring TremulatorTremolo::getParameterText (int32_t index)
{
    if (index == kRate && getParameter (kSync) > 0.5f)
        return noteName (getParameter (kRate));
    return FxCommon::getParameterText (index);
}

float TremulatorTremolo::rateFor (float value, float sync)
{
    return syncs (sync) ? tempoSyncedRate (1.0f - value, getTempo()) : voicing.freeRate (value);
}

void TremulatorTremolo::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kDepth: kernel.targetDepth = 2.0f * value; break;
        // The value being applied comes from the argument and its partner from the store; the
        // kSync case does the same the other way round.
        case kRate: kernel.targetRate = rateFor (value, getParameter (kSync)); break;
        case kSync: kernel.targetRate = rateFor (getParameter (kRate), value); break;
        default: break;
    }
}

void TremulatorTremolo::onTempoChanged()
{
    // With sync off this gives the same free rate again, so no check of the switch is needed.
    applyParameter (kRate, getParameter (kRate));
}

void TremulatorTremolo::traceSyncedRate()
{
    if (voicing.tracesSyncedRate && syncs (getParameter (kSync)))
        TraceSink::instance().write ("targetRate BPM:%f\n", double (rateFor (getParameter (kRate), getParameter (kSync))));
}

void TremulatorTremolo::afterParameterQueued (int32_t index, float)
{
    if (index == kRate)
        traceSyncedRate();
    else if (index == kSync)
    {
        // The switch re-applies the rate knob through the setter, which prints its own lines.
        TraceSink::instance().write (kSetterTrace, int (kRate), double (getParameter (kRate)));
        traceSyncedRate();
    }
}

void TremulatorTremolo::setTempo (float bpm)
{
    // The tempo is handed on first, because the synced rate traced below is computed from
    // getTempo().
    FxCommon::setTempo (bpm);
    TraceSink::instance().write (kSetterTrace, int (kRate), double (getParameter (kRate)));
    traceSyncedRate();
}

void TremulatorTremolo::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        const float fs = getSampleRate();
        // nextGain() also advances the glides and the LFO, so it must be called exactly once per
        // sample. With a wet share of 0.6, a gain of 0 leaves 0.4 of the input and a gain of 1.2
        // gives 0.6 × 1.2 + 0.4 = 1.12.
        for (int32_t i = 0; i < n; ++i)
            out[0][i] = kernel.apply (in[0][i], kernel.nextGain (fs));
    });
}
} // namespace DSPLib
