# Whether an optional part (the tests, the benchmarks) is built. Its cache
# variable says ON, OFF or AUTO; AUTO builds it where its library is
# installed. The choice is said when configuring and holds, as ON or OFF, for
# the rest of the configure only, so that AUTO looks again the next time.
function(ampliq_decide_optional_part variable what library package)
  set(choice "${${variable}}")
  if(choice STREQUAL "AUTO")
    if(CMAKE_CROSSCOMPILING AND package STREQUAL "GTest")
      # The cross build builds GoogleTest from Debian's sources.
      set(found FALSE)
      if(EXISTS /usr/src/googletest/CMakeLists.txt)
        set(found TRUE)
      endif()
    else()
      find_package(${package} QUIET)
      set(found ${${package}_FOUND})
    endif()
    if(found)
      message(STATUS "Building the ${what}: ${library} is installed (-D${variable}=OFF leaves them out)")
      set(${variable} ON PARENT_SCOPE)
    else()
      message(STATUS "Not building the ${what}: ${library} is not installed "
                     "(scripts/deps installs it; -D${variable}=ON asks for them)")
      set(${variable} OFF PARENT_SCOPE)
    endif()
  elseif(choice)
    message(STATUS "Building the ${what} (${variable}=${choice})")
  else()
    message(STATUS "Not building the ${what} (${variable}=${choice})")
  endif()
endfunction()
