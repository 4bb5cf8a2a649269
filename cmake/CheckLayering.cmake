# Run as a test (cmake -DSOURCE_DIR=... -P CheckLayering.cmake): fails naming every file
# that includes across the layers. engine -> game -> editor, each including only the
# layers below it; SDL only inside engine/platform/. The build already refuses <SDL.h>
# outside the platform layer; this also catches <SDL2/SDL.h> and the upward includes.
function(check_includes description pattern)
  set(offenders)
  foreach(file IN LISTS ARGN)
    file(STRINGS ${file} hits REGEX "${pattern}")
    if(hits)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      list(APPEND offenders "  ${name}: ${hits}")
    endif()
  endforeach()
  if(offenders)
    list(JOIN offenders "\n" lines)
    message(SEND_ERROR "${description}:\n${lines}")
  endif()
endfunction()

file(GLOB_RECURSE engine_files ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp)
set(engine_above_platform ${engine_files})
list(FILTER engine_above_platform EXCLUDE REGEX "/engine/platform/")
file(GLOB_RECURSE game_files ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp)
set(game_below_editor ${game_files})
list(FILTER game_below_editor EXCLUDE REGEX "/game/editor/")
# The program entry stands above every layer: it hands the shell the editor.
list(FILTER game_below_editor EXCLUDE REGEX "/game/screens/main\\.cpp$")

set(sdl_include "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL2/)?SDL")
check_includes("SDL is included outside engine/platform/" "${sdl_include}" ${engine_above_platform} ${game_files})
check_includes("the engine includes the game" "^[ \t]*#[ \t]*include[ \t]*\"game/" ${engine_files})
check_includes("the game includes the editor" "^[ \t]*#[ \t]*include[ \t]*\"game/editor/" ${game_below_editor})
