// Taking payment in whole cents: the change cases, the delete key's floor, the card amounts and
// the keypad's limits.
#include <gmock/gmock.h>

#include "customers/CashPayment.h"

namespace cs::test {
namespace {

// Checks the payment arithmetic on bare Till and CardKeypad objects, with no scene. A cash sale
// adds its prices, sets what was received, gives notes back and then asks whether the change is
// accepted. A card sale turns the typed text into cents, which the till compares with its total.
// Comparisons are made in whole cents, so sums that drift in floats still match.
TEST(Till, ChangeIsCheckedInWholeCentsWhateverTheNotesAddUpTo) {
  struct Case {
    const char* what;
    std::vector<float> prices;
    float overpayment;
    std::vector<float> given;
    // The store's money before the sale. Change is accepted when it covers what is owed and
    // balance + received - given is not below 0: 1 + 2 - 3 = 0 passes, 0 + 2 - 20 = -18 does not.
    float balance;
    float received, change;
    bool accepted;
    // Received minus given, whether or not the change is accepted: 4.90 - 2.00 = 2.90. It turns
    // negative when more goes out than came in.
    float credit;
  };
  const Case cases[] = {
      // The guided run's sale: 3.40 paid with 4.90, 1.50 back.
      {"exact change", {1.70f, 1.70f}, 1.5f, {0.5f, 0.5f, 0.5f}, 100, 4.90f, 1.50f, true, 3.40f},
      {"too much change", {1.70f, 1.70f}, 1.5f, {2.0f}, 100, 4.90f, 1.50f, true, 2.90f},
      {"short change", {1.70f, 1.70f}, 1.5f, {1.0f}, 100, 4.90f, 1.50f, false, 3.90f},
      {"nothing given", {1.70f, 1.70f}, 1.5f, {}, 100, 4.90f, 1.50f, false, 4.90f},
      // Float steps that do not add up to the cent in single precision.
      {"three at 2.37",
       {2.37f, 2.37f, 2.37f},
       1.13f,
       {1.0f, 0.1f, 0.01f, 0.01f, 0.01f},
       100,
       8.24f,
       1.13f,
       true,
       7.11f},
      {"ten coins of 0.10",
       {0.3f},
       1.0f,
       std::vector<float>(10, 0.1f),
       100,
       1.30f,
       1.00f,
       true,
       0.30f},
      // The store cannot pay out more than it holds and has just received.
      {"change beyond the balance", {1.0f}, 1.0f, {20.0f}, 0, 2.00f, 1.00f, false, -18.0f},
      {"change of all the balance", {1.0f}, 1.0f, {3.0f}, 1, 2.00f, 1.00f, true, -1.0f},
  };
  for (const Case& c : cases) {
    Till till;
    for (float p : c.prices) till.AddToTotal(p);
    // Comes after the prices, because the amount received is the total plus the overpayment: 3.40
    // + 1.50 = 4.90.
    till.SetReceived(c.overpayment);
    for (float g : c.given) till.Give(g);
    EXPECT_FLOAT_EQ(till.received(), c.received) << c.what;
    EXPECT_FLOAT_EQ(till.change(), c.change) << c.what;
    EXPECT_EQ(till.ChangeAccepted(c.balance), c.accepted) << c.what;
    EXPECT_FLOAT_EQ(till.cashCredit(), c.credit) << c.what;
  }
}

TEST(Till, AShortChangeCompletedByTheMissingHalfIsAccepted) {
  Till till;
  till.AddToTotal(3.40f);
  till.SetReceived(Till::kTutorialOverpayment);
  till.Give(1.0f);
  EXPECT_FALSE(till.GiveCovers());
  EXPECT_FALSE(till.ChangeAccepted(100));
  // The refusal kept the 1.00 already given, so this half brings it to the 1.50 owed.
  till.Give(0.5f);
  EXPECT_TRUE(till.GiveCovers());
  EXPECT_TRUE(till.ChangeAccepted(100));
}

TEST(Till, TheDeleteKeyTakesTheLastDenominationOffAndStopsAtNothing) {
  struct Case {
    const char* what;
    std::vector<float> given;
    int deletes;
    std::vector<float> shown;  // after each delete
    // Whether the final delete found anything to take off; false once the amount is already 0.
    bool lastDeleteDidSomething;
  };
  // The key subtracts the latest denomination again and again rather than undoing the notes one by
  // one. After 0.5 and 1.0 the first delete leaves 0.5, and the second would reach -0.5 but stops
  // at 0.
  const Case cases[] = {
      {"half after one", {1.0f, 0.5f}, 3, {1.0f, 0.5f, 0.0f}, true},
      {"one after half", {0.5f, 1.0f}, 3, {0.5f, 0.0f, 0.0f}, false},
      {"nothing given", {}, 2, {0.0f, 0.0f}, false},
      {"coins that drift in floats",
       std::vector<float>(3, 0.1f),
       4,
       {0.2f, 0.1f, 0.0f, 0.0f},
       false},
  };
  for (const Case& c : cases) {
    Till till;
    till.AddToTotal(2);
    till.SetReceived(1.5f);
    for (float g : c.given) till.Give(g);
    bool did = false;
    for (int i = 0; i < c.deletes; ++i) {
      did = till.DeleteOne();
      EXPECT_FLOAT_EQ(till.given(), c.shown[static_cast<size_t>(i)]) << c.what << " #" << i;
      EXPECT_GE(till.given(), 0) << c.what;
    }
    EXPECT_EQ(did, c.lastDeleteDidSomething) << c.what;
  }
}

TEST(Till, MoneyTextsShowTwoDecimalsAndTheDollarSign) {
  EXPECT_EQ(Till::Text(12.5f), "12.50$");
  EXPECT_EQ(Till::Text(0), "0.00$");
  EXPECT_EQ(Till::Text(2.37f * 3), "7.11$");
}

TEST(CardKeypad, TheTypedAmountIsReadToTheCentWithoutTheLocale) {
  struct Case {
    const char* typed;
    // Holds no value when the text is not a number, which differs from the 0 of an empty text.
    std::optional<int64_t> cents;
  };
  // An exact half cent goes to the even cent: 7.255 gives 726 but 7.245 gives 724, while 7.2451 is
  // past the half and gives 725. The ten-digit amount in cents would overflow 32 bits.
  const Case cases[] = {
      {"7.25", 725},  {"7.250", 725}, {"7.2", 720},
      {"", 0},        {"7", 700},     {"07.25", 725},
      {".5", 50},     {"7.", 700},    {".", {}},
      {"7.2.5", {}},  {"7,25", {}},   {"-1", {}},
      {"7.255", 726}, {"7.245", 724}, {"7.2451", 725},
      {"1e3", {}},    {" 7", {}},     {"9999999999", 999999999900},
  };
  for (const Case& c : cases) EXPECT_EQ(CardKeypad::ParseCents(c.typed), c.cents) << c.typed;
}

TEST(Till, TheCardIsTakenOnlyForTheTotalToTheCent) {
  Till till;
  for (int i = 0; i < 5; ++i) till.AddToTotal(1.45f);  // 7.25, not quite in floats
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"7.25", true}, {"7.250", true}, {"7.2", false},
                        {"", false},    {"7.26", false}, {".", false}};
  // The unreadable "." is passed on without a value and refused; the empty text counts as 0 cents,
  // which is not 725.
  for (const Case& c : cases)
    EXPECT_EQ(till.CardAccepted(CardKeypad::ParseCents(c.typed)), c.accepted) << c.typed;
  Till empty;
  EXPECT_TRUE(empty.CardAccepted(CardKeypad::ParseCents(""))) << "an empty amount counts as 0";
}

TEST(CardKeypad, TypingStopsAtTenCharactersAndDeletingAtNone) {
  CardKeypad pad;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(pad.AddNumber("9"));
  // The point counts towards the limit like a digit, and a refused key leaves the text as it was.
  EXPECT_FALSE(pad.AddNumber("9"));
  EXPECT_FALSE(pad.AddNumber("."));
  EXPECT_EQ(pad.GetCardTotal(), "9999999999");
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(pad.DeleteOneNumber());
  EXPECT_FALSE(pad.DeleteOneNumber());
  EXPECT_EQ(pad.GetCardTotal(), "");
  EXPECT_EQ(pad.typedCents(), 0);
}

}  // namespace
}  // namespace cs::test
