#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/** The detent positions of the preamp and power-amp knobs, for the hardware unit's knob handling.
    Each of those block types has a detent file in the page set's "Config" folder; a file is read
    and parsed once, on first use, and kept for the life of the object (a file that is missing or
    does not parse is not kept, so it is tried again next time).

    Threads: any thread. The table of files is constant; the cache is guarded by the object's own
    lock, which is never held while a file is read. */
class KnobDetents
{
public:
    explicit KnobDetents (std::string configFolder);

    /** The detent file's name of a block type; empty for a type without one. */
    static std::string fileNameOf (const std::string& typeId);

    /** The "stopAt" values of the first control of the file's "data"/"controls" whose "pid" reads
        as the parameter index and that has "stopAt"; empty when the type has no file, the file
        cannot be read, or no control names the parameter. */
    std::vector<float> stopsOf (const std::string& typeId, int parameterIndex);

    /** Any thread: the process-wide detents, reading the folder given last to useConfigFolder
        (none before that: every answer is empty). */
    static std::shared_ptr<KnobDetents> shared();
    /** Any thread: the process-wide detents read this folder from now on, with a fresh cache. The
        program sets its page set's "Config" folder once at start-up. */
    static void useConfigFolder (const std::string& configFolder);

private:
    /** The parsed file of the type, reading it when it is not cached yet; null when it cannot be had. */
    std::shared_ptr<const Json::Value> fileOf (const std::string& typeId);

    const std::string folder;
    std::mutex cacheMutex;
    std::map<std::string, std::shared_ptr<const Json::Value>> cache;
};
