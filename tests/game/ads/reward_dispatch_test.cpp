#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/ads/Ads.h"
#include "game/ads/UserReward.h"
#include "game/hud/HudFixture.h"
#include "game/hud/InGamePlayerOffers.h"
#include "game/hud/RewardPanel.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

using Type = UserReward::RewardType;

/// Who a reward is paid to; `None` for the dino park, which this scene does not hold.
enum class Owner { None, RewardPopUp, QuestRun, Hud, Offers };

/// What the player can see or own once a video has paid (or not).
struct Outcome {
    int coins = 0;
    int freezAttacks = 0;
    int playerID = 0;
    bool popUpOpen = false;
    std::string popUpText = "";
    std::string goldShown = "1000";
    bool offerOpen = true;
    /// The balance after the pop-up, if open, is confirmed.
    int coinsConfirmed = 0;
};

const Outcome kNothingPaid{};

struct Case {
    const char* name;
    Type type;
    Owner owner;
    Outcome paid;
};

const Case kCases[] = {
    {"freeCoins",
     Type::freeCoins,
     Owner::RewardPopUp,
     {.popUpOpen = true, .popUpText = "200", .coinsConfirmed = 200}},
    // The park is a menu screen: from the game scene this reward is always lost.
    {"playerPurchase", Type::playerPurchase, Owner::None, kNothingPaid},
    {"doubleCoins",
     Type::doubleCoins,
     Owner::QuestRun,
     {.coins = 2000,
      .popUpOpen = true,
      .popUpText = "0",
      .goldShown = "2000",
      .coinsConfirmed = 2000}},
    {"addAttacks",
     Type::addAttacks,
     Owner::Hud,
     {.freezAttacks = 2, .popUpOpen = true, .popUpText = "0"}},
    {"playerOffer", Type::playerOffer, Owner::Offers, {.playerID = 3, .offerOpen = false}},
};

/// Every owner of a reward in one game scene, with a finished quest on the completion panel,
/// and the ad front whose ready video pays in the same call. The second parameter says whether
/// the owner's scene is loaded; when it is not, the owner is gone before the video pays.
class RewardDispatch : public hudtest::HudTest,
                       public ::testing::WithParamInterface<std::tuple<Case, bool>> {
protected:
    void SetUp() override {
        engine::Object::Create("Ads")->AddComponent<Ads>();
        engine::Object* rewardRoot = Obj("Reward");
        popUp = Obj("PopUp", rewardRoot, false);
        popUpText = Label("Amount", popUp);
        panel = rewardRoot->AddComponent<RewardPanel>([&](RewardPanel& r) {
            r.rewardPanel = popUp;
            r.rewardTxt = popUpText;
        });
        gold = Label("Gold");
        engine::Text* silver = Label("Silver");
        engine::Text* xp = Label("XP");
        hud = &Hud([&](UIManager& ui) {
            ui.rewardPanel = rewardRoot;
            ui.goldenCoinsTxt = gold;
            ui.silverCoinsTxt = silver;
            ui.xpTxt = xp;
        });
        manager =
            engine::Object::Create("GameManager")->AddComponent<GameManager>([](GameManager& m) {
                m.players.resize(4);
            });
        offerPanel = Obj("OfferPanel");
        offers = engine::Object::Create("Offers")->AddComponent<InGamePlayerOffers>(
            [&](InGamePlayerOffers& o) {
                o.lockPanel = offerPanel;
                o.unlockedPlayerID = 3;
            });
        RunFrames(1);
        hud->SetTextsOnQuestComplete(1000, 300, 110);
        GlobalData::SetCoins(0);
        GlobalData::SetFreezAttacks(0);
        GlobalData::SetPlayerID(0);
    }

    engine::Component* OwnerOf(Owner owner) const {
        switch (owner) {
            case Owner::RewardPopUp:
                return panel;
            case Owner::QuestRun:
                return manager;
            case Owner::Hud:
                return hud;
            case Owner::Offers:
                return offers;
            case Owner::None:
                break;
        }
        return nullptr;
    }

    engine::Object* popUp = nullptr;
    engine::Text* popUpText = nullptr;
    engine::Text* gold = nullptr;
    engine::Object* offerPanel = nullptr;
    RewardPanel* panel = nullptr;
    UIManager* hud = nullptr;
    GameManager* manager = nullptr;
    InGamePlayerOffers* offers = nullptr;
};

TEST_P(RewardDispatch, AVideoPaysItsRewardToItsOwnerAtOnceOrIsLostWithoutIt) {
    const auto& [c, loaded] = GetParam();
    if (!loaded) engine::Destroy(OwnerOf(c.owner));
    const Outcome& expected = loaded ? c.paid : kNothingPaid;

    Ads::ins->ShowRVideo(c.type);

    EXPECT_EQ(UserReward::rewardType, c.type) << "the pending reward is kept, not cleared";
    EXPECT_EQ(GlobalData::Coins(), expected.coins);
    EXPECT_EQ(GlobalData::FreezAttacks(), expected.freezAttacks);
    EXPECT_EQ(GlobalData::PlayerID(), expected.playerID);
    EXPECT_EQ(popUp->activeSelf(), expected.popUpOpen);
    if (expected.popUpOpen) {
        EXPECT_EQ(popUpText->text, expected.popUpText);
    }
    EXPECT_EQ(gold->text, expected.goldShown);
    EXPECT_EQ(offerPanel->activeSelf(), expected.offerOpen);

    if (RewardPanel::ins) RewardPanel::ins->ConfirmReward();
    EXPECT_EQ(GlobalData::Coins(), expected.coinsConfirmed);
}

INSTANTIATE_TEST_SUITE_P(EachRewardType, RewardDispatch,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_paid" : "_lost");
                         });

}  // namespace
}  // namespace game
