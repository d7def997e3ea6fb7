#pragma once
// A small store floor on a temporary data directory: the controller with a three-product
// catalog (milk and soap to eat and wash with, a shirt to wear), the sound table on a speaker
// that notes every clip it is asked to play, the HUD with its buttons, panels and information bar,
// and the player's aim controller. The test says what is carried and aimed at: the aim ray is
// switched off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "Speaker.h"
#include "TempDir.h"
#include "catalog/ProductLIst.h"
#include "core/SoundManager.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {

inline GameObject& BuildShirt() {
  // Clothes travel folded and are unfolded on the shelf.
  auto& shirt = GameObject::Create("Shirt");
  auto& animator = GameObject::Create("model", &shirt.transform()).AddComponent<Animator>();
  animator.AddState(0, {"shirt_Close", 1, false});
  animator.AddState(0, {"shirt_Open", 1, false});
  return shirt;
}

class FloorScene : public RuntimeFixture {
 protected:
  FloorScene() {
    DataDir::Set(dataDir.path());
    SettingsStore::SetInt("tuts", 1);
    SettingsStore::SetInt("tutsDone", 1);
    AudioBackend::Set(&speaker);
    catalog.products = {Row(milk, 12.5f, false), Row(soap, 3, false), Row(shirt, 20, true)};

    auto& controller = GameObject::Create("GameManager");
    sounds = &controller.AddComponent<SoundManager>();
    sounds->throwSound = Clip("throw");
    sounds->shopOpenSound = Clip("shopOpen");
    sounds->deleteSound = Clip("delete");
    sounds->doorSound = Clip("door");
    auto& audio = controller.AddComponent<AudioSource>();
    gm = &GameManager::Install(controller);
    gm->sounds = Ref<SoundManager>(sounds);
    gm->sounds->audioSource = Ref<AudioSource>(audio);
    gm->prices->productList = &catalog;

    auto& hud = GameObject::Create("HUD");
    ui = &hud.AddComponent<UIManager>();
    auto hidden = [&](const char* name) {
      auto& go = GameObject::Create(name, &hud.transform());
      go.SetActive(false);
      return Ref<GameObject>(go);
    };
    ui->_interractButton = hidden("_interractButton");
    ui->_throwButton = hidden("_throwButton");
    ui->rackPanel = hidden("rackPanel");
    ui->fridgePanel = hidden("fridgePanel");
    ui->information = hidden("information");
    ui->informationText = Ref<Text>(ui->information->AddComponent<Text>());

    auto& body = GameObject::Create("Player");
    body.SetTag("Player");
    body.transform().SetPosition({0, 0, -6});
    player = &body.AddComponent<PlayerInteract>();
    player->enter = true;
    player->SetEnabled(false);
    Frames(1);
  }
  ~FloorScene() override {
    AudioBackend::Set(nullptr);
    DataDir::Reset();
  }

  static ItemList Row(const Template& t, float price, bool clothing) {
    ItemList row;
    row.productPrefab = &t;
    row.productPickedPrice = price;
    row.productSprite = std::make_shared<Sprite>(Sprite{t.name + " icon", {}, {}});
    row.clothing = clothing;
    return row;
  }

  // A box of `n` products standing at `at`, with `slots` slots; it fills itself no further.
  InteractableObjects& Box(const Template& product, int n, int slots = 8, Vector3 at = {0, 1, 0}) {
    auto& box = GameObject::Create("Box");
    box.SetTag("Box");
    box.transform().SetPosition(at);
    auto& item = box.AddComponent<InteractableObjects>();
    item.type = Type::box;
    item.fillQuantity = 0;
    for (int i = 0; i < slots; ++i) {
      auto& slot = GameObject::Create("slot" + std::to_string(i), &box.transform());
      slot.transform().SetLocalPosition({0.1f * static_cast<float>(i), 0.1f, 0});
      item.productsPlaceHolderBox.emplace_back(slot.transform());
    }
    for (int i = 0; i < n; ++i) {
      GameObject& p = Instantiate(product, item.productsPlaceHolderBox[i].get());
      p.SetName(product.name);
      item.productPlacedBox.emplace_back(p);
    }
    return item;
  }

  // A shelf level at `at` with its price tag and icon; `slots` slots a hand apart along x.
  InteractableObjects& Level(int slots, bool clothing = false, Vector3 at = {0, 1, 3},
                             const std::string& name = "Shelf1") {
    auto& level = GameObject::Create(name);
    level.transform().SetPosition(at);
    auto& item = level.AddComponent<InteractableObjects>();
    item.type = Type::Shelf;
    item.isClothShelf = clothing;
    for (int i = 0; i < slots; ++i) {
      auto& slot = GameObject::Create("slot" + std::to_string(i), &level.transform());
      slot.transform().SetLocalPosition({0.2f * static_cast<float>(i), 0.02f, 0});
      item.productsPlaceHolderShelf.emplace_back(slot.transform());
    }
    auto& tag = GameObject::Create("priceTag", &level.transform());
    item.priceTag = Ref<Text>(GameObject::Create("price", &tag.transform()).AddComponent<Text>());
    item.icon = Ref<Image>(GameObject::Create("icon", &tag.transform()).AddComponent<Image>());
    return item;
  }

  // Products already standing on a level.
  static void Stock(InteractableObjects& level, const Template& product, int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& p = Instantiate(product, &level.transform());
      p.SetName(product.name);
      level.productPlacedShelf.emplace_back(p);
    }
  }

  void Carry(InteractableObjects& box, bool opened = true) {
    player->pickedObject = Ref<GameObject>(box.gameObject());
    player->open = opened;
    box.open = opened;
  }
  void Aim(InteractableObjects& target) {
    player->newtarget = Ref<GameObject>(target.gameObject());
  }

  Outcome Place(InteractableObjects& level) {
    Aim(level);
    return player->PlaceProducts();
  }

  Template milk{"Milk", []() -> GameObject& { return GameObject::Create("Milk"); }};
  Template soap{"Soap", []() -> GameObject& { return GameObject::Create("Soap"); }};
  Template shirt{"Shirt", BuildShirt};
  ProductLIst catalog;
  TempDir dataDir;
  Speaker speaker;
  GameManager* gm = nullptr;
  SoundManager* sounds = nullptr;
  UIManager* ui = nullptr;
  PlayerInteract* player = nullptr;
};

}  // namespace cs::test
