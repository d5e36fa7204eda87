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

# Every level gets a walkthrough page, made from its solution.
configure_file(${art}/pages/page.css ${baked}/pages/page.css COPYONLY)
configure_file(${art}/pages/privacy-policy.html ${baked}/pages/privacy-policy.html COPYONLY)
set(common_drawings ${drawings})
list(FILTER common_drawings EXCLUDE REGEX "/rooms/level")
foreach(level RANGE 1 100)
  math(EXPR padded "1000 + ${level}")
  string(REGEX REPLACE "^1(...)" "level\\1" name ${padded})
  set(solution ${PROJECT_SOURCE_DIR}/solutions/${name}.play)
  set(page ${baked}/pages/${name}.html)
  add_custom_command(
    OUTPUT ${page}
    COMMAND latchkey-walkthrough ${level} ${solution} ${baked}/pages
    DEPENDS latchkey-walkthrough ${solution} ${art}/rooms/${name}.svg ${common_drawings})
  list(APPEND pages ${page})
endforeach()
add_custom_target(pages ALL DEPENDS ${pages})
add_dependencies(pages scenes)

# The window's and the desktop's icon.
set(icon_sizes 16 24 32 48 64 128 256)
list(TRANSFORM icon_sizes PREPEND ${baked}/icons/latchkey- OUTPUT_VARIABLE icons)
list(TRANSFORM icons APPEND .bmp OUTPUT_VARIABLE window_icons)
list(TRANSFORM icons APPEND .png)
list(APPEND icons ${window_icons})
add_custom_command(
  OUTPUT ${icons}
  COMMAND latchkey-icon ${PROJECT_SOURCE_DIR}/packaging/latchkey.svg ${baked}/icons ${icon_sizes}
  DEPENDS latchkey-icon ${PROJECT_SOURCE_DIR}/packaging/latchkey.svg)
add_custom_target(icons ALL DEPENDS ${icons})
