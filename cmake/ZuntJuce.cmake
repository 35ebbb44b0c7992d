# JUCE 7 from Debian, compiled once per build folder as one static library that the program,
# the plug-ins and the tests share. Targets link zunt_juce and get JUCE's headers and flags.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZUNT_JUCE_SYSTEM REQUIRED IMPORTED_TARGET libpng libjpeg zlib freetype2 fontconfig alsa x11)

add_library(zunt_juce STATIC)
target_link_libraries(zunt_juce
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_audio_basics
    juce::juce_audio_devices
    juce::juce_audio_formats
    juce::juce_audio_processors
    juce::juce_audio_utils
    juce::juce_cryptography
  PUBLIC
    juce::juce_recommended_config_flags
    PkgConfig::ZUNT_JUCE_SYSTEM
    pthread dl)

# JACK beside ALSA for the program's audio devices. JUCE opens the JACK library itself when a
# JACK device is chosen, so only the headers are needed here and nothing links against it.
find_path(ZUNT_JACK_INCLUDE_DIR jack/jack.h REQUIRED)
target_include_directories(zunt_juce PRIVATE ${ZUNT_JACK_INCLUDE_DIR})

target_compile_definitions(zunt_juce
  PUBLIC
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_ALSA=1
    JUCE_JACK=1
    JUCE_STANDALONE_APPLICATION=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
  INTERFACE
    $<TARGET_PROPERTY:zunt_juce,COMPILE_DEFINITIONS>)

# Consumers see the module headers that the PRIVATE module targets give the library itself.
target_include_directories(zunt_juce INTERFACE $<TARGET_PROPERTY:zunt_juce,INCLUDE_DIRECTORIES>)
set_target_properties(zunt_juce PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
