#pragma once
// The town map's HUD: coins, houses placed out of ten, the town's name, and the buttons to the title,
// the shop, the mini-games, our other apps, sharing and rating.

#include <array>
#include <string>

#include "platform/core/engine.h"

namespace brimble {

class UILabel;

class UIControl : public Component {
 public:
  static inline Ref<UIControl> instance;
  static inline bool IsShowMoreApp = true;  // the more-apps list has not been shown yet this run

  Ref<UILabel> _coin_label;
  Ref<UILabel> _houseum_label;
  Ref<UILabel> _townname_label;
  std::string sceneback = "Loading";
  std::string scene1 = "LittleGameSelector";
  Ref<GameObject> MoreAppPanel;
  Ref<GameObject> RatePanel;
  Ref<GameObject> MoreAppPanelList;
  static const std::array<std::string, 22> moreApp;

  void ChangeGameInfo();
  void ChangeCurrentCoin(int _coin);
  void ChangeCurrentHouseNum(int _num);
  void ChangeCurrentTownName(const std::string& _townname);
  void ButtonBack();
  void ButtonCoin();
  void ButtonShop();
  void ButtonLittleGame();
  void ShowMoreApp();
  void CloseMoreApp();
  void ClickMoreApp(const std::string& ButtonName);
  void ShowRatePanel();
  void CloseRatePanel();
  void Share();
  void Rate();
  void ShowMoreAppList();
  void CloseMoreAppList();

  static std::string ShareText();

  void Awake() override;
};

}  // namespace brimble
