/*
 * Feeds one filtered input to a bright and a normal voicing network, averages the two, and sends
 * the result through the base's tube section and two switchable post filters. The base calls back
 * into processSecondStage, where a switch decides between its own tube stage and a diode clipper.
 * Parameters only store switches or redesign single filters, while everything with a fixed setting
 * is designed in designForSampleRate.
 */
#include "zuntPreampCrunch.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
namespace
{
    // These values index both the filters and the switches of a chain, so the two enums must stay
    // in step with the chain sizes of two.
    enum InputFilter : size_t { kHighPass, kBassShelf };
    enum PostFilter : size_t { kDepth, kMidScoop };

    /** The dark "normal" input: the lows come up with the level, the highs stay down. */
    const DesignerTaper::Voicing kNormalVoicing { {
        { 0.004f, 0.00533409f, 0.004f, 1620.0f, 3960.0f },
        { 0.1014574f, 0.05878473f, 0.004f, 220.0f, 1290.0f },
        { 0.2605543f, 0.1538726f, 0.004f, 190.0f, 1080.0f },
        { 0.5483607f, 0.3509995f, 0.004f, 160.0f, 970.0f },
        { 0.9502491f, 0.7102152f, 0.004f, 160.0f, 1150.0f },
    } };

    /** The bright input: the highs open up first. */
    const DesignerTaper::Voicing kBrightVoicing { {
        { 0.004f, 0.004f, 0.01383974f, 510.0f, 3690.0f },
        { 0.02551153f, 0.10855f, 0.9885531f, 130.0f, 3510.0f },
        { 0.0533279f, 0.2886035f, 0.9885531f, 120.0f, 1790.0f },
        { 0.1820021f, 0.4864765f, 0.9885531f, 100.0f, 1180.0f },
        { 0.2128141f, 0.6418462f, 0.9885531f, 60.0f, 1030.0f },
    } };

    /** Soft diode clipping: y = sign(s)·(0.25u − 0.0707386u²) / (0.00118728 + 0.2602066u − 0.0825595u²),
        u = |s|·gain. */
    const AudioNonLinearCurve::Coefficients kDiodeCurve { 0.0f, 0.25f, -0.0707386f, 0.0f, 0.0f,
                                                          0.00118728f, 0.2602066f, -0.0825595f };
} // namespace

zuntPreampCrunch::zuntPreampCrunch()
    : PreampBase (kParameters, { kStage1Tube, kStage2Tube }, 0.1f),
      normalInput (kNormalVoicing),
      brightInput (kBrightVoicing),
      brightInputBuffer (size_t (kMaxChunk), 0.0f)
{
    diode.setCoefficients (kDiodeCurve);
    // No parameter writes this switch, so it is set once here and the bass shelf stays in the
    // path.
    inputFilters.enabled[kBassShelf] = 1.0f;
    // Comes last, when the diode curve and the shelf switch are already in place.
    initialise();
}

void zuntPreampCrunch::reset()
{
    // The scratch buffer needs no clearing, because processChunk writes its first n samples before
    // reading them.
    PreampBase::reset();
    inputFilters.reset();
    normalInput.reset();
    brightInput.reset();
    postFilters.reset();
}

void zuntPreampCrunch::designForSampleRate()
{
    setLowCut (30.0);
    inputFilters.filters[kBassShelf].setLowShelf (-7.5f, 150.0f, 4.0f, getSampleRate());
    normalInput.prepare (getSampleRate());
    brightInput.prepare (getSampleRate());
}

void zuntPreampCrunch::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        // Strictly above 0.5, so the default of 0.5 leaves the high-pass off.
        case kHighPassOn: inputFilters.enabled[kHighPass] = x > 0.5f ? 1.0f : 0.0f; break;
        // The corner runs from 50 Hz at 0 to 200 Hz at 1; the default 0.5 gives 0.5 * 150 + 50 =
        // 125 Hz.
        case kHighPassFrequency: inputFilters.filters[kHighPass].setHighpass (0.0f, highPassFrequency (x), 1.0f, getSampleRate()); break;
        case kBrightInputLevel: brightInput.splitter.setKnob (x); break;
        case kNormalInputLevel: normalInput.splitter.setKnob (x); break;
        case kStage1Tube: selectStage1Tube (rangeTube (x)); break;
        case kStage2Tube: selectStage2Tube (rangeTube (x)); break;
        case kTubeStage: setStageTerms (tubeStageTerms (fivePositionTubeStage (x))); break;
        case kDrive: setExtraTerms (driveTerms (x)); break;
        case kDiodeOn: diodeSwitch = x; break;
        case kDiodeDrive:
            // −15 dB at 0 to about −9 dB at 1 along the default knob law.
            diode.setInputGain (DesignerTaper::dbToGain (double (KnobTaper::defaultLaw (x) * 6.0f - 15.0f)));
            break;
        case kOperatingPoint: setOperatingPoint (x); break;
        case kDepthOn: postFilters.enabled[kDepth] = x; break;
        case kDepthGain: postFilters.filters[kDepth].setLowShelf (eqGainDb (x), 150.0f, 4.0f, getSampleRate()); break;
        case kMidScoopOn: postFilters.enabled[kMidScoop] = x; break;
        case kMidScoopGain: postFilters.filters[kMidScoop].setPeak (eqGainDb (x), 700.0f, 1.0f, getSampleRate()); break;
        default: break; // stored only
    }
}

std::wstring zuntPreampCrunch::tubeText (float x)
{
    const int32_t tube = rangeTube (x);
    return tube >= 0 ? tubeTypeText (tube) : onOffText (x);
}

void zuntPreampCrunch::processChunk (const float* in, float* out, uint32_t n)
{
    inputFilters.process (in, out, n);
    // The scratch buffer holds kMaxChunk samples, so n must not exceed that.
    float* bright = brightInputBuffer.data();
    // The bright network must run first: it reads the filtered input from out, which the normal
    // network then overwrites in place.
    brightInput.splitter.process (out, bright, n);
    normalInput.splitter.process (out, out, n);
    // Averaging keeps the mix within the range of its two inputs: 0.8 and 0.4 give 0.6.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = (out[i] + bright[i]) * 0.5f;
    processTubeSection (out, n);
    postFilters.process (out, out, n);
}

void zuntPreampCrunch::processSecondStage (float* x, uint32_t n)
{
    // Exactly 0.5, the parameter's default, already selects the diode. Both branches work in
    // place, and the diode takes its previous input from inherited state so that it carries on
    // across chunks.
    if (diodeSwitch < 0.5f)
        PreampBase::processSecondStage (x, n);
    else
        diode.processSymmetricRationalAntiderivative (x, x, n, stage2PreviousInput);
}
} // namespace DSPLib
