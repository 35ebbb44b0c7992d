# The plug-ins in real hosts: the project's own lilv host, and JUCE's hosting classes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZUNT_LILV REQUIRED IMPORTED_TARGET lilv-0)

# What every host's test shares: the sweep and the audio-thread watch. An object library, so the
# watch's interposed allocation and lock functions are always linked in.
add_library(zunt_host_support OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/support/PluginSweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/SweepChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/AudioThreadWatch.cpp)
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
