# The release keys of this build folder.
#   TN_RELEASE_PRIVATE_KEY  PEM file that package_release signs with
#   TN_RELEASE_PUBLIC_KEY   the key the launcher accepts (128 hex digits, x||y of the P-256 point)
# Real releases give both; the private key lives outside the repository.
# Sets TN_RELEASE_SIGNING_KEY (the file) and TN_RELEASE_ACCEPTED_KEY (the hex)
# for package_release and the launcher.
include_guard(GLOBAL)

set(TN_RELEASE_PRIVATE_KEY "" CACHE FILEPATH
  "Private key (PEM) that package_release signs with; empty: this build folder's development key")
set(TN_RELEASE_PUBLIC_KEY "" CACHE STRING
  "Release public key of the launcher (128 hex digits, x||y of a P-256 point); empty: the public half of the signing key")
find_program(TN_OPENSSL openssl)

function(tn_release_openssl what)
  if(NOT TN_OPENSSL)
    message(FATAL_ERROR "The openssl command is needed to ${what} (scripts/setup.sh installs it), "
      "or give both TN_RELEASE_PRIVATE_KEY and TN_RELEASE_PUBLIC_KEY")
  endif()
  execute_process(COMMAND ${TN_OPENSSL} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "openssl could not ${what}: ${err}")
  endif()
endfunction()

# Fix: one key setting alone would sign with the development key and ship launchers that refuse later releases.
if((TN_RELEASE_PRIVATE_KEY STREQUAL "") AND NOT (TN_RELEASE_PUBLIC_KEY STREQUAL ""))
  message(FATAL_ERROR "TN_RELEASE_PUBLIC_KEY is set but TN_RELEASE_PRIVATE_KEY is not: give both, or neither "
    "for this build folder's development key")
elseif(NOT (TN_RELEASE_PRIVATE_KEY STREQUAL "") AND (TN_RELEASE_PUBLIC_KEY STREQUAL ""))
  message(FATAL_ERROR "TN_RELEASE_PRIVATE_KEY is set but TN_RELEASE_PUBLIC_KEY is not: give both, or neither "
    "for this build folder's development key")
endif()

# Fix: no key is committed or built in; unset, each build folder makes its own development pair once and keeps it.
set(tn_signing_key "${TN_RELEASE_PRIVATE_KEY}")
if(tn_signing_key STREQUAL "")
  set(tn_dev_key_dir ${CMAKE_BINARY_DIR}/release-dev-key)
  set(tn_signing_key ${tn_dev_key_dir}/release-dev-private.pem)
  if(NOT EXISTS ${tn_signing_key})
    file(MAKE_DIRECTORY ${tn_dev_key_dir})
    file(CHMOD ${tn_dev_key_dir} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    tn_release_openssl("make a development release key"
      ecparam -name prime256v1 -genkey -noout -out ${tn_signing_key}.new)
    file(RENAME ${tn_signing_key}.new ${tn_signing_key})
    message(STATUS "Made the development release key ${tn_signing_key}")
  endif()
elseif(NOT EXISTS "${tn_signing_key}")
  message(FATAL_ERROR "TN_RELEASE_PRIVATE_KEY: there is no ${tn_signing_key} "
    "(for this build folder's development key, clear both settings: cmake -U 'TN_RELEASE_*_KEY')")
endif()

set(tn_accepted_key "${TN_RELEASE_PUBLIC_KEY}")
if(tn_accepted_key STREQUAL "")
  # The public key as DER SubjectPublicKeyInfo: a fixed 26-byte P-256 header,
  # then the uncompressed point 04 x y.
  set(tn_der ${CMAKE_BINARY_DIR}/CMakeFiles/tn_release_public.der)
  tn_release_openssl("read the public half of ${tn_signing_key}"
    ec -in ${tn_signing_key} -pubout -conv_form uncompressed -outform DER -out ${tn_der})
  file(READ ${tn_der} tn_der_hex HEX)
  file(REMOVE ${tn_der})
  string(LENGTH "${tn_der_hex}" tn_der_length)
  string(SUBSTRING "${tn_der_hex}" 0 54 tn_der_header)
  if(NOT tn_der_length EQUAL 182 OR NOT tn_der_header STREQUAL
      "3059301306072a8648ce3d020106082a8648ce3d03010703420004")
    message(FATAL_ERROR "${tn_signing_key} is not a P-256 key")
  endif()
  string(SUBSTRING "${tn_der_hex}" 54 128 tn_accepted_key)
endif()
string(LENGTH "${tn_accepted_key}" tn_key_length)
if(NOT tn_accepted_key MATCHES "^[0-9a-fA-F]+$" OR NOT tn_key_length EQUAL 128)
  message(FATAL_ERROR "TN_RELEASE_PUBLIC_KEY must be 128 hexadecimal digits")
endif()

set(TN_RELEASE_SIGNING_KEY "${tn_signing_key}" CACHE INTERNAL "")
set(TN_RELEASE_ACCEPTED_KEY "${tn_accepted_key}" CACHE INTERNAL "")
