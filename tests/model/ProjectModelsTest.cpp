/*
 * Tests how a project and its parts, the amp with its signal path and panel and the settings, take
 * their state from JSON and write it back. The panel's text is kept apart so that it can be read
 * alone, and is joined to the project where the whole is needed. Most tests read a document, check
 * the values held, then write it and compare texts. Each model is reset before it is read into.
 */
#include "EngineModelSupport.h"
#include "ModelTestSupport.h"

#include "AmpModel.h"
#include "BlockModel.h"
#include "ControlModel.h"
#include "PanelModel.h"
#include "ProjectModel.h"
#include "SettingsModel.h"
#include "SigPathModel.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace
{
const char* const kPanelJson = R"({
    "templateId": "t1", "panel": "black", "corner": "round", "cover": "tolex", "case_material": "wood",
    "handler": "leather", "brand": "Zunt",
    "elements": {"items": [
        {"type": "knob", "paramID": "2", "indexID": "zunt.poweramp", "res": "knob1", "position": "10,20"},
        {"type": "switch", "paramID": "0", "indexID": "zunt.preamp", "res": "sw", "position": "30,20"}
    ]}})";

// The selected member is text, not a boolean, and only zunt.poweramp has "true", which makes it
// the block expected in selBlock.
const char* const kProjectJson = R"({
    "amp": {"sigPath": {"blocks": {"items": [
        {"id": "zunt.preamp", "name": "Pre", "isActive": true, "selected": "false", "params": [{"id": 0, "value": 0.7}]},
        {"id": "zunt.poweramp", "name": "Power", "isActive": true, "selected": "true", "params": [{"id": 2, "value": 0.4}]},
        {"id": "zunt.cab", "name": "Cab", "isActive": false, "selected": "false", "params": []}
    ]}}},
    "ampName": "Clean",
    "settings": {"Settings": {"items": [{"name": "Latency", "value": "Low"}]}}
})";

// Puts the panel beside the amp at the top level, where the project reads and writes it, and not
// inside the amp that holds the controlPanel() model.
Json::Value projectJson()
{
    Json::Value json = parse (kProjectJson);
    json["panel"] = parse (kPanelJson);
    return json;
}

struct Project : ::testing::Test
{
    Project() { project.reset(); }
    ProjectModel project;
};
} // namespace

// Settings are read but not written: settings() exists here and still no "settings" member
// appears. getMemberNames() gives sorted names, which fixes the order of the expected list.
TEST_F (Project, AFreshProjectWritesTheAmpItsPanelAndItsNameButNoSettings)
{
    EXPECT_EQ (project.toString(), "Project");
    const Json::Value json = project.serializeToJson();
    EXPECT_EQ (json.getMemberNames(), (std::vector<std::string> { "amp", "ampName", "panel" }));
    EXPECT_EQ (styled (json["amp"]), styled (parse (R"({"sigPath": {"blocks": {"items": []}}})")));
    EXPECT_EQ (json["ampName"], Json::Value (""));
    EXPECT_EQ (styled (json["panel"]), styled (parse (R"({"templateId": "", "panel": "", "corner": "", "cover": "", "case_material": "",
                                                          "handler": "", "brand": "", "elements": {"items": []}})")));
    ASSERT_NE (project.amp(), nullptr);
    ASSERT_NE (project.settings(), nullptr);
    EXPECT_EQ (project.amp()->toString(), "AmpModel");
    EXPECT_EQ (project.settings()->toString(), "SettingsModel");
}

TEST_F (Project, ReadingFillsTheAmpItsPanelItsNameAndTheSettings)
{
    project.deserializeJson (projectJson());
    AmpModel& amp = *project.amp();
    SigPathModel& path = *amp.sigPath();
    ASSERT_EQ (path.blockCount(), 4) << "three blocks and the appended tone matching";
    // 0.7 is parsed as a double and held as a float, so the exact comparison is with 0.7f and not
    // 0.7.
    EXPECT_EQ (path.blockAt (0)->getParam (0), 0.7f);
    EXPECT_EQ (path.getString ("selBlock"), "zunt.poweramp");
    EXPECT_EQ (amp.getString ("ampName"), "Clean");
    EXPECT_EQ (amp.controlPanel()->elements()->size(), 2);
    EXPECT_EQ (amp.controlPanel()->getString ("brand"), "Zunt");
    EXPECT_EQ (project.settings()->getString ("Latency"), "Low");
    // The stored document still has the three blocks that were read although the path now counts
    // four, so storedData() is not a fresh writing of the path.
    EXPECT_EQ (styled (amp.storedData()), styled (projectJson()["amp"])) << "the amp keeps what it read";
}

TEST_F (Project, WithoutPanelAndNameTheControlsGoTheTextsStay)
{
    project.deserializeJson (projectJson());
    Json::Value json = projectJson();
    json.removeMember ("panel");
    json.removeMember ("ampName");
    project.deserializeJson (json);
    // A missing panel empties the list of controls while its texts keep their last value; a
    // missing name is read as empty.
    EXPECT_EQ (project.amp()->controlPanel()->elements()->size(), 0);
    EXPECT_EQ (project.amp()->controlPanel()->getString ("cover"), "tolex");
    EXPECT_EQ (project.amp()->getString ("ampName"), "");
}

// The project's text written, read into a fresh project and written again is the same text.
TEST_F (Project, SaveReadSaveIsByteStable)
{
    project.deserializeJson (projectJson());
    const std::string saved = styled (project.serializeToJson());
    // Both rounds read the same saved text into their own project, so a difference in the second
    // would point to state kept between projects.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        ProjectModel reloaded;
        reloaded.reset();
        reloaded.deserializeJson (parse (saved));
        EXPECT_EQ (styled (reloaded.serializeToJson()), saved);
    }
}

TEST (Panel, ReadingReplacesTheControlsAndKeepsTheIcon)
{
    PanelModel panel;
    panel.reset();
    panel.set ("iconImage", makeVariant ("data:image/png;base64,AAAA"), nullptr);
    panel.deserializeJson (parse (kPanelJson));
    QMCollection* first = panel.elements();
    ASSERT_EQ (first->size(), 2);
    // Gives fewer controls than the first reading: 1 is left when the list is replaced, but 3 if
    // the new one were appended to the old 2.
    panel.deserializeJson (parse (R"({"elements": {"items": [{"type": "knob", "paramID": "5", "indexID": "zunt.cab"}]}})"));
    ASSERT_EQ (panel.elements()->size(), 1) << "a new collection, not the old one appended to";
    EXPECT_EQ (panel.elements()->modelAt (0)->getString ("paramID"), "5");
    EXPECT_EQ (panel.elements()->modelAt (0)->getString ("res"), "") << "a missing member stays empty";
    EXPECT_EQ (panel.getString ("brand"), "Zunt") << "missing texts stay";
    EXPECT_EQ (panel.getString ("iconImage"), "data:image/png;base64,AAAA");
    EXPECT_FALSE (panel.serializeToJson().isMember ("iconImage"));

    const Json::Value written = panel.serializeToJson();
    // The input gave three members; position and res are written all the same, since a control
    // writes its five keys even when a text is empty.
    EXPECT_EQ (written["elements"]["items"][0].getMemberNames(), (std::vector<std::string> { "indexID", "paramID", "position", "res", "type" }));
    PanelModel copy;
    copy.reset();
    copy.deserializeJson (parse (styled (written)));
    EXPECT_EQ (styled (copy.serializeToJson()), styled (written));
}

TEST (Settings, OnlyTheExactNamesAndTheLastOneWins)
{
    SettingsModel settings;
    settings.reset();
    EXPECT_EQ (settings.getString ("Input Channel"), "Left Channel");
    EXPECT_EQ (settings.getString ("Knob Gesture"), "Auto Detect");
    EXPECT_EQ (settings.getString ("Latency"), "Normal");

    // An item counts only if its name equals a known setting: "Latency " with its trailing blank
    // is ignored, an unknown name creates no key, and an item without a name is passed over. Items
    // go in list order, so "Both" replaces "Right Channel".
    settings.deserializeJson (parse (R"({"Settings": {"items": [
        {"name": "Latency ", "value": "Low"},
        {"name": "Knob Gesture", "value": "Circular"},
        {"name": "Input Channel", "value": "Right Channel"},
        {"name": "Input Channel", "value": "Both"},
        {"name": "PaymentMode", "value": "Staging"},
        {"value": "orphan"}
    ]}})"));
    EXPECT_EQ (settings.getString ("Latency"), "Normal");
    EXPECT_EQ (settings.getString ("Knob Gesture"), "Circular");
    EXPECT_EQ (settings.getString ("Input Channel"), "Both");
    EXPECT_FALSE (settings.has ("PaymentMode"));
    EXPECT_TRUE (settings.serializeToJson().isNull());

    // Without a "Settings" member the held values are left alone; they do not go back to the
    // defaults.
    settings.deserializeJson (parse (R"({"Other": {}})"));
    EXPECT_EQ (settings.getString ("Input Channel"), "Both");
}

// A reset amp has a new, unbound signal path; the old one's blocks leave the engine before they go.
TEST (Amp, ResetGivesANewUnboundPathAndEmptiesTheEngine)
{
    AmpModel amp;
    amp.reset();
    // The engine is destroyed before the amp, being declared after it; by then the reset has
    // replaced the path that was bound to it.
    RecordingSigPath engine;
    amp.sigPath()->setSigPath (&engine);
    amp.deserializeJson (parse (kProjectJson)["amp"]);
    ASSERT_EQ (engine.size(), 4);
    const Json::Value written = amp.serializeToJson();
    EXPECT_EQ (written.getMemberNames(), (std::vector<std::string> { "sigPath" }));

    // From here amp.sigPath() is another object, so a pointer to the path taken earlier must not
    // be used any more.
    amp.reset();
    EXPECT_EQ (engine.size(), 0);
    EXPECT_EQ (amp.sigPath()->blockCount(), 0);
    amp.deserializeJson (written);
    EXPECT_EQ (engine.size(), 0) << "unbound until the engine binds it again";
    // Four again and not five: reading a written amp does not end with a second tone matching
    // block.
    EXPECT_EQ (amp.sigPath()->blockCount(), 4);
    EXPECT_EQ (styled (amp.storedData()), styled (written));
}
