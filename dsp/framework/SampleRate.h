#pragma once

namespace DSPLib
{
/** The six rates for which the library holds tables. Tables are chosen by exact comparison. */
inline constexpr float kTableRates[] = { 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f };

/** Any thread, lock-free: the one sample rate every DSP object of the process designs for
    (44100 at start). Written only through IFxCommon::setSampleRate. */
float getProcessSampleRate();
void setProcessSampleRate (float rate);
} // namespace DSPLib
