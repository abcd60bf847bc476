# glimmet_add_child_folders([EXCEPT <name>...]): adds every sub-folder of the current source
# folder that has a CMakeLists.txt, in name order, but those named; a folder of the tree is a
# part of it by being there.
function(glimmet_add_child_folders)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(name ${child} NAME)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT name IN_LIST arg_EXCEPT)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
