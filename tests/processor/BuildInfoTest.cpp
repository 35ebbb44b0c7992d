// Build and system information, the wrapper-type table and the styled JSON writer.

#include "BuildInfo.h"
#include "QMAudioProcessor.h"
#include "StyledJson.h"
#include "WrapperTypes.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

TEST (BuildInfo, BuildLineCarriesTheEmbeddedVersionAndTheCompileTime)
{
    EXPECT_EQ (BuildInfo::getModuleVersion(), "1.4.2.2057");
    // The pattern must match the whole line. The day may be padded with a space, as __DATE__
    // writes it: "Jan  5 2024".
    const std::string line = BuildInfo::logBuildInfo();
    EXPECT_TRUE (std::regex_match (line, std::regex (R"(Zunt Plugin version: 1\.4\.2\.2057, Built at: \d\d:\d\d:\d\d [A-Z][a-z]{2} [ \d]\d \d{4})")))
        << line;
}

// The program and the page set it ships name the same page set.
TEST (BuildInfo, ResourceIdIsThePageSetsOwn)
{
    std::string shipped = ZuntAmpHelper::readFile (std::string (ZUNT_BUILD_INSTALL_FOLDER) + "/HTML/res.id");
    // Trailing white space such as a final newline is not part of the id. The cast matters because
    // std::isspace is undefined for negative char values, and the empty check guards back().
    while (! shipped.empty() && std::isspace (static_cast<unsigned char> (shipped.back())))
        shipped.pop_back();
    EXPECT_EQ (BuildInfo::getResourceId(), shipped);
    // Forty lowercase hex digits are required, so two equally empty ids cannot pass as a match.
    EXPECT_TRUE (std::regex_match (BuildInfo::getResourceId(), std::regex ("[0-9a-f]{40}")));
}

TEST (BuildInfo, TextConversions)
{
    struct Case
    {
        std::u16string wide;
        std::string narrow;
    };
    // Narrowing writes UTF-8: U+20AC becomes the three bytes E2 82 AC. A lone surrogate is encoded
    // like any other 16-bit unit, not replaced or dropped, and it is built from a number because a
    // string literal cannot name it.
    const Case cases[] = {
        { u"abc", "abc" },
        { u"\u00e9", "\xC3\xA9" },
        { u"\u20ac", "\xE2\x82\xAC" },
        { std::u16string (1, char16_t (0xD83D)), "\xED\xA0\xBD" }, // a surrogate half alone
        { u"", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (BuildInfo::toNarrowString (c.wide), c.narrow);

    // Widening is not the inverse of narrowing: each byte becomes one unit, so the two UTF-8 bytes
    // of U+00E9 give two characters. Bytes above 0x7F must not be sign-extended, or C3 would
    // become FFC3.
    EXPECT_EQ (BuildInfo::toWideString ("\xC3\xA9"), (std::u16string { char16_t (0xC3), char16_t (0xA9) }));

    for (const auto& [path, expected] : std::vector<std::pair<std::u16string, std::u16string>> {
             { u"C:\\Program Files", u"C:\\Program Files\\" }, { u"C:\\", u"C:\\" }, { u"", u"\\" } })
    {
        // The function changes its argument in place, so it works on a copy. A path that already
        // ends in a backslash stays as it is, while an empty one becomes a single backslash.
        std::u16string changed = path;
        BuildInfo::addTrailingBackslash (changed);
        EXPECT_EQ (changed, expected);
    }
}

TEST (WrapperTypes, EachFormatHasItsCodeAndTexts)
{
    using P = juce::AudioProcessor;
    struct Case
    {
        P::WrapperType type;
        int code;
        const char* format;
        const char* report;
    };
    // The type is first turned into a code, and both texts are then looked up by that code. The
    // codes skip 3, which no type in this table yields.
    const Case cases[] = {
        { P::wrapperType_Undefined, 0, "Undefined", "Undefined" }, { P::wrapperType_VST, 1, "VST", "VST Plug-in" },
        { P::wrapperType_AudioUnit, 2, "AudioUnit", "AudioUnit" }, { P::wrapperType_AAX, 4, "AAX", "AAX Plug-in" },
        { P::wrapperType_Standalone, 5, "Standalone", "Standalone" }, { P::wrapperType_VST3, 6, "VST3", "VST3 Plug-in" },
        { P::wrapperType_LV2, 7, "LV2", "LV2 Plug-in" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (WrapperTypes::codeOf (c.type), c.code);
        EXPECT_EQ (WrapperTypes::formatName (c.code), c.format);
        EXPECT_EQ (WrapperTypes::reportName (c.code), c.report);
    }
    // Code 3 still has a format name, though no type above leads to it; an unknown code such as 99
    // gets the same text as code 0.
    EXPECT_EQ (WrapperTypes::formatName (3), "RTAS");
    EXPECT_EQ (WrapperTypes::formatName (99), "Undefined");
}

// The processor records the format JUCE's wrapper made it for, for the whole process.
TEST (WrapperTypes, TheLastProcessorsFormatIsTheProcesss)
{
    // Two different formats in turn show that the later processor overwrites the recorded code: 7
    // first, then 6.
    for (const auto& [type, code] : { std::pair { juce::AudioProcessor::wrapperType_LV2, 7 }, std::pair { juce::AudioProcessor::wrapperType_VST3, 6 } })
    {
        // JUCE's AudioProcessor constructor picks up this type, so it must be set before the
        // factory call. It is put back to undefined straight after, so that processors made later
        // do not inherit it.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        EXPECT_EQ (WrapperTypes::getProcessWrapperType(), code);
    }
}

// Three-space indents, "key" : value, keys sorted, short plain arrays on one line, a final newline.
TEST (StyledJson, WritesTheStyledForm)
{
    Json::Value value (Json::objectValue);
    // "b" goes in before "a", so the expected text also proves the sorting.
    value["b"] = 1;
    value["a"] = Json::Value (Json::arrayValue);
    value["a"].append (1);
    value["a"].append (2);
    // Indexing or appending to a null value turns it into an object or an array, so "c" and "i"
    // need no explicit type.
    value["c"]["d"] = "x";
    value["e"] = Json::Value (Json::arrayValue);
    value["f"] = 0.5;
    value["g"] = true;
    value["h"] = Json::Value();
    // An array holding an object is spread over several lines however short it is, unlike the
    // plain numbers in "a".
    value["i"].append (Json::Value (Json::objectValue));
    value["i"][0]["id"] = 0;
    value["j"] = "caf\xC3\xA9 \"q\"";

    const std::string expected = "{\n"
                                 "   \"a\" : [ 1, 2 ],\n"
                                 "   \"b\" : 1,\n"
                                 "   \"c\" : {\n"
                                 "      \"d\" : \"x\"\n"
                                 "   },\n"
                                 "   \"e\" : [],\n"
                                 "   \"f\" : 0.5,\n"
                                 "   \"g\" : true,\n"
                                 "   \"h\" : null,\n"
                                 "   \"i\" : [\n"
                                 "      {\n"
                                 "         \"id\" : 0\n"
                                 "      }\n"
                                 "   ],\n"
                                 "   \"j\" : \"caf\\u00e9 \\\"q\\\"\"\n"
                                 "}\n";
    EXPECT_EQ (StyledJson::write (value), expected);
    // A whole-valued double keeps its ".0", unlike the integer 1 above, and a bare value at the
    // top level also ends with a newline.
    EXPECT_EQ (StyledJson::write (Json::Value (1.0)), "1.0\n");
}
