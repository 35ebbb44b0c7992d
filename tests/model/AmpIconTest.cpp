/*
 * Tests the drawing of an amp's icon by painting flat-coloured pictures into the fixture's install
 * folder, rendering a template to bytes, decoding them and probing single pixels. IconFixture
 * supplies the folder and the lettering table, writePicture adds the pictures, ampTemplate names
 * the ones to use, and render makes the round trip. The probe positions come from the scaling
 * arithmetic, so a change to the icon's layout means new coordinates here as well. One test checks
 * the parsed lettering values without drawing, and another renders the shipped factory amps.
 */
#include "UserDataSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
using modeltest::ScopedUserData;
namespace fs = std::filesystem;

// All four have full alpha, so a scaled picture keeps its exact colour away from its edges and the
// tests can compare ARGB for equality. They differ from each other, so one pixel tells which layer
// ended up on top.
const juce::Colour caseRed (0xffd02020), coverGreen (0xff20c040), panelBlue (0xff2040d0), knobWhite (0xffffffff);

/** A picture of the given size, transparent but for the columns left of paintedWidth. */
void writePicture (const fs::path& path, int width, int height, juce::Colour colour, int paintedWidth)
{
    juce::Image picture (juce::Image::ARGB, width, height, true);
    juce::Graphics (picture).fillAll (juce::Colours::transparentBlack);
    {
        // The inner scope ends the drawing context before the picture is encoded, so all painting
        // has reached the image by then.
        juce::Graphics g (picture);
        g.setColour (colour);
        g.fillRect (0, 0, paintedWidth, height);
    }
    fs::create_directories (path.parent_path());
    // A juce::FileOutputStream opens an existing file at its end, so each path is written once per
    // fixture; a second picture would be appended to the first.
    juce::FileOutputStream out (juce::File (path.string()));
    // A failed ASSERT leaves this helper only, and the calling test carries on. It also requires
    // the function to return void.
    ASSERT_TRUE (out.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
}

// Lettering for the one brand that ampTemplate names. Colour components run from 0 to 1, not to
// 255, so this text is full yellow.
Json::Value brandTable()
{
    Json::Value table;
    Json::Reader().parse (R"({ "Test Brand": { "parameters": {
        "font-family": "DejaVu Sans-Bold", "icon-font-size": 20, "shadow-offset": [1, 2],
        "shadow-color": { "Red": 0, "Green": 0, "Blue": 0 }, "color": { "Red": 1, "Green": 1, "Blue": 0 } } } })",
                          table);
    return table;
}

// Only one control is given, since the icon repeats the first control along its row. An empty name
// leaves that layer out, which lets a test draw a single layer on a transparent icon.
Json::Value ampTemplate (const std::string& caseName, const std::string& cover, const std::string& panel, const std::string& knob)
{
    Json::Value t;
    t["case_material"] = caseName;
    t["cover"] = cover;
    t["panel"] = panel;
    t["brand"] = "Test Brand";
    // Indexing a null Json::Value creates the missing object, array and entry on the way down, so
    // no container has to be prepared.
    t["elements"]["items"][0]["res"] = knob;
    t["elements"]["items"][0]["type"] = "knob";
    return t;
}

/** An install folder with a lettering table; pictures are added per test. */
struct IconFixture : ScopedUserData
{
    // The table has to be there before any render, because renderAmpIcon reports failure without
    // one even if all pictures exist.
    IconFixture() { modeltest::writeJson (config() / "BrandFontsLayout.json", brandTable()); }
    fs::path pictures() const { return installFolder() / "TemplateIconImages"; }
    // A control's res names a folder, not a file; the icon uses the picture 0000.png inside it.
    fs::path knob (const std::string& res) const
    {
        return pageSet() / "images" / "ControlResource" / "knob" / res / "0000.png";
    }
};

/** The icon rendered and decoded again; an invalid image when rendering failed. */
juce::Image render (const Json::Value& t, bool* written = nullptr)
{
    juce::MemoryOutputStream out;
    const bool ok = ZuntAmpHelper::renderAmpIcon (t, "Test Amp", out);
    if (written != nullptr)
        *written = ok;
    // Bytes in no known image format decode to an invalid image, just as a failed render gives
    // one; the written flag tells the two apart.
    return ok ? juce::ImageFileFormat::loadFrom (out.getData(), out.getDataSize()) : juce::Image();
}

// Probes away from the lettering (y 44 to 80 with its shadow) and the knob row (y 88 to 112).
constexpr int lowY = 250;
} // namespace

// The three pictures start at the left with falling widths, so the probes from left to right see
// one layer fewer each time. The panel's edge lands at (56 - 18) * 300 / 190 = 60 and the cover's
// at (113 - 18) * 300 / 190 = 150, so columns 30, 120 and 250 stay well clear of blended edges.
TEST (AmpIcon, Is300By300WithAlphaAndLayersCaseCoverPanel)
{
    IconFixture fixture;
    writePicture (fixture.pictures() / "case.png", 226, 232, caseRed, 226);
    writePicture (fixture.pictures() / "cover.png", 225, 225, coverGreen, 113); // left half
    writePicture (fixture.pictures() / "panel.png", 226, 232, panelBlue, 56);   // left quarter

    bool written = false;
    // No knob folder called "none" was written, so the knob row stays empty and hides no layer.
    const auto icon = render (ampTemplate ("case.png", "cover.png", "panel.png", "none"), &written);
    ASSERT_TRUE (written);
    ASSERT_TRUE (icon.isValid());
    EXPECT_EQ (icon.getWidth(), 300);
    EXPECT_EQ (icon.getHeight(), 300);
    EXPECT_TRUE (icon.hasAlphaChannel());

    // The source rectangle x 18..208 fills the 300 columns: picture column c lands at (c - 18) * 300 / 190.
    struct Probe
    {
        int x;
        juce::Colour expected;
        const char* label;
    };
    const Probe probes[] = {
        { 30, panelBlue, "panel over cover and case" },       // picture column 37
        { 120, coverGreen, "cover over case" },               // picture column 94
        { 250, caseRed, "case where nothing covers it" },     // picture column 176
        { 290, caseRed, "near the source rectangle's right edge" }, // picture column 202
    };
    for (const auto& p : probes)
        EXPECT_EQ (icon.getPixelAt (p.x, lowY).getARGB(), p.expected.getARGB()) << p.label;
}

// The two probes of each case lie on either side of the expected edge of the green, so the wrong
// treatment fails one of them. Stretching the 200 wide cover to 225 would move its edge from 129
// to about 149 and colour column 140. Leaving the 150 wide cover unscaled would end the green at
// (75 - 18) * 300 / 190 = 90, short of column 135.
TEST (AmpIcon, ACoverIsRescaledOnlyWhenNot225High)
{
    struct Case
    {
        const char* label;
        int width, height, paintedWidth;
        int greenX, notGreenX; // icon columns
    };

    // Picture column c lands at icon column (c - 18) * 300 / 190 once the cover is 225 high.
    const Case cases[] = {
        // Kept as it is: green up to column 100, icon column 129.
        { "200 x 225 is used as it is", 200, 225, 100, 115, 140 },
        // Rescaled to 225 x 225: green up to column 112, icon column 149; unscaled it would reach 208.
        { "300 x 300 is rescaled to 225 x 225", 300, 300, 150, 135, 165 },
        // Rescaled up: green up to column 112 again.
        { "150 x 150 is rescaled to 225 x 225", 150, 150, 75, 135, 165 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Built inside the loop, so each cover is written through a new fixture and not on top of
        // the last one.
        IconFixture fixture;
        writePicture (fixture.pictures() / "cover.png", c.width, c.height, coverGreen, c.paintedWidth);
        const auto icon = render (ampTemplate ("", "cover.png", "", ""));
        ASSERT_TRUE (icon.isValid());
        EXPECT_EQ (icon.getPixelAt (c.greenX, lowY).getARGB(), coverGreen.getARGB());
        // There is no case or panel behind the cover, so alpha 0 alone shows that the green has
        // ended.
        EXPECT_EQ (icon.getPixelAt (c.notGreenX, lowY).getAlpha(), 0);
    }
}

// Knobs stand 24 columns apart from column 78, so the sixth begins at 78 + 24 * 5 = 198 and a
// seventh would begin at 222. The 10 x 10 picture must be enlarged to reach the probes, which go
// 20 columns into each knob.
TEST (AmpIcon, SixKnobsOfTheFirstControlInARow)
{
    IconFixture fixture;
    writePicture (fixture.knob ("knob_test"), 10, 10, knobWhite, 10);
    const auto icon = render (ampTemplate ("", "", "", "knob_test"));
    ASSERT_TRUE (icon.isValid());

    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE (i);
        const int left = 78 + 24 * i;
        // Near the top left corner, about the centre and near the bottom right, so that a knob
        // drawn too small or shifted shows up.
        for (const auto& [x, y] : { std::pair { left + 1, 89 }, { left + 11, 100 }, { left + 20, 110 } })
            EXPECT_EQ (icon.getPixelAt (x, y).getARGB(), knobWhite.getARGB());
        EXPECT_EQ (icon.getPixelAt (left + 11, 86).getAlpha(), 0) << "above the row";
        EXPECT_EQ (icon.getPixelAt (left + 11, 113).getAlpha(), 0) << "below the row";
        EXPECT_EQ (icon.getPixelAt (left + 23, 100).getAlpha(), 0) << "the gap after the knob";
    }
    EXPECT_EQ (icon.getPixelAt (76, 100).getAlpha(), 0) << "before the first knob";
    // Column 223, which would be one column into a seventh knob.
    EXPECT_EQ (icon.getPixelAt (78 + 24 * 6 + 1, 100).getAlpha(), 0) << "after the sixth";
}

// The pictures out of reach are real, opaque files. If a path did get through, it would show as
// colour in an icon that is otherwise transparent at the probes, and could not pass for a picture
// that is merely absent.
TEST (AmpIcon, MissingOrOutsidePicturesAreSkipped)
{
    IconFixture fixture;
    // Pictures a template must not reach: beside the pictures folder, and an absolute path.
    writePicture (fixture.installFolder() / "outside.png", 226, 232, caseRed, 226);
    writePicture (fixture.pageSet() / "images" / "ControlResource" / "outside.png", 10, 10, knobWhite, 10);
    writePicture (fixture.pictures() / "sub" / "inside.png", 226, 232, caseRed, 226);
    const auto absolute = (fixture.installFolder() / "outside.png").string();

    struct Case
    {
        const char* label;
        Json::Value t;
    };
    // Puts an object, a number and an array where names or an object belong. jsoncpp throws on
    // some of these conversions, and the render must still end normally.
    Json::Value wrongKinds = ampTemplate ("", "", "", "");
    wrongKinds["case_material"] = Json::Value (Json::objectValue);
    wrongKinds["cover"] = 7;
    wrongKinds["elements"] = Json::Value (Json::arrayValue);
    const Case cases[] = {
        { "files that do not exist", ampTemplate ("no.png", "no.png", "no.png", "no") },
        { "nothing named", ampTemplate ("", "", "", "") },
        { "parent folder", ampTemplate ("../outside.png", "../outside.png", "../outside.png", "../..") },
        { "a sub-folder", ampTemplate ("sub/inside.png", "sub\\inside.png", "", "../../outside.png") },
        { "absolute paths", ampTemplate (absolute, absolute, absolute, absolute) },
        { "members of the wrong kind", wrongKinds },
        { "no template at all", Json::Value() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        bool written = false;
        const auto icon = render (c.t, &written);
        ASSERT_TRUE (written) << "a skipped picture does not stop the icon";
        ASSERT_TRUE (icon.isValid());
        // The last two probes are the centres of the first and sixth knob, 78 + 11 = 89 and 89 +
        // 24 * 5 = 209. The others sample two corners and the open area where case, cover and
        // panel would show.
        for (const auto& [x, y] : { std::pair { 5, 5 }, { 150, lowY }, { 295, 295 }, { 89, 100 }, { 89 + 24 * 5, 100 } })
            EXPECT_EQ (icon.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    }
}

// Separates two kinds of gap: a table that cannot be read stops the icon, while a readable table
// that lacks the brand does not.
TEST (AmpIcon, LetteringTableMustParseAndLiesInConfig)
{
    IconFixture fixture;
    writePicture (fixture.pictures() / "case.png", 226, 232, caseRed, 226);

    struct Case
    {
        const char* label;
        std::string configFile; // relative to the page set; empty: no table at all
        std::string text;
        bool written;
    };
    const Case cases[] = {
        { "the table in Config", "Config/BrandFontsLayout.json", Json::StyledWriter().write (brandTable()), true },
        { "with comments", "Config/BrandFontsLayout.json", "// lettering\n" + Json::StyledWriter().write (brandTable()), true },
        { "a brand the table lacks", "Config/BrandFontsLayout.json", "{}", true },
        { "broken JSON", "Config/BrandFontsLayout.json", "{ \"Test Brand\": ", false },
        { "only in a lower-case config folder", "config/BrandFontsLayout.json", Json::StyledWriter().write (brandTable()), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Both spellings are cleared because each case writes only one of them; a table left by
        // the case before could otherwise be read in its place.
        fs::remove_all (fixture.config());
        fs::remove_all (fixture.pageSet() / "config");
        modeltest::writeText (fixture.pageSet() / c.configFile, c.text);

        // Calls renderAmpIcon directly and not through render, because the number of bytes is
        // checked along with the result.
        juce::MemoryOutputStream out;
        EXPECT_EQ (ZuntAmpHelper::renderAmpIcon (ampTemplate ("case.png", "", "", ""), "Test Amp", out), c.written);
        EXPECT_EQ (out.getDataSize() > 0, c.written) << "nothing is written when the table does not parse";
    }
}

// The expected height is 1.1 times icon-font-size, so 30 gives 33 and 12 gives 13.2. Bold counts
// only as a hyphenated part of its own: "DejaVu Sans-Bold-Oblique" is bold, "Arial-BoldMT" is not.
// An empty family, and "Arial Black" too, come out as plain Arial.
TEST (AmpIcon, LetteringOfABrand)
{
    Json::Value table;
    ASSERT_TRUE (Json::Reader().parse (R"({
        "Plain": { "parameters": { "font-family": "Arial-BoldMT", "icon-font-size": 30,
                   "shadow-offset": [ 1, 2 ], "shadow-color": { "Red": 0.2, "Green": 0.1, "Blue": 0 },
                   "color": { "Red": 0.96, "Green": 0.92, "Blue": 0.8 } } },
        "Bold": { "parameters": { "font-family": "Helvetica-Bold", "icon-font-size": 20, "shadow-offset": null,
                  "color": null, "color-preview": { "Red": 1, "Green": 0.5, "Blue": 0.25 } } },
        "Dashes": { "parameters": { "font-family": "DejaVu Sans-Bold-Oblique", "icon-font-size": 10,
                    "shadow-offset": [ -3, 4 ], "color": { "Red": 0, "Green": 0, "Blue": 1 } } },
        "Unnamed": { "parameters": { "font-family": "", "icon-font-size": 12 } },
        "Arial Black": { "parameters": { "font-family": "Arial Black", "icon-font-size": 12 } }
    })", table));

    struct Case
    {
        std::string brand, family;
        bool bold;
        float height;
        // Depends on shadow-offset alone: "Dashes" gives an offset but no shadow colour and still
        // has a shadow, in black.
        bool shadow;
        int shadowX, shadowY;
        // Both are ARGB with full alpha, and opaque black where no colour is given. With a null
        // color, color-preview supplies the text colour, so 1, 0.5 and 0.25 become ff, 7f and 3f.
        uint32_t shadowColour, textColour;
    };
    // Components are 255 times the number, truncated: 0.96 -> 244, 0.92 -> 234, 0.8 -> 204, 0.5 -> 127.
    const Case cases[] = {
        { "Plain", "Arial", false, 33.0f, true, 1, 2, 0xff331900, 0xfff4eacc },
        { "Bold", "Helvetica", true, 22.0f, false, 0, 0, 0xff000000, 0xffff7f3f },
        { "Dashes", "DejaVu Sans", true, 11.0f, true, -3, 4, 0xff000000, 0xff0000ff },
        { "Unnamed", "Arial", false, 13.2f, false, 0, 0, 0xff000000, 0xff000000 },
        { "Arial Black", "Arial", false, 13.2f, false, 0, 0, 0xff000000, 0xff000000 },
        { "Missing", "Arial", false, 0.0f, false, 0, 0, 0xff000000, 0xff000000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.brand);
        // A brand that the table lacks must still return defaults, here Arial with a height of 0.
        const auto l = ZuntAmpHelper::readIconLettering (table, c.brand);
        EXPECT_EQ (l.family, c.family);
        EXPECT_EQ (l.bold, c.bold);
        EXPECT_FLOAT_EQ (l.height, c.height);
        EXPECT_EQ (l.hasShadow, c.shadow);
        EXPECT_EQ (l.shadowX, c.shadowX);
        EXPECT_EQ (l.shadowY, c.shadowY);
        EXPECT_EQ (l.shadowColour, c.shadowColour);
        EXPECT_EQ (l.textColour, c.textColour);
    }

    // Depends on the machine: DejaVu Serif has to be installed for its name to come back
    // unchanged.
    EXPECT_EQ (ZuntAmpHelper::installedIconFamily ("DejaVu Serif"), "DejaVu Serif");
    EXPECT_EQ (ZuntAmpHelper::installedIconFamily ("No Such Family 1234"), ZuntAmpHelper::kIconFallbackFamily);
    EXPECT_EQ (ZuntAmpHelper::installedIconFamily (ZuntAmpHelper::kIconFallbackFamily), ZuntAmpHelper::kIconFallbackFamily)
        << "the fallback family is installed (scripts/deps.sh)";
}

// Runs on the install folder of the build, not on a fixture. Rendering alone would not reveal an
// absent picture or brand, since both are passed over without an error, so each is looked up
// separately.
TEST (AmpIcon, EveryFactoryAmpHasItsPicturesShipped)
{
    const fs::path install (ZUNT_BUILD_INSTALL_FOLDER);
    // Set before any path is asked for, because the path getters and the renderer work from this
    // folder.
    ZuntAmpHelper::useInstallFolder (install.string());
    Json::Value brands;
    ASSERT_TRUE (ZuntAmpHelper::parseJson (modeltest::readBytes (ZuntAmpHelper::getBrandFontsLayoutPath()), brands));

    int amps = 0;
    for (const auto& folder : fs::directory_iterator (install / "HTML" / "FactoryDefaultAmps"))
    {
        SCOPED_TRACE (folder.path().filename().string());
        ++amps;
        Json::Value t;
        ASSERT_TRUE (ZuntAmpHelper::parseJson (modeltest::readBytes (folder.path() / "template.json"), t));
        for (const char* member : { "case_material", "cover", "panel" })
            EXPECT_TRUE (fs::is_regular_file (install / "TemplateIconImages" / t[member].asString())) << member;
        EXPECT_TRUE (fs::is_regular_file (ZuntAmpHelper::getKnobPicturePath (t["elements"]["items"][0]["res"].asString())));
        EXPECT_TRUE (brands.isMember (t["brand"].asString())) << "the brand has its lettering";

        const auto icon = render (t);
        ASSERT_TRUE (icon.isValid());
        for (const auto& [x, y] : { std::pair { 2, 2 }, { 150, 200 }, { 297, 297 } })
            EXPECT_EQ (icon.getPixelAt (x, y).getAlpha(), 255) << "the case covers the whole icon";
    }
    // Guards against an empty folder, where the loop would check nothing and pass. Adding or
    // dropping a factory amp means changing this count.
    EXPECT_EQ (amps, 6);
    ZuntAmpHelper::useInstallFolder ("");
}
