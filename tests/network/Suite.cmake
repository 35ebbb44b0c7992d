# The network layer, the usage reports, the update commands and the crash reports, each against
# loopback servers the tests start (HTTP, and HTTPS with a certificate made at run time); the
# sign-in dialog's real window with the real page host under a private X server.
if(TARGET zunt_editor AND TARGET zunt_network AND TARGET zunt_crash_reports AND TARGET Pagehost)
  find_package(OpenSSL REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZUNT_NETWORK_TEST_X11 REQUIRED IMPORTED_TARGET x11)
  # A module of its own for the crash tests (".cc", so the suite's glob leaves it out).
  add_library(zunt_crash_fixture SHARED ${CMAKE_CURRENT_LIST_DIR}/CrashFixture.cc)
  target_compile_options(zunt_crash_fixture PRIVATE -fno-sanitize=all)
  zunt_add_test_suite(zunt_network_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
                      LIBS zunt_editor zunt_crash_reports zunt_crash_fixture zunt_platform OpenSSL::SSL OpenSSL::Crypto
                           PkgConfig::ZUNT_NETWORK_TEST_X11)
  if(TARGET zunt_network_tests)
    # The web-view tests' installation and process helpers.
    target_include_directories(zunt_network_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../webview)
    target_compile_definitions(zunt_network_tests PRIVATE
      ZUNT_PAGEHOST_PATH="$<TARGET_FILE:Pagehost>"
      ZUNT_WEBVIEW_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/../webview/fixtures")
    add_dependencies(zunt_network_tests Pagehost)
  endif()
endif()
