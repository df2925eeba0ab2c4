# KORDEL_SANITIZE=ON builds every target of ours with AddressSanitizer and
# UndefinedBehaviorSanitizer; a finding ends the program (nothing recovers).
# Imported targets (Qt, GoogleTest, Google Benchmark) are prebuilt and stay
# as they are; only their calls from our code are checked.
option(KORDEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KORDEL_SANITIZE)
  if(MSVC)
    message(FATAL_ERROR "KORDEL_SANITIZE needs gcc or clang")
  endif()
  set(KORDEL_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${KORDEL_SANITIZER_FLAGS})
  add_link_options(${KORDEL_SANITIZER_FLAGS})
endif()

# KORDEL_FUZZ=ON (clang): the libFuzzer targets of tests/fuzz. Our code is
# built with the fuzzer's coverage and with both sanitizers, so a fault is
# found where it happens.
option(KORDEL_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(KORDEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORDEL_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(NOT KORDEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  endif()
endif()
