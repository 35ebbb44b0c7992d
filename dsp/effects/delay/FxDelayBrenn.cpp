/*
 * Passes the table and voice to VintageMonoDelay and words the switch.
 */
#include "FxDelayBrenn.h"

namespace DSPLib
{
FxDelayBrenn::FxDelayBrenn() : VintageMonoDelay (kParameters, kVoice) {}

std::wstring FxDelayBrenn::analogText (float value)
{
    return value >= 0.51f ? L"ON" : L"OFF";
}
} // namespace DSPLib
