#pragma once
// Every text a player sees: `Tr("Play")`, or `Tr("Your reward in {}", seconds)`; the term is its English text
// (or a name such as "PetA"), listed in assets/localization/terms.json with its French and Spanish texts.
// The language follows the system's preferred locale, falling back to English, then to the term itself.

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brimble {

class LocalizationTable {
 public:
  // Reads a table; a missing or malformed file leaves it empty with a warning.
  bool Load(const std::filesystem::path& file);
  bool LoadFromText(std::string_view json);

  void SetLanguage(std::string_view code);  // "fr", "fr_FR.UTF-8", "es-ES"...; unknown codes fall back to "en"
  const std::string& language() const { return language_; }
  const std::vector<std::string>& languages() const { return languages_; }
  // The term's text in the current language, else English, else the term itself.
  std::string Translate(std::string_view term) const;
  // True when `shown` is the current language's text of some term, a "{}" in a term's text standing for
  // any run of characters: how a check tells a translated label from a text typed straight into code.
  bool IsTermText(std::string_view shown) const;

 private:
  std::vector<std::string> languages_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> terms_;
  std::string language_ = "en";
};

// The game's table, loaded on first use with the system's language.
namespace Localization {
std::string GetTranslation(std::string_view term);
LocalizationTable& Table();
// The system's preferred language as a two-letter code ("en" when unknown).
std::string SystemLanguage();
}  // namespace Localization

// The term's text in the player's language.
inline std::string Tr(std::string_view term) { return Localization::GetTranslation(term); }

// The term's text with its "{}" filled in; a translation that does not fit its values falls back to the term.
template <class... Args>
std::string Tr(std::string_view term, const Args&... args) {
  const std::string text = Localization::GetTranslation(term);
  try {
    return fmt::format(fmt::runtime(text), args...);
  } catch (const fmt::format_error&) {
    return fmt::format(fmt::runtime(term), args...);
  }
}

}  // namespace brimble
