# The pipes, the web view and the page host. The round trips start the real Pagehost on a
# headless Chromium; the web view's own edge cases use a small stand-in page host.
if(TARGET zunt_webview AND TARGET Pagehost)
  add_executable(zunt_fake_pagehost ${CMAKE_CURRENT_LIST_DIR}/fake/FakePagehost.cpp)
  target_link_libraries(zunt_fake_pagehost PRIVATE zunt_pipe zunt_warnings)

  zunt_add_test_suite(zunt_webview_tests
    GLOBS ${CMAKE_CURRENT_LIST_DIR}/*Test.cpp
    LIBS zunt_webview zunt_pagehost_core zunt_platform)
  if(TARGET zunt_webview_tests)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ZUNT_WEBVIEW_TEST_X11 REQUIRED IMPORTED_TARGET x11)
    target_link_libraries(zunt_webview_tests PRIVATE PkgConfig::ZUNT_WEBVIEW_TEST_X11)
    target_include_directories(zunt_webview_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_compile_definitions(zunt_webview_tests PRIVATE
      ZUNT_PAGEHOST_PATH="$<TARGET_FILE:Pagehost>"
      ZUNT_FAKE_PAGEHOST_PATH="$<TARGET_FILE:zunt_fake_pagehost>"
      ZUNT_WEBVIEW_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
    add_dependencies(zunt_webview_tests Pagehost zunt_fake_pagehost)
  endif()
endif()
