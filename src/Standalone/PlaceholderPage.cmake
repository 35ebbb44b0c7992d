# Gives the build folder's page set a placeholder page when the shipped page set has none yet.
if(NOT EXISTS "${PAGE}")
  configure_file("${PLACEHOLDER}" "${PAGE}" COPYONLY)
endif()
