zunt_add_test_suite(zunt_model_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp LIBS zunt_model)
if(TARGET zunt_model_tests)
  # The page-set tests read the shipped page set as the build folder holds it.
  target_compile_definitions(zunt_model_tests PRIVATE ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}")
  add_dependencies(zunt_model_tests zunt_page_set)
endif()
