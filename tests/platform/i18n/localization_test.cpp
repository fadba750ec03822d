// Localised terms: language choice, fallbacks, the shipped table.

#include <gtest/gtest.h>

#include "platform/app/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"

namespace brimble {
namespace {

// Checks how terms are translated: by the chosen language, then in English, and at last as the
// term itself. The small table here has no French text for PetB, which gives the first fallback
// something to act on; the last test loads the shipped table instead.
constexpr const char* kTable = R"({
  "languages": ["en", "fr"],
  "terms": { "PetA": { "en": "Puppy", "fr": "Chiot" }, "PetB": { "en": "Kitty" } }
})";

TEST(Localization, TermsFollowTheLanguageAndFallBack) {
  LocalizationTable table;
  ASSERT_TRUE(table.LoadFromText(kTable));
  struct Case {
    const char* language;
    const char* term;
    const char* text;
  };
  // Language names are reduced before matching: both "fr_FR.UTF-8" and "FR" select "fr".
  const Case cases[] = {
      {"en", "PetA", "Puppy"},        {"fr_FR.UTF-8", "PetA", "Chiot"}, {"FR", "PetA", "Chiot"},
      {"fr", "PetB", "Kitty"},        // no French text: English
      {"de_DE", "PetA", "Puppy"},     // unknown language: English
      {"fr", "PetZ", "PetZ"},         // unknown term: the term itself
  };
  for (const auto& c : cases) {
    table.SetLanguage(c.language);
    EXPECT_EQ(table.Translate(c.term), c.text) << c.language << " " << c.term;
  }
}

TEST(Localization, ABrokenTableWarnsAndShowsTermNames) {
  LogCapture log;
  LocalizationTable table;
  EXPECT_FALSE(table.LoadFromText("{ not json"));
  // The table stays usable after a failed load and answers with the term.
  EXPECT_EQ(table.Translate("PetA"), "PetA");
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(Localization, TheShippedTableNamesEveryPetInEveryLanguage) {
  LocalizationTable table;
  ASSERT_TRUE(table.Load(Assets::Path("localization/terms.json")));
  ASSERT_GE(table.languages().size(), 2u);
  for (const auto& language : table.languages()) {
    table.SetLanguage(language);
    for (char pet = 'A'; pet <= 'J'; ++pet) {
      const std::string term = std::string("Pet") + pet;
      // A term without text comes back as itself, so equality means that neither this language nor
      // the English fallback has one.
      EXPECT_NE(table.Translate(term), term) << language << " " << term;
    }
  }
}

}  // namespace
}  // namespace brimble
