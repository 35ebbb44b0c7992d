#pragma once

// Amp data, panels and a snapshot of everything an amp model shows, for the amp and application
// model tests.

#include "EngineModelSupport.h"

#include "AmpModel.h"
#include "PanelModel.h"
#include "SigPathModel.h"

#include <json/json.h>

#include <string>

namespace modeltest
{
/** Amp data of real designer blocks: a preamp with the given drive, tonestack, power amp, cabinet;
    the power amp marked selected. */
inline Json::Value ampData (float drive = 0.5f, const std::string& preampName = "Pre")
{
    Json::Value data = parse (R"({"sigPath": {"blocks": {"items": [
        {"id": "zunt.preamp", "name": "Pre", "isActive": true, "selected": "false", "params": [{"id": 15, "value": 0.5}]},
        {"id": "zunt.tonestack", "name": "Tone", "isActive": true, "selected": "false", "params": []},
        {"id": "zunt.poweramp", "name": "Power", "isActive": true, "selected": "true", "params": [{"id": 2, "value": 0.6}]},
        {"id": "zunt.cab", "name": "Cab", "isActive": true, "selected": "false", "params": []}
    ]}}})");
    data["sigPath"]["blocks"]["items"][0]["params"][0]["value"] = drive;
    data["sigPath"]["blocks"]["items"][0]["name"] = preampName;
    return data;
}

/** A panel of three controls: the power amp's level twice and the preamp's drive. */
inline Json::Value panelData (const std::string& brand = "Zunt")
{
    Json::Value panel = parse (R"({
        "templateId": "t1", "panel": "black", "corner": "round", "cover": "tolex", "case_material": "wood", "handler": "leather",
        "brand": "", "elements": {"items": [
            {"type": "knob", "paramID": "2", "indexID": "zunt.poweramp", "res": "knob1", "position": "10,20"},
            {"type": "knob", "paramID": "15", "indexID": "zunt.preamp", "res": "knob1", "position": "30,20"},
            {"type": "knob", "paramID": "2", "indexID": "zunt.poweramp", "res": "knob2", "position": "50,20"}
        ]}})");
    panel["brand"] = brand;
    return panel;
}

/** Everything of an amp model that a load may change, as one text. */
inline std::string snapshotOf (AmpModel& amp)
{
    Json::Value all (Json::objectValue);
    for (const char* key : { "ampId", "ampName", "ampCategory", "isCustomOrDownloaded", "is_remote" })
        all[key] = amp.has (key) ? Json::Value (amp.get (key) != nullptr ? amp.get (key)->toString() : "-") : Json::Value ("absent");
    all["data"] = amp.serializeToJson();
    all["panel"] = amp.controlPanel()->serializeToJson();
    all["icon"] = amp.controlPanel()->getString ("iconImage");
    all["stored"] = amp.storedData();
    all["selBlock"] = amp.sigPath()->getString ("selBlock");
    return styled (all);
}
} // namespace modeltest
