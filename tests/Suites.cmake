include(${CMAKE_CURRENT_LIST_DIR}/model/Suite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/logging/Suite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/engine/Suite.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/webview/Suite.cmake)
