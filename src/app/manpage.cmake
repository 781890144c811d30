# Install step: the manual page orvel.1, made from `orvel --help` by help2man. ORVEL_PROGRAM (the
# built program) and ORVEL_MANDIR (relative to the prefix) are set by the install code before it.
find_program(ORVEL_HELP2MAN help2man)
if(NOT ORVEL_HELP2MAN)
    message(STATUS "help2man not found: the manual page of orvel is not installed")
    return()
endif()
set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ORVEL_MANDIR}/man1")
file(MAKE_DIRECTORY "${dir}")
execute_process(
    COMMAND "${ORVEL_HELP2MAN}" --no-info --section=1 "--name=accounting for travel agencies"
            "--output=${dir}/orvel.1" "${ORVEL_PROGRAM}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "help2man could not make the manual page of orvel")
endif()
message(STATUS "Installing: ${dir}/orvel.1")
