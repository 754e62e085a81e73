# Packages a Windows build for the self-update (docs/windows.md):
#
#   cmake -DVERSION=X.Y.Z [-DBUILD_DIR=build/windows] [-DCONFIG=Release]
#         [-DOUT_DIR=dist] [-DWINDEPLOYQT=<windeployqt.exe>]
#         [-DSECRET_KEY=<minisign .key> [-DPUBLIC_KEY=<minisign .pub>]]
#         [-DBASE_URL=https://host/path/ [-DBUILD_NUMBER=N] [-DCHANGELOG=<file>]]
#         -P cmake/package-windows.cmake
#
# The package is laid over the installation folder by the updater script, so
# its root is the installation's root: vantrel_coach.exe, the libraries beside
# it and what windeployqt adds (Qt's DLLs, plugins and QML modules). It never
# carries vantrel_coach.ini: the installation's own settings file stays.
# Result in OUT_DIR: the folder vantrel-coach-X.Y.Z/, vantrel-coach-X.Y.Z.zip,
# with SECRET_KEY its signature vantrel-coach-X.Y.Z.zip.minisig (trusted
# comment "version:X.Y.Z", as the program requires), with BASE_URL the
# manifest version-coach.json naming the package at BASE_URL.
cmake_minimum_required(VERSION 3.24)

get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT DEFINED BUILD_DIR)
  set(BUILD_DIR "${source_dir}/build/windows")
endif()
if(NOT DEFINED CONFIG)
  set(CONFIG Release)
endif()
if(NOT DEFINED OUT_DIR)
  set(OUT_DIR "${source_dir}/dist")
endif()
if(NOT DEFINED BUILD_NUMBER)
  set(BUILD_NUMBER 1)
endif()

# The version: three numbers, the one the program was built with.
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "VERSION must be X.Y.Z (three numbers), not '${VERSION}'")
endif()
file(READ "${source_dir}/CMakeLists.txt" top)
string(REGEX MATCH "project\\([A-Za-z]+ VERSION ([0-9.]+)" _ "${top}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "VERSION ${VERSION} differs from the program's version ${CMAKE_MATCH_1} "
                      "(project() in CMakeLists.txt): the program would announce another one")
endif()

set(exe_dir "${BUILD_DIR}/src/${CONFIG}")
set(exe "${exe_dir}/vantrel_coach.exe")
if(NOT EXISTS "${exe}")
  message(FATAL_ERROR "No ${exe}: build first (cmake --build --preset windows-release)")
endif()
if(NOT WINDEPLOYQT)
  find_program(WINDEPLOYQT windeployqt HINTS "$ENV{QT_MSVC_DIR}/bin" REQUIRED)
endif()

set(name "vantrel-coach-${VERSION}")
set(stage "${OUT_DIR}/${name}")
set(zip "${OUT_DIR}/${name}.zip")
file(REMOVE_RECURSE "${stage}")
file(REMOVE "${zip}" "${zip}.minisig")
file(MAKE_DIRECTORY "${stage}")

# The program and the libraries vcpkg put beside it; Qt's own DLLs come from
# windeployqt, from the Qt the program was built with.
file(COPY "${exe}" DESTINATION "${stage}")
file(GLOB libraries "${exe_dir}/*.dll")
foreach(library IN LISTS libraries)
  get_filename_component(library_name "${library}" NAME)
  if(NOT library_name MATCHES "^Qt6")
    file(COPY "${library}" DESTINATION "${stage}")
  endif()
endforeach()

execute_process(
  COMMAND "${WINDEPLOYQT}" --release --qmldir "${source_dir}/src" --no-translations
          --no-compiler-runtime --dir "${stage}" "${stage}/vantrel_coach.exe"
  RESULT_VARIABLE deployed)
if(NOT deployed EQUAL 0)
  message(FATAL_ERROR "windeployqt failed (${deployed})")
endif()

# The Visual C++ runtime beside the program (a developer prompt sets
# VCToolsRedistDir), so no separate redistributable is needed.
file(GLOB runtime "$ENV{VCToolsRedistDir}/x64/Microsoft.VC143.CRT/*.dll")
if(runtime)
  file(COPY ${runtime} DESTINATION "${stage}")
else()
  message(WARNING "No Visual C++ runtime found (VCToolsRedistDir unset): the package relies on "
                  "the one installed on the coach's computer")
endif()

# What the updater script expects: the program at the root, nothing that
# would replace the coach's settings.
file(REMOVE "${stage}/vantrel_coach.ini")
if(NOT EXISTS "${stage}/vantrel_coach.exe")
  message(FATAL_ERROR "The package has no vantrel_coach.exe at its root")
endif()

# ZIP entries relative to the root, with "/", and each file's sizes in its
# local header, as the program's reader checks (cmake -E tar writes them
# after the data, which it refuses). On Windows .NET's ZipFile writes so;
# elsewhere (the tests) Info-ZIP's zip.
if(CMAKE_HOST_WIN32)
  string(REPLACE "'" "''" stage_ps "${stage}")
  string(REPLACE "'" "''" zip_ps "${zip}")
  execute_process(
    COMMAND powershell -NoProfile -NonInteractive -Command
            "Add-Type -AssemblyName System.IO.Compression.FileSystem; [IO.Compression.ZipFile]::CreateFromDirectory('${stage_ps}', '${zip_ps}')"
    RESULT_VARIABLE zipped)
else()
  find_program(ZIP zip REQUIRED)
  execute_process(COMMAND "${ZIP}" -q -r -X "${zip}" . WORKING_DIRECTORY "${stage}"
                  RESULT_VARIABLE zipped)
endif()
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "Zipping ${stage} failed (${zipped})")
endif()
message(STATUS "Package: ${zip}")

if(SECRET_KEY)
  find_program(MINISIGN minisign REQUIRED)
  execute_process(COMMAND "${MINISIGN}" -S -s "${SECRET_KEY}" -m "${zip}" -t "version:${VERSION}"
                  RESULT_VARIABLE signed)
  if(NOT signed EQUAL 0)
    message(FATAL_ERROR "minisign could not sign ${zip} (${signed})")
  endif()
  if(PUBLIC_KEY)
    execute_process(COMMAND "${MINISIGN}" -V -p "${PUBLIC_KEY}" -m "${zip}" RESULT_VARIABLE checked)
    if(NOT checked EQUAL 0)
      message(FATAL_ERROR "The signature does not verify with ${PUBLIC_KEY}")
    endif()
  endif()
  message(STATUS "Signature: ${zip}.minisig")
endif()

if(BASE_URL)
  if(NOT BASE_URL MATCHES "/$")
    string(APPEND BASE_URL "/")
  endif()
  string(TIMESTAMP released "%Y-%m-%d" UTC)
  set(changes "[]")
  if(CHANGELOG)
    # One change a line; ";" would split a CMake list, so it travels as a placeholder.
    file(READ "${CHANGELOG}" text)
    string(REPLACE ";" "@SEMICOLON@" text "${text}")
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(index 0)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line STREQUAL "")
        continue()
      endif()
      string(REPLACE "@SEMICOLON@" ";" line "${line}")
      string(REPLACE "\\" "\\\\" line "${line}")
      string(REPLACE "\"" "\\\"" line "${line}")
      string(REPLACE "\t" "\\t" line "${line}")
      string(JSON changes SET "${changes}" ${index} "\"${line}\"")
      math(EXPR index "${index} + 1")
    endforeach()
  endif()
  set(manifest "{}")
  string(JSON manifest SET "${manifest}" version "\"${VERSION}\"")
  string(JSON manifest SET "${manifest}" build "${BUILD_NUMBER}")
  string(JSON manifest SET "${manifest}" releaseDate "\"${released}\"")
  string(JSON manifest SET "${manifest}" downloadUrl "\"${BASE_URL}${name}.zip\"")
  string(JSON manifest SET "${manifest}" changelog "${changes}")
  file(WRITE "${OUT_DIR}/version-coach.json" "${manifest}\n")
  message(STATUS "Manifest: ${OUT_DIR}/version-coach.json")
endif()
