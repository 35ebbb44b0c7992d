#pragma once

// Engine stand-ins and probes for the tests of the models that drive the engine: a recording
// block core, a recording signal path, a routing switch, the hardware-unit flag for one scope
// and a capture of the log.

#include "AmpMatchingRoutingSwitch.h"
#include "HardwareUnitConnection.h"

#include "IBlock.h"
#include "ISigPath.h"
#include "Log.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <mutex>
#include <string>
#include <vector>

namespace modeltest
{
/** A block core with a plain parameter table that records every call that changes it, and reports
    its own destruction. Loaded data and captures are kept as given. */
class FakeBlock : public qm::zunt::IBlock
{
public:
    explicit FakeBlock (int numParameters, std::string id = "fake", bool* destroyed = nullptr)
        : values (size_t (numParameters), 0.0f), fxid (std::move (id)), destroyedFlag (destroyed)
    {
    }
    ~FakeBlock() override
    {
        if (destroyedFlag != nullptr)
            *destroyedFlag = true;
    }

    std::vector<std::string> calls;
    std::vector<float> values;
    std::vector<float> loaded;
    bool failLoadedRead = false;
    bool active = false;

    int getNumParameters() override { return int (values.size()); }
    void setParameter (int index, float value) override
    {
        calls.push_back ("set " + std::to_string (index));
        if (index >= 0 && index < getNumParameters())
            values[size_t (index)] = value;
    }
    float getParameter (int index) override { return index >= 0 && index < getNumParameters() ? values[size_t (index)] : 0.0f; }
    std::string getFxId() override { return fxid; }
    std::string getParameterText (int index) override { return "text " + std::to_string (index); }
    bool isActive() override { return active; }
    void activate() override
    {
        calls.push_back ("activate");
        active = true;
    }
    void deactivate() override
    {
        calls.push_back ("deactivate");
        active = false;
    }
    bool isMarked() override { return false; }
    void mark() override {}
    void unmark() override {}
    bool readData (unsigned, void*, unsigned) override { return false; }
    unsigned readDataSize (unsigned) override { return 0; }
    bool readSpectrum (DSPLib::FloatBuffer&) override { return false; }
    bool readStoredCapture (unsigned, DSPLib::FloatBuffer&) override { return false; }
    bool readChannelData (unsigned, void* bytes, unsigned size, int) override
    {
        if (failLoadedRead || size < loaded.size() * sizeof (float))
            return false;
        std::copy (loaded.begin(), loaded.end(), static_cast<float*> (bytes));
        return true;
    }
    bool readLoadedData (unsigned id, void* bytes, unsigned size) override { return readChannelData (id, bytes, size, 0); }
    unsigned readChannelDataSize (unsigned, int) override { return unsigned (loaded.size() * sizeof (float)); }
    unsigned loadedDataSize (unsigned) override { return unsigned (loaded.size() * sizeof (float)); }
    bool writeChannelData (unsigned, const void* bytes, unsigned size, int) override
    {
        const auto* floats = static_cast<const float*> (bytes);
        loaded.assign (floats, floats + size / sizeof (float));
        calls.push_back ("load " + std::to_string (size));
        return true;
    }
    bool loadData (unsigned id, const void* bytes, unsigned size) override { return writeChannelData (id, bytes, size, 0); }
    bool writeBlob (unsigned, const float*, int) override { return false; }

private:
    std::string fxid;
    bool* destroyedFlag;
};

/** A signal path that keeps the blocks in order and records every call as
    "insert <fx id> @<index>", "remove <fx id> @<index>" or "swap <a> <b>"; a call whose index
    does not fit the blocks it holds is recorded with " (out of range)" and changes nothing. */
class RecordingSigPath : public qm::zunt::ISigPath
{
public:
    std::vector<std::string> calls;
    std::vector<qm::zunt::IBlock*> blocks;

    int size() override { return int (blocks.size()); }
    qm::zunt::IBlock* getBlock (int index) override { return fits (index) ? blocks[size_t (index)] : nullptr; }
    void insertBlock (qm::zunt::IBlock* block, int index) override
    {
        const bool ok = index >= 0 && index <= size();
        calls.push_back ("insert " + block->getFxId() + " @" + std::to_string (index) + (ok ? "" : " (out of range)"));
        if (ok)
            blocks.insert (blocks.begin() + index, block);
    }
    /** Reads the removed block's id, so a block deleted before the engine let go of it is a
        use after free that AddressSanitizer reports. */
    void removeBlock (int index) override
    {
        if (! fits (index))
        {
            calls.push_back ("remove @" + std::to_string (index) + " (out of range)");
            return;
        }
        calls.push_back ("remove " + blocks[size_t (index)]->getFxId() + " @" + std::to_string (index));
        blocks.erase (blocks.begin() + index);
    }
    void swapBlocks (int index1, int index2) override
    {
        const bool ok = fits (index1) && fits (index2);
        calls.push_back ("swap " + std::to_string (index1) + " " + std::to_string (index2) + (ok ? "" : " (out of range)"));
        if (ok)
            std::swap (blocks[size_t (index1)], blocks[size_t (index2)]);
    }

    std::vector<std::string> fxIds()
    {
        std::vector<std::string> ids;
        for (auto* block : blocks)
            ids.push_back (block->getFxId());
        return ids;
    }
    size_t count (const std::string& prefix) const
    {
        return size_t (std::count_if (calls.begin(), calls.end(), [&] (const std::string& c) { return c.rfind (prefix, 0) == 0; }));
    }

private:
    bool fits (int index) const { return index >= 0 && index < int (blocks.size()); }
};

/** The standalone program's routing switch, published for one scope. */
class ScopedRoutingSwitch : public IAmpMatchingRoutingSwitch
{
public:
    explicit ScopedRoutingSwitch (bool initiallyOn = false) : on (initiallyOn) { publishAmpMatchingRoutingSwitch (this); }
    ~ScopedRoutingSwitch() override { publishAmpMatchingRoutingSwitch (nullptr); }

    bool on;
    int writes = 0;

    bool isAmpMatchingRouting() override { return on; }
    void setAmpMatchingRouting (bool value) override
    {
        on = value;
        ++writes;
    }
};

/** A connected hardware unit for one scope. */
struct ScopedHardwareUnit
{
    ScopedHardwareUnit() { setHardwareUnitConnected (true); }
    ~ScopedHardwareUnit() { setHardwareUnitConnected (false); }
};

/** Every log line of the test program, from the first test on. */
class LogCapture : public ILogWritter
{
public:
    static LogCapture& instance();

    void write (const char* line) override
    {
        std::lock_guard<std::mutex> lock (mutex);
        lines.emplace_back (line);
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock (mutex);
        lines.clear();
    }
    /** How many lines hold the text. */
    int count (const std::string& text)
    {
        std::lock_guard<std::mutex> lock (mutex);
        return int (std::count_if (lines.begin(), lines.end(), [&] (const std::string& l) { return l.find (text) != std::string::npos; }));
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

/** The styled text of a value: what the comparisons of whole JSON texts use. */
inline std::string styled (const Json::Value& json)
{
    return Json::StyledWriter().write (json);
}

inline Json::Value parse (const std::string& text)
{
    Json::Value json;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    if (! reader->parse (text.data(), text.data() + text.size(), &json, &errors))
        throw std::runtime_error ("test JSON does not parse: " + errors);
    return json;
}
} // namespace modeltest
