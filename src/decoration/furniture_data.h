#pragma once
// Catalogue items of the house's exchangeable furniture, and what each house stored about them.
//
// Every item keeps three integers per house under the house's pet name + the item's name + a suffix
// ("PetA" + "Lilac rug" + "IsBuy"): whether it was ever initialised for that house, whether it is that
// house's choice, and whether it is owned. The stored settings are the truth; the two flags here are a
// cache that the getters refresh.

#include <string>

namespace brimble {

class FurnitureData {
 public:
  virtual ~FurnitureData() = default;

  std::string furniture_name;
  bool furniture_is_buy = false;
  bool furniture_is_slelect = false;  // as authored: the default choice of a house visited for the first time
  int furniture_price = 100;
  std::string s_isfirst = "IsFirst";
  std::string s_isselect = "IsSelect";
  std::string s_isbuy = "IsBuy";

  // The entered house's pet name, which begins every key of this item.
  std::string SaveName() const;
  std::string KeyOf(const std::string& suffix) const { return SaveName() + furniture_name + suffix; }

  void Init() { SpecificInit(); }
  // On a house's first visit, stores the authored choice (owned for free); later, reads the stored one.
  virtual void SpecificInit();

  const std::string& GetFurnitureName() const { return furniture_name; }
  int GetFurnitrePrice() const { return furniture_price; }
  bool GetFurnitreIsSelect();
  void SetFurnitreIsSelect(bool _is_select);
  bool GetFurnitreIsBuy();
  void SetFurntureIsBuy();
};

// An item whose look is a model put in place of the piece.
class FurnitureModelData final : public FurnitureData {
 public:
  std::string furniture_gameobj;  // the model's resource path
};

// An item whose look is a material the piece is painted with.
class FurnitureMetialData final : public FurnitureData {
 public:
  std::string furniture_material;  // the material's resource path
};

}  // namespace brimble
