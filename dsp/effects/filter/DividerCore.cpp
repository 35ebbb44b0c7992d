/*
 * Adds lower octaves to the input. A detector with tracking thresholds flips a square wave once
 * per cycle it sees, a divider halves that square's rate, and both squares multiply the
 * envelope-lifted input to form the voices. The voices are filtered, joined by the input's low
 * band and optionally equalised, and the dry path is added last. Detector, divider and filter
 * states carry over from chunk to chunk, so samples have to arrive in order.
 */
#include "DividerCore.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kQ = 0.7f;

    float share (double perSecond, float rate)
    {
        // Per-sample step of a one-pole follower: 998.52 per second at 48000 Hz gives 1 −
        // e^(−0.0208), about 0.0206, so the follower's speed in seconds is the same at any rate.
        return float (1.0 - std::exp (-perSecond / double (rate)));
    }
} // namespace

void DividerCore::restartDetector()
{
    upperThreshold = 0.0f;
    lowerThreshold = 0.0f;
    envelope = 0.0f;
    comparator = 0;
    previousComparator = 0;
    // Has to be nonzero: a flip is a change of sign, so a square of 0 would stay 0.
    lastSquare = 1.0f;
    dividerCount = 0;
    dividerSign = 1.0f;
}

void DividerCore::setSampleRate (float rate)
{
    restartDetector();
    trackAttack = share (998.52, rate);
    trackRelease = share (91.06, rate);
    envelopeAttack = share (1256.0, rate);
    envelopeRelease = share (21.352, rate);
    preFilter.setLowpass (0.0f, 700.0f, kQ, rate);
    squareSmoother.setLowpass (0.0f, 100.0f, kQ, rate);
    secondSquareSmoother.setLowpass (0.0f, 100.0f, kQ, rate);
    voiceFilters[0].setLowpass (0.0f, 328.0f, kQ, rate);
    voiceFilters[1].setLowpass (0.0f, 328.0f, kQ, rate);
    voiceFilters[2].setHighpass (0.0f, 55.0f, kQ, rate);
    voiceFilters[3].setHighpass (0.0f, 55.0f, kQ, rate);
    for (FiltBiQuad& filter : lowBandFilters)
        filter.setLowpass (0.0f, 110.0f, kQ, rate);
}

void DividerCore::reset()
{
    restartDetector();
    preFilter.reset();
    squareSmoother.reset();
    secondSquareSmoother.reset();
    for (FiltBiQuad& filter : voiceFilters)
        filter.reset();
    for (FiltBiQuad& filter : lowBandFilters)
        filter.reset();
    eq.reset();
}

void DividerCore::process (const float* x, float* y, int32_t n)
{
    // Every stage runs sample by sample on its own state, so chunks give the block's result.
    for (int32_t start = 0; start < n; start += kChunk)
        processChunk (x + start, y + start, std::min (kChunk, n - start));
}

void DividerCore::processChunk (const float* x, float* y, int32_t n)
{
    // y is overwritten at once while x is read again for the comparator, envelope, low band and
    // dry path, so the two must be separate buffers.
    const uint32_t count = uint32_t (n);
    // The output holds the low-passed detector signal until the mix writes over it.
    preFilter.process (x, y, count);
    for (int32_t i = 0; i < n; ++i)
    {
        const float detector = float (double (y[i]) * 0.604 * 2.0);
        const float upperHalf = detector >= 0.0f ? detector : 0.0f;
        const float lowerHalf = detector >= 0.0f ? 0.0f : detector;

        upperThreshold = upperThreshold - upperThreshold * trackRelease;
        if (upperHalf > upperThreshold)
            upperThreshold = upperThreshold + (upperHalf - upperThreshold) * trackAttack;
        lowerThreshold = lowerThreshold - lowerThreshold * trackRelease;
        if (-lowerHalf > lowerThreshold)
            lowerThreshold = lowerThreshold + (-lowerHalf - lowerThreshold) * trackAttack;

        // The comparator holds while the input lies between the thresholds.
        const int32_t c = (x[i] > upperThreshold ? 1 : 0) + (x[i] < -lowerThreshold ? -1 : 0);
        comparator = c != 0 ? c : previousComparator;
        // Only a swing from −1 to 1 flips the square, once per full cycle, so its period spans two
        // cycles, an octave down. A rise from the restart value 0 flips nothing.
        const float flipped = previousComparator == -1 && comparator == 1 ? -lastSquare : lastSquare;
        if (flipped != lastSquare)
        {
            // Over the first four flips the square runs −1, 1, −1, 1 and the sign 1, −1, −1, 1, so
            // their product is −1, −1, 1, 1: half the square's rate.
            dividerSign = dividerCount == 1 || dividerCount == 2 ? -1.0f : 1.0f;
            dividerCount = (dividerCount + 1) % 4;
        }
        square[size_t (i)] = flipped;
        secondSquare[size_t (i)] = flipped * dividerSign;
        lastSquare = flipped;
        previousComparator = comparator;
    }
    squareSmoother.processHighPrecision (square.data(), square.data(), count);
    if (secondDivider)
        secondSquareSmoother.processHighPrecision (secondSquare.data(), secondSquare.data(), count);

    for (int32_t i = 0; i < n; ++i)
    {
        const float level = std::fabs (x[i]);
        envelope = envelope - envelope * envelopeRelease;
        if (level > envelope)
            envelope = envelope + (level - envelope) * envelopeAttack;
        // While the envelope is comfortably above |x| the carrier is positive, so the voice's sign
        // follows the square.
        const double carrier = double (envelope) * 0.99999998 + double (x[i]);
        octaveVoice[size_t (i)] = float (carrier * double (square[size_t (i)]));
        twoOctaveVoice[size_t (i)] = float (carrier * double (secondSquare[size_t (i)]));
    }
    octaveTaper.process (octaveVoice.data(), octaveVoice.data(), count);
    if (secondDivider)
    {
        twoOctaveTaper.process (twoOctaveVoice.data(), twoOctaveVoice.data(), count);
        for (int32_t i = 0; i < n; ++i)
            octaveVoice[size_t (i)] += twoOctaveVoice[size_t (i)];
    }
    for (FiltBiQuad& filter : voiceFilters)
        filter.processHighPrecision (octaveVoice.data(), octaveVoice.data(), count);

    lowBandFilters[0].processHighPrecision (x, lowBand.data(), count);
    lowBandFilters[1].processHighPrecision (lowBand.data(), lowBand.data(), count);
    // Added after the voice filters, so their 55 Hz high-passes do not thin the low band.
    for (int32_t i = 0; i < n; ++i)
        octaveVoice[size_t (i)] += lowBand[size_t (i)];
    if (octaveEqOn)
        eq.process (octaveVoice.data(), octaveVoice.data(), count);

    dryTaper.process (x, dry.data(), count);
    for (int32_t i = 0; i < n; ++i)
        y[i] = float (double (octaveVoice[size_t (i)]) + 0.707 * double (dry[size_t (i)]));
}
} // namespace DSPLib
