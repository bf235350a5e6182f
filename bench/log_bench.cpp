// SPDX-License-Identifier: MIT
// The redactor on a long line: a reply of rooms as JSON with a PIN and keys registered, the way a detailed
// log line of a large reply reaches it, and the excerpt the log keeps of it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Redact.h"

namespace {

std::string RoomsReply(std::size_t bytes) {
  std::string text = R"({"Status":true,"Message":"ok","Data":{"Pin":"4123","Rooms":[)";
  for (int room = 0; text.size() < bytes; ++room) {
    text += R"({"RoomId":"R)" + std::to_string(room) + R"(","Name":"Table of 4, port 41234","Players":3,)" +
            R"("Picture":"https://cdn.example/p%2F)" + std::to_string(room) + R"(.png"},)";
  }
  return text + "]}}";
}

void Secrets() {
  engine::RegisterSecret("4123");
  engine::RegisterSecret("dev-game-server-key-0123456789abc");
  engine::RegisterSecret("dev-api-key-0123456789abcdef0123");
}

void BM_RedactLongLine(benchmark::State& state) {
  Secrets();
  const std::string line = RoomsReply(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Redact(line));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
  engine::ForgetSecrets();
}
BENCHMARK(BM_RedactLongLine)->Arg(1 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

void BM_ExcerptLongLine(benchmark::State& state) {
  Secrets();
  const std::string line = RoomsReply(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Excerpt(line));
  }
  engine::ForgetSecrets();
}
BENCHMARK(BM_ExcerptLongLine)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
