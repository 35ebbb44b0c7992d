#pragma once

// One processor with its editor and no web view, for calling page commands through the
// dispatcher as the page does: a name and an argument text in, the reply text out.

#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"

#include "AmpModel.h"
#include "AppModel.h"
#include "BlockModel.h"
#include "PresetManager.h"
#include "ProjectModel.h"
#include "SigPathModel.h"

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

namespace editortest
{
/** Factory amps of the shipped page set used by the command tests. */
inline constexpr const char* kCrunchAmp = "5ED9D881-02B4-726C-259C-14D5DB15C008";
inline constexpr const char* kBassAmp = "D5BB1BB1-05A5-60E1-90F2-8F509B807FCE";

class CommandRig
{
public:
    CommandRig()
        : processor (static_cast<QMAudioProcessor*> (createPluginFilter())),
          editor (std::make_unique<QMAudioEditor> (*processor, QMAudioEditor::Options {}))
    {
        processor->setAlertPresenter ([] (const std::string&) {});
    }

    ~CommandRig()
    {
        editor.reset();
        processor.reset();
    }

    /** The reply text, as the page receives it. */
    std::string call (const std::string& name, const std::string& argument = "{}")
    {
        return editor->onNativeCall (name, argument);
    }

    /** The reply parsed back. */
    Json::Value callJson (const std::string& name, const std::string& argument = "{}")
    {
        Json::Value reply;
        Json::Reader().parse (call (name, argument), reply);
        return reply;
    }

    bool loadAmp (const std::string& ampId) { return processor->getPresetManager()->loadAmp (ampId); }

    AmpModel& amp() { return *processor->getAppModel().project()->amp(); }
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
        for (int i = 0; i < sigPath().blockCount(); ++i)
            if (auto* core = sigPath().blockAt (i)->getCore())
                ids.push_back (core->getFxId());
        return ids;
    }

    std::unique_ptr<QMAudioProcessor> processor;
    std::unique_ptr<QMAudioEditor> editor;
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
