zunt_add_test_suite(zunt_logging_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp LIBS zunt_logging)
if(TARGET zunt_logging_tests)
  # The tests make their own key pairs; the key tests also read the shipped key where the build
  # and the source tree hold it.
  find_package(OpenSSL 3 REQUIRED)
  target_link_libraries(zunt_logging_tests PRIVATE OpenSSL::Crypto)
  target_compile_definitions(zunt_logging_tests PRIVATE ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}"
                             ZUNT_SOURCE_FOLDER="${PROJECT_SOURCE_DIR}")
  add_dependencies(zunt_logging_tests zunt_install_data)
endif()
