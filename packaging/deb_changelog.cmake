# Run by cpack once the files are staged and before it packs them: checks
# that the package has a maintainer and writes the changelog, signed by that
# maintainer, where Debian wants it for a native package (changelog.gz,
# compressed without a name or time stamp), and lintian's overrides.
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  message(FATAL_ERROR
    "The Debian package needs a maintainer: configure with "
    "-DAMPLIQ_DEB_MAINTAINER=\"Full Name <address>\" (or set DEBFULLNAME and DEBEMAIL "
    "before the first configure), then run cpack again.")
endif()

set(PROJECT_VERSION ${CPACK_PACKAGE_VERSION})
set(MAINTAINER ${CPACK_DEBIAN_PACKAGE_MAINTAINER})
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT prefix)
  set(prefix /usr)
endif()
set(docdir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}/${CPACK_AMPLIQ_DOCDIR}")
configure_file(${CPACK_AMPLIQ_CHANGELOG_TEMPLATE} ${docdir}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${docdir}/changelog RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of ${docdir}/changelog failed: ${status}")
endif()
# Written after cpack set the staged files' modes: under a umask of 002 it
# would be group-writable, which lintian warns of.
file(CHMOD ${docdir}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

if(CPACK_AMPLIQ_LINTIAN_OVERRIDES)
  set(lintian_dir "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${prefix}/share/lintian")
  configure_file(${CPACK_AMPLIQ_LINTIAN_OVERRIDES} ${lintian_dir}/overrides/ampliq COPYONLY)
  # The folders it made follow the umask as well.
  file(CHMOD ${lintian_dir} ${lintian_dir}/overrides PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(CHMOD ${lintian_dir}/overrides/ampliq PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
