# The standalone program: its remapping source, dummy device, device commands, window and
# page-window embedding under a private X server, and the whole program started as a player would.
if(TARGET zunt_standalone_app AND TARGET Pagehost)
  find_package(OpenSSL REQUIRED)
  zunt_add_test_suite(zunt_standalone_tests
    GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/../network/LoopbackServer.cpp
    LIBS zunt_standalone_app zunt_platform OpenSSL::SSL)
  if(TARGET zunt_standalone_tests)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ZUNT_STANDALONE_TEST_X11 REQUIRED IMPORTED_TARGET x11)
    target_link_libraries(zunt_standalone_tests PRIVATE PkgConfig::ZUNT_STANDALONE_TEST_X11)
    target_include_directories(zunt_standalone_tests PRIVATE
      ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../editor ${CMAKE_CURRENT_LIST_DIR}/../webview
      ${CMAKE_CURRENT_LIST_DIR}/../network)
    target_compile_definitions(zunt_standalone_tests PRIVATE
      ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}"
      ZUNT_PAGEHOST_PATH="$<TARGET_FILE:Pagehost>"
      ZUNT_WEBVIEW_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/../webview/fixtures"
      ZUNT_STANDALONE_PATH="$<TARGET_FILE:zunt_standalone>")
    add_dependencies(zunt_standalone_tests Pagehost zunt_page_set zunt_standalone)
  endif()
endif()
