#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sha256 {

// Lower-case hexadecimal SHA-256 digests.
std::string of_bytes(std::string_view bytes);
std::optional<std::string> of_file(const std::filesystem::path& path);

}  // namespace engine::sha256
