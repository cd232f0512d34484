# The browser build of the game (scripts/build-web): jankenbeat.js and jankenbeat.wasm, and
# the assets packed into jankenbeat.data; scripts/web/package.mjs lays out the site from them
# with the page, the service worker, the manifest and the icons of web/.
if(NOT EMSCRIPTEN)
  return()
endif()

set_target_properties(jankenbeat PROPERTIES SUFFIX ".js")
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(jankenbeat PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # The audio start-up needs two library functions that nothing else pulls in. Their names
  # start with "$", which no build tool passes through a command line unharmed, so they go
  # to the compiler in a response file.
  @${CMAKE_BINARY_DIR}/web-link.rsp
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_jkb_press_back\",\"_jkb_dump_scene\",\"_jkb_set_safe_area\",\"_jkb_set_context_lost\",\"_jkb_sounds_arrived\",\"_jkb_frame_work\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\"]"
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  # The pictures and the font: what the first frame needs. The sounds are not in it: the page
  # fetches them after the first frame (scripts/web/package.mjs packs them).
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
  --exclude-file ${CMAKE_SOURCE_DIR}/assets/sounds)
file(GLOB_RECURSE jkb_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET jankenbeat APPEND PROPERTY LINK_DEPENDS ${jkb_assets})
