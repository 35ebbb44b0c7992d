#pragma once

// The command rig with a factory amp of the shipped page set in the processor's current amp, and
// views of its signal path in the model and in the engine.

#include "CommandRig.h"

#include "BlockModel.h"
#include "IBlock.h"
#include "ISigPath.h"
#include "PresetManager.h"

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

namespace editortest
{
/** Factory amps of the shipped page set used by the command tests. */
inline constexpr const char* kCrunchAmp = "5ED9D881-02B4-726C-259C-14D5DB15C008";
inline constexpr const char* kBassAmp = "D5BB1BB1-05A5-60E1-90F2-8F509B807FCE";

struct AmpCommandRig : CommandRig
{
    /** The reply parsed back. */
    Json::Value callJson (const std::string& name, const std::string& argument = "{}") { return value (name, argument); }

    bool loadAmp (const std::string& ampId) { return processor->getPresetManager()->loadAmp (ampId); }

    SigPathModel& sigPath() { return *amp().sigPath(); }

    /** The type ids of the signal path, in order. */
    std::vector<std::string> pathIds()
    {
        std::vector<std::string> ids;
        for (int i = 0; i < sigPath().blockCount(); ++i)
            ids.push_back (sigPath().blockAt (i)->getString ("id"));
        return ids;
    }

    /** The engine's block type ids, in order: what the audio thread runs. */
    std::vector<std::string> enginePathIds()
    {
        std::vector<std::string> ids;
        auto* engine = processor->getManager().getSigPath();
        for (int i = 0; i < engine->size(); ++i)
            ids.push_back (engine->getBlock (i)->getFxId());
        return ids;
    }
};

/** A JSON object text with the members given as (name, JSON value text) pairs. */
inline std::string object (const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string text = "{";
    for (const auto& [name, value] : members)
        text += (text.size() > 1 ? "," : "") + Json::valueToQuotedString (name.c_str()) + ":" + value;
    return text + "}";
}

inline std::string quoted (const std::string& text) { return Json::valueToQuotedString (text.c_str()); }
} // namespace editortest
