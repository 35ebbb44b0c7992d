#include "SettingsCommands.h"

#include "AppModel.h"
#include "ProjectModel.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "SettingsModel.h"
#include "ZuntAmpHelper.h"

namespace
{
std::string menuPath() { return ZuntAmpHelper::joinPath (ZuntAmpHelper::getConfigFolder(), "settingsMenu.json"); }
std::string userSettingsPath() { return ZuntAmpHelper::joinPath (ZuntAmpHelper::getUserFolder(), "settings.json"); }

/** A value the page cleared (null or empty text) is not stored and does not replace a default. */
bool isWorthKeeping (const Json::Value& value) { return ! value.isNull() && ! (value.isString() && value.asString().empty()); }

/** Calls visit (key, item) for every item of every page of the menu, in member order. */
template <typename Visit>
void forEachItem (Json::Value& menu, Visit visit)
{
    if (! menu.isObject())
        return;
    for (const std::string& page : menu.getMemberNames())
    {
        if (! menu[page].isObject() || ! menu[page]["items"].isArray())
            continue;
        Json::Value& items = menu[page]["items"];
        for (Json::Value& item : items)
            if (item.isObject())
                visit (page + "." + item["name"].asString(), item);
    }
}

void getSysSettings (NativeContext& context)
{
    Json::Value menu;
    if (! ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (menuPath()), menu) || ! menu.isObject())
    {
        // No menu, nothing to show: the page keeps its own defaults.
        context.editor->setStagingServers (false);
        return;
    }
    context.processor->getAppModel().project()->settings()->deserializeJson (menu);
    Json::Value stored;
    if (ZuntAmpHelper::exists (userSettingsPath()))
        ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (userSettingsPath()), stored);
    Json::Value merged = SettingsCommands::merge (menu, stored);
    context.editor->setStagingServers (SettingsCommands::selectsStaging (merged));
    context.result = merged;
}

void saveSettings (NativeContext& context)
{
    ZuntAmpHelper::writeJsonFile (SettingsCommands::storedValues (context.argument), userSettingsPath());
}
} // namespace

SettingsCommands::SettingsCommands()
{
    registerCommands ({
        { "AudioProcessorManager.GetSysSettings", getSysSettings },
        { "AudioProcessorManager.SaveSettings", saveSettings },
    });
}

Json::Value SettingsCommands::merge (Json::Value menu, const Json::Value& stored)
{
    if (! stored.isObject())
        return menu;
    forEachItem (menu, [&stored] (const std::string& key, Json::Value& item) {
        if (stored.isMember (key) && isWorthKeeping (stored[key]))
            item["value"] = stored[key];
    });
    return menu;
}

Json::Value SettingsCommands::storedValues (const Json::Value& menu)
{
    Json::Value values;
    Json::Value copy = menu;
    forEachItem (copy, [&values] (const std::string& key, Json::Value& item) {
        if (item.isMember ("value") && isWorthKeeping (item["value"]))
            values[key] = item["value"];
    });
    return values;
}

bool SettingsCommands::selectsStaging (const Json::Value& menu)
{
    if (! menu.isObject() || ! menu["Dev Settings"].isObject() || ! menu["Dev Settings"]["items"].isArray())
        return false;
    for (const Json::Value& item : menu["Dev Settings"]["items"])
        if (item.isObject() && item["name"] == Json::Value ("PaymentMode") && item["value"] == Json::Value ("Staging"))
            return true;
    return false;
}
