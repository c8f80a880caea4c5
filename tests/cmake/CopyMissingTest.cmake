# The run-time Data/ copy: a changed sample stays as the user left it, a
# missing one comes back, a new one arrives.
#   cmake -DSCRIPT=<CopyMissing.cmake> -DWORK=<scratch folder> -P CopyMissingTest.cmake
file(REMOVE_RECURSE "${WORK}")
set(source "${WORK}/source")
set(runtime "${WORK}/runtime")
file(WRITE "${source}/4PVES/101线测深.dat" "sample\n")
file(WRITE "${source}/4PVES/东山测区.ves" "sample\n")
file(WRITE "${source}/RECTCL/中梯300线.dat" "sample\n")

function(copy_missing)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE=${source} -DDESTINATION=${runtime} -P "${SCRIPT}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the copy failed")
  endif()
endfunction()

function(expect file text)
  file(READ "${runtime}/${file}" found)
  if(NOT found STREQUAL text)
    message(FATAL_ERROR "${file} holds '${found}', expected '${text}'")
  endif()
endfunction()

copy_missing()
expect("4PVES/101线测深.dat" "sample\n")

file(WRITE "${runtime}/4PVES/101线测深.dat" "saved results\n")
file(REMOVE "${runtime}/4PVES/东山测区.ves")
file(REMOVE_RECURSE "${runtime}/RECTCL")
file(WRITE "${source}/4PVES/新测线.dat" "new sample\n")
copy_missing()
expect("4PVES/101线测深.dat" "saved results\n")
expect("4PVES/东山测区.ves" "sample\n")
expect("RECTCL/中梯300线.dat" "sample\n")
expect("4PVES/新测线.dat" "new sample\n")
file(REMOVE_RECURSE "${WORK}")
