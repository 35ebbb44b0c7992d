#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace juce
{
class MemoryOutputStream;
}

/** Where the user's data and the installed page set lie, and the small file work on them.

    Layout: the user folder is "Zunt" in the user's documents folder (the XDG documents folder,
    "~/Documents" when none is set); amps are folders named by their id in its "GlobalPresets",
    local presets lie in "ModulePresets/<block type>", impulse responses in "ImpulseResponseLib".
    The page set is the install folder's "HTML", its configuration files in "HTML/Config".

    Paths are UTF-8 texts joined with '/' by joinPath; a stored path read back may use '\' as well
    (the file helpers accept both). Building a path never creates anything. A part that comes from
    outside (an amp id, a block type, a preset name) must be one path component: a path builder
    given anything else returns the empty text, which every file helper treats as naming nothing,
    so no such call can reach outside its folder.

    JSON files are written as JsonCpp's styled text with CR LF line ends, as amp folders made by
    the other builds of the product have them.

    Threads: any thread. The helpers keep no state and take no lock, except the install folder
    chosen with useInstallFolder, which has a lock of its own. Two callers writing one amp folder
    at once are not kept apart. */
namespace ZuntAmpHelper
{
// ---- Names ----

inline constexpr const char* kUserMarker = "com.quellmark.zuntamp.user";
inline constexpr const char* kDownloadMarker = "com.quellmark.zuntamp.download";

/** folder, '/' unless folder already ends with a separator ('/' or '\'), then name. */
std::string joinPath (const std::string& folder, const std::string& name);
/** joinPath for building on a path that may be refused: empty when the folder is empty or the
    name is no path component. */
std::string pathIn (const std::string& folder, const std::string& name);

/** Whether the text can name one entry of a folder: not empty, not "." or "..", no '/', '\' or
    control character, at most 255 bytes. Amp ids, block types and preset names must be. */
bool isPathComponent (const std::string& text);
/** Whether the text has the shape of the ids createUuid makes: 36 characters, upper-case hex
    digits in groups of 8, 4, 4, 4 and 12 separated by '-'. */
bool isUuid (const std::string& text);

// ---- Folders and files of the user and of the page set ----

/** The install folder: the one given last to useInstallFolder, else ::getInstallFolder(). */
std::string getInstallFolder();
/** Pins the install folder for every later call (the empty text un-pins it). The program pins it
    once at start-up, so every page-set path of one run agrees; tests point it at page sets of
    their own. */
void useInstallFolder (const std::string& folder);

std::string getDocumentsFolder();
/** {documents}/Zunt */
std::string getUserFolder();
/** {documents}/ZuntVst: where older versions kept the user's data. */
std::string getLegacyUserFolder();
/** {user}/GlobalPresets */
std::string getAmpsFolder();
/** {amps}/{ampId}; empty unless the id is one path component. */
std::string getAmpFolder (const std::string& ampId);
/** {amps}/{ampId}/meta.json; empty unless the id is one path component. */
std::string getAmpMetaPath (const std::string& ampId);
/** {user}/ModulePresets */
std::string getModulePresetsFolder();
/** {user}/ModulePresets/{typeId}; empty unless the type is one path component. */
std::string getModulePresetFolder (const std::string& typeId);
/** {user}/ModulePresets/{typeId}/{name}.json; empty unless both are path components. */
std::string getModulePresetPath (const std::string& typeId, const std::string& name);
/** {user}/ImpulseResponseLib */
std::string getImpulseResponseFolder();
/** {user}/RemotePresetsWarehouse/{unit}; empty unless the unit is one path component. */
std::string getWarehouseFolder (const std::string& unit);
/** {user}/appModel_{instanceId}.json; empty unless the id is a UUID (processors make their ids
    with createUuid). */
std::string getAppModelStatePath (const std::string& instanceId);
/** {user}/defaultAppModel.json: the factory install's copy of the default application model. */
std::string getUserAppModelPath();

/** {install}/HTML */
std::string getPageSetFolder();
/** {install}/HTML/Config */
std::string getConfigFolder();
/** {install}/HTML/FactoryDefaultAmps */
std::string getFactoryAmpsFolder();
/** {install}/HTML/FactoryDefaultLocalPresets */
std::string getFactoryLocalPresetsFolder();
/** {install}/HTML/ImpulseResponseLib */
std::string getFactoryImpulseResponseFolder();
/** {install}/HTML/Config/defaultAppModel.json: the one default application model of the page set,
    which the application model falls back to and the factory install copies. */
std::string getFactoryAppModelPath();

// ---- File helpers (the empty path names nothing: readers give nothing, writers fail) ----

bool exists (const std::string& path);
bool isFolder (const std::string& path);
/** A file, or a folder with everything in it. The outcome is not reported. */
void deleteFile (const std::string& path);
/** A rename or move; an existing target is replaced (a non-empty target folder makes it fail).
    False when the source is missing or the move fails. */
bool moveFile (const std::string& from, const std::string& to);
/** When from is a file, copies it over to; otherwise nothing. */
void copyFileIfExists (const std::string& from, const std::string& to);
/** The folder named by the path, with any missing parents; true when it exists afterwards. */
bool createFolder (const std::string& path);
/** A file holding one line end (CR LF). */
bool createMarkerFile (const std::string& path);
/** The value's styled text with CR LF line ends, written to a temporary file in the same folder
    that then replaces the target. False, and the target as it was, when that fails (a missing
    folder included). */
bool writeJsonFile (const Json::Value& value, const std::string& path);
/** Creates or truncates the file and writes the bytes; false when any of that fails. */
bool writeBinaryFile (const void* bytes, size_t size, const std::string& path);
/** The whole file as UTF-8 text (UTF-8 and UTF-16 byte-order marks honoured); empty when it is
    missing or unreadable. */
std::string readFile (const std::string& path);
/** The file's bytes, unchanged; false, and out untouched, when it cannot be read. */
bool readTextFile (const std::string& path, std::string& out);
/** JSON text, comments allowed, into out; false when it does not parse (out then holds whatever
    the reader built before the error). */
bool parseJson (const std::string& text, Json::Value& out);

// ---- Amp metadata ----

/** {folder}/meta.json parsed (comments allowed; a parse error keeps what was read before it);
    null when the file is missing. */
Json::Value readMeta (const std::string& folder);
/** Members "id", "displayName", "version", "category" of the folder's meta file as text: missing
    or null gives the empty text, numbers and booleans their text. An array or object member
    raises JsonCpp's Json::LogicError. */
std::string readAmpId (const std::string& folder);
std::string readDisplayName (const std::string& folder);
std::string readVersion (const std::string& folder);
std::string readCategory (const std::string& folder);
/** The readers above on getAmpFolder (ampId); empty for an id that is no path component. */
std::string getAmpDisplayName (const std::string& ampId);
std::string getAmpCategory (const std::string& ampId);

// ---- Ids, time and the choice of an amp ----

/** A new id: 16 random bytes as upper-case hex, grouped 8-4-4-4-12. */
std::string createUuid();
/** The current UTC time as "YYYY-MM-DDTHH:MM:SSZ". */
std::string currentIsoTime();
/** The meta "id" of the first sub-folder of the amps folder, in listing order; empty when there
    is none or it has no meta file. */
std::string getFirstAmpId();
/** The first id listed in the page set's "Config/category.json" (an array of {"amps": [{"id"}]})
    whose amp folder exists; empty when none does or the file does not parse. */
std::string getDefaultAmpId();

// ---- Install and migration ----

/** When {documents}/ZuntVst is a folder and {documents}/Zunt does not exist, renames the former
    to the latter; otherwise nothing. */
void migrateLegacyUserFolder();
/** Copies every sub-folder of from into to (made when missing): a target that exists is kept as
    it is, or with overwrite deleted first and copied anew. Files directly in from are not
    copied. Failures are not reported. */
void copyFolder (const std::string& from, const std::string& to, bool overwrite);
/** The factory amps into the amps folder, the factory local presets into the module presets
    folder (both by copyFolder), then the default application model into the user folder (always
    replaced; with overwrite deleted first). */
void installFactoryContent (bool overwrite);
/** The start-up steps of the engine: the legacy move; the factory install when the amps folder
    or the module presets folder is missing; the user's impulse-response folder, which when it is
    made gets the page set's responses; the factory impulse-response loader presets when the user
    has none. */
void prepareUserFolders();

// ---- Media ----

/** Number of samples loadWavFile delivers. */
inline constexpr int kImpulseLength = 2048;

/** The first channel's first 2048 frames of a WAV file as floats of full scale 1 (positions past
    its end 0), with its rate and bits per sample. Accepts 16-, 24- and 32-bit integer and 32-bit
    float samples, plain or WAVE_FORMAT_EXTENSIBLE, one or two channels, any rate; anything else
    is refused with a log line that says why. False, the outputs untouched, on any failure.
    samples must hold kImpulseLength floats. */
bool loadWavFile (const std::string& path, float& sampleRate, int& bitDepth, float* samples);

/** "data:image/png;base64," and the base64 text of {folder}/icon.png (nothing after the comma
    when the file is missing). */
std::string iconDataUrl (const std::string& folder);
/** iconDataUrl of getAmpFolder (ampId); the bare prefix for an id that is no path component. */
std::string ampIconDataUrl (const std::string& ampId);

inline constexpr const char* kPngDataUrlPrefix = "data:image/png;base64,";

// ---- Amp icons ----

/** {install}/TemplateIconImages: the case, cover and panel pictures that icons are drawn from. */
std::string getTemplateIconImagesFolder();
/** {install}/HTML/images/ControlResource/knob/{res}/0000.png; empty unless res is one path component. */
std::string getKnobPicturePath (const std::string& res);
/** {install}/HTML/Config/BrandFontsLayout.json: the lettering of each brand on the icons. */
std::string getBrandFontsLayoutPath();

/** Used when the lettering's family is not installed: DejaVu Sans, which the build's scripts install. */
inline constexpr const char* kIconFallbackFamily = "DejaVu Sans";

/** How a brand's name is lettered on an icon, read from its "parameters" in the lettering table.
    The family is the table's, cut down to its plain name: a family naming Arial is "Arial" and
    never bold, any other is bold when it says "Bold", and only the text before its first '-' is
    kept ("Helvetica-Bold" is bold "Helvetica"). Colours are opaque ARGB, each component 255 times
    the table's 0..1 number, truncated. A brand missing from the table gets plain "Arial" of
    height 0, no shadow and black text. */
struct IconLettering
{
    std::string family;
    bool bold = false;
    float height = 0.0f; // 1.1 times "icon-font-size"
    bool hasShadow = false;
    int shadowX = 0, shadowY = 0;
    uint32_t shadowColour = 0xff000000;
    uint32_t textColour = 0xff000000; // "color", else "color-preview"
};
IconLettering readIconLettering (const Json::Value& lettering, const std::string& brand);

/** The family itself when the machine has it, else kIconFallbackFamily. */
std::string installedIconFamily (const std::string& family);

/** Draws an amp's icon from its panel template and writes it to out as a 300x300 ARGB PNG: the
    template's "case_material", "cover" and "panel" pictures in that order (each the source
    rectangle 18, 29, 190 x 174 scaled onto the whole icon; a cover not 225 high is first rescaled
    to 225 x 225), the knob picture of its first control ("elements" "items" [0] "res") six times
    in a row, then the text in its brand's lettering, centred in 18, 44, 264 x 34, with its shadow.
    A picture that is missing, unreadable, or named by a text that is no path component is
    skipped. False, and nothing written, when the lettering table does not parse.
    Threads: any; it reads files and draws into an image of its own. */
bool renderAmpIcon (const Json::Value& ampTemplate, const std::string& text, juce::MemoryOutputStream& out);
} // namespace ZuntAmpHelper

/** Standard base64 (RFC 4648 alphabet, '=' padding, no line breaks). */
std::string base64Encode (const void* bytes, size_t length);
/** Base64 text to bytes (libb64): characters outside the alphabet are skipped; a data URL's
    "data:...;base64," prefix is dropped first. */
std::vector<uint8_t> base64Decode (const std::string& text);
