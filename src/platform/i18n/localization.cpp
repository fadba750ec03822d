/*
 * Loads translated texts from JSON and looks them up by term in the chosen language. A load fills
 * the language list and a map from term to language to text, then applies the current language
 * again. A language is accepted only if the loaded list names it, so the shared table loads its
 * file before it picks the system's language. Lookups fall back to English and then to the term,
 * so a missing translation still yields text.
 */
#include "platform/i18n/localization.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/app/assets.h"
#include "platform/core/log.h"

namespace brimble {

namespace {
// "fr_FR.UTF-8", "es-ES", "FR" -> "fr"
std::string BaseLanguage(std::string_view code) {
  std::string base;
  for (char c : code) {
    // The cast matters: isalpha is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return base;
}

// `text` against a pattern whose "{}" match one or more characters.
bool MatchesPattern(std::string_view text, std::string_view pattern) {
  const size_t hole = pattern.find("{}");
  if (hole == std::string_view::npos) return text == pattern;
  if (text.substr(0, hole) != pattern.substr(0, hole)) return false;
  const std::string_view rest = pattern.substr(hole + 2);
  // Tries longer and longer fills for the hole and matches the rest recursively. For "Level 12"
  // against "Level {}", the fill "1" leaves "2" unmatched, then "12" leaves nothing and succeeds.
  for (size_t end = hole + 1; end <= text.size(); ++end)
    if (MatchesPattern(text.substr(end), rest)) return true;
  return false;
}
}  // namespace

bool LocalizationTable::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Warning("localisation: cannot read {}; terms will show as their names", file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadFromText(text.str());
}

bool LocalizationTable::LoadFromText(std::string_view json) {
  // With exceptions turned off, bad JSON comes back as a discarded value. The checks precede the
  // clearing, so a rejected text leaves earlier terms in place.
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("terms") || !root["terms"].is_object()) {
    Log::Warning("localisation: the table is not valid; terms will show as their names");
    return false;
  }
  languages_.clear();
  terms_.clear();
  if (root.contains("languages") && root["languages"].is_array())
    for (const auto& l : root["languages"])
      if (l.is_string()) languages_.push_back(l.get<std::string>());
  for (const auto& [term, texts] : root["terms"].items()) {
    if (!texts.is_object()) continue;
    for (const auto& [lang, text] : texts.items())
      if (text.is_string()) terms_[term][lang] = text.get<std::string>();
  }
  // The new list may lack the current language, in which case this switches to "en".
  SetLanguage(language_);
  return true;
}

void LocalizationTable::SetLanguage(std::string_view code) {
  const std::string base = BaseLanguage(code);
  const bool known = std::find(languages_.begin(), languages_.end(), base) != languages_.end();
  language_ = known ? base : "en";
}

std::string LocalizationTable::Translate(std::string_view term) const {
  // The map's transparent comparator allows a lookup by string_view without building a string.
  const auto it = terms_.find(term);
  if (it == terms_.end()) return std::string(term);
  for (const std::string& lang : {language_, std::string("en")})
    if (const auto text = it->second.find(lang); text != it->second.end()) return text->second;
  return std::string(term);
}

bool LocalizationTable::IsTermText(std::string_view shown) const {
  // Each term's displayed text serves as the pattern, so the cost grows with the size of the
  // table.
  for (const auto& [term, texts] : terms_)
    if (MatchesPattern(shown, Translate(term))) return true;
  return false;
}

namespace Localization {

std::string SystemLanguage() {
  // The environment first (LANG=fr_FR.UTF-8 ./run), then what the platform reports.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(var); value && *value && std::string_view(value) != "C" &&
                                              std::string_view(value) != "POSIX")
      return BaseLanguage(value);
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The code is copied into a string before SDL's list is freed.
    std::string found = locales[0].language ? BaseLanguage(locales[0].language) : "";
    SDL_free(locales);
    if (!found.empty()) return found;
  }
  return "en";
}

LocalizationTable& Table() {
  // A static local is initialized once, on the first call, even if several threads arrive
  // together.
  static LocalizationTable table = [] {
    LocalizationTable t;
    t.Load(Assets::Path("localization/terms.json"));
    t.SetLanguage(SystemLanguage());
    return t;
  }();
  return table;
}

std::string GetTranslation(std::string_view term) { return Table().Translate(term); }

}  // namespace Localization
}  // namespace brimble
