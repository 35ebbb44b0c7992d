#pragma once

#include "ProcessBlock.h"

#include <cstdint>
#include <string>

namespace DSPLib
{
/** The interface of every effect. The registry creates effects and hands out this pointer;
    the multi-channel wrapper and the engine call nothing else. Deleting through it destroys
    the whole object.

    Threads: process runs on the audio thread. setParameter, powerOn, setTempo and the data
    calls may arrive from any thread at any time and never block. Creation, deletion and
    sample-rate changes are kept apart from processing by the engine. */
class IFxCommon
{
public:
    virtual ~IFxCommon() = default;

    /** Any thread, lock-free. Indexes outside 0..getNumParameters()-1 are ignored. */
    virtual void setParameter (int32_t index, float value) = 0;
    /** Any thread: the raw value last set. */
    virtual float getParameter (int32_t index) = 0;
    /** Control thread: display text of a parameter; may allocate. */
    virtual std::wstring getParameterText (int32_t index) = 0;
    virtual int32_t getNumParameters() = 0;
    /** Clears delay lines, filter states and envelopes. Runs at the switch point of a power change. */
    virtual void reset() = 0;
    virtual std::wstring getParameterName (int32_t index) = 0;
    /** Not while processing: rebuilds everything that depends on this effect's own rate. */
    virtual void updateSampleRate() = 0;
    /** Not while processing: sets this effect's own rate and nothing else; follow it with
        updateSampleRate. Effects never share a rate: each designs with its own. */
    virtual void setSampleRate (float rate) = 0;
    /** Audio thread: one block, any size. */
    virtual void process (ProcessBlock& block) = 0;
    /** Any thread, lock-free: starts a click-free switch that happens inside processing. */
    virtual void powerOn (bool on) = 0;
    virtual float getTempo() = 0;
    /** Any thread, lock-free: tempo in BPM (60 by default). */
    virtual void setTempo (float bpm) = 0;
    /** Reacts to a new tempo; called by setTempo's owner at a safe point. */
    virtual void onTempoChanged() {}
    /** 1: one instance per channel; 2: one instance takes all channels of a block. */
    virtual void getChannelMode (int32_t* mode) = 0;
    /** Computed blocks (meters, spectra). Layout belongs to each class; every size is in bytes. */
    virtual bool readData (int32_t id, void* destination, int32_t size) = 0;
    virtual int32_t readDataSize (int32_t id) = 0;
    /** A loaded block (impulse response, match curve) given back. */
    virtual bool readLoadedData (int32_t id, void* destination, int32_t size) = 0;
    virtual int32_t loadedDataSize (int32_t id) = 0;
    virtual bool loadData (int32_t id, const void* source, int32_t size) = 0;
    /** Any thread, lock-free: how many samples the output lags behind the input, for the host's
        delay compensation; 0 unless the class says otherwise. It may change with a setting. */
    virtual int32_t getLatencySamples() { return 0; }
    /** Control thread, while neither object processes: takes the whole state of source, an effect of
        the same class (every stored value, hidden ones included, the tempo and loaded data). */
    virtual void copyStateFrom (IFxCommon& source) {}
};
} // namespace DSPLib
