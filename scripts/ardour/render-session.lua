-- Loads the guitar session, puts the plug-in on the track, lists the parameters Ardour can
-- automate, and exports the session as 32-bit float WAV without dither.
-- Environment: ZUNT_SESSION_DIR, ZUNT_SESSION_NAME, ZUNT_PLUGIN_ID, ZUNT_PLUGIN_TYPE (LV2|VST3),
-- ZUNT_EXPORT_DIR, ZUNT_EXPORT_NAME, ZUNT_EXPORT_PRESET.
AudioEngine:set_backend ("None (Dummy)", "", "")

local s = load_session (os.getenv ("ZUNT_SESSION_DIR"), os.getenv ("ZUNT_SESSION_NAME"))
assert (s, "no session")
local track = s:route_by_name ("Guitar")
assert (not track:isnil (), "no guitar track")

local kinds = { LV2 = ARDOUR.PluginType.LV2, VST3 = ARDOUR.PluginType.VST3 }
local kind = os.getenv ("ZUNT_PLUGIN_TYPE")
local processor = ARDOUR.LuaAPI.new_plugin (s, os.getenv ("ZUNT_PLUGIN_ID"), kinds[kind], "")
assert (not processor:isnil (), "Ardour found no " .. kind .. " plug-in " .. os.getenv ("ZUNT_PLUGIN_ID"))
assert (track:add_processor_by_index (processor, 0, nil, true) == 0, "the plug-in was not inserted")

print ("plugin", processor:to_insert ():plugin (0):name ())
-- Every control Ardour can automate on the insert: VST3 parameters, LV2 patch properties.
local automatable = processor:to_insert ():to_automatable ()
for p in automatable:all_automatable_params ():iter () do
  local control = automatable:automation_control (p, false)
  local ok, label = pcall (function () return control:desc ().label end)
  if not ok or label == nil or label == "" then
    label = control:name ():gsub ("^.*:", "")
  end
  print ("automatable", label)
end

local export = s:simple_export ()
export:set_name (os.getenv ("ZUNT_EXPORT_NAME"))
export:set_folder (os.getenv ("ZUNT_EXPORT_DIR"))
assert (export:set_preset (os.getenv ("ZUNT_EXPORT_PRESET")), "no export preset")
assert (export:run_export (), "export failed")
close_session ()
