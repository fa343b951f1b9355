# The GLSL programs live as files in assets/shaders, where they read and edit as shaders; the
# build writes them into a header as string constants, so neither the desktop nor the web build
# reads a file for them at start and a broken or missing one fails the build, not the first frame.
#
# Included: skyhop_embed_shaders(TARGET DIR) gives TARGET the header "shaders/Shaders.h", with one
# constant per DIR/*.glsl named after the file: world_textured.frag.glsl -> kWorldTexturedFrag.
# Run with -P (the build does that): writes the header OUT from the files of SHADER_DIR.

function(_skyhop_shader_name file out)
  get_filename_component(_name ${file} NAME)
  string(REGEX REPLACE "\\.glsl$" "" _name "${_name}")
  if(NOT _name MATCHES "^[a-z][a-z0-9]*([._][a-z0-9]+)*$")
    message(FATAL_ERROR "${file}: a shader's file name is lower-case words joined by '_' or '.', ending in .glsl")
  endif()
  string(REGEX REPLACE "[._]" ";" _words "${_name}")
  set(_id "k")
  foreach(_word IN LISTS _words)
    string(SUBSTRING "${_word}" 0 1 _first)
    string(SUBSTRING "${_word}" 1 -1 _rest)
    string(TOUPPER "${_first}" _first)
    string(APPEND _id "${_first}${_rest}")
  endforeach()
  set(${out} ${_id} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT SHADER_DIR OR NOT OUT)
    message(FATAL_ERROR "EmbedShaders.cmake: run with -DSHADER_DIR=... -DOUT=... -P")
  endif()
  file(GLOB _files LIST_DIRECTORIES false ${SHADER_DIR}/*.glsl)
  list(SORT _files)
  if(NOT _files)
    message(FATAL_ERROR "${SHADER_DIR}: no shaders (*.glsl)")
  endif()
  set(_text "// Made by the build from assets/shaders (cmake/EmbedShaders.cmake): edit the .glsl files.\n")
  string(APPEND _text "#pragma once\n\nnamespace sky::shaders {\n")
  foreach(_file IN LISTS _files)
    _skyhop_shader_name(${_file} _id)
    file(READ ${_file} _source)
    # The source goes in as a raw string, byte for byte, so the GL compiles what the file says.
    if(_source MATCHES "\\)glsl\"")
      message(FATAL_ERROR "${_file}: holds ')glsl\"', which would end the raw string it is embedded as")
    endif()
    get_filename_component(_name ${_file} NAME)
    string(APPEND _text "\n// ${_name}\ninline constexpr char ${_id}[] = R\"glsl(${_source})glsl\";\n")
  endforeach()
  string(APPEND _text "\n}  // namespace sky::shaders\n")
  # Written only when it changes, so an unchanged header rebuilds nothing.
  set(_old "")
  if(EXISTS ${OUT})
    file(READ ${OUT} _old)
  endif()
  if(NOT _old STREQUAL _text)
    file(WRITE ${OUT} "${_text}")
  endif()
  return()
endif()

function(skyhop_embed_shaders target dir)
  file(GLOB _files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${dir}/*.glsl)
  set(_out_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(_out ${_out_dir}/shaders/Shaders.h)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -DSHADER_DIR=${dir} -DOUT=${_out} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedShaders.cmake
    DEPENDS ${_files} ${PROJECT_SOURCE_DIR}/cmake/EmbedShaders.cmake
    COMMENT "Embedding the shaders of ${dir}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
  target_include_directories(${target} PRIVATE ${_out_dir})
endfunction()
