#include "engine/core/translation.hpp"

#include <algorithm>

namespace engine {

namespace {

// "pt" of "pt_BR" (or "pt-BR"); the locale itself when it has no region.
std::string_view language_of(std::string_view locale) {
  return locale.substr(0, std::min(locale.find('_'), locale.find('-')));
}

}  // namespace

void Translation::add_catalog(std::string locale, Catalog messages) {
  if (!catalogs_.contains(locale)) order_.push_back(locale);
  const bool affects = affects_current(locale);
  catalogs_.insert_or_assign(std::move(locale), std::move(messages));
  if (affects) changed();
}

bool Translation::has_catalog(std::string_view locale) const { return catalogs_.find(locale) != catalogs_.end(); }

void Translation::set_locale(std::string locale) {
  if (locale == locale_) return;
  locale_ = std::move(locale);
  changed();
}

const Translation::Catalog* Translation::current_catalog() const {
  if (auto it = catalogs_.find(locale_); it != catalogs_.end()) return &it->second;
  if (auto it = catalogs_.find(language_of(locale_)); it != catalogs_.end()) return &it->second;
  return nullptr;
}

bool Translation::affects_current(std::string_view locale) const {
  return locale == locale_ || (locale == language_of(locale_) && !has_catalog(locale_));
}

std::string Translation::translate(std::string_view id) const {
  if (const Catalog* catalog = current_catalog()) {
    if (auto it = catalog->find(id); it != catalog->end()) return it->second;
  }
  return std::string(id);
}

int Translation::add_listener(std::function<void()> listener) {
  listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

void Translation::remove_listener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Translation::changed() {
  ++revision_;
  // By id: a listener removed by an earlier one is not called, one added waits for the next
  // change, and the one called runs from a copy, so removing itself leaves nothing dangling.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  for (const int id : ids) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
    if (it == listeners_.end()) continue;
    const auto listener = it->second;
    listener();
  }
}

}  // namespace engine
