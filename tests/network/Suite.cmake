# The network layer, the usage reports, the update commands and the crash reports, each against
# loopback servers the tests start (HTTP, and HTTPS with a certificate made at run time).
if(TARGET zunt_editor AND TARGET zunt_network)
  find_package(OpenSSL REQUIRED)
  zunt_add_test_suite(zunt_network_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp LIBS zunt_editor OpenSSL::SSL OpenSSL::Crypto)
endif()
