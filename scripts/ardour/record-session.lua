-- Makes a session with one stereo track holding a recorded take. The Lua API cannot import audio
-- without Ardour's window, so the take is recorded from the dummy backend's input; the caller
-- then writes the guitar into the take's files.
-- Environment: ZUNT_SESSION_DIR, ZUNT_SESSION_NAME, ZUNT_TAKE_SECONDS.
AudioEngine:set_backend ("None (Dummy)", "", "")
assert (AudioEngine:current_backend_name () == "None (Dummy)" or AudioEngine:current_backend_name () == "Dummy")

local s = create_session (os.getenv ("ZUNT_SESSION_DIR"), os.getenv ("ZUNT_SESSION_NAME"), 48000)
assert (s, "no session")
local tracks = s:new_audio_track (2, 2, nil, 1, "Guitar", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
for t in tracks:iter () do
  t:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
end
s:maybe_enable_record (false)
s:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (math.floor (tonumber (os.getenv ("ZUNT_TAKE_SECONDS")) * 1000000))
s:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (500000)
for t in tracks:iter () do
  t:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
end
s:save_state ("", false, false, false, false, false)
close_session ()
