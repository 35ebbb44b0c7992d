/*
 * Paints an amp's icon into an image and encodes it as PNG. renderAmpIcon runs the stages from
 * back to front: template pictures, knob row, lettering, each drawn over the one before. Values
 * from the JSON mostly pass through textMember and numberMember, which give an empty text or 0 for
 * a member that is missing or of another type. An empty name then becomes an empty path and an
 * invalid image, and that layer is left out.
 */
#include "ZuntAmpHelper.h"

#include "ZuntAmpFiles.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr int iconSize = 300;
constexpr int coverHeight = 225;
// In picture pixels: x 18 to 208 and y 29 to 203. Filling 300 x 300 stretches it about 1.58 times
// across and 1.72 times down.
const juce::Rectangle<int> pictureSource { 18, 29, 190, 174 };
// In icon pixels: x 18 to 282, centred on 150, and y 44 to 78, which ends above the knob row at
// 88.
const juce::Rectangle<int> textArea { 18, 44, 264, 34 };
// The knobs start at x 78, 102, 126, 150, 174 and 198; being 22 wide at a step of 24, they leave
// gaps of 2 and end at 220.
constexpr int knobCount = 6, knobLeft = 78, knobStep = 24, knobTop = 88, knobWidth = 22, knobHeight = 24;

std::string textMember (const Json::Value& object, const char* key)
{
    if (! object.isObject())
        return {};
    const auto& member = object[key];
    return member.isString() ? member.asString() : std::string();
}

double numberMember (const Json::Value& object, const char* key)
{
    if (! object.isObject())
        return 0.0;
    const auto& member = object[key];
    return member.isNumeric() ? member.asDouble() : 0.0;
}

uint32_t opaqueColour (const Json::Value& rgb)
{
    auto component = [&] (const char* key) {
        // Truncated first, then limited: 0.5 gives 127, 1.2 gives 306 and so 255, and a negative
        // number gives 0.
        return uint32_t (juce::jlimit (0, 255, int (255.0 * numberMember (rgb, key))));
    };
    // Red 1, Green 0.5 and Blue 0 make 0xffff7f00; missing components count as 0, so a null value
    // gives opaque black.
    return 0xff000000u | component ("Red") << 16 | component ("Green") << 8 | component ("Blue");
}

// A member set to null counts as absent, so "color": null still falls back to "color-preview".
bool present (const Json::Value& object, const char* key)
{
    return object.isObject() && object.isMember (key) && ! object[key].isNull();
}

/** The picture a path names; an invalid image when the path is empty or the file unreadable. */
juce::Image loadPicture (const std::string& path)
{
    const auto file = ZuntAmpHelper::files::fileAt (path);
    return file && file->existsAsFile() ? juce::ImageFileFormat::loadFrom (*file) : juce::Image();
}

juce::String fromUtf8 (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), int (text.size()));
}

void drawTemplatePictures (juce::Graphics& g, const Json::Value& ampTemplate)
{
    const auto folder = ZuntAmpHelper::getTemplateIconImagesFolder();
    for (const char* member : { "case_material", "cover", "panel" })
    {
        auto picture = loadPicture (ZuntAmpHelper::pathIn (folder, textMember (ampTemplate, member)));
        if (! picture.isValid())
            continue;
        // pictureSource is in fixed pixels, so the cover is brought to the expected size first;
        // from a 450 x 450 cover it would otherwise cut only the upper left part. The std::string
        // makes this a comparison of text, not of pointers.
        if (std::string (member) == "cover" && picture.getHeight() != coverHeight)
            picture = picture.rescaled (coverHeight, coverHeight, juce::Graphics::mediumResamplingQuality);
        g.drawImage (picture, 0, 0, iconSize, iconSize, pictureSource.getX(), pictureSource.getY(),
                     pictureSource.getWidth(), pictureSource.getHeight());
    }
}

void drawKnobs (juce::Graphics& g, const Json::Value& ampTemplate)
{
    // Each level that is missing or of the wrong type becomes the static null, so the chain ends
    // in an empty "res" and no knobs instead of a JsonCpp error.
    const Json::Value& elements = ampTemplate.isObject() ? ampTemplate["elements"] : Json::Value::nullSingleton();
    const Json::Value& items = elements.isObject() ? elements["items"] : Json::Value::nullSingleton();
    const Json::Value& first = items.isArray() && ! items.empty() ? items[0] : Json::Value::nullSingleton();

    const auto knob = loadPicture (ZuntAmpHelper::getKnobPicturePath (textMember (first, "res")));
    if (! knob.isValid())
        return;
    for (int i = 0; i < knobCount; ++i)
        g.drawImage (knob, knobLeft + knobStep * i, knobTop, knobWidth, knobHeight, 0, 0, knob.getWidth(), knob.getHeight());
}

void drawLettering (juce::Graphics& g, const ZuntAmpHelper::IconLettering& lettering, const std::string& text)
{
    g.setFont (juce::Font (fromUtf8 (ZuntAmpHelper::installedIconFamily (lettering.family)), lettering.height,
                           lettering.bold ? juce::Font::bold : juce::Font::plain));
    // The shadow is drawn first so that the text lies over it.
    if (lettering.hasShadow)
    {
        g.setColour (juce::Colour (lettering.shadowColour));
        g.drawText (fromUtf8 (text), textArea.translated (lettering.shadowX, lettering.shadowY), juce::Justification::centred, false);
    }
    g.setColour (juce::Colour (lettering.textColour));
    g.drawText (fromUtf8 (text), textArea, juce::Justification::centred, false);
}
} // namespace

namespace ZuntAmpHelper
{
std::string getTemplateIconImagesFolder()
{
    return pathIn (getInstallFolder(), "TemplateIconImages");
}

std::string getKnobPicturePath (const std::string& res)
{
    // A refused res makes this path empty, and the next pathIn keeps it empty rather than naming a
    // file in the knob folder.
    const auto knobs = pathIn (pathIn (pathIn (pathIn (getPageSetFolder(), "images"), "ControlResource"), "knob"), res);
    return pathIn (knobs, "0000.png");
}

std::string getBrandFontsLayoutPath()
{
    return pathIn (getConfigFolder(), "BrandFontsLayout.json");
}

IconLettering readIconLettering (const Json::Value& lettering, const std::string& brand)
{
    const Json::Value& brandEntry = lettering.isObject() ? lettering[brand] : Json::Value::nullSingleton();
    const Json::Value& entry = brandEntry.isObject() ? brandEntry["parameters"] : Json::Value::nullSingleton();

    IconLettering result;
    std::string family = textMember (entry, "font-family");
    // Replaced before the bold test, so "Arial-BoldMT" ends as plain "Arial".
    if (family.empty() || family.find ("Arial") != std::string::npos)
        family = "Arial";
    // Bold is read before the family is cut at '-', since the cut removes that word. Without a
    // '-', find gives npos and substr keeps the whole name.
    result.bold = family.find ("Bold") != std::string::npos;
    result.family = family.substr (0, family.find ('-'));
    result.height = float (1.1 * numberMember (entry, "icon-font-size"));

    if (present (entry, "shadow-offset"))
    {
        const auto& offset = entry["shadow-offset"];
        // Missing or non-numeric coordinates count as 0 and fractions are dropped: [1.5] gives an
        // offset of 1, 0.
        auto coordinate = [&] (Json::ArrayIndex i) {
            return offset.isArray() && offset.size() > i && offset[i].isNumeric() ? offset[i].asInt() : 0;
        };
        result.hasShadow = true;
        result.shadowX = coordinate (0);
        result.shadowY = coordinate (1);
        result.shadowColour = opaqueColour (entry["shadow-color"]);
    }
    // Indexing by name is done only on an object; a brand without an entry passes null on and gets
    // black.
    result.textColour = opaqueColour (present (entry, "color") ? entry["color"] : entry.isObject() ? entry["color-preview"] : Json::Value::nullSingleton());
    return result;
}

std::string installedIconFamily (const std::string& family)
{
    // The font list is built at the first call and kept, so a font installed while the program
    // runs is not noticed until the next start. The comparison is case-sensitive.
    static const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    return installed.contains (fromUtf8 (family)) ? family : std::string (kIconFallbackFamily);
}

bool renderAmpIcon (const Json::Value& ampTemplate, const std::string& text, juce::MemoryOutputStream& out)
{
    // The image starts cleared, so whatever no layer covers stays transparent.
    juce::Image icon (juce::Image::ARGB, iconSize, iconSize, true);
    Json::Value lettering;
    {
        // The inner block ends the life of g before the PNG writer reads the image.
        juce::Graphics g (icon);
        drawTemplatePictures (g, ampTemplate);
        drawKnobs (g, ampTemplate);

        // A missing table reads as empty text, which does not parse either, so it too gives no
        // icon. The return comes before anything reaches out.
        if (! parseJson (readFile (getBrandFontsLayoutPath()), lettering))
            return false;
        drawLettering (g, readIconLettering (lettering, textMember (ampTemplate, "brand")), text);
    }
    return juce::PNGImageFormat().writeImageToStream (icon, out);
}
} // namespace ZuntAmpHelper
