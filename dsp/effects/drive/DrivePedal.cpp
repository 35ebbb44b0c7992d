/*
 * Runs each chunk through a fixed order: chain input, the pedal's own pre-filters, clipper,
 * settling, own post-filters, tone, then mix, level and trim. Parameters arrive by index, and the
 * design's role table picks the member that stores the value for the audio path to read.
 */
#include "DrivePedal.h"

#include <algorithm>

namespace DSPLib
{
DrivePedal::DrivePedal (const DrivePedalDesign& pedalDesign)
    : FxCommon (pedalDesign.parameters), design (pedalDesign), chain (pedalDesign.chain)
{
    levelTaper.setType (3);
    // Only the table's address is handed over; a rate change refills the same member, so this call
    // is not repeated.
    if (design.toneVoicing != nullptr)
        toneSplitter.setTable (&toneTable);
}

void DrivePedal::onSampleRateChanged()
{
    const float rate = getSampleRate();
    chain.prepare (rate);
    if (design.toneVoicing != nullptr)
        toneTable = buildSplitterTable (*design.toneVoicing, rate);
    // Virtual, so a pedal's override is reachable only after this base is constructed; that is why
    // derived constructors make the first call.
    designForRate (rate);
    applyAllParameters();
}

void DrivePedal::reset()
{
    chain.reset();
    toneSplitter.reset();
    levelTaper.current = levelTaper.target;
    resetOwnFilters();
}

void DrivePedal::applyParameter (int32_t index, float value)
{
    // The role lookup below has no bounds check of its own.
    if (! getParameterTable().contains (index))
        return;
    switch (design.roles[index])
    {
        case DriveRole::drive: chain.setDrive (value); break;
        case DriveRole::tone: toneSplitter.setKnob (value); break;
        case DriveRole::level: levelTaper.setValue (float (double (design.ending.levelKnobScale) * double (value))); break;
        case DriveRole::mix: mix = value; break;
        case DriveRole::own: applyOwnParameter (index, value); break;
    }
}

void DrivePedal::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        for (int32_t done = 0; done < n; done += int32_t (DriveChain::kChunk))
        {
            // A larger count would overrun the wet buffer.
            const auto count = uint32_t (std::min (n - done, int32_t (DriveChain::kChunk)));
            processChunk (in[0] + done, out[0] + done, count);
        }
    });
}

void DrivePedal::processChunk (const float* in, float* out, uint32_t n)
{
    float* y = wet.data();
    chain.driveAndFilter (in, y, n);
    beforeClipper (y, n);
    chain.clip (y, n);
    chain.settle (y, n);
    afterChain (y, n);
    if (design.toneVoicing != nullptr)
        toneSplitter.process (y, y, n);

    const DriveEnding& ending = design.ending;
    // With mix 0.25, dry 0.4 and wet 0.8 this gives 0.3 + 0.2 = 0.5.
    if (ending.mix)
        for (uint32_t i = 0; i < n; ++i)
            y[i] = (1.0f - mix) * in[i] + mix * y[i];
    if (ending.level)
        levelTaper.process (y, y, n);
    if (ending.outputScale != 1.0f)
        for (uint32_t i = 0; i < n; ++i)
            y[i] *= ending.outputScale;
    std::copy (y, y + n, out);
}
} // namespace DSPLib
