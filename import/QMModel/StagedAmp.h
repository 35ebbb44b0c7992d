#pragma once

#include "AmpModelException.h"
#include "SigPathModel.h"

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>

/** An amp read and checked off the engine, ready to become the current amp: its identity and icon,
    its amp data with every block unselected, its panel when there is one to read, and its signal
    path already built as a staged, unbound model. Reading throws AmpModelExceptionType (with the
    log lines of the amp loads) before anything of the current amp is touched. */
struct StagedAmp
{
    std::string id;
    std::string name;
    std::string category;
    /** The icon as a PNG data URL. */
    std::string icon;
    Json::Value data;
    /** The panel to read; none keeps the current panel's controls. */
    std::optional<Json::Value> panel;
    std::unique_ptr<SigPathModel> path;

    /** An amp folder: "meta.json", "icon.png", "data.json" (required), "template.json" (optional,
        used when it parses and reads). */
    static StagedAmp fromFolder (const std::string& folder);
    /** {"meta", "icon", "data", "template"}: the template is read whatever it is, unless it cannot
        be; the tone-matching block a short path gains is dropped again. */
    static StagedAmp fromObject (const Json::Value& amp);

    /** A version text's leading decimal number (0 when it has none), in single precision. */
    static float versionNumber (const std::string& text);
};
