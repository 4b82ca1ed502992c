# The program in the browser: ampliq.mjs and ampliq.wasm, an ES module whose
# page (site/) starts it, and the site's static files, all in
# ${PROJECT_BINARY_DIR}/site, ready for any static web host.
set(AMPLIQ_SITE_DIR ${PROJECT_BINARY_DIR}/site)
set(AMPLIQ_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
# The page's side, by job; dom.js, last, puts the parts together.
set(AMPLIQ_DOM_JS)
foreach(part page layout window keys controls menu message_box help)
  list(APPEND AMPLIQ_DOM_JS ${AMPLIQ_WEB_DIR}/dom/${part}.js)
endforeach()
list(APPEND AMPLIQ_DOM_JS ${AMPLIQ_WEB_DIR}/dom.js)

function(ampliq_web_program target)
  set(pre_js)
  foreach(file IN LISTS AMPLIQ_DOM_JS)
    list(APPEND pre_js "SHELL:--pre-js ${file}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    SUFFIX ".mjs"
    RUNTIME_OUTPUT_DIRECTORY ${AMPLIQ_SITE_DIR})
  target_link_options(${target} PRIVATE
    # The modal loops wait for the page's events with the stack kept.
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sMODULARIZE
    -sEXPORT_ES6
    -sEXPORT_NAME=createAmpliq
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH
    # No eval: the page's Content-Security-Policy forbids it.
    -sDYNAMIC_EXECUTION=0
    -sINVOKE_RUN=0
    -sEXPORTED_RUNTIME_METHODS=callMain
    ${pre_js}
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/res/help/ampliq.html@/ampliq.HLP")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${AMPLIQ_DOM_JS} ${PROJECT_SOURCE_DIR}/res/help/ampliq.html)

  set(site_files index.html ampliq.css start.js manifest.webmanifest)
  set(outputs)
  foreach(file IN LISTS site_files)
    add_custom_command(OUTPUT ${AMPLIQ_SITE_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${AMPLIQ_WEB_DIR}/site/${file} ${AMPLIQ_SITE_DIR}/${file}
      DEPENDS ${AMPLIQ_WEB_DIR}/site/${file}
      VERBATIM)
    list(APPEND outputs ${AMPLIQ_SITE_DIR}/${file})
  endforeach()
  # The window icons, and the home screen's: plain and maskable.
  set(icons app_32 icon-32 app_128 icon-128 app_256 icon-256 web_192 icon-192 web_512 icon-512
            web_maskable_512 icon-maskable-512)
  while(icons)
    list(POP_FRONT icons art icon)
    add_custom_command(OUTPUT ${AMPLIQ_SITE_DIR}/${icon}.png
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/res/art/${art}.png
              ${AMPLIQ_SITE_DIR}/${icon}.png
      DEPENDS ${PROJECT_SOURCE_DIR}/res/art/${art}.png
      VERBATIM)
    list(APPEND outputs ${AMPLIQ_SITE_DIR}/${icon}.png)
  endwhile()
  add_custom_target(${target}_site ALL DEPENDS ${outputs})
  add_dependencies(${target} ${target}_site)
  # The service worker names every file of the build, so it is written last.
  add_custom_command(OUTPUT ${AMPLIQ_SITE_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${AMPLIQ_SITE_DIR} -DSW_IN=${AMPLIQ_WEB_DIR}/site/sw.js.in
            -P ${AMPLIQ_WEB_DIR}/site_list.cmake
    DEPENDS ${target} ${outputs} ${AMPLIQ_WEB_DIR}/site/sw.js.in ${AMPLIQ_WEB_DIR}/site_list.cmake
    VERBATIM)
  add_custom_target(${target}_offline ALL DEPENDS ${AMPLIQ_SITE_DIR}/sw.js)
endfunction()
