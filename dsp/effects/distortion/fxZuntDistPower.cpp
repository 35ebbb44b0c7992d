/*
 * Compresses the signal from its own peak envelope, with supply voltage and sag setting the
 * threshold. Voltage and ratio changes run through applyVoltage, which picks the range and make-up
 * gain and then calls applySag to place the threshold within it. Per sample, the follower's
 * envelope becomes a level in dB, the excess over the threshold becomes a gain, and that gain is
 * applied with the gliding output and the make-up. The meter is atomic because readData may be
 * called from another thread.
 */
#include "fxZuntDistPower.h"

#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    /** Per voltage choice (6, 9, 12, 18 V): the threshold range and the make-up gain in dB. */
    struct Supply
    {
        float highDb, lowDb, makeUpDb;
    };
    constexpr Supply kSupplies[4] { { -30.0f, -45.0f, 15.0f }, { -20.0f, -35.0f, 10.0f }, { -10.0f, -25.0f, 5.0f }, { 0.0f, -15.0f, 0.0f } };

    // The choices arrive as n × 0.001 and each limit belongs to the step above it: 0 is 6 V, 0.001
    // is 9 V, 0.002 is 12 V, and anything from 0.003 up is 18 V.
    int32_t supplyIndex (float v)
    {
        return v < 0.001f ? 0 : v < 0.002f ? 1 : v < 0.003f ? 2 : 3;
    }

    /** Attack 80, 40.1, 0.2 ms and release 1.1, 0.575, 0.05 s for the slow, mid and fast steps. */
    constexpr double kStepShare[3] { 1.0, 0.5, 0.0 };
    double attackSeconds (int32_t step) { return (79.8 * kStepShare[step] + 0.2) / 1000.0; }
    double releaseSeconds (int32_t step) { return (1050.0 * kStepShare[step] + 50.0) / 1000.0; }

    float dbToGain (double dB) { return float (std::pow (10.0, dB / 20.0)); }
} // namespace

fxZuntDistPower::fxZuntDistPower() : FxCommon (kParameters)
{
    applyDefaults();
}

std::wstring fxZuntDistPower::voltageText (float v)
{
    constexpr const wchar_t* kWords[4] { L"6V", L"9V", L"12V", L"18V" };
    // From 0.004 up the text shows no voltage, although supplyIndex still selects the 18 V row.
    return v < 0.004f ? kWords[supplyIndex (v)] : L"??V";
}

std::wstring fxZuntDistPower::speedText (float v)
{
    constexpr const wchar_t* kWords[3] { L"SLOW", L"MID", L"FAST" };
    return kWords[speedStep (v)];
}

std::wstring fxZuntDistPower::ratioText (float v)
{
    return v < 0.2f ? L"1:1" : v < 0.5f ? L"2:1" : v < 0.8f ? L"4:1" : L"8:1";
}

int32_t fxZuntDistPower::speedStep (float v)
{
    return v < 0.3f ? 0 : v < 0.8f ? 1 : 2;
}

void fxZuntDistPower::onSampleRateChanged()
{
    // Attack and release are the two settings computed from the rate; the others are plain gains,
    // dB values or ratios.
    applyParameter (kAttack, getParameter (kAttack));
    applyParameter (kRelease, getParameter (kRelease));
}

void fxZuntDistPower::reset()
{
    follower.reset();
    thresholdGlide = 0.0f;
    outputGlide = 0.0f;
    meter.store (0.0f, std::memory_order_relaxed);
}

bool fxZuntDistPower::readData (int32_t id, void* destination, int32_t size)
{
    // A refused request leaves the destination untouched.
    if (id != kMeter || destination == nullptr || size < int32_t (sizeof (float)))
        return false;
    const float value = meter.load (std::memory_order_relaxed);
    std::memcpy (destination, &value, sizeof (float));
    return true;
}

void fxZuntDistPower::applyVoltage()
{
    const Supply& supply = kSupplies[supplyIndex (getParameter (kVoltage))];
    thresholdHighDb = supply.highDb;
    thresholdLowDb = supply.lowDb;
    // At 1:1 nothing is reduced, so nothing is made up: the last make-up stays.
    if (ratio > 1.0f)
        makeUp = dbToGain (supply.makeUpDb);
    applySag();
}

void fxZuntDistPower::applySag()
{
    // Sag 0 gives the top of the range and 1 the bottom: at 18 V, 0.5 gives -15 + 15 × 0.5 = -7.5
    // dB. The knob is read from its stored value because voltage and ratio changes come through
    // here too.
    thresholdDb = thresholdLowDb + (thresholdHighDb - thresholdLowDb) * (1.0f - getParameter (kSag));
}

void fxZuntDistPower::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kVoltage: applyVoltage(); break;
        case kAttack: follower.setAttackCoefficient (PeakFollower::coefficientFor (attackSeconds (speedStep (value)) * double (getSampleRate()))); break;
        case kRelease: follower.setReleaseCoefficient (PeakFollower::coefficientFor (releaseSeconds (speedStep (value)) * double (getSampleRate()))); break;
        case kRatio:
            // The ratio must be stored before applyVoltage runs, since that decides by it whether
            // to set the make-up; leaving 1:1 thus picks up the current voltage's make-up.
            ratio = value < 0.2f ? 1.0f : value < 0.5f ? 2.0f : value < 0.8f ? 4.0f : 8.0f;
            applyVoltage();
            break;
        case kSag: applySag(); break;
        case kOutput: outputTarget = dbToGain (30.0 * double (value) - 15.0); break;
        default: break;
    }
}

void fxZuntDistPower::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        // Gain change in dB per dB of excess: 0 at 1:1, -0.5 at 2:1, -0.875 at 8:1.
        const float slope = 1.0f / ratio - 1.0f;
        float reducing = meter.load (std::memory_order_relaxed);
        for (int32_t i = 0; i < n; ++i)
        {
            const float x = in[0][i];
            outputGlide += (outputTarget - outputGlide) * 0.01f;
            thresholdGlide += (thresholdDb - thresholdGlide) * 0.01f;
            const float envelope = follower.step (std::fabs (x));
            // The floor of -100 dB keeps silence away from the logarithm of zero.
            const float levelDb = envelope < 0.00001f ? -100.0f : 20.0f * std::log10 (envelope);
            // The decision uses the threshold as set; the slope its glide.
            float reductionDb = 0.0f;
            reducing = 0.0f;
            if (! (thresholdDb > levelDb))
            {
                // With a settled threshold of -20 dB, a level of -10 dB and 4:1, this is -0.75 ×
                // 10 = -7.5 dB.
                reductionDb = slope * (levelDb - thresholdGlide);
                reducing = 1.0f;
            }
            out[0][i] = outputGlide * dbToGain (reductionDb) * x * makeUp;
        }
        // Stored once after the loop, so the meter tells the state of the last sample; with no
        // samples it keeps its old value.
        meter.store (reducing, std::memory_order_relaxed);
    });
}
} // namespace DSPLib
