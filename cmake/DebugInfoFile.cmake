# pernoval_debug_info_file(<target>): moves the debug information of a Windows program out
# of its image into <program>.debug beside it, linked from the program (.gnu_debuglink),
# where gdb finds it. A PE image's debug sections are part of the image: the loader
# reads all of them into memory at every start (under Wine: megabytes for nothing).
function(pernoval_debug_info_file target)
  if(NOT WIN32 OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}>
            $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug
            --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug
            $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
