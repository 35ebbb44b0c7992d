/*
 * Carries out the drive chain that a DriveChainSettings describes, with prepare designing the
 * steps and the audio methods testing the same settings to skip those left out. A pedal calls
 * driveAndFilter, clip and settle in that order on one buffer, and only clip works at twice the
 * rate. prepare must come first, as the filters have no design for the rate before it.
 */
#include "DriveChain.h"

#include "framework/AudioUpDn.h"
#include "framework/SampleRate.h"

namespace DSPLib
{
namespace
{
    constexpr uint32_t kOversampling = 2;
    constexpr float kFixedDcPole = 0.997f;
} // namespace

// The settings are copied, so the caller's object need not outlive the chain, and the choice of
// steps is fixed from here on.
DriveChain::DriveChain (const DriveChainSettings& chainSettings) : settings (chainSettings)
{
    driveTaper.setType (settings.drive == DriveLaw::taper1 ? 1 : 3);
    curve.setInputGain (settings.curveInputGain);
    curve.setOutputGain (settings.curveOutputGain);
}

void DriveChain::prepare (float rate)
{
    antiImage.setFactor (int32_t (kOversampling), rate);
    antiAlias.setFactor (int32_t (kOversampling), rate);
    inputHighpass.setHighpassFreq (settings.inputHighpassHz, rate);
    if (settings.preLowpassHz > 0.0f)
        preLowpass.setLowpassFreq (belowNyquist (settings.preLowpassHz, rate), rate);
    // Unlike the other filters, 0 does not remove the blocker. A fixed pole makes its corner scale
    // with the rate: about 23 Hz at 48 kHz, 46 Hz at 96 kHz.
    if (settings.dcBlockerHz > 0.0f)
        dcBlocker.setDcBlockerFreq (settings.dcBlockerHz, rate);
    else
        dcBlocker.setDcBlockerPole (kFixedDcPole);
    if (settings.postLowpassHz > 0.0f)
        setPostLowpass (settings.postLowpassHz, rate);
    if (settings.finalLowpassHz > 0.0f)
        finalLowpass.setLowpassFreq (belowNyquist (settings.finalLowpassHz, rate), rate);
}

void DriveChain::setDrive (float knob)
{
    // A taper value of 0.5 gives 0.55. immediateDrive starts at 0, so under this law no signal
    // passes until setDrive has been called.
    if (settings.drive == DriveLaw::floorTaper3)
        immediateDrive = float (0.9 * double (KnobTaper::defaultLaw (knob)) + 0.1);
    else
        driveTaper.setValue (knob);
}

// settle decides by the corner in the settings, not by this one, so a pedal that sweeps the filter
// needs a non-zero postLowpassHz there.
void DriveChain::setPostLowpass (float hz, float rate)
{
    postLowpass.setLowpassFreq (belowNyquist (hz, rate), rate);
}

void DriveChain::driveAndFilter (const float* in, float* y, uint32_t n)
{
    if (settings.drive == DriveLaw::floorTaper3)
        for (uint32_t i = 0; i < n; ++i)
            y[i] = in[i] * immediateDrive;
    else
        driveTaper.process (in, y, n);
    if (settings.inputHighpassHz > 0.0f)
        inputHighpass.processHighpass (y, y, n);
    if (settings.preLowpassHz > 0.0f)
        preLowpass.processLowpass (y, y, n);
}

void DriveChain::clip (float* y, uint32_t n)
{
    // The scratch holds 2 · kChunk floats; a larger n would write past its end.
    float* raised = upsampled.data();
    const uint32_t raisedCount = kOversampling * n;
    AudioUpDn::upsample (y, raised, kOversampling, n);
    antiImage.process (raised, raised, raisedCount);
    if (settings.clipper == Clipper::asymmetricFuzz)
        asymmetricShaper.process (raised, raisedCount);
    else
        curve.process (raised, raisedCount);
    antiAlias.process (raised, raised, raisedCount);
    AudioUpDn::downsample (raised, y, kOversampling, n);
}

void DriveChain::settle (float* y, uint32_t n)
{
    // Runs in every chain: the asymmetric shaper turns silence into a constant, about −1.2 at the
    // harmonised gain.
    dcBlocker.processDcBlocker (y, y, n);
    if (settings.postLowpassHz > 0.0f)
        postLowpass.processLowpass (y, y, n);
    if (settings.finalLowpassHz > 0.0f)
        finalLowpass.processLowpass (y, y, n);
}

void DriveChain::reset()
{
    // immediateDrive has no glide and needs no counterpart here.
    driveTaper.current = driveTaper.target;
    inputHighpass.reset();
    preLowpass.reset();
    antiImage.reset();
    curve.reset();
    asymmetricShaper.reset();
    antiAlias.reset();
    dcBlocker.reset();
    postLowpass.reset();
    finalLowpass.reset();
}
} // namespace DSPLib
