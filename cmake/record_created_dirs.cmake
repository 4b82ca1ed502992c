# Run by `cmake --install` before it installs anything: notes which of the
# install folders (AMPLIQ_INSTALL_DIRS, relative to the prefix) do not exist
# yet, the prefix and each folder on the way included, in AMPLIQ_CREATED_DIRS.
# Folders noted by earlier installs stay noted until the uninstall. A staged
# install (DESTDIR, or cpack's own) is nobody's to uninstall.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
  return()
endif()
set(created "")
if(EXISTS "${AMPLIQ_CREATED_DIRS}")
  file(STRINGS "${AMPLIQ_CREATED_DIRS}" created)
endif()
foreach(dir IN LISTS AMPLIQ_INSTALL_DIRS)
  set(path "${CMAKE_INSTALL_PREFIX}")
  set(steps "${path}")
  string(REPLACE "/" ";" parts "${dir}")
  foreach(part IN LISTS parts)
    set(path "${path}/${part}")
    list(APPEND steps "${path}")
  endforeach()
  foreach(step IN LISTS steps)
    if(NOT IS_DIRECTORY "${step}")
      list(APPEND created "${step}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES created)
list(JOIN created "\n" text)
file(WRITE "${AMPLIQ_CREATED_DIRS}" "${text}\n")
