# Release archives, exactly as the launcher's updater expects them:
#   Tinhollow.exe, bin/tinhollow_port.exe, LICENSES/*.txt, README.txt,
#   version.txt (the version text, covered by the signature)
# plus the detached signature ARCHIVE.sig, made with the native tn_release
# tool of TN_NATIVE_BUILD_DIR and the key TN_RELEASE_SIGNING_KEY
# (TN_RELEASE_PRIVATE_KEY or the build folder's development key). The
# package is then checked: its signature against the key the launcher
# accepts, its version.txt, and that no program in it reads a test switch.

include(${CMAKE_CURRENT_LIST_DIR}/release_key.cmake)

# tn_package_release(TARGET name [ALL] ARCHIVE path LAUNCHER target GAME target [VERSION text])
function(tn_package_release)
  # TEST_BUILD: a package of test programs, which may read the test switches.
  cmake_parse_arguments(P "ALL;TEST_BUILD" "TARGET;ARCHIVE;LAUNCHER;GAME;VERSION" "" ${ARGN})
  set(check_options)
  if(P_TEST_BUILD)
    set(check_options --test-build)
  endif()
  if(NOT P_VERSION)
    set(P_VERSION ${TN_VERSION})
  endif()
  set(version_file ${CMAKE_CURRENT_BINARY_DIR}/${P_TARGET}-version.txt)
  file(CONFIGURE OUTPUT ${version_file} CONTENT "${P_VERSION}\n" @ONLY)
  set(tool ${TN_NATIVE_BUILD_DIR}/tools/release/tn_release)
  set(notices ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/notices)
  set(TN_RELEASE_NOTICES
    LICENSES/stb_image.txt=${notices}/stb_image-LICENSE.txt
    LICENSES/zlib.txt=${notices}/zlib-LICENSE.txt
    README.txt=${notices}/README.txt)
  set(files)
  foreach(n IN LISTS TN_RELEASE_NOTICES)
    string(REGEX REPLACE "^[^=]*=" "" f "${n}")
    list(APPEND files ${f})
  endforeach()
  add_custom_command(OUTPUT ${P_ARCHIVE} ${P_ARCHIVE}.sig
    COMMAND ${tool} package ${P_ARCHIVE}
      Tinhollow.exe=$<TARGET_FILE:${P_LAUNCHER}>
      bin/tinhollow_port.exe=$<TARGET_FILE:${P_GAME}>
      ${TN_RELEASE_NOTICES}
      version.txt=${version_file}
    COMMAND ${tool} sign ${TN_RELEASE_SIGNING_KEY} ${P_ARCHIVE} ${P_ARCHIVE}.sig
    COMMAND ${tool} check-package ${check_options} ${TN_RELEASE_ACCEPTED_KEY} ${P_ARCHIVE} ${P_VERSION} ${P_ARCHIVE}.sig
    # The tool comes from the native build (build that first).
    DEPENDS ${P_LAUNCHER} ${P_GAME} ${files} ${version_file} ${TN_RELEASE_SIGNING_KEY} ${tool}
    COMMENT "Packaging and signing ${P_ARCHIVE}"
    VERBATIM)
  set(all)
  if(P_ALL)
    set(all ALL)
  endif()
  add_custom_target(${P_TARGET} ${all} DEPENDS ${P_ARCHIVE} ${P_ARCHIVE}.sig)
endfunction()

if(WIN32 AND TN_NATIVE_BUILD_DIR AND TARGET Tinhollow AND TARGET tinhollow_port)
  tn_package_release(TARGET package_release
    ARCHIVE ${CMAKE_BINARY_DIR}/tinhollow-v${TN_VERSION}.zip
    LAUNCHER Tinhollow GAME tinhollow_port)
endif()
