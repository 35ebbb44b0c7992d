/*
 * Translates between the numbers a preset record stores and the texts used in amp JSON, through
 * three constant tables searched row by row. Two templates do the work, one per direction, and the
 * public functions only pair a template with a table. Packing goes from text to number and
 * unpacking from number to text. A lookup that matches no row gives an empty optional, so the
 * caller chooses the fallback.
 */
#include "PresetNameTables.h"

#include <cstring>
#include <iterator>

namespace qm::device
{
namespace
{
    // The number is stored in the row and compared on lookup, so a row's position in its table
    // carries no meaning for number lookups.
    struct NameRow
    {
        int number;
        const char* text;
    };

    // "zunt.eq1" and "zunt.eq2" have two codes each: packing writes the first (4, 5), unpacking
    // reads both.
    constexpr NameRow kBlockCodes[] = {
        { 0, "zunt.preamp" },        { 1, "zunt.crunchpreamp" },    { 2, "zunt.glassypreamp" },
        { 3, "zunt.metalpreamp" },   { 4, "zunt.eq1" },             { 5, "zunt.eq2" },
        { 6, "zunt.peaveyeq1" },     { 7, "zunt.peaveyeq2" },       { 8, "zunt.poweramp" },
        { 9, "zunt.crunchpoweramp" }, { 10, "zunt.glassypoweramp" }, { 11, "zunt.metalpoweramp" },
        { 12, "zunt.tonestack" },    { 13, "zunt.transformer" },    { 14, "zunt.cab" },
        { 15, "zunt.bdeq1" },        { 16, "zunt.bdeq2" },          { 17, "zunt.eq1" },
        { 18, "zunt.eq2" },          { 19, "zunt.predistortion" },  { 20, "zunt.postdistortion" },
        { 21, "zunt.filter1" },      { 22, "zunt.power" },          { 23, "zunt.CabAMCombine" },
        { 24, "zunt.IRLoader" },     { 25, "zunt.noisegate" },      { 26, "zunt.filter2" },
    };

    // Row 0 is an ordinary row, so id 0 answers with the text "none" and not with an empty
    // optional. unpackPresetTemplate dereferences that answer as its fallback, so the row has to
    // exist.
    constexpr NameRow kPanelImages[] = {
        { 0, "none" },          { 1, "700RB ll" },     { 2, "5153" },          { 3, "AC 30" },
        { 4, "Acoustic" },      { 5, "AD 200" },       { 6, "Bass 360" },      { 7, "Black Duo" },
        { 8, "Black Lux" },     { 9, "Blue Line" },    { 10, "Fireball" },     { 11, "Hiway 103" },
        { 12, "Lanne 50" },     { 13, "Lead 800" },    { 14, "Lead 900" },     { 15, "Kashby Metal" },
        { 16, "Match 30" },     { 17, "Dulvane 5153" }, { 18, "Dulvane Fire" }, { 19, "Brenn Peace" },
        { 20, "Brenn War" },    { 21, "OR 30" },       { 22, "PhD Z" },        { 23, "Plexiglas" },
        { 24, "RB-101" },       { 25, "RB-800" },      { 26, "Red" },          { 27, "Super Bass" },
        { 28, "Treadplate" },   { 29, "Tube Power" },  { 30, "Tweed Bass" },   { 31, "Tweed Lux" },
    };

    // Row 0 is the fallback image when a template is unpacked, and it is dereferenced unchecked
    // there.
    constexpr NameRow kKnobImages[] = {
        { 0, "Acoustic360" }, { 1, "BlackFace" }, { 2, "BossRV5" }, { 3, "EchoplexTape" },
        { 4, "Flanger" },     { 5, "GK700RBII" }, { 6, "Marshall" }, { 7, "MarshallGolden" },
        { 8, "Mesa" },        { 9, "Orange" },    { 10, "TS909" },
    };

    // N is deduced from the array, so a table can grow without a separate count to update.
    template <std::size_t N>
    std::optional<std::string> textOf (const NameRow (&rows)[N], int number)
    {
        for (const auto& row : rows)
            if (row.number == number)
                return std::string (row.text);
        return std::nullopt;
    }

    // Where a text has two codes a round trip settles on the lower row: code 17 unpacks to
    // "zunt.eq1", which packs again as 4.
    template <std::size_t N>
    std::optional<int> numberOf (const NameRow (&rows)[N], const std::string& text)
    {
        for (const auto& row : rows) // in row order, so a shared text finds its first row
            if (text == row.text)
                return row.number;
        return std::nullopt;
    }
} // namespace

std::optional<std::string> blockTypeIdByCode (int code) { return textOf (kBlockCodes, code); }
std::optional<int> blockCodeByTypeId (const std::string& typeId) { return numberOf (kBlockCodes, typeId); }
std::optional<std::string> panelImageNameById (int id) { return textOf (kPanelImages, id); }
std::optional<int> panelImageIdByName (const std::string& name) { return numberOf (kPanelImages, name); }
std::optional<std::string> knobImageNameById (int id) { return textOf (kKnobImages, id); }
std::optional<int> knobImageIdByName (const std::string& name) { return numberOf (kKnobImages, name); }
} // namespace qm::device
