// SPDX-License-Identifier: MIT
#include "engine/device/DeviceInfo.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/json/Ascii.h"
#include "engine/storage/Storage.h"

namespace engine::device {
namespace {

// Gathers the machine's identity and description from system files and calls, with a fallback
// where a source may be missing. DeviceId tries the machine id files first and turns to a stored
// random id only when neither has text. Changing this key changes the id derived for every
// machine.
constexpr std::string_view kKey = "pelmora-ludo-device-id";
constexpr std::string_view kFallbackFile = "device_id";

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

// A file that cannot be opened and one holding only blanks both give nothing, so callers simply
// move on to their next source.
std::optional<std::string> ReadTrimmed(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string_view trimmed = json::TrimBlanks(text);
  if (trimmed.empty()) {
    return std::nullopt;
  }
  return std::string(trimmed);
}

std::string StoredRandomId() {
  const std::filesystem::path file = storage::Storage::Folders().persistentData / kFallbackFile;
  if (std::optional<std::string> stored = ReadTrimmed(file)) {
    return *stored;
  }
  std::array<unsigned char, 16> bytes{};
  // Without random bytes the program stops here, since the zeroed array would give the same id
  // everywhere.
  ENGINE_VERIFY(RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1);
  const std::string id = Hex(bytes.data(), bytes.size());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << id << '\n';
  if (!out) {
    LogError("DeviceInfo: cannot keep the device id in " + file.string());
  }
  // An id that could not be kept still serves this run, but the next call that finds no stored one
  // makes another.
  return id;
}

}  // namespace

std::string DeviceIdFromMachineId(std::string_view machineId) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  ENGINE_VERIFY(HMAC(EVP_sha256(), kKey.data(), static_cast<int>(kKey.size()),
                     reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(),
                     digest.data(), &length) != nullptr);
  // SHA-256 gives 32 bytes; the first 16 make 32 digits, the same length as a random id.
  return Hex(digest.data(), 16);
}

std::string DeviceId() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (std::optional<std::string> machineId = ReadTrimmed(file)) {
      return DeviceIdFromMachineId(*machineId);
    }
  }
  LogWarning("DeviceInfo: no machine id; using a kept random id");
  return StoredRandomId();
}

std::string PlatformName() {
  return "Linux";
}

std::string InstallerName() {
  return {};
}

std::string DeviceModel() {
  return ReadTrimmed("/sys/devices/virtual/dmi/id/product_name").value_or("Desktop");
}

std::string DeviceName() {
  // The zeroed buffer and the size less one keep a terminating zero at the end even if a long name
  // is cut.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
    return "Desktop";
  }
  return name;
}

std::string OperatingSystem() {
  utsname system{};
  if (uname(&system) != 0) {
    return PlatformName();
  }
  return std::string(system.sysname) + " " + system.release;
}

}  // namespace engine::device
