# Everything in the baked folder is made here, from assets/ and solutions/.
set(art ${PROJECT_SOURCE_DIR}/assets)
file(MAKE_DIRECTORY ${baked}/sounds ${baked}/pages)

find_file(LATCHKEY_FONT Lato-Bold.ttf PATHS /usr/share/fonts/truetype/lato REQUIRED)
configure_file(${LATCHKEY_FONT} ${baked}/font.ttf COPYONLY)

# The bake tool finds out for itself which pictures have changed.
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${art}/*.svg)
add_custom_command(
  OUTPUT ${baked}/pictures/index.json
  COMMAND latchkey-bake ${art} ${baked}
  DEPENDS latchkey-bake ${drawings}
  COMMENT "Baking the scenes"
  USES_TERMINAL)
add_custom_target(scenes ALL DEPENDS ${baked}/pictures/index.json)

file(GLOB scores CONFIGURE_DEPENDS ${art}/sounds/*.json)
foreach(score ${scores})
  cmake_path(GET score STEM name)
  add_custom_command(
    OUTPUT ${baked}/sounds/${name}.wav
    COMMAND latchkey-synth ${score} ${baked}/sounds/${name}.wav
    DEPENDS latchkey-synth ${score})
  list(APPEND waves ${baked}/sounds/${name}.wav)
endforeach()
add_custom_target(sounds ALL DEPENDS ${waves})
