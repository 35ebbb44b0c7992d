# The network layer, the usage reports, the update commands and the crash reports, each against
# loopback servers the tests start (HTTP, and HTTPS with a certificate made at run time).
if(TARGET zunt_editor AND TARGET zunt_network AND TARGET zunt_crash_reports)
  find_package(OpenSSL REQUIRED)
  # A module of its own for the crash tests (".cc", so the suite's glob leaves it out).
  add_library(zunt_crash_fixture SHARED ${CMAKE_CURRENT_LIST_DIR}/CrashFixture.cc)
  target_compile_options(zunt_crash_fixture PRIVATE -fno-sanitize=all)
  zunt_add_test_suite(zunt_network_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
                      LIBS zunt_editor zunt_crash_reports zunt_crash_fixture OpenSSL::SSL OpenSSL::Crypto)
endif()
