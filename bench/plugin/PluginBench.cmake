# The plug-in in the project's LV2 host: its own program, since it needs the built plug-in and the
# host from tests/hosts.
if(TARGET zunt_lv2_host)
  add_executable(zunt_plugin_bench ${CMAKE_CURRENT_LIST_DIR}/PluginLv2Bench.cpp)
  target_include_directories(zunt_plugin_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(zunt_plugin_bench PRIVATE zunt_lv2_host zunt_dsp zunt_test_support
                        benchmark::benchmark zunt_warnings)
  target_compile_definitions(zunt_plugin_bench PRIVATE
    ZUNT_PLUGIN_FOLDER="${ZUNT_PLUGIN_FOLDER}" ZUNT_PLUGIN_LV2URI="${ZUNT_PLUGIN_LV2URI}")
  add_dependencies(zunt_plugin_bench zunt_plugin_LV2)
endif()
