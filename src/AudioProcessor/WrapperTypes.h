#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <string>

/** The system's codes for the plug-in format a processor runs in, and their texts: one table, so
    the page's format answer, the usage reports and the process-wide value agree.

    Codes 0 to 5 are those that stored usage reports and the page already know (0 undefined, 1 VST,
    2 AudioUnit, 3 RTAS, 4 AAX, 5 standalone); the formats added on this platform continue the
    list: 6 VST3, 7 LV2. */
namespace WrapperTypes
{
inline constexpr int32_t kUndefined = 0;
inline constexpr int32_t kVst = 1;
inline constexpr int32_t kAudioUnit = 2;
inline constexpr int32_t kRtas = 3;
inline constexpr int32_t kAax = 4;
inline constexpr int32_t kStandalone = 5;
inline constexpr int32_t kVst3 = 6;
inline constexpr int32_t kLv2 = 7;

/** The code of a JUCE wrapper type; kUndefined for one the table lacks. */
int32_t codeOf (juce::AudioProcessor::WrapperType type);
/** The page's name of the format ("VST", "VST3", "LV2", "AAX", ...); "Undefined" for an unknown code. */
std::string formatName (int32_t code);
/** The usage report's "Type" text ("VST Plug-in", "VST3 Plug-in", ...); "Undefined" for an unknown code. */
std::string reportName (int32_t code);

/** Any thread, lock-free: the code the last constructed processor ran in (shared by every instance
    of the process, as the page and the reports read it). */
int32_t getProcessWrapperType();
void setProcessWrapperType (int32_t code);
} // namespace WrapperTypes
