# vt_optimise_checked(<source> ...)
# Pixel and sample loops that the tests run over every picture they make, grab or search: in the
# sanitizer builds they stay checked but are optimised (-O2), and compile alone, without the
# unoptimised precompiled header. Unoptimised and checked, each such loop costs several times what the
# rest of its test does. Call it in the folder whose target compiles the sources.
function(vt_optimise_checked)
  if(VT_SANITIZE OR VT_TSAN)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2 SKIP_UNITY_BUILD_INCLUSION ON
                                                   SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# What every test takes from the desktop it runs on, pinned, so that a test reads the same pixels and
# words on a bare CI machine and on a developer's desktop with other video programs installed (whose
# packages change the default cursor theme, add fonts and set desktop variables):
# - no cursor theme: the X server's own cursors, whatever /usr/share/icons/default names (Debian's
#   kdenlive makes it Breeze, a larger grey arrow);
# - DejaVu and URW's PostScript families alone (cmake/test-desktop/fonts.conf), the plain UTF-8
#   locale, Qt's own style and no desktop's platform theme, GTK theme, scale or font settings.
# The Wayland roads' desktop (scripts/wayland-session.sh) draws its pointer with GNOME's Adwaita.
# The programs a test starts (the editor, the recorder, Xvfb and openbox) inherit them. A test that
# needs another value sets it for its program itself.
set(VT_TEST_DESKTOP_ENVIRONMENT
    "XCURSOR_PATH=${CMAKE_BINARY_DIR}/testtmp/no-cursor-themes"
    "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/cmake/test-desktop/fonts.conf"
    "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "LANGUAGE=C"
    "QT_STYLE_OVERRIDE=Fusion")
set(VT_TEST_DESKTOP_UNSET
    "XCURSOR_THEME=unset:" "XCURSOR_SIZE=unset:" "GTK_THEME=unset:" "XDG_CURRENT_DESKTOP=unset:"
    "DESKTOP_SESSION=unset:" "KDE_FULL_SESSION=unset:" "QT_QPA_PLATFORMTHEME=unset:" "QT_SCALE_FACTOR=unset:"
    "QT_SCREEN_SCALE_FACTORS=unset:" "QT_AUTO_SCREEN_SCALE_FACTOR=unset:" "QT_FONT_DPI=unset:"
    "QT_ENABLE_HIGHDPI_SCALING=unset:" "GDK_SCALE=unset:" "GDK_DPI_SCALE=unset:")

# Every test that may start sound runs through scripts/with-private-shm, with a /dev/shm of its own:
# one killed program's lock there (JACK's, taken at every PortAudio start) would stop every later
# test's sound start. So do the build's steps that run the editor or the recorder.
set(VT_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/scripts/with-private-shm)

# vt_pin_test_desktop(<test>...): gives the tests the pinned desktop above.
function(vt_pin_test_desktop)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT ${VT_TEST_DESKTOP_ENVIRONMENT})
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${VT_TEST_DESKTOP_UNSET})
endfunction()

# vt_add_gtest(<target> SOURCES ... LIBS ...)
# One test program, registered with CTest as one test (or as the parts VT_TEST_PARTS_<target> names,
# below). Every gtest case of the program runs in that one process: a sanitizer start-up per case would
# cost more than most cases themselves. A failing run prints the failing cases.
function(vt_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(VT_TSAN AND DEFINED VT_TSAN_SOURCES_${target})
    list(FILTER ARG_SOURCES INCLUDE REGEX "${VT_TSAN_SOURCES_${target}}")
  endif()
  add_executable(${target} ${ARG_SOURCES})
  if(VT_SANITIZE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(REMOVE_ITEM options ${VT_TEST_SANITIZE_SWAP})
    list(APPEND options -fsanitize=address)
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Every test source starts with GoogleTest and the standard headers: compiled once per program,
  # with the headers a folder's tests share most (VT_TEST_PCH_EXTRA, set by the folder).
  # In a folder that sets VT_TEST_UNITY, the programs are compiled in unity batches (vt_unity_build)
  # and share one precompiled header: the folder's first program makes it, and the others, compiled
  # with the same flags, use it.
  # A folder whose programs fall into groups with different headers (the editor's core and Qt halves)
  # names the group (VT_TEST_PCH_GROUP): each group has its own first program and header.
  # A program that uses another's header depends on that whole program; the ThreadSanitizer build
  # (vt_tsan_tests) makes only its own programs, so there only they share headers among themselves.
  set(first_headers <gtest/gtest.h> <gmock/gmock.h> <functional> <map> <memory> <sstream> <string> <vector>
                    ${VT_TEST_PCH_EXTRA})
  if(VT_TEST_PCH)
    set(owner_property VT_TEST_PCH_OWNER${VT_TEST_PCH_GROUP})
    set(shares ON)
    if(VT_TSAN AND NOT target IN_LIST VT_TSAN_TESTS)
      set(shares OFF)
    endif()
    get_property(pch_owner DIRECTORY PROPERTY ${owner_property})
    if(pch_owner AND VT_TEST_UNITY AND shares)
      target_precompile_headers(${target} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${target} PRIVATE ${first_headers})
      if(shares)
        set_property(DIRECTORY PROPERTY ${owner_property} ${target})
      endif()
    endif()
    # No time stamp in the precompiled header, so that ccache can reuse what includes it.
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  elseif(VT_TEST_UNITY)
    # Without precompiled headers every source reads the same headers first, as it does with them: in a
    # batch, a source that includes Xlib would otherwise turn names of the Qt and GoogleTest headers a
    # later source of the batch includes into Xlib's macros (None, Bool, Status, CursorShape).
    set(text "/* Made by vt_add_gtest (cmake/VtHelpers.cmake): what every source of ${target} reads first. */\n")
    foreach(header IN LISTS first_headers)
      string(APPEND text "#include ${header}\n")
    endforeach()
    set(prefix ${CMAKE_CURRENT_BINARY_DIR}/Batches/${target}/first_headers.h)
    file(CONFIGURE OUTPUT ${prefix} CONTENT "${text}" @ONLY)
    target_compile_options(${target} PRIVATE "SHELL:-include ${prefix}")
  endif()
  if(VT_TEST_UNITY)
    vt_unity_build(${target})
  endif()
  # A program that sets VT_TEST_PARTS_<target> runs as that many CTest tests side by side, each with
  # its share of the cases (GoogleTest's shards), on a session bus of its own and with a recorder
  # command channel of its own, so that the editors and recorders one part starts never meet
  # another's. The CTest names of a program's tests are in the global property VT_TESTS_<target>.
  if(DEFINED VT_TEST_PARTS_${target})
    # The channels' names are the machine's: a word of the build folder keeps two builds' tests (two
    # CI jobs on one machine) apart.
    string(MD5 tree "${CMAKE_BINARY_DIR}")
    string(SUBSTRING "${tree}" 0 8 tree)
    set(tests)
    math(EXPR last "${VT_TEST_PARTS_${target}} - 1")
    foreach(part RANGE ${last})
      math(EXPR shown "${part} + 1")
      set(name ${target}_${shown}of${VT_TEST_PARTS_${target}})
      add_test(NAME ${name} COMMAND ${VT_TEST_LAUNCHER} ${CMAKE_SOURCE_DIR}/scripts/with-session-bus
                                    $<TARGET_FILE:${target}>
                                    --gtest_brief=1)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT
                           "VT_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp;GTEST_TOTAL_SHARDS=${VT_TEST_PARTS_${target}};GTEST_SHARD_INDEX=${part};VT_RECORDER_CHANNEL_SUFFIX=_${target}_${shown}_${tree}")
      list(APPEND tests ${name})
    endforeach()
  else()
    set(tests ${target})
    add_test(NAME ${target} COMMAND ${VT_TEST_LAUNCHER} $<TARGET_FILE:${target}> --gtest_brief=1)
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "VT_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp")
  endif()
  set_property(GLOBAL PROPERTY VT_TESTS_${target} ${tests})
  vt_pin_test_desktop(${tests})
  if(VT_SANITIZE)
    # Leaks are reported at each program's exit; the suppressions name only libraries from outside
    # this tree, whose memory they keep or lose themselves.
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT
                 "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/renderlib/lsan.supp:print_suppressions=0")
  endif()
  # Every test carries the top folder it tests as a label, so that ctest's label summary says where a
  # run's time goes; the editor program's roads are a label of their own.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  if(target STREQUAL "VtEditorCocoa_program_tests")
    set(folder roads)
  endif()
  set_property(TEST ${tests} APPEND PROPERTY LABELS ${folder})
  if(target IN_LIST VT_TSAN_TESTS)
    set_property(TEST ${target} APPEND PROPERTY LABELS tsan)
    if(VT_TSAN)
      # A report halts the program, so that a race fails its test; the suppressions name only
      # libraries from outside this tree.
      set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT
                   "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
      if(DEFINED VT_TSAN_FILTER_${target})
        set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${VT_TSAN_FILTER_${target}}")
      endif()
    endif()
  endif()
endfunction()

# vt_add_bench(<target> SOURCES ... LIBS ...)
function(vt_add_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# vt_run_time_library(<var> <name> [<folder>...]): a library the code loads (dlopen) when it first
# needs it instead of linking it, as a linked library is mapped and bound at every start, with every
# library it brings, before main. <var> gets the name to load it by, its SONAME (the version built
# against); the package depends on it all the same (VT_RUN_TIME_LIBRARIES, read by VtPackage.cmake).
function(vt_run_time_library var name)
  find_library(VT_RUN_TIME_LIBRARY_${name} NAMES ${name} HINTS ${ARGN} REQUIRED)
  set(library ${VT_RUN_TIME_LIBRARY_${name}})
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed OR NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "${library} has no SONAME to load it by")
  endif()
  set(soname ${CMAKE_MATCH_1})
  get_filename_component(folder ${library} DIRECTORY)
  set_property(GLOBAL APPEND PROPERTY VT_RUN_TIME_LIBRARIES ${folder}/${soname})
  set(${var} ${soname} PARENT_SCOPE)
endfunction()

# vt_public_include(<target> <prefix> <source folder>)
# Gives a library a prefixed public include folder: the build tree holds
# include/<prefix>/<prefix> -> <source folder>, so callers write
# "<prefix>/timeline/Track.h" and two libraries' platform/ or timeline/
# folders never collide. Only targets that link the library see its headers.
function(vt_public_include target prefix srcdir)
  set(root ${CMAKE_BINARY_DIR}/include/${prefix})
  file(MAKE_DIRECTORY ${root})
  if(NOT IS_SYMLINK ${root}/${prefix})
    file(CREATE_LINK ${srcdir} ${root}/${prefix} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# vt_add_fuzzer(<target> SOURCES ... LIBS ... [SEEDS <folder>...] [DICT <file>] [OPTIONS <flag>...])
# A libFuzzer target of the fuzz configuration (VT_BUILD_FUZZ): it links the instrumented libraries it
# exercises and the support every target shares (fuzz/FuzzSupport.h, which defines the target's
# LLVMFuzzerInitialize). SEEDS (folders of first inputs) and DICT are paths relative to the calling
# folder; OPTIONS are libFuzzer flags its runs take ("-entropic=0"). scripts/fuzz finds them through
# fuzzers.txt in the build tree.
function(vt_add_fuzzer target)
  cmake_parse_arguments(ARG "" "DICT" "SOURCES;LIBS;SEEDS;OPTIONS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE VtFuzzSupport ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set(seeds)
  foreach(folder ${ARG_SEEDS})
    list(APPEND seeds ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  endforeach()
  if(seeds)
    list(JOIN seeds "," seeds)
  else()
    set(seeds -)
  endif()
  set(dict -)
  if(ARG_DICT)
    set(dict ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DICT})
  endif()
  set_property(GLOBAL APPEND PROPERTY VT_FUZZERS ${target})
  set(options -)
  if(ARG_OPTIONS)
    list(JOIN ARG_OPTIONS "," options)
  endif()
  set_property(GLOBAL APPEND PROPERTY VT_FUZZER_LINES "${target} ${seeds} ${dict} ${options}")
endfunction()

# vt_library_pch(<target> [HEADERS <header>...])
# The standard and Boost headers that most of a large library's sources include, parsed once per
# library instead of once per source: they are about nine tenths of what each source reads, and a
# third to a half of its compile time (VT_LIB_PCH). C sources of the target are left alone. HEADERS
# adds the library's own most read outside headers (Qt's, the model's), written as in an #include
# (<QWidget>, and a quoted one escaped: "\"medialib/timeline/Track.h\"").
function(vt_library_pch target)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  if(NOT VT_LIB_PCH)
    return()
  endif()
  set(headers algorithm atomic cmath cstdint cstring deque functional iosfwd istream limits list map memory
              mutex optional ostream set sstream stdexcept string type_traits unordered_map utility vector
              boost/operators.hpp boost/rational.hpp)
  foreach(header ${headers})
    target_precompile_headers(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>)
  endforeach()
  foreach(header ${ARG_HEADERS})
    string(REPLACE ">" "$<ANGLE-R>" header "${header}")
    target_precompile_headers(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${header}>)
  endforeach()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # No time stamp in the precompiled header, so that ccache can reuse what includes it.
    target_compile_options(${target} PRIVATE "SHELL:$<$<COMPILE_LANGUAGE:CXX>:-Xclang -fno-pch-timestamp>")
  endif()
endfunction()

# vt_unity_build(<target> [BATCH <count>])
# Compiles the target's sources in batches (VT_UNITY_BATCH sources included into one translation unit,
# or BATCH for this target; VT_UNITY): each batch parses the headers its sources share and emits their
# inline functions once, which is most of the cost of a source with the sanitizers on. Sources of a
# target therefore must not give two file-local things (an anonymous namespace's or a static's) the
# same name; a source that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION, and one with compile
# options, definitions or include folders of its own compiles alone too. New sources join the batches
# by themselves.
# The batches are made once the calling folder has been read, so that properties set after the call
# count. They include their sources by paths relative to themselves (CMake's own unity files name
# them absolutely), so that a batch reads the same in every clone and ccache can reuse its object.
# With CHECKED_ONLY the batches are made only in the sanitizer builds (VT_SANITIZE, VT_TSAN): a library
# whose optimised code the benchmarks measure keeps its own translation units, and so its inlining, there.
function(vt_unity_build target)
  cmake_parse_arguments(ARG "CHECKED_ONLY" "BATCH" "" ${ARGN})
  if(ARG_CHECKED_ONLY AND NOT VT_SANITIZE AND NOT VT_TSAN)
    return()
  endif()
  if(ARG_BATCH)
    set_property(TARGET ${target} PROPERTY VT_UNITY_BATCH_SIZE ${ARG_BATCH})
  endif()
  if(VT_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vt_unity_batches [[${target}]])")
  endif()
endfunction()

function(_vt_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch_dir ${binary_dir}/Batches/${target})
  get_target_property(batch_size ${target} VT_UNITY_BATCH_SIZE)
  if(NOT batch_size)
    set(batch_size ${VT_UNITY_BATCH})
  endif()
  # The new list keeps the sources' order: each batch, then the sources met while it filled that compile
  # alone. A test program so registers its tests nearly in the order it would without batches.
  set(ordered)
  set(alone)
  set(batch)
  set(index 0)
  list(LENGTH sources left)
  foreach(source IN LISTS sources)
    math(EXPR left "${left} - 1")
    set(joins OFF)
    if(source MATCHES "\\.(cpp|cc|cxx)$" AND NOT source MATCHES "^\\$<")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      set(joins ON)
      foreach(property SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS COMPILE_DEFINITIONS
                       COMPILE_FLAGS INCLUDE_DIRECTORIES)
        get_source_file_property(value ${path} ${property})
        if(value)
          set(joins OFF)
        endif()
      endforeach()
    endif()
    if(joins)
      list(APPEND batch ${path})
    else()
      list(APPEND alone ${source})
    endif()
    list(LENGTH batch size)
    if(size EQUAL batch_size OR left EQUAL 0)
      if(size GREATER 0)
        set(file ${batch_dir}/batch_${index}.cxx)
        math(EXPR index "${index} + 1")
        set(text "/* Made by vt_unity_build (cmake/VtHelpers.cmake): sources of ${target}. */\n")
        foreach(member IN LISTS batch)
          file(RELATIVE_PATH relative ${batch_dir} ${member})
          string(APPEND text "#include \"${relative}\"\n")
        endforeach()
        # Written only when its text changes, so that a new configure run recompiles nothing.
        file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          # g++ takes the sources a batch includes for headers, and warns of a class of one of them that
          # uses a type of its own anonymous namespace: harm that only a header shared by several files
          # can do, as the same source compiled alone shows.
          set_source_files_properties(${file} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
        endif()
        list(APPEND ordered ${file})
      endif()
      list(APPEND ordered ${alone})
      set(alone)
      set(batch)
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${ordered})
endfunction()

# vt_takes_recorder_turns(<test>... [LOCKS <other lock>...])
# The tests that drive the recorder through its command queue, which has one name per user, run one at a
# time (a resource lock). One after another they take longer than any other program of the suite, so they
# start before the rest (a clean clone has no earlier times to order by): one of them runs from the start
# beside the others, where left to the end they would run alone on a machine with cores to spare.
function(vt_takes_recorder_turns)
  cmake_parse_arguments(ARG "" "" "LOCKS" ${ARGN})
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY RESOURCE_LOCK VtRecorderCommandQueue ${ARG_LOCKS})
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} PROPERTY COST 2000)
endfunction()

# Every program of the folder and the folders below it that names the file of another target in a
# compile definition ("$<TARGET_FILE:X>", a program or plug-in it starts or loads by path) depends on
# that target, so that building it alone builds what it runs. Libraries are left out: a program they
# name may link them.
function(vt_depend_on_named_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      continue()
    endif()
    string(REGEX MATCHALL "\\$<TARGET_FILE:[A-Za-z0-9_.+-]+>" named "${definitions}")
    foreach(reference ${named})
      string(REGEX REPLACE "^\\$<TARGET_FILE:([^>]+)>$" "\\1" program "${reference}")
      if(TARGET ${program} AND NOT program STREQUAL target)
        add_dependencies(${target} ${program})
      endif()
    endforeach()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    vt_depend_on_named_programs(${subdirectory})
  endforeach()
endfunction()
