#include "ampSVT.h"

#include "framework/FormatText.h"

namespace DSPLib
{
namespace
{
    using namespace AmpPanelRows;

    constexpr std::array<float, AmpVoicing::kMidChoices> kMidFrequencies { 220.0f, 450.0f, 800.0f, 1600.0f, 3000.0f };

    std::wstring frequencyText (float x)
    {
        return formatText (L"%1.0fHz", double (kMidFrequencies[size_t (choiceOf (x, AmpVoicing::kMidChoices))]));
    }
    std::wstring ultraLoText (float x) { return x > 0.5f ? L"Ultra Lo On" : L"Ultra Lo Off"; }
    std::wstring ultraHiText (float x) { return x > 0.5f ? L"Ultra Hi On" : L"Ultra Hi Off"; }

    constexpr AmpRow kRows[ampSVT::kNumParameters] {
        knobRow (L"Gain", AmpControl::gain),
        eqRow (L"Bass", AmpControl::bass),
        eqRow (L"Middle", AmpControl::middle),
        eqRow (L"Treble", AmpControl::treble),
        { knob (0.002f, wordsText (frequencyText)).withName (L"Frequency"), AmpControl::midFrequency },
        switchRow (L"Ultra Lo", AmpControl::deep, ultraLoText),
        switchRow (L"Ultra Hi", AmpControl::bright, ultraHiText),
        knobRow (L"Master", AmpControl::master),
    };
    constexpr AmpPanel kPanel (kRows);

    // Two triode stages around a tone section of shelves and a mid band on a five-way frequency
    // switch, a 12AU7 driver, then six large beam tetrodes in push-pull with negative feedback on a
    // stiff supply: a wide, deep low end that stays clean at noon. Ultra lo lifts the bottom
    // octave, ultra hi the top.
    constexpr AmpVoicing kVoicing = AmpVoicing()
                                        .tubes (PreampDevice::tube12AX7, 2)
                                        .gain (-14.0f, 36.0f)
                                        .stageGain (10.0f)
                                        .interStage (8.0f, 12000.0f)
                                        .inputHighPass (8.0f)
                                        .bright (6000.0f, 9.0f)
                                        .activeEq (40.0f, 800.0f, 0.9f, 4000.0f, 1)
                                        .midChoices (kMidFrequencies)
                                        .deep (45.0f, 6.0f)
                                        .powerStage (PowerDevice::tube6L6)
                                        .drive (-10.0f)
                                        .feedback (0.6f)
                                        .sag (0.1f)
                                        .depth (60.0f, 8.0f)
                                        .topRolloff (5500.0f)
                                        .lowCut (8.0f)
                                        .trim (8.5f);
} // namespace

ampSVT::ampSVT() : VoicedAmp (kPanel, kVoicing) {}
} // namespace DSPLib
