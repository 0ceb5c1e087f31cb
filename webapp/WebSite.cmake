# The page: swarmbreak.js (with webapp/pre.js ahead of it), swarmbreak.wasm and swarmbreak.data
# (the font), next to the project's own index.html, in build-web/site/ for any static server.
set_target_properties(swarmbreak PROPERTIES SUFFIX ".js")
target_link_options(swarmbreak PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall,FS -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/webapp/library.js"
  -sEXPORTED_FUNCTIONS=_main,_swarmbreak_debug
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/webapp/pre.js"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf")
set_property(TARGET swarmbreak APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/webapp/pre.js
  ${CMAKE_SOURCE_DIR}/webapp/library.js)
set(site ${CMAKE_BINARY_DIR}/site)
add_custom_command(TARGET swarmbreak POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/webapp/index.html
    $<TARGET_FILE_DIR:swarmbreak>/swarmbreak.js $<TARGET_FILE_DIR:swarmbreak>/swarmbreak.wasm
    $<TARGET_FILE_DIR:swarmbreak>/swarmbreak.data ${site}/
  VERBATIM)
# The page changes without a relink too.
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/webapp/index.html ${site}/index.html
  DEPENDS swarmbreak VERBATIM)
