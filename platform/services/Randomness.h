#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// Bytes from the system's cryptographic source (getrandom).
std::vector<std::uint8_t> randomBytes(std::size_t count);
// A random (version 4) UUID in its usual text form.
std::string randomUuid();

std::string toHex(std::span<const std::uint8_t> bytes);
// Nothing unless the text is an even number of hexadecimal digits.
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view text);

}  // namespace platform::services
