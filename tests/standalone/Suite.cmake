# The standalone program: its remapping source, dummy device, device commands, window and
# page-window embedding under a private X server, and the whole program started as a player would.
if(TARGET zunt_standalone_core AND TARGET Pagehost)
  zunt_add_test_suite(zunt_standalone_tests
    GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
    LIBS zunt_standalone_core zunt_platform)
  if(TARGET zunt_standalone_tests)
    target_include_directories(zunt_standalone_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../editor)
    target_compile_definitions(zunt_standalone_tests PRIVATE
      ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}")
    add_dependencies(zunt_standalone_tests Pagehost zunt_page_set)
  endif()
endif()
