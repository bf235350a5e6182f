// SPDX-License-Identifier: MIT
// The one entry point of ludo_bench; the benchmarks register themselves from their own files.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
