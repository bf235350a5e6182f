// SPDX-License-Identifier: MIT
// A hub envelope of about 1 KB on its way out (JSON, then cipher) and back in (decipher, then JSON).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/json/Codec.h"
#include "net/Encrypt.h"
#include "net/HubModels.h"

namespace {

// Times sealing and opening one hub message. Envelope() builds the same message on every call, and
// both benchmarks pass it through the JSON writer and Encrypt under this one key, which must match
// on both sides for the second to read back what it sealed.
constexpr std::string_view kKey = "dev-game-server-key-0123456789ab";

ludo::BaseDataModel Envelope() {
  std::map<std::string, std::string> data;
  // The loop ends on the map's size, so i runs from 0 to 23 and the last pair is Field23 with
  // value-of-field-182137 (23 * 7919).
  for (int i = 0; data.size() < 24; ++i) {
    data.emplace("Field" + std::to_string(i), "value-of-field-" + std::to_string(i * 7919));
  }
  ludo::BaseDataModel envelope;
  envelope.Type = ludo::RequestType::EVENT;
  envelope.RoomId = "room-4f1c2a9e";
  envelope.LobbyId = "lobby-07";
  envelope.Method = "9";
  envelope.Data = engine::json::ToJson(data);
  envelope.ActionCode = 3;
  return envelope;
}

void BM_EncryptAndWriteEnvelope(benchmark::State& state) {
  const ludo::BaseDataModel envelope = Envelope();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string> cipher = ludo::Encrypt::ToEncrypt(engine::json::Write(envelope), kKey);
    bytes = cipher->size();
    benchmark::DoNotOptimize(cipher);
  }
  state.counters["cipher_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncryptAndWriteEnvelope);

void BM_DecryptAndReadEnvelope(benchmark::State& state) {
  // Sealed once before the loop, so only deciphering and reading are timed.
  const std::string cipher = *ludo::Encrypt::ToEncrypt(engine::json::Write(Envelope()), kKey);
  for (auto _ : state) {
    const std::optional<std::string> json = ludo::Encrypt::ToDecrypt(cipher, kKey);
    benchmark::DoNotOptimize(engine::json::Read<ludo::BaseDataModel>(*json));
  }
}
BENCHMARK(BM_DecryptAndReadEnvelope);

}  // namespace
