#include "PresetManager.h"

#include "PresetManagerNames.h"
#include "PresetManagerPackReader.h"

#include "ZuntAmpHelper.h"

#include "Log.h"

#include <cstdio>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;

/** The pack reader's format messages go to the standard output, without a line end. */
template <typename... Args>
void printFormatError (const char* format, Args... args)
{
    std::printf (format, args...);
    std::fflush (stdout);
}

/** A record member written as styled JSON; a missing member is written as null. */
bool writeMember (const Json::Value& member, const std::string& folder, const char* fileName)
{
    return ZuntAmpHelper::writeJsonFile (member, ZuntAmpHelper::joinPath (folder, fileName));
}

/** A base64 image member, when it is present. */
bool writeImage (const Json::Value& member, const std::string& folder, const char* fileName)
{
    if (! member.isString())
        return true;
    const auto bytes = base64Decode (member.asString());
    return ZuntAmpHelper::writeBinaryFile (bytes.data(), bytes.size(), ZuntAmpHelper::joinPath (folder, fileName));
}
} // namespace

bool PresetManager::writePackAmp (const Json::Value& record, const std::string& ampId)
{
    const std::string folder = ZuntAmpHelper::getAmpFolder (ampId);
    // The meta names the folder it lies in, whatever id the pack's meta carried.
    Json::Value meta = record["ampMeta"].isObject() ? record["ampMeta"] : Json::Value (Json::objectValue);
    meta["id"] = ampId;

    // The marker comes first: a folder left by a crash part-way is never taken for a factory amp.
    bool written = ZuntAmpHelper::createFolder (folder);
    written = written && ZuntAmpHelper::createMarkerFile (ZuntAmpHelper::joinPath (folder, ZuntAmpHelper::kUserMarker));
    written = written && writeMember (record["ampData"], folder, "data.json");
    written = written && writeMember (record["ampPanel"], folder, "template.json");
    written = written && writeMember (meta, folder, "meta.json");
    written = written && writeImage (record["ampIcon"], folder, "icon.png");
    written = written && writeImage (record["ampBg"], folder, "background.png");
    if (! written)
    {
        log (__FILE__, __LINE__, "[ERROR] amp %s of the pack could not be written: nothing of it is kept", ampId.c_str());
        ZuntAmpHelper::deleteFile (folder);
    }
    return written;
}

bool PresetManager::importPack (const std::string& packPath)
{
    Lock lock (mutex);
    if (! ZuntAmpHelper::exists (packPath))
    {
        log (__FILE__, __LINE__, "Amp pack file not exist");
        return false;
    }
    std::vector<std::string> lines;
    AmpPack::readLines (packPath, lines);
    if (lines.empty() || lines[0] != AmpPack::kStartMarker)
    {
        printFormatError ("Not a valid pack %s", lines.empty() ? "" : AmpPack::shownLine (lines[0]).c_str());
        return false;
    }

    // Lines after the last whole group of three (the empty one after a final line end) are left.
    for (size_t i = 0; i + 3 <= lines.size(); i += 3)
    {
        const int at = int (i);
        if (lines[i] != AmpPack::kStartMarker)
        {
            printFormatError ("Not a valid preset start %s %d", AmpPack::shownLine (lines[i]).c_str(), at);
            return false;
        }
        Json::Value record;
        if (! AmpPack::decodeRecord (lines[i + 1], record))
        {
            printFormatError ("broken pack json data %d", at);
            return false;
        }
        const std::string ampId = record["ampId"].isString() ? record["ampId"].asString() : std::string();
        if (! PresetNames::accept (ampId, "amp id of a pack"))
        {
            printFormatError ("Not a valid amp id %s %d", AmpPack::shownLine (ampId).c_str(), at);
            return false;
        }
        if (ZuntAmpHelper::exists (ZuntAmpHelper::getAmpFolder (ampId)))
        {
            log (__FILE__, __LINE__, "Amp %s already exist, skip pack import for this amp", ampId.c_str());
            continue;
        }
        // The whole group is checked before anything of it is written.
        if (lines[i + 2] != AmpPack::kEndMarker)
        {
            printFormatError ("Not a valid preset end %s %d", AmpPack::shownLine (lines[i + 2]).c_str(), at);
            return false;
        }
        if (! writePackAmp (record, ampId))
            return false;
        if (! presetList.add (PresetList::kCustomCategory, ampId))
        {
            log (__FILE__, __LINE__, "[ERROR] amp %s of the pack could not be listed: nothing of it is kept", ampId.c_str());
            ZuntAmpHelper::deleteFile (ZuntAmpHelper::getAmpFolder (ampId));
            return false;
        }
    }
    return true;
}
