# Unpacks the release zip ZIP into a new folder TO, as a user unpacks the download.
#   cmake -DZIP=... -DTO=... -P Unpack.cmake
if(NOT EXISTS "${ZIP}")
  message(FATAL_ERROR "no release zip at ${ZIP}: build the release_zip target")
endif()
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${TO}")
