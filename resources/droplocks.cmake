# Removes the lock files that the build's writers of shared files (the
# libraries and the clause collection built by tervik-tool) leave in the
# installation tree: a lock file is no data, and one that shipped would be
# copied into every user's folders. Run as the last step of tervik_data, when
# no writer of the tree is left:
#   cmake -DTREE=<folder> -P droplocks.cmake
if(NOT TREE OR NOT IS_DIRECTORY "${TREE}")
  return()
endif()
file(GLOB_RECURSE candidates LIST_DIRECTORIES false "${TREE}/*.lock")
foreach(file IN LISTS candidates)
  get_filename_component(name "${file}" NAME)
  # The folder's ".tervik.lock" and the ".<file>.lock" of older versions.
  if(name MATCHES "^\\..+\\.lock$")
    file(REMOVE "${file}")
  endif()
endforeach()
