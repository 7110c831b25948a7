# Plays the golden campaign and compares its event log with the stored one, line by line.
# Called by ctest with GAME (the executable), ARGS_FILE, GOLDEN (the stored log) and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${ARGS_FILE} args)
separate_arguments(args UNIX_COMMAND "${args}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${GAME} ${args}
                        --data-dir ${WORK}/data --events ${WORK}/campaign.log
                RESULT_VARIABLE played OUTPUT_VARIABLE progress ERROR_QUIET)
if(NOT EXISTS ${WORK}/campaign.log OR played GREATER 1)
    message(FATAL_ERROR "the golden campaign did not run (exit ${played}):\n${progress}")
endif()
execute_process(COMMAND diff -u ${GOLDEN} ${WORK}/campaign.log
                RESULT_VARIABLE different OUTPUT_VARIABLE changes)
if(NOT different EQUAL 0)
    message(FATAL_ERROR "the golden campaign played differently; if the change is meant, "
                        "store the new log with ./dino golden and commit it.\n${changes}")
endif()
