# Flags shared by every target.

# The game's arithmetic is Java's: 32-bit wrap-around, never undefined.
add_compile_options(-fwrapv -fno-strict-aliasing)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Skylake-family processors (with the fix for their jump erratum) do not
# cache the decoded form of code whose jumps cross or end on a 32-byte
# boundary: a pixel loop landing there runs up to half again as long. The
# assembler keeps jumps clear of those boundaries, so that the speed of the
# loops no longer hangs on where the code before them ends.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  add_compile_options(-Wa,-mbranches-within-32B-boundaries)
endif()

if(WIN32)
  # Unicode everywhere; DWARF 4 so that DbgHelp can name our functions.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
  add_compile_options(-gdwarf-4)
  # A clean Windows has no MinGW runtime DLLs: link all of them statically.
  add_link_options(-static -static-libgcc -static-libstdc++)
  set(TN_PLATFORM_DIR win32)
else()
  set(TN_PLATFORM_DIR native)
  if(TN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(TN_FUZZ)
    # Undefined behaviour ends the run like a crash, so that a fuzz run can fail on it.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# stb_image comes from libstb-dev. Only its own folder is added, never
# /usr/include itself (the MinGW build must not see glibc's headers).
find_path(TN_STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
