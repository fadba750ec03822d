#pragma once
// Translated texts of named terms ("PetA" -> "Puppy"), from assets/localization/terms.json.
// The language follows the system's preferred locale, falling back to English, then to the term itself.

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

}  // namespace brimble
