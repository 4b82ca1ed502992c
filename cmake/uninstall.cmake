# The uninstall of `cmake --install`: cmake -P <build>/uninstall.cmake, or the
# target `uninstall`. It removes the installed files and the install folders
# that the install made (which record_created_dirs.cmake notes as it starts),
# so that nothing is left where nothing was.
#   ampliq_add_uninstall(<folders files are installed into, relative to the prefix>...)
function(ampliq_add_uninstall)
  set(AMPLIQ_CREATED_DIRS ${PROJECT_BINARY_DIR}/install_created_dirs.txt)
  # Runs before every other install rule: this is called before the
  # subdirectories are added.
  install(CODE "set(AMPLIQ_INSTALL_DIRS \"${ARGN}\")
set(AMPLIQ_CREATED_DIRS \"${AMPLIQ_CREATED_DIRS}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/record_created_dirs.cmake\")")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake.in ${PROJECT_BINARY_DIR}/uninstall.cmake @ONLY)
  add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${PROJECT_BINARY_DIR}/uninstall.cmake VERBATIM)
endfunction()
