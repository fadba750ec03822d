#pragma once
// On each pet model: the pet's stored name ("PetA".."PetJ"). The "PetA" model also hands out the
// first-run gift the first time any scene with it is built.

#include <string>

#include "platform/core/engine.h"

namespace brimble {

class PlayerInfo : public Component {
 public:
  std::string PlayerName = "PetA";
  bool s_m_isselect = false;  // read by the autonomous pets; nothing sets it

  // The first-run gift: "PetA" is marked bought once, when "IsFirst" still reads 1.
  void InitPlayerData();
  bool IsSelect() const { return s_m_isselect; }

  void Awake() override { InitPlayerData(); }
};

}  // namespace brimble
