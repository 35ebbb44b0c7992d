// The four vintage mono delays: each one's difference from the shared scheme, side by side.

#include "FxDelayBrenn.h"
#include "FxDelayDM2.h"
#include "FxDelayDM3.h"
#include "FxDelayRE201.h"

namespace DSPLib
{
namespace
{
    constexpr float kFlutterLowest = 8.82f;
    constexpr float kFlutterHighest = 22.05f;
    constexpr float kWideFlutterHighest = 35.28f;
    constexpr auto kA = SyncConvention::onAtOrBelowHalf;
    constexpr auto kB = SyncConvention::onAtOrAboveHalf;
    constexpr auto kStandard = VintageEq::Voicing::standard;
} // namespace

// Columns: time, echo, feedback and sync indexes; tone and analog indexes (-1: none); sync
// convention; free time span and shortest (s); feedback scale; tapered echo; flutter range
// (samples); voicing; feedback-path low-pass; starts at the shortest time.
// clang-format off
const VintageVoice FxDelayRE201::kVoice { FxDelayRE201::kTime, FxDelayRE201::kEchoLevel, FxDelayRE201::kIntensity, FxDelayRE201::kSync, FxDelayRE201::kTone, -1, kA, 0.9f, 0.1f, 0.85f, false, kFlutterLowest, kFlutterHighest, kStandard, false, false };
const VintageVoice FxDelayDM2::kVoice { FxDelayDM2::kTime, FxDelayDM2::kEchoLevel, FxDelayDM2::kFeedback, FxDelayDM2::kSync, -1, -1, kB, 0.28f, 0.02f, 0.85f, false, kFlutterLowest, kFlutterHighest, kStandard, false, false };
const VintageVoice FxDelayDM3::kVoice { FxDelayDM3::kTime, FxDelayDM3::kEchoLevel, FxDelayDM3::kFeedback, FxDelayDM3::kSync, -1, -1, kB, 0.28f, 0.02f, 0.85f, true, kFlutterLowest, kFlutterHighest, VintageEq::Voicing::dark, true, false };
const VintageVoice FxDelayBrenn::kVoice { FxDelayBrenn::kTime, FxDelayBrenn::kEchoLevel, FxDelayBrenn::kFeedback, FxDelayBrenn::kSync, -1, FxDelayBrenn::kAnalog, kB, 0.9f, 0.1f, 1.0f, false, kFlutterLowest, kWideFlutterHighest, kStandard, false, true };
// clang-format on

} // namespace DSPLib
