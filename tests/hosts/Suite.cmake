# The plug-ins in real hosts: the project's own lilv host, and JUCE's hosting classes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZUNT_LILV REQUIRED IMPORTED_TARGET lilv-0)

# What every host's test shares: the sweep and the audio-thread watch. An object library, so the
# watch's interposed allocation and lock functions are always linked in.
add_library(zunt_host_support OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/support/PluginSweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/SweepChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/AudioThreadWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/HostEnvironment.cpp)
target_include_directories(zunt_host_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(zunt_host_support PUBLIC zunt_test_support GTest::gtest zunt_warnings ${CMAKE_DL_LIBS})
target_compile_definitions(zunt_host_support PUBLIC
  ZUNT_PLUGIN_FOLDER="${ZUNT_PLUGIN_FOLDER}"
  ZUNT_PLUGIN_LV2URI="${ZUNT_PLUGIN_LV2URI}"
  ZUNT_PLUGIN_NAME="${ZUNT_PLUGIN_NAME}")

# The project's LV2 host, also used by the benchmark.
add_library(zunt_lv2_host STATIC ${CMAKE_CURRENT_LIST_DIR}/lv2/Lv2Host.cpp)
target_include_directories(zunt_lv2_host PUBLIC ${CMAKE_CURRENT_LIST_DIR}/lv2)
target_link_libraries(zunt_lv2_host PUBLIC PkgConfig::ZUNT_LILV PRIVATE zunt_warnings)

zunt_add_test_suite(zunt_lv2_host_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/lv2/*Test.cpp
                    LIBS zunt_lv2_host zunt_host_support)
add_dependencies(zunt_lv2_host_tests zunt_plugin_LV2)
# The plug-in's allocations and locks resolve to the program's watched functions.
set_target_properties(zunt_lv2_host_tests PROPERTIES ENABLE_EXPORTS ON)

# The JUCE that hosts: the project's JUCE settings with the VST3 and VST 2.4 hosting classes on,
# built once for this test program (the plug-ins keep their own JUCE, hidden inside them).
add_library(zunt_juce_hosting STATIC)
target_link_libraries(zunt_juce_hosting
  PRIVATE
    juce::juce_core juce::juce_events juce::juce_data_structures juce::juce_graphics
    juce::juce_gui_basics juce::juce_gui_extra juce::juce_audio_basics juce::juce_audio_processors
  PUBLIC
    juce::juce_recommended_config_flags PkgConfig::ZUNT_JUCE_SYSTEM pthread dl)
get_target_property(zunt_juce_definitions zunt_juce COMPILE_DEFINITIONS)
list(FILTER zunt_juce_definitions EXCLUDE REGEX "^JUCE_PLUGINHOST_")
target_compile_definitions(zunt_juce_hosting PUBLIC ${zunt_juce_definitions}
  JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_VST=1 JUCE_PLUGINHOST_LADSPA=0 JUCE_PLUGINHOST_LV2=0)
target_include_directories(zunt_juce_hosting PRIVATE ${PROJECT_SOURCE_DIR}/src/Plugin/vst2)
target_include_directories(zunt_juce_hosting INTERFACE $<TARGET_PROPERTY:zunt_juce_hosting,INCLUDE_DIRECTORIES>)
# What the module targets give the library itself, so that a debug test and the library agree
# on JUCE's debug build (JUCE checks it at link time).
target_compile_definitions(zunt_juce_hosting INTERFACE
  $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1> LINUX=1
  JUCE_MODULE_AVAILABLE_juce_core=1 JUCE_MODULE_AVAILABLE_juce_events=1
  JUCE_MODULE_AVAILABLE_juce_data_structures=1 JUCE_MODULE_AVAILABLE_juce_graphics=1
  JUCE_MODULE_AVAILABLE_juce_gui_basics=1 JUCE_MODULE_AVAILABLE_juce_gui_extra=1
  JUCE_MODULE_AVAILABLE_juce_audio_basics=1 JUCE_MODULE_AVAILABLE_juce_audio_processors=1)
target_compile_options(zunt_juce_hosting PRIVATE -w)

zunt_add_test_suite(zunt_juce_host_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/juce/*Test.cpp
                    LIBS zunt_juce_hosting zunt_host_support)
add_dependencies(zunt_juce_host_tests zunt_plugin_VST3 zunt_plugin_VST)
set_target_properties(zunt_juce_host_tests PROPERTIES ENABLE_EXPORTS ON)

add_test(NAME PluginLibraries.ExportOnlyTheirEntryPoints
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-exports.sh ${ZUNT_PLUGIN_FOLDER} ${ZUNT_PLUGIN_NAME})
