# Writes the site's service worker (SITE_DIR/sw.js from SW_IN) with the list
# of the build's files: path, size, SHA-256 and type, and the build's name,
# the SHA-256 of that list. Run as cmake -DSITE_DIR=... -DSW_IN=... -P.
set(types html "text/html" js "text/javascript" mjs "text/javascript" css "text/css"
          wasm "application/wasm" png "image/png" webmanifest "application/manifest+json")
set(files index.html ampliq.css start.js ampliq.mjs ampliq.wasm manifest.webmanifest
          icon-32.png icon-128.png icon-256.png icon-192.png icon-512.png icon-maskable-512.png)
set(list "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${SITE_DIR}/${file}")
    message(FATAL_ERROR "the site has no ${file}")
  endif()
  file(SIZE "${SITE_DIR}/${file}" size)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(REGEX REPLACE "^.*\\." "" extension "${file}")
  list(FIND types "${extension}" at)
  math(EXPR at "${at} + 1")
  list(GET types ${at} type)
  string(APPEND list "{\"path\": \"${file}\", \"size\": ${size}, \"sha256\": \"${hash}\", \"type\": \"${type}\"},\n  ")
endforeach()
string(REGEX REPLACE ",\n  $" "" list "${list}")
string(SHA256 id "${list}")
string(SUBSTRING "${id}" 0 16 id)
set(AMPLIQ_SITE_BUILD "{\"id\": \"${id}\", \"files\": [\n  ${list}]}")
configure_file("${SW_IN}" "${SITE_DIR}/sw.js" @ONLY)
