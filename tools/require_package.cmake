# Fails the build when the package a build tree reuses was never forged: cmake -DSTAMP=<.forged> -P
if(NOT EXISTS "${STAMP}")
  get_filename_component(folder "${STAMP}" DIRECTORY)
  message(FATAL_ERROR "No forged package in ${folder}: build the target package in the tree that forges it first")
endif()
