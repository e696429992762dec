# The default working folder: data/ copied into ${PROJECT_BINARY_DIR}/work, with every
# authored *.problem source compiled by mkproblem into the problem file beside it.
set(WORK_DIR ${PROJECT_BINARY_DIR}/work)
file(GLOB_RECURSE DATA_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
set(WORK_OUTPUTS)
foreach(rel ${DATA_FILES})
  if(rel MATCHES "README|\\.md$")
    continue()
  endif()
  set(src ${PROJECT_SOURCE_DIR}/data/${rel})
  if(rel MATCHES "^(.*)\\.problem$" AND TARGET mkproblem)
    set(out ${WORK_DIR}/${CMAKE_MATCH_1})
    # Every command makes its own folder: no order between the commands is promised, and
    # a generator may run them in any order and at once (make -j, ninja).
    get_filename_component(dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND mkproblem ${src} ${out}
                       DEPENDS ${src} mkproblem
                       COMMENT "Compiling problem ${rel}")
  else()
    set(out ${WORK_DIR}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out} DEPENDS ${src})
  endif()
  list(APPEND WORK_OUTPUTS ${out})
endforeach()
include(${PROJECT_SOURCE_DIR}/data/extra.cmake OPTIONAL)
add_custom_target(working_folder ALL DEPENDS ${WORK_OUTPUTS})
add_dependencies(tenace working_folder)
