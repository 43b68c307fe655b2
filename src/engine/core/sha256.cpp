/*
 * Computes SHA-256 digests through OpenSSL's EVP interface, for bytes in memory or a file read in
 * 64 KiB pieces. Both paths initialise a context, feed it and pass it to finish, which closes the
 * digest and spells it in hex.
 */
#include "engine/core/sha256.hpp"

#include <array>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

#include "engine/core/files.hpp"

namespace engine::sha256 {

namespace {

// Lets unique_ptr free the context on every way out, including the early returns in of_file.
struct CtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

std::string hex(const unsigned char* digest, unsigned int len) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: byte 0xA5 becomes "a5".
    out.push_back(DIGITS[digest[i] >> 4]);
    out.push_back(DIGITS[digest[i] & 15]);
  }
  return out;
}

std::string finish(EVP_MD_CTX* ctx) {
  // Sized for the largest digest the library has; len reports the 32 bytes SHA-256 fills.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int len = 0;
  EVP_DigestFinal_ex(ctx, digest.data(), &len);
  return hex(digest.data(), len);
}

}  // namespace

std::string of_bytes(std::string_view bytes) {
  Ctx ctx(EVP_MD_CTX_new());
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
  return finish(ctx.get());
}

std::optional<std::string> of_file(const std::filesystem::path& path) {
  // Folders open as streams but fail on the first read, which the library reports by throwing.
  if (!files::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Ctx ctx(EVP_MD_CTX_new());
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  std::array<char, 65536> buffer{};
  try {
    while (in) {
      in.read(buffer.data(), buffer.size());
      // The last read is usually short, so gcount and not the buffer size counts: 70000 bytes
      // arrive as 65536 and 4464.
      EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(in.gcount()));
    }
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  // Reaching the end also stops the loop; only the bad bit marks a read error, whose partial
  // digest must not be returned.
  if (in.bad()) return std::nullopt;
  return finish(ctx.get());
}

}  // namespace engine::sha256
