# Paid receipts read back from the files the engine's own receipts make: the
# pairs read exactly, the sums, the wrong values accepted and the time a page.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_LEPTONICA REQUIRED IMPORTED_TARGET lept)
add_executable(bench_reading reading_accuracy.cpp)
target_include_directories(bench_reading PRIVATE ${PROJECT_SOURCE_DIR}/tests/reading)
target_link_libraries(bench_reading PRIVATE sueldara_reading sueldara_calc PkgConfig::BENCH_LEPTONICA)
