#pragma once

#include "framework/FloatBuffer.h"

#include <string>

namespace qm::zunt
{
/** Data ids that the block itself answers, beside the ids of its effect. */
enum BlockDataId : unsigned
{
    /** The stored source and target captures of the tone-matching block (float arrays). */
    kStoredSourceCaptureId = 101,
    kStoredTargetCaptureId = 102,
    /** The spectrum, in dB, of a recent output block (the page's spectrum display). */
    kSpectrumDataId = 0x10000,
};

/** One block of the chain as the model layer, the page commands and the hardware unit see it.

    Threads: every call comes from a control thread (pipe, message or hardware threads) while the
    audio thread may be processing the block; parameter and power changes reach the effect at its
    next block. */
class IBlock
{
public:
    virtual ~IBlock() = default;

    virtual int getNumParameters() = 0;
    /** An index at or above the count is refused with a log line. */
    virtual void setParameter (int index, float value) = 0;
    /** 0 (with a log line) for an index at or above the count. */
    virtual float getParameter (int index) = 0;
    virtual std::string getFxId() = 0;
    /** UTF-8; "!!!" (with a log line) for an index at or above the count. */
    virtual std::string getParameterText (int index) = 0;
    virtual bool isActive() = 0;
    /** Switches the effect on with its own fade; an inactive block passes its input through. */
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    /** A flag for the caller's own use; the block never reads it. */
    virtual bool isMarked() = 0;
    virtual void mark() = 0;
    virtual void unmark() = 0;

    /** The effect's computed data of that id into raw memory of size bytes. The buffer is only ever
        raw memory, whatever the id. */
    virtual bool readData (unsigned id, void* buffer, unsigned size) = 0;
    /** In floats for the block's own ids (101, 102: the stored capture; 0x10000: the spectrum);
        otherwise the effect's size of that id. */
    virtual unsigned readDataSize (unsigned id) = 0;
    /** The spectrum of the latest output snapshot, in dB (see BlockSpectrum.h). False, with the
        buffer left alone, while there is no snapshot yet. */
    virtual bool readSpectrum (DSPLib::FloatBuffer& spectrum) = 0;
    /** The stored capture 101 or 102 into the buffer when it is not empty (the buffer is left alone
        when it is); true for those ids, false for any other. */
    virtual bool readStoredCapture (unsigned id, DSPLib::FloatBuffer& capture) = 0;

    // The effect's loaded data, passed through; channel picks one effect instance.
    virtual bool readChannelData (unsigned id, void* bytes, unsigned size, int channel) = 0;
    virtual bool readLoadedData (unsigned id, void* bytes, unsigned size) = 0;
    virtual unsigned readChannelDataSize (unsigned id, int channel) = 0;
    virtual unsigned loadedDataSize (unsigned id) = 0;
    virtual bool writeChannelData (unsigned id, const void* bytes, unsigned size, int channel) = 0;
    virtual bool loadData (unsigned id, const void* bytes, unsigned size) = 0;

    /** Stores count floats as capture 101 or 102; false, storing nothing, for any other id. */
    virtual bool writeBlob (unsigned id, const float* floats, int count) = 0;
};
} // namespace qm::zunt
