// A press or a tap keeps the answer of the intent it ran on what was pressed or tapped: the answer
// of that press, not an earlier one, and not another button's.
#include <gmock/gmock.h>

#include <stdexcept>

#include "RuntimeFixture.h"
#include "core/IntentButton.h"
#include "core/IntentTap.h"

namespace cs::test {
namespace {

// Refuses while `refusing` holds its reason.
class Counter : public Component {
 public:
  // Refusal is checked before counting, so steps grows only on a press that answers done.
  Outcome Step() {
    if (!refusing.empty()) return Refused(refusing);
    ++steps;
    return Outcome::Done();
  }
  // Does not look at refusing: it adds n and answers done even while a reason is set.
  Outcome StepBy(int n) {
    steps += n;
    return Outcome::Done();
  }
  std::string refusing;
  int steps = 0;
};

// A tap that asks the counter while there is one, and fails when told to.
class CounterTap : public IntentTap {
 public:
  Ref<Counter> counter;
  bool fails = false;

 protected:
  // The throw comes first, so a failing tap never reaches the counter, and a null counter gives no
  // answer rather than a refusal.
  std::optional<Outcome> Tap() override {
    if (fails) throw std::runtime_error("the tap broke");
    if (!counter) return std::nullopt;
    return counter->Step();
  }
};

class IntentAnswers : public RuntimeFixture {
 protected:
  Counter& counter = GameObject::Create("counter").AddComponent<Counter>();
  IntentButton& Bound(const char* name) {
    auto& button = GameObject::Create(name).AddComponent<IntentButton>();
    BindIntent(button, Ref<Counter>(counter), &Counter::Step);
    return button;
  }
  // Flattens the three cases into one string: "none" for no answer, "done", or the refusal's own
  // text. A test's refusal reason must therefore not be "none" or "done".
  static std::string Reason(const std::optional<Outcome>& answer) {
    return answer ? (answer->done() ? "done" : answer->reason()) : "none";
  }
};

TEST_F(IntentAnswers, EachPressKeepsItsOwnAnswerOnItsOwnButton) {
  IntentButton& one = Bound("one");
  IntentButton& two = Bound("two");
  EXPECT_EQ(Reason(PressAnswer(one)), "none");  // never pressed

  // Both answers are read only after both presses. If the buttons shared one stored answer, the
  // first would read "done" here.
  counter.refusing = "the shelf is full";
  ASSERT_TRUE(one.Press());
  counter.refusing.clear();
  ASSERT_TRUE(two.Press());
  EXPECT_EQ(Reason(PressAnswer(one)), "the shelf is full");
  EXPECT_EQ(Reason(PressAnswer(two)), "done");

  ASSERT_TRUE(one.Press());
  EXPECT_EQ(Reason(PressAnswer(one)), "done");
  // Three presses ran, but the refused one did not count.
  EXPECT_EQ(counter.steps, 2);
}

TEST_F(IntentAnswers, APressWhoseTargetIsGoneAnswersNothingRatherThanItsLastRefusal) {
  IntentButton& button = Bound("button");
  counter.refusing = "no money";
  ASSERT_TRUE(button.Press());
  ASSERT_EQ(Reason(PressAnswer(button)), "no money");
  Destroy(&counter.gameObject());
  Frames(1);
  // The press itself still succeeds with its target gone; only the answer is empty, replacing "no
  // money".
  ASSERT_TRUE(button.Press());
  EXPECT_EQ(Reason(PressAnswer(button)), "none");
}

TEST_F(IntentAnswers, AnOperationTakesTheArgumentsItWasBoundWithAndAPlainButtonAnswersNothing) {
  auto& pager = GameObject::Create("pager").AddComponent<IntentButton>();
  BindIntent(pager, Ref<Counter>(counter), &Counter::StepBy, 3);
  ASSERT_TRUE(pager.Press());
  ASSERT_TRUE(pager.Press());
  // Two presses with the bound 3 give 0 + 3 + 3 = 6.
  EXPECT_EQ(counter.steps, 6);

  auto& plain = GameObject::Create("plain").AddComponent<Button>();
  // Step runs, but its outcome is dropped in the handler, so nothing is kept for the button.
  plain.onClick += [this] { (void)counter.Step(); };
  ASSERT_TRUE(plain.Press());
  EXPECT_EQ(Reason(PressAnswer(plain)), "none");
}

TEST_F(IntentAnswers, ATapKeepsTheAnswerOfThatTapOnTheObjectTapped) {
  auto& object = GameObject::Create("payment");
  auto& tap = object.AddComponent<CounterTap>();
  tap.counter = Ref<Counter>(counter);
  EXPECT_EQ(Reason(TapAnswer(Ref<GameObject>(object))), "none");
  struct Case {
    const char* what;
    // Cases run in order on the same tap and counter, so each builds on the state the one before
    // left. "refused again" has to put the counter back, and the throwing tap follows a refusal,
    // so a stale answer would show as "no".
    std::function<void()> before;
    const char* answer;
  } cases[] = {
      {"refused", [&] { counter.refusing = "wait for the customer"; }, "wait for the customer"},
      {"done", [&] { counter.refusing.clear(); }, "done"},
      {"nothing to ask", [&] { tap.counter = nullptr; }, "none"},
      {"refused again", [&] { tap.counter = Ref<Counter>(counter), counter.refusing = "no"; },
       "no"},
      {"a tap that throws", [&] { tap.fails = true; }, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    try {
      // The exception is swallowed so that the answer left after a throwing tap can still be
      // compared.
      tap.OnTap();
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Reason(TapAnswer(Ref<GameObject>(object))), c.answer);
  }
}

}  // namespace
}  // namespace cs::test
