#pragma once

#include "CabinetVoicing.h"

#include "framework/ControlGrid.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** What the two designer cabinet blocks ("zunt.cab" and "zunt.CabAMCombine") share: their first
    six parameters, which drive the cabinet voicing, the voicing itself and the control grid its
    glides step on.

    A class declares its table with the six cabinet rows first (their defaults may differ) and
    gets them applied here: the cabinet code selects the voicing's cabinet and then tells the class
    what it chose (cabinetChosen), the other five go to the voicing; every later index goes to
    applyOwnParameter. Every value applied is the one passed in, so writes arrive in call order.

    Threads: applyParameter, cabinetChosen, applyOwnParameter, the chunk helpers and reset run on
    the audio thread (or while nothing processes); nothing here allocates. */
class CabinetBlock : public FxCommon
{
public:
    /** The parameters every cabinet block begins with, in this order. */
    enum CabinetParameter : int32_t
    {
        kCabinet,
        kMicrophone,
        kLevel,
        kPositionX,
        kPositionY,
        kBlend,
        kNumCabinetParameters
    };

    /** Not while processing: re-designs the voicing for this effect's rate, then re-applies every
        parameter in index order (which re-selects the cabinet at the new rate). */
    void onSampleRateChanged() override;

    /** The voicing's filter states cleared and its glides at their targets; the grid starts a
        step. Classes add their own state. */
    void reset() override;

protected:
    explicit CabinetBlock (ParameterTable table) : FxCommon (table) {}

    /** Audio thread. */
    void applyParameter (int32_t index, float value) final;
    /** Audio thread: what a cabinet code selected (Kind::unknown for a code that names nothing). */
    virtual void cabinetChosen (const CabinetChoice& choice) {}
    /** Audio thread: an index from kNumCabinetParameters on. */
    virtual void applyOwnParameter (int32_t index, float value) {}

    /** Audio thread: the voicing over n ≤ kChunkSize samples in place, its glides stepping at
        every grid point. */
    void voiceChunk (float* buffer, int32_t n);
    /** Audio thread: n samples that do not pass the voicing; the grid keeps counting them. */
    void skipChunk (int32_t n);

    CabinetVoicing voicing;

private:
    ControlGrid grid;
};
} // namespace DSPLib
