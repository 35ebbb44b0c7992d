#pragma once

#include "ModulationLfo.h"
#include "PhaserAllpassStage.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace DSPLib
{
/** The core of the phasers and vibes: a cascade of first-order allpass stages whose common
    coefficient an LFO sweeps from offset (LFO at −1) to offset + span (LFO at +1), with the
    cascade's last output fed back into its input. The output is the cascade output alone: the
    feedback turns the flat cascade into peaks of 1 / (1 − feedback) and dips of
    1 / (1 + feedback) that move with the sweep. The constants of the models are tuned at 44.1 kHz;
    with rescaling on, each coefficient is mapped to the one with the same break frequency at the
    effect's rate. The LFO restarts after a whole number of samples (LfoCounter). Audio thread,
    except the settings, which the owner writes from applyParameter. */
class AllpassSweep
{
public:
    static constexpr int32_t kMaxStages = 12;

    /** The sweep waveforms. */
    enum class Shape
    {
        sine,            ///< sin(2π·rate·k/fs)
        longRise,        ///< rises over 90 % of the period
        shortRise,       ///< rises over 10 % of the period
        steppedTriangle  ///< a triangle in seven levels, +1 at the period start, −1 at its middle
    };

    /** One channel: its LFO counter, fed-back output and stages. */
    struct Channel
    {
        LfoCounter counter;
        float lastOutput = 0.0f;
        std::array<PhaserAllpassStage, kMaxStages> stages;

        /** Audio thread: the stages restart from silence; counter and fed-back output stay. */
        void clearStages()
        {
            for (PhaserAllpassStage& stage : stages)
                stage.clear();
        }
    };

    float rate = 1.0f;     ///< Hz
    float span = -0.25f;   ///< negative: the coefficient falls as the LFO rises
    float offset = -0.6f;  ///< the coefficient at the LFO's minimum
    float feedback = 0.61f;
    bool rescaleFrom44100 = true;
    Shape shape = Shape::sine;

    /** Audio thread: the LFO at the channel's counter, in −1..+1. */
    float lfoAt (const Channel& channel, float sampleRate) const;
    /** Audio thread: the coefficient for the LFO value e (formed in double, stored as float), rescaled
        when set. */
    float coefficientFor (float e, float sampleRate) const;

    /** Audio thread: runs n samples of one channel. front (x, fedBack, phase) forms the cascade's
        input from the input sample, the fed-back term (last output × feedback) and the LFO counter
        before it advances; stages (at most kMaxStages) run in series. Writes the cascade outputs. */
    template <typename Front>
    void run (Channel& channel, const float* in, float* out, int32_t n, int32_t stages, float sampleRate, Front&& front) const
    {
        for (int32_t i = 0; i < n; ++i)
        {
            const float u = front (in[i], channel.lastOutput * feedback, channel.counter.getPhase());
            const float c = coefficientFor (lfoAt (channel, sampleRate), sampleRate);
            channel.counter.advance (rate, sampleRate);
            float y = u;
            for (int32_t s = 0; s < stages; ++s)
            {
                PhaserAllpassStage& stage = channel.stages[size_t (s)];
                stage.setCoefficient (c);
                y = stage.process (y);
            }
            channel.lastOutput = y;
            out[i] = y;
        }
    }
};
} // namespace DSPLib
