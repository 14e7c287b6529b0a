# rptout_generate_uno_headers(<target> <folder> <comment> <type>...): a
# custom target that generates the C++ headers of the named UNO types (and
# what they depend on) into <folder> with the SDK's cppumaker, from the
# installed type libraries.
function(rptout_generate_uno_headers target folder comment)
  set(stamp ${folder}/generated.stamp)
  set(type_options)
  foreach(type IN LISTS ARGN)
    list(APPEND type_options -T${type})
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RPTOUT_CPPUMAKER} -Gc -O${folder} ${type_options} ${RPTOUT_UNO_TYPES_RDB} ${RPTOUT_UNO_OFFAPI_RDB}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_CURRENT_LIST_FILE} ${RPTOUT_UNO_TYPES_RDB} ${RPTOUT_UNO_OFFAPI_RDB}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()
