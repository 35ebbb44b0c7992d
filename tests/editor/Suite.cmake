# The editor: its handlers and scripts, its dispatcher with the real page host on a headless
# Chromium, and its automation thread.
if(TARGET zunt_editor AND TARGET Pagehost)
  zunt_add_test_suite(zunt_editor_tests GLOBS ${CMAKE_CURRENT_LIST_DIR}/*.cpp LIBS zunt_editor)
  if(TARGET zunt_editor_tests)
    target_include_directories(zunt_editor_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../webview)
    target_compile_definitions(zunt_editor_tests PRIVATE
      ZUNT_PAGEHOST_PATH="$<TARGET_FILE:Pagehost>"
      ZUNT_WEBVIEW_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures"
      ZUNT_BUILD_INSTALL_FOLDER="${ZUNT_BUILD_INSTALL_FOLDER}")
    add_dependencies(zunt_editor_tests Pagehost zunt_page_set)
  endif()
endif()
