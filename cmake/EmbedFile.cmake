# pernoval_embed_file(<target> <file> <name>): compiles the bytes of <file> into <target> as
# `extern const unsigned char <name>[]` and `extern const std::size_t <name>Size`; the build
# configures again when the file changes.
function(pernoval_embed_file target file name)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.cpp)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
  file(CONFIGURE OUTPUT ${source} CONTENT
    "// Made by the build from ${shown}.\n#include <cstddef>\n\
extern const unsigned char ${name}[] = {${bytes}};\n\
extern const std::size_t ${name}Size = sizeof ${name};\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  target_sources(${target} PRIVATE ${source})
endfunction()
