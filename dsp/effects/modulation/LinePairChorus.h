#pragma once

#include "FilteredLinePair.h"
#include "StereoImage.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** Base of the two-line stereo choruses: line A on input 0 and line B on input 1, each wet sum
    through its two filters, then the stereo image; the block loop and the reset. The members set
    taps, filters and image from their knobs. Stereo (channel mode 2). */
class LinePairChorus : public FxCommon
{
public:
    /** Audio thread: clears both lines and the four filters. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2. */
    void getChannelMode (int32_t* mode) override;

    const ChorusTapLine& getLine (int32_t line) const { return lines[size_t (line)].taps; }
    const StereoImage& getImage() const { return image; }

protected:
    /** Not while processing; the member then sets its lines up and applies its defaults. */
    explicit LinePairChorus (ParameterTable table) : FxCommon (table) {}

    FilteredLinePair lines;
    StereoImage image;
};
} // namespace DSPLib
