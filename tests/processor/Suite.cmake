zunt_add_test_suite(zunt_processor_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/../support/AllocationCounter.cpp
                    ${CMAKE_CURRENT_LIST_DIR}/../support/LockCounter.cpp
                    LIBS zunt_processor zunt_editor zunt_crash_reports)
if(TARGET zunt_processor_tests)
  # The processor reads the shipped page set as the build folder holds it.
  target_compile_definitions(zunt_processor_tests PRIVATE ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}")
  add_dependencies(zunt_processor_tests zunt_page_set)
endif()
