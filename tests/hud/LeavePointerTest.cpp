// The pointer at the desk's leave button: it goes onto the button whether the button is up or
// not, and the button itself comes up only while neither payment panel is open.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "hud/UIManager.h"

namespace cs::test {
namespace {

class LeavePointer : public RuntimeFixture {};

TEST_F(LeavePointer, TheLeavePointerGoesOnTheButtonAndAnOpenPanelKeepsTheButtonDown) {
  struct Case {
    const char* name;
    bool leaveUp, changeOpen, cardOpen;
    bool leaveAfter;
  };
  const Case cases[] = {
      {"at the desk, the button up", true, false, false, true},
      {"the button down, no panel", false, false, false, true},
      {"the change panel open", false, true, false, false},
      {"the card panel open", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ui = GameObject::Create("hud").AddComponent<UIManager>();
    auto& leave = GameObject::Create("_leaveButton");
    auto& pointer = GameObject::Create("leaveHint", &leave.transform());
    GameObject::Create("label", &leave.transform());
    pointer.SetActive(false);
    leave.SetActive(c.leaveUp);
    ui._leaveButton = Ref<GameObject>(leave);
    ui._cashierChange = Ref<GameObject>(GameObject::Create("_cashierChange"));
    ui._cashierCard = Ref<GameObject>(GameObject::Create("_cashierCard"));
    ui._cashierChange->SetActive(c.changeOpen);
    ui._cashierCard->SetActive(c.cardOpen);

    ui.ShowLeaveButtonChild();
    EXPECT_EQ(leave.activeSelf(), c.leaveAfter);
    EXPECT_TRUE(pointer.activeSelf()) << "shown with the button, now or as the panel closes";
    ui.HideLeaveButtonChild();
    EXPECT_FALSE(pointer.activeSelf());
    EXPECT_EQ(leave.activeSelf(), c.leaveAfter) << "taking the pointer off leaves the button";
  }
}

}  // namespace
}  // namespace cs::test
