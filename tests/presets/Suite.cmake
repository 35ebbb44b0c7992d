# The preset store over fixture user folders; shares the model suite's support and log capture.
zunt_add_test_suite(zunt_presets_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/../model/LogCapture.cpp
                    LIBS zunt_presets)
if(TARGET zunt_presets_tests)
  target_include_directories(zunt_presets_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../model)
endif()
