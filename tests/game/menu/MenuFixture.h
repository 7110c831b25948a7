/*
 * Builds the menu scene in memory for the menu tests: one root holding the controls, texts and
 * stat bars, and a second root holding the park, with a button and a model for each roster entry.
 * A derived fixture calls BuildMenu first, then a test writes saved values, runs frames and reads
 * the widgets back through the pointers kept as members. Those pointers are null or empty until
 * the build, so the lookup helpers must not be used before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/Album.h"
#include "game/menu/CoinCurrencyComponent.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/Player.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/StatGauge.h"

namespace game::menutest {

// A fixed step keeps timing independent of the machine: a quarter of a second is 15 frames.
inline constexpr double kFrame = 1.0 / 60.0;

/// One roster entry's data, as the scene sets it.
struct Entry {
    // Tests fill these in order and may stop early: {500, 1} sets 500 coins and one ad and leaves
    // the upgrade price and the top spec at 100.
    int price_Coins = 0;
    int price_Ads = 0;
    int price_upgrade = 100;
    int maxSpecs = 100;
};

/// A headless engine with a fresh in-memory save, the menu manager with the park's texts,
/// controls and bars, and a park of `entries`; nothing has run a frame yet.
class MenuTest : public ::testing::Test {
protected:
    // The engine member is already constructed when this body runs. GoogleTest makes a new fixture
    // for each test, so each one starts from an empty store.
    MenuTest() {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    }

    // The active flag is applied before the pointer is returned, so a component added to an object
    // made with false joins one that is already inactive.
    engine::Object* Obj(std::string name, engine::Object* parent = nullptr, bool active = true) {
        engine::Object* object = engine::Object::Create(std::move(name), parent);
        object->SetActive(active);
        return object;
    }
    engine::Text* Label(std::string name, engine::Object* parent = nullptr) {
        return Obj(std::move(name), parent)->AddComponent<engine::Text>();
    }

    StatGauge* Bar(const std::string& name, engine::Object* parent) {
        engine::Object* bar = Obj(name, parent);
        // The slider and the label come first because the gauge's setup below stores pointers to
        // both.
        auto* slider =
            bar->AddComponent<engine::Slider>([](engine::Slider& s) { s.maxValue = 150.0f; });
        engine::Text* percent = Label("Percent", bar);
        return bar->AddComponent<StatGauge>([&](StatGauge& c) {
            c.Slider = slider;
            c.SliderPercentageValue = percent;
        });
    }

    // Call this once per test: players and models are appended to and never cleared, so a second
    // call would shift the new entries' indexes.
    void BuildMenu(const std::vector<Entry>& entries) {
        engine::Object* root = Obj("Menu");
        buyButtons = Obj("BuyButtons", root);
        playButton = Obj("PlayButton", root);
        upgradeBtn = Obj("Upgrade", root);
        std::vector<engine::Ref<engine::Text>> factors;
        for (int i = 0; i < 4; ++i) factors.emplace_back(Label("Factor" + std::to_string(i), root));
        // The order is fixed: the gauge assignments below and BarValue use 0 for health, 1 for
        // damage, 2 for attack and 3 for range.
        bars = {Bar("Health", root), Bar("Damage", root), Bar("Attack", root), Bar("Range", root)};
        coinText = Label("Coins", root);
        root->AddComponent<CoinCurrencyComponent>(
            [&](CoinCurrencyComponent& c) { c.currencyText = coinText; });
        albumName = Label("AlbumName", root);
        albumPeriod = Label("AlbumPeriod", root);
        menu = root->AddComponent<Menu_UI_Manager>([&](Menu_UI_Manager& m) {
            m.buyButtons = buyButtons;
            m.playButton = playButton;
            m.upgradeBtn = upgradeBtn;
            // The chained assignment gives the manager and the fixture the same label, so a test
            // reads the very text the manager writes.
            m.priceTxt = price = Label("Price", root);
            m.adsTxt = ads = Label("Ads", root);
            m.playerNameTxt = name = Label("Name", root);
            m.HealthStatGauge = bars[0];
            m.DamageStatGauge = bars[1];
            m.AttackStatGauge = bars[2];
            m.RangeStatGauge = bars[3];
            m.upgradeFectorTxt = factors;
            m.nameTxt = albumName;
            m.periodTxt = albumPeriod;
        });

        engine::Object* park = Obj("Park");
        engine::Object* list = Obj("List", park);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            engine::Object* button = Obj("Dino" + std::to_string(i), list);
            button->AddComponent<engine::Button>();
            // Highlighter() and Lock() find these two children by name, so a renamed child would
            // no longer be found.
            Obj("Highlighter", button, false);
            Obj("Lock", button);
            // An entry's position in the vector, its playerID and its model's position are the
            // same number, which lets tests name an entry by one index.
            players.push_back(button->AddComponent<Player>([&](Player& p) {
                p.name = "Dino" + std::to_string(i);
                p.playerID = static_cast<int>(i);
                p.price_Coins = entries[i].price_Coins;
                p.price_Ads = entries[i].price_Ads;
                p.price_upgrade = entries[i].price_upgrade;
                p.minSpecs = 40;
                p.maxSpecs = entries[i].maxSpecs;
            }));
            button->AddComponent<Album>([&](Album& a) {
                a.name = "Dino" + std::to_string(i);
                a.period = "Period of " + std::to_string(i);
            });
            models.push_back(Obj("Model" + std::to_string(i), park, false));
        }
        // Added after the loop because its setup copies the finished models list, in roster order,
        // into playerGo.
        selection = park->AddComponent<PlayerSelection>([&](PlayerSelection& s) {
            s.btnContainer = list;
            for (engine::Object* model : models) s.playerGo.emplace_back(model);
        });
    }

    // The index is not checked: it must be below the number of entries given to BuildMenu.
    engine::Object* Lock(int entry) const { return players[entry]->object().Find("Lock"); }
    engine::Object* Highlighter(int entry) const {
        return players[entry]->object().Find("Highlighter");
    }
    std::vector<std::string> FactorTexts() const {
        std::vector<std::string> texts;
        for (const auto& t : menu->upgradeFectorTxt) texts.push_back(t->text);
        return texts;
    }
    float BarValue(int bar) const { return bars[bar]->Slider->value(); }

    void RunFrames(int count) { engine.RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds, kFrame); }

    // The fixture deletes none of the objects behind the pointers below; they are plain references
    // into the scene.
    engine::Engine engine;
    Menu_UI_Manager* menu = nullptr;
    PlayerSelection* selection = nullptr;
    std::vector<Player*> players;
    std::vector<engine::Object*> models;
    std::vector<StatGauge*> bars;
    engine::Object* buyButtons = nullptr;
    engine::Object* playButton = nullptr;
    engine::Object* upgradeBtn = nullptr;
    engine::Text* price = nullptr;
    engine::Text* ads = nullptr;
    engine::Text* name = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* albumName = nullptr;
    engine::Text* albumPeriod = nullptr;
};

}  // namespace game::menutest
