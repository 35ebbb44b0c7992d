#pragma once

#include "FiltBiQuad.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** Fixed microphone colourations, each a high-pass and two peaks run with double-precision
    state: type 1 "C 414B", type 6 "SM57", type 0 "bypass" (no filtering). Passes audio unchanged
    until a microphone type is selected. */
class MicSim : public LibCommon
{
public:
    /** Types 0, 1 and 6 select their filters, designed at sampleRate, and name; any other type is
        only stored, and the filters and name stay as they were. */
    void setType (int32_t t, float sampleRate);
    /** Runs the selected sections in order over buffer, in place. */
    void process (float* buffer, uint32_t n);
    std::wstring getName() const { return name; }
    int32_t getType() const { return type; }

    /** Audio thread: clears the sections' state; the design stays. */
    void reset();

    /** Redesigns the running sections at a new rate (every frequency held below Nyquist). */
    void setSampleRate (float sampleRate);

private:
    /** Designs the sections of a known type at sampleRate; false for an unknown one. */
    bool design (int32_t t, float sampleRate);

    int32_t type = 0;
    std::array<FiltBiQuad, 4> sections;
    int32_t count = 0;
    /** A static literal, so selecting a type on the audio thread never allocates. */
    const wchar_t* name = L"";
    /** The type whose filters run (differs from type after an unknown type was stored). */
    int32_t designedType = 0;
};
} // namespace DSPLib
