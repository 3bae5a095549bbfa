# Makes the profile for a profile-guided build (cmake -P, from the build):
# builds an instrumented zornpad in TRAIN_DIR, lets it run the training in a
# terminal of its own, and leaves the profile in PROFILE_DIR. A training that
# cannot be done leaves no profile: the build goes on with a warning.
foreach(var SOURCE_DIR TRAIN_DIR PROFILE_DIR WORK_DIR GENERATOR BUILD_TYPE CXX_COMPILER LTO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "train_profile.cmake: ${var} is not set")
  endif()
endforeach()

string(TOUPPER ${BUILD_TYPE} type)
file(REMOVE_RECURSE ${PROFILE_DIR} ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(training_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${PROFILE_DIR})
    message(WARNING "Profile training: ${what} failed (${status}); zornpad is built without a profile.\n${output}")
  endif()
  set(status ${status} PARENT_SCOPE)
endfunction()

training_step("configuring the instrumented build"
  ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${TRAIN_DIR} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER}
  -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_CXX_FLAGS_${type}=${CXX_TYPE_FLAGS} -DZP_LTO=${LTO}
  -DZP_BENCH=OFF -DZP_PGO=OFF -DZP_PGO_GENERATE=${PROFILE_DIR})
if(status EQUAL 0)
  training_step("building the instrumented program"
    ${CMAKE_COMMAND} --build ${TRAIN_DIR} --target zornpad zornpad_profile_training)
endif()
if(status EQUAL 0)
  training_step("the training run"
    ${TRAIN_DIR}/zornpad_profile_training ${TRAIN_DIR}/zornpad ${WORK_DIR})
endif()
