#pragma once

#include "FiltOnePole.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** A knob-driven three-band voicing filter: two one-pole low-passes split the input into
    low (below the lower crossover), mid (between) and high (above the upper crossover) bands,
    which are summed with per-band gains. The gains come from the owner's voicing table,
    interpolated by the knob, and are smoothed per sample (the coefficient of a 200 Hz one-pole at
    44100 Hz, at every rate), so a new splitter fades in from silence.

    Since low + mid + high is the input itself, a row of unit gains passes the input unchanged
    whatever its crossovers. */
class ThreeBandSplitter
{
public:
    /** One voicing: band gains and the two low-pass coefficients a = 1 − exp(−2π·fc/fs). */
    struct Row
    {
        float lowGain;
        float midGain;
        float highGain;
        float lowerSplitA;
        float upperSplitA;
    };
    /** Rows for knob positions 0, 0.25, 0.5, 0.75 and 1; owners hold one per sample rate. */
    using Table = std::array<Row, 5>;

    /** Borrows the owner's table (it must outlive the splitter or be replaced); nullptr detaches.
        Takes effect at the next update. */
    void setTable (const Table* rows) { table = rows; }
    /** Stores the knob (0..1) and updates. */
    void setKnob (float k);
    /** Interpolates the gain targets and the crossovers between the two rows around the knob
        (knob 1 is row 4 alone; a knob outside 0..1 counts as its nearest end). Without a table the
        bands are summed at unit gain, a flat response, and the crossovers stay as they are. */
    void update();
    /** In place allowed; no allocation. */
    void process (const float* in, float* out, uint32_t n);
    /** Audio thread: clears the band histories and the gain glides (back to silence, as when new);
        the table, the knob and the gain targets stay. */
    void reset()
    {
        lowerSplit.reset();
        upperSplit.reset();
        sLow = sMid = sHigh = 0.0f;
    }

    float getKnob() const { return knob; }

private:
    FiltOnePole lowerSplit;
    FiltOnePole upperSplit;
    float knob = 0.0f;
    float gLow = 0.0f;
    float gMid = 0.0f;
    float gHigh = 0.0f;
    float sLow = 0.0f;
    float sMid = 0.0f;
    float sHigh = 0.0f;
    const Table* table = nullptr;
};
} // namespace DSPLib
