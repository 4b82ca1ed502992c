# Run by cpack before it packs: the package's Depends line is worked out by
# dpkg-shlibdeps, which cpack reaches through `file`. Without either cpack
# makes a package that depends on nothing, installs cleanly and then cannot
# start for want of Qt, so there is no package without them. They are looked
# for on PATH alone, as a shell would find them.
set(missing "")
foreach(tool IN ITEMS file dpkg-shlibdeps)
  find_program(tool_path ${tool} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
  if(NOT tool_path)
    list(APPEND missing ${tool})
  endif()
  unset(tool_path)
endforeach()
if(missing)
  list(JOIN missing " and " missing_text)
  message(FATAL_ERROR
    "The Debian package's dependencies cannot be worked out: ${missing_text} not found. "
    "Install the Debian packages file and dpkg-dev (scripts/deps --package), then run cpack again.")
endif()
