# tw_add_layouts(<target> DIR <dir> PACKAGE <package> CATALOGUE <path.h>)
#
# Generates a layout class for every <dir>/**/<Name>.xml and adds it to the
# target: the XML's folder below <dir> is a package below <package>
# (game/ui/nv/Basic2UI.xml -> game.ui.nv, class Basic2UI in
# "game/ui/nv/Basic2UI.h"). CATALOGUE names the header that lists the set for
# the tests (tw::<its name>()). The files are written into the build tree,
# whose folder becomes a public include directory of the target, and are
# regenerated when their XML or the generator changes. The XML files are
# globbed with CONFIGURE_DEPENDS, so a new layout is one new XML file.
include_guard(GLOBAL)

function(tw_add_layouts target)
  # Variables of find_package are the calling folder's; look each time.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(tool ${PROJECT_SOURCE_DIR}/tools/layoutgen/layoutgen.py)
  cmake_parse_arguments(L "" "DIR;PACKAGE;CATALOGUE" "" ${ARGN})
  if(NOT L_DIR OR NOT L_PACKAGE OR NOT L_CATALOGUE)
    message(FATAL_ERROR "tw_add_layouts(${target}): DIR, PACKAGE and CATALOGUE are required")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_layouts)
  file(GLOB_RECURSE xmls CONFIGURE_DEPENDS ${L_DIR}/*.xml)
  list(SORT xmls)
  set(generated)
  set(layout_args)
  foreach(xml IN LISTS xmls)
    file(RELATIVE_PATH rel ${L_DIR} ${xml})
    cmake_path(GET rel PARENT_PATH sub)
    cmake_path(GET rel STEM name)
    set(package ${L_PACKAGE})
    if(sub)
      string(REPLACE "/" "." sub_package ${sub})
      string(APPEND package ".${sub_package}")
    endif()
    string(REPLACE "." "/" folder ${package})
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${xml})
    list(APPEND generated ${out}/${folder}/${name}.h ${out}/${folder}/${name}.cpp)
    list(APPEND layout_args --layout ${package} ${xml} ${shown})
  endforeach()
  list(APPEND generated ${out}/${L_CATALOGUE})
  # One run for the whole set: a Python start costs more than a layout. The
  # tool rewrites only files whose text changed (and Ninja re-reads their
  # times), so editing one layout still recompiles only what includes it.
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${Python3_EXECUTABLE} ${tool} classes --out ${out} --catalogue ${out}/${L_CATALOGUE} ${layout_args}
    DEPENDS ${xmls} ${tool}
    COMMENT "Generating the layout classes and catalogue of ${target}"
    VERBATIM)
  # A removed layout's class must not stay includable from an old build.
  file(GLOB_RECURSE stale ${out}/*.h ${out}/*.cpp)
  list(REMOVE_ITEM stale ${generated})
  if(stale)
    file(REMOVE ${stale})
  endif()
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PUBLIC ${out})
  # `tw_generated` makes every generated source without compiling anything:
  # the clang syntax check reads compile commands that include them.
  if(NOT TARGET tw_generated)
    add_custom_target(tw_generated)
  endif()
  add_custom_target(${target}_layout_classes DEPENDS ${generated})
  add_dependencies(tw_generated ${target}_layout_classes)
endfunction()
