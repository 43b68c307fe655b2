// The JSON reader and the Value conversion: any bytes parse or fail cleanly, a parsed document
// converts to a Value and back, and what the program writes reads back as the same Value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/json_io.hpp"
#include "engine/core/value.hpp"

namespace {

void read_every_way(const engine::Value& value) {
  (void)value.as_bool();
  (void)value.as_int(-1);
  (void)value.as_real(-1.0);
  (void)value.as_string();
  (void)value["key"];
  for (const auto& item : value.as_list()) read_every_way(item);
  for (const auto& [key, item] : value.as_dict()) read_every_way(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto json = engine::json_io::parse(text);
  if (!json) return 0;
  const engine::Value value = engine::json_io::to_value(*json);
  read_every_way(value);
  const std::string written = engine::json_io::dump_tabbed(engine::json_io::from_value(value));
  const auto reread = engine::json_io::parse(written);
  if (!reread) std::abort();
  // Written text is valid UTF-8 (bad bytes were replaced), so a second round changes nothing.
  const engine::Value again = engine::json_io::to_value(*reread);
  if (engine::json_io::dump_tabbed(engine::json_io::from_value(again)) != written) std::abort();
  return 0;
}
