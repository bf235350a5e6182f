// SPDX-License-Identifier: MIT
#include "engine/storage/ProtectedStorage.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/SetAside.h"

namespace engine::storage {
namespace {

// Keeps each named secret as an encrypted file in one folder, all sealed with one key stored
// beside them. The constructor readies the folder, then reads or creates the key, and hasKey_
// records whether that worked; Put and Get refuse to run without it. Put passes a secret through
// Seal, a synced temporary file and a rename, while Get checks the file and hands its bytes to
// Unseal. Names become paths only through EntryFile. Removal deals with files alone and leaves the
// key in place.
constexpr std::string_view kKeyFile = "storage.key";
constexpr std::string_view kEntrySuffix = ".sealed";
constexpr std::string_view kTemporaryPrefix = "tmp-";
constexpr std::size_t kMaxNameLength = 64;
// Put checks this before sealing and Get checks it plus kOverhead before reading, so the largest
// entry file is 65536 + 32 = 65568 bytes.
constexpr std::size_t kMaxSecret = 64 * 1024;

// Sealed file: magic, nonce, ciphertext, tag. The magic lets a later format be told apart.
constexpr std::array<unsigned char, 4> kMagic = {'P', 'L', 'S', '1'};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// 4 + 12 + 16 = 32 bytes, which is also the whole file for an empty secret and the least that
// Unseal accepts.
constexpr std::size_t kOverhead = kMagic.size() + kNonceSize + kTagSize;

using Bytes = std::vector<unsigned char>;

// Owns one descriptor and closes it on every return path. A negative value means the open failed
// and there is nothing to close. Copies are deleted because two owners would close the same number
// twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Runs on every exit from Seal and Unseal; freeing the context also clears the key material
// OpenSSL holds in it.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Reads errno at the time of the call, so call it before any cleanup that could overwrite the
// value.
std::string SystemError() {
  return std::strerror(errno);
}

// A slash is outside the set, so a name cannot reach into another folder. The ranges are spelled
// out because isalnum depends on the locale.
bool IsValidName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
  });
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken: of 100 bytes,
// 60 may go first and 40 next.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    // A signal arrived before anything was written; the same bytes are tried again.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Succeeds only with exactly size bytes. Reaching the end of the file early makes read() return 0,
// which counts as failure, so a file cut short after its size was checked is not taken as whole.
bool ReadAll(int fd, unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, data, size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// A new owner-only file in the folder holding the bytes, already on disk; empty (logged) on failure.
// Both the key and the entries are published from one of these, so no reader ever sees half a file.
std::filesystem::path WriteSyncedTemporary(const std::filesystem::path& folder, const Bytes& bytes) {
  // mkostemp overwrites the X characters in place, so name must be a writable string and
  // afterwards holds the real path. The file sits in the target folder because rename and link
  // cannot cross file systems.
  std::string name = (folder / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
  // mkostemp opens with O_CREAT | O_EXCL and mode 0600.
  FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file.IsOpen()) {
    LogError("protected storage: cannot create a file in " + folder.string() + ": " + SystemError());
    return {};
  }
  // The fsync comes before the caller publishes the file; otherwise a power cut could leave the
  // final name pointing at missing content.
  if (!WriteAll(file.Get(), bytes.data(), bytes.size()) || ::fsync(file.Get()) != 0) {
    LogError("protected storage: cannot write " + name + ": " + SystemError());
    ::unlink(name.c_str());
    return {};
  }
  // From here the caller owns the file and must rename or unlink it.
  return name;
}

// Makes a rename or link in the folder survive a power cut too, not only a killed process.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.IsOpen()) {
    ::fsync(directory.Get());
  }
}

// Returns the complete file content, or an empty buffer on failure. The two cannot be confused,
// since even an empty secret gives 32 bytes.
Bytes Seal(const std::array<unsigned char, 32>& key, std::string_view name, std::string_view secret) {
  // For a 5-byte secret the buffer is 37 bytes: nonce at 4, ciphertext at 16, tag at 21. GCM adds
  // no padding, so the ciphertext is as long as the secret.
  Bytes sealed(kOverhead + secret.size());
  unsigned char* nonce = sealed.data() + kMagic.size();
  unsigned char* cipherText = nonce + kNonceSize;
  unsigned char* tag = cipherText + secret.size();
  std::copy(kMagic.begin(), kMagic.end(), sealed.begin());
  CipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  // The chain stops at the first failing step, and the order matters: cipher, nonce length, key
  // and nonce, name, secret, tag. The nonce is drawn anew for every call because repeating one
  // under the same key breaks GCM. The name goes in with a null output, so it is authenticated but
  // not written to the result.
  const bool ok =
      context != nullptr && RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1 &&
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) ==
          1 &&
      EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
      EVP_EncryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) == 1 &&
      EVP_EncryptUpdate(context.get(), cipherText, &length,
                        reinterpret_cast<const unsigned char*>(secret.data()),
                        static_cast<int>(secret.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), cipherText + length, &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
  return ok ? sealed : Bytes();
}

// Mirrors Seal and needs the same name. A wrong magic, a short file and a failed tag all give
// nullopt, and the caller logs the failure.
std::optional<std::string> Unseal(const std::array<unsigned char, 32>& key, std::string_view name,
                                  const Bytes& sealed) {
  // The length test must come first: it keeps the magic comparison inside the buffer and the
  // unsigned subtraction below from wrapping.
  if (sealed.size() < kOverhead || !std::equal(kMagic.begin(), kMagic.end(), sealed.begin())) {
    return std::nullopt;
  }
  const unsigned char* nonce = sealed.data() + kMagic.size();
  const unsigned char* cipherText = nonce + kNonceSize;
  const std::size_t secretSize = sealed.size() - kOverhead;
  // The tag is an input that OpenSSL only reads, despite its non-const parameter.
  Bytes tag(cipherText + secretSize, cipherText + secretSize + kTagSize);
  std::string secret(secretSize, '\0');
  CipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  // DecryptUpdate already writes plaintext, but only DecryptFinal compares the tag. The tag must
  // therefore be set before it, and secret must not be used until the whole chain has succeeded.
  const bool ok =
      context != nullptr &&
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) ==
          1 &&
      EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(name.data()),
                        static_cast<int>(name.size())) == 1 &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(secret.data()), &length, cipherText,
                        static_cast<int>(secretSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(secret.data()) + length, &length) ==
          1;
  if (!ok) {
    // Unauthenticated plaintext must not linger in freed memory.
    OPENSSL_cleanse(secret.data(), secret.size());
    return std::nullopt;
  }
  return secret;
}

}  // namespace

ProtectedStorage::ProtectedStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
  // LoadKey runs only once the folder is ready, as it may have to create files there.
  hasKey_ = PrepareFolder() && LoadKey();
  if (!hasKey_) {
    // A failed attempt can leave bytes in key_: CreateKey fills it before the key file is
    // published.
    OPENSSL_cleanse(key_.data(), key_.size());
    LogError("protected storage: unavailable in " + folder_.string() + ", secrets cannot be kept");
  }
}

ProtectedStorage::~ProtectedStorage() {
  // A plain memset on an object about to die may be optimised away; OPENSSL_cleanse is not.
  OPENSSL_cleanse(key_.data(), key_.size());
}

// Refused and left in place, anything but a folder here, or a damaged key, would keep every later sign-in
// from keeping its PIN. Set aside, it makes room for a new key: what was sealed under the old one is lost
// and the player signs in again.
bool ProtectedStorage::PrepareFolder() {
  std::error_code error;
  // symlink_status does not follow a link while status does. A link to a folder is therefore
  // accepted, a dangling link or a plain file is set aside, and a missing path goes straight to
  // EnsurePrivateFolder.
  if (std::filesystem::exists(std::filesystem::symlink_status(folder_, error)) &&
      !std::filesystem::is_directory(std::filesystem::status(folder_, error))) {
    const std::filesystem::path aside = SetAside(folder_);
    if (aside.empty()) {
      return false;
    }
    LogError("protected storage: " + folder_.string() + " is not a folder; kept as " + aside.string() +
             ", starting with a new key (saved secrets are lost)");
  }
  return EnsurePrivateFolder(folder_);
}

bool ProtectedStorage::LoadKey() {
  switch (ReadKey()) {
    case KeyFile::Read:
      return true;
    case KeyFile::Missing:
      return CreateKey();
    case KeyFile::Damaged: {
      const std::filesystem::path path = folder_ / kKeyFile;
      const std::filesystem::path aside = SetAside(path);
      // The old file must be out of the way first, because CreateKey publishes with link(), which
      // fails on an existing path.
      if (aside.empty()) {
        return false;
      }
      LogError("protected storage: the damaged key file " + path.string() + " is kept as " + aside.string() +
               ", starting with a new key (saved secrets are lost)");
      return CreateKey();
    }
    // The key may still be good, for instance after a read error, so it stays where it is;
    // replacing it would lose every stored secret.
    case KeyFile::Failed:
      return false;
  }
  return false;
}

// Sorts the outcome for LoadKey: Missing and Damaged lead to a new key, Failed does not. key_ can
// be relied on only after Read.
ProtectedStorage::KeyFile ProtectedStorage::ReadKey() {
  const std::filesystem::path path = folder_ / kKeyFile;
  // O_NOFOLLOW makes a symbolic link fail with ELOOP. The checks below use the open descriptor,
  // not the path, so they apply to the very file that is read.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.IsOpen() && errno == ENOENT) {
    return KeyFile::Missing;
  }
  if (!file.IsOpen() && errno == ELOOP) {
    LogError("protected storage: refusing the key file " + path.string() + ": a symbolic link");
    return KeyFile::Damaged;
  }
  if (!file.IsOpen()) {
    LogError("protected storage: cannot open the key file " + path.string() + ": " + SystemError());
    return KeyFile::Failed;
  }
  struct stat status {};
  // A folder can be opened read-only, so it is caught here by S_ISREG.
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::size_t>(status.st_size) != key_.size()) {
    LogError("protected storage: refusing the key file " + path.string() + ": not a file of " +
             std::to_string(key_.size()) + " bytes");
    return KeyFile::Damaged;
  }
  // The mask covers the group and other bits: 0644 leaves 0044 and is tightened, 0600 leaves 0.
  if ((status.st_mode & 0077) != 0) {
    LogWarning("protected storage: the key file " + path.string() +
               " was readable by others; now owner only");
    if (::fchmod(file.Get(), 0600) != 0) {
      LogError("protected storage: cannot tighten " + path.string() + ": " + SystemError());
      return KeyFile::Failed;
    }
  }
  if (!ReadAll(file.Get(), key_.data(), key_.size())) {
    LogError("protected storage: cannot read the key file " + path.string());
    return KeyFile::Failed;
  }
  return KeyFile::Read;
}

bool ProtectedStorage::CreateKey() {
  if (RAND_bytes(key_.data(), static_cast<int>(key_.size())) != 1) {
    LogError("protected storage: no random bytes for a key");
    return false;
  }
  // A second copy of the key in heap memory, wiped below whether or not the write succeeded.
  Bytes bytes(key_.begin(), key_.end());
  const std::filesystem::path temporary = WriteSyncedTemporary(folder_, bytes);
  OPENSSL_cleanse(bytes.data(), bytes.size());
  if (temporary.empty()) {
    return false;
  }
  // link() publishes the whole key or nothing and, unlike rename(), never replaces a key that another
  // process made meanwhile. Creating the key file in place could leave a short one behind a crash,
  // which would then be refused for good.
  const std::filesystem::path path = folder_ / kKeyFile;
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  // Saved at once, since the unlink may change errno. That unlink is right after success too: the
  // key file is then a second name for the same data, and only the temporary name goes.
  const int linkError = errno;
  ::unlink(temporary.c_str());
  // ReadKey overwrites the key just generated with the one already published, so both processes
  // seal with the same key.
  if (!linked && linkError == EEXIST) {
    // Another process made one meanwhile; it is not set aside again.
    return ReadKey() == KeyFile::Read;
  }
  if (!linked) {
    LogError("protected storage: cannot create the key file " + path.string() + ": " +
             std::strerror(linkError));
    return false;
  }
  SyncFolder(folder_);
  return true;
}

std::filesystem::path ProtectedStorage::EntryFile(std::string_view name) const {
  if (!IsValidName(name)) {
    // The name itself stays out of the log: it may be anything, a secret passed by mistake included.
    LogError("protected storage: refused an entry name of " + std::to_string(name.size()) +
             " bytes (names are 1 to 64 of A-Z a-z 0-9 _ . -)");
    return {};
  }
  // The suffix keeps an entry called storage.key apart from the key file, and turns the name ..
  // into the ordinary file name ...sealed.
  return folder_ / (std::string(name) + std::string(kEntrySuffix));
}

bool ProtectedStorage::Put(std::string_view name, std::string_view secret) {
  const std::filesystem::path file = EntryFile(name);
  if (file.empty()) {
    return false;
  }
  // From here on the name has passed EntryFile, so it may appear in the log.
  if (!hasKey_) {
    LogError("protected storage: unavailable, cannot keep '" + std::string(name) + "'");
    return false;
  }
  // The limit also keeps the size within the int that OpenSSL takes.
  if (secret.size() > kMaxSecret) {
    LogError("protected storage: the secret for '" + std::string(name) + "' is larger than 64 KiB");
    return false;
  }
  const Bytes sealed = Seal(key_, name, secret);
  if (sealed.empty()) {
    LogError("protected storage: cannot seal '" + std::string(name) + "'");
    return false;
  }
  const std::filesystem::path temporary = WriteSyncedTemporary(folder_, sealed);
  if (temporary.empty()) {
    return false;
  }
  // Replaces an existing entry in one step; if it fails, the old secret is still there and only
  // the temporary file is removed.
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    LogError("protected storage: cannot write '" + std::string(name) + "': " + SystemError());
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> ProtectedStorage::Get(std::string_view name) const {
  const std::filesystem::path file = EntryFile(name);
  if (file.empty()) {
    return std::nullopt;
  }
  if (!hasKey_) {
    LogError("protected storage: unavailable, cannot read '" + std::string(name) + "'");
    return std::nullopt;
  }
  FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  // A missing entry is an ordinary answer and is not logged; every other failure to open is
  // reported below.
  if (!descriptor.IsOpen() && errno == ENOENT) {
    return std::nullopt;
  }
  struct stat status {};
  Bytes sealed;
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  // Files that are too short pass here and are refused by Unseal.
  bool read = descriptor.IsOpen() && ::fstat(descriptor.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) <= kMaxSecret + kOverhead;
  if (read) {
    sealed.resize(static_cast<std::size_t>(status.st_size));
    read = ReadAll(descriptor.Get(), sealed.data(), sealed.size());
  }
  if (!read) {
    LogError("protected storage: cannot read '" + std::string(name) + "'");
    return std::nullopt;
  }
  std::optional<std::string> secret = Unseal(key_, name, sealed);
  if (!secret) {
    LogError("protected storage: '" + std::string(name) + "' is damaged or was not sealed under this name");
  }
  return secret;
}

bool ProtectedStorage::Has(std::string_view name) const {
  const std::filesystem::path file = EntryFile(name);
  std::error_code error;
  // The error_code overload does not throw; a failed lookup counts as absent.
  return !file.empty() && std::filesystem::exists(file, error);
}

bool ProtectedStorage::Remove(std::string_view name) {
  const std::filesystem::path file = EntryFile(name);
  if (file.empty()) {
    return false;
  }
  // unlink removes a symbolic link itself, not the file it points to.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    LogError("protected storage: cannot remove '" + std::string(name) + "': " + SystemError());
    return false;
  }
  return true;
}

// Carries on after a file that cannot be removed, so the others still go, and reports the failure
// at the end. For example, pin.sealed and tmp-a1B2c3 are removed, while storage.key matches
// neither test.
bool ProtectedStorage::RemoveAll() {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder_, error);
  if (error) {
    // Nothing there, nothing to remove.
    return error == std::errc::no_such_file_or_directory;
  }
  bool removedAll = true;
  // Stepped by hand: the range-for form throws when reading the folder fails half-way.
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::path& file = entries->path();
    const std::string fileName = file.filename().string();
    // Entries and temporary files left by a killed process; the key stays.
    const bool ours = fileName.ends_with(kEntrySuffix) || fileName.starts_with(kTemporaryPrefix);
    // A file that vanished between listing and unlink counts as removed.
    if (ours && ::unlink(file.c_str()) != 0 && errno != ENOENT) {
      LogError("protected storage: cannot remove " + file.string() + ": " + SystemError());
      removedAll = false;
    }
  }
  // A failed increment turns the iterator into the end iterator, so the loop ends as if complete
  // and only error tells the difference.
  if (error) {
    LogError("protected storage: cannot list " + folder_.string() + ": " + error.message());
    removedAll = false;
  }
  return removedAll;
}

}  // namespace engine::storage
