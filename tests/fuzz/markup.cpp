// The rich text markup: any text parses (in linear time, which the fuzzer's timeout watches),
// and escaped text reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/gui/markup.hpp"

namespace markup = engine::markup;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string joined;
  for (const auto& span : markup::parse(text)) {
    if (span.text.empty()) std::abort();
    joined += span.text;
  }
  if (joined != markup::plain(text) || joined.size() > text.size()) std::abort();
  if (markup::plain(markup::escaped(text)) != text) std::abort();
  (void)markup::parse_hex_color(text);
  return 0;
}
