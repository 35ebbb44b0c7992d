#pragma once

#include "NativeCommandHandler.h"

#include <json/json.h>

/** The page's settings dialog: "AudioProcessorManager.GetSysSettings" gives the page set's
    settings menu ("Config/settingsMenu.json": pages of items with defaults) with the user's stored
    values merged in; "AudioProcessorManager.SaveSettings" stores the values of the menu the page
    sends into "settings.json" of the user data folder, one member "<page>.<item>" per value.
    Nothing is cached: each call reads the files again.

    Reading the menu also loads the settings model from the menu's defaults and sets the editor's
    staging flag from the "Dev Settings" item "PaymentMode".

    Threads: the pipe thread, under the model lock. */
class SettingsCommands : public NativeCommandHandler
{
public:
    SettingsCommands();

    /** Any thread: menu with the stored values merged in (type kept); a stored value that is null
        or empty text leaves the default. */
    static Json::Value merge (Json::Value menu, const Json::Value& stored);
    /** Any thread: the values of the menu to store; null when none is worth storing. */
    static Json::Value storedValues (const Json::Value& menu);
    /** Any thread: whether the menu's "Dev Settings" item "PaymentMode" is "Staging". */
    static bool selectsStaging (const Json::Value& menu);
};
