/*
 * Looks up a microphone by type number and designs three filter sections from its table row, which
 * process then runs in series. The sections, their count and the type they were designed for are
 * kept together, so a rate change can rebuild the same filters.
 */
#include "MicSim.h"

#include "SampleRate.h"

namespace DSPLib
{
namespace
{
    struct Section
    {
        float gainDb;
        float frequency;
        float q;
    };

    /** A microphone: a high-pass, then two peaks. */
    struct Microphone
    {
        int32_t type;
        const wchar_t* name;
        Section highpass;
        Section lowPeak;
        Section highPeak;
    };

    constexpr Microphone microphones[] = {
        { 1, L"C 414B", { -0.1f, 60.0f, 0.65f }, { 6.5f, 135.0f, 0.7f }, { -1.5f, 6500.0f, 0.7f } },
        { 6, L"SM57", { -0.1f, 85.0f, 0.65f }, { 4.5f, 135.0f, 0.7f }, { 2.25f, 2500.0f, 0.7f } },
    };
} // namespace

bool MicSim::design (int32_t t, float sampleRate)
{
    if (t == 0)
    {
        name = L"bypass";
        count = 0;
        return true;
    }
    for (const Microphone& mic : microphones)
    {
        if (mic.type != t)
            continue;
        name = mic.name;
        // Holds each table frequency below Nyquist, so that the 6500 Hz peak can still be designed
        // at a low rate.
        const auto hz = [sampleRate] (const Section& part) { return belowNyquist (part.frequency, sampleRate); };
        sections[0].setHighpass (mic.highpass.gainDb, hz (mic.highpass), mic.highpass.q, sampleRate);
        sections[1].setPeak (mic.lowPeak.gainDb, hz (mic.lowPeak), mic.lowPeak.q, sampleRate);
        sections[2].setPeak (mic.highPeak.gainDb, hz (mic.highPeak), mic.highPeak.q, sampleRate);
        count = 3;
        return true;
    }
    // Reached before any member has changed, so the previous filters, count and name stay in
    // force.
    return false;
}

void MicSim::setType (int32_t t, float sampleRate)
{
    type = t;
    // After type 1 and then an unknown 3, type is 3 but designedType stays 1, and setSampleRate
    // still rebuilds the filters that are running.
    if (design (t, sampleRate))
        designedType = t;
}

void MicSim::process (float* buffer, uint32_t n)
{
    std::array<FiltBiQuad*, std::tuple_size<decltype (sections)>::value> running;
    for (size_t i = 0; i < running.size(); ++i)
        running[i] = &sections[i];
    // Only the first count pointers are run: none for bypass, three for a microphone, although the
    // array holds four.
    FiltBiQuad::processSeriesHighPrecision (running.data(), size_t (count), buffer, buffer, n);
}

void MicSim::reset()
{
    for (FiltBiQuad& section : sections)
        section.reset();
}

void MicSim::setSampleRate (float sampleRate)
{
    design (designedType, sampleRate);
}
} // namespace DSPLib
