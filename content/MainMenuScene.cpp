// The main menu: the game's title over the shop's picture, a large play button, the music, sound
// and vibration switches, the rate and more-games buttons, the policy and terms links and quit.
#include "content/HudBuilder.h"
#include "content/HudComfort.h"
#include "content/HudDialogs.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "content/MenuLinks.h"
#include "content/Scenes.h"
#include "hud/MenuUIManager.h"
#include "platform/audio/MusicSource.h"
#include "platform/audio/SoundLibrary.h"

namespace cs::content {

namespace {

// Alpha 170 of 255 is about two thirds opaque, so the backdrop still shows through the policy and
// terms links.
const Color kShade = Color::FromBytes(20, 26, 36, 170);

// A round button whose face is a drawn icon, with its name written under it.
Button& IconButton(const std::string& name, Transform& parent, const Layout& at,
                   std::shared_ptr<const Sprite> face, Color tint, const std::string& caption) {
  // The button gets an empty label because the name is a separate text hung below it, where it
  // cannot cover the icon.
  auto& b = MakeButton(name, parent, at, "", tint);
  b.GetComponent<Image>()->sprite = std::move(face);
  // Parented to the button and anchored to the middle of its bottom edge, so the caption follows
  // the button wherever the layout puts it.
  auto& label = MakeText(name + "Caption", b.transform(),
                         {{0.5f, 0}, {0.5f, 0}, {0, -34}, {260, 44}}, caption, 30);
  label.bold = true;
  return b;
}

// A face-down rounded button with an icon inside it.
Button& PictureButton(const std::string& name, Transform& parent, const Layout& at, Color face,
                      MenuIcon icon) {
  // The colour tints only the face. The icon is an image of its own, so it stays white on a face
  // of any colour.
  auto& b = MakeButton(name, parent, at, "", face);
  b.GetComponent<Image>()->sprite = RoundedFace();
  auto& glyph = MakeImage(name + "Icon", b.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80}},
                          Color::white());
  glyph.sprite = MenuIconSprite(icon);
  // The icon lies over the button's middle, so it is taken out of hit testing to let a tap there
  // reach the button.
  glyph.raycastTarget = false;
  return b;
}

}  // namespace

// Sets up the host object with the menu logic and its audio first, then the canvas from back to
// front: backdrop, controls, settings card, loading overlay. Order of creation matters, since
// later widgets are drawn over earlier ones. The click handlers keep references to the menu
// component, so it has to live as long as the buttons do.
void BuildMainMenuScene() {
  // Before the menu, so that the menu's start finds it for the banner and its start event.
  BuildAdFacade();
  auto& host = GameObject::Create("MenuUIManager");
  auto& sounds = host.AddComponent<SoundManager>();
  sounds.addButtonClickSound = SoundLibrary::Shared().Get("click");
  // One effects source is shared by the sound manager, the menu and the sound switch, so all three
  // act on the same player. Giving any of them another source would separate the clicks from the
  // switch.
  auto& effects = host.AddComponent<AudioSource>();
  sounds.audioSource = Ref<AudioSource>(effects);
  // Music has a source apart from the effects, which lets the two switches work independently.
  auto& music = host.AddComponent<MusicSource>();
  music.clip = SoundLibrary::Shared().Get("music");
  music.playOnAwake = false;  // the menu starts it once the stored switch is applied
  auto& menu = host.AddComponent<menuuimanager>();
  menu.soundManager = Ref<SoundManager>(sounds);
  menu.audioSource = Ref<AudioSource>(effects);
  menu.switches.musicSource = Ref<SoundSource>(music);
  menu.switches.soundSource = Ref<SoundSource>(effects);
  // The application identifier is not copied, because the rate address already has it filled in.
  const MenuLinks& links = GameMenuLinks();
  menu.rateAddress = links.rateAddress;
  menu.privacyPolicyAddress = links.privacyPolicy;
  menu.termsOfUseAddress = links.termsOfUse;
  menu.moreGamesAddress = links.moreGames;

  // Positions and sizes below are in units of this 1920 x 1080 canvas.
  auto& canvas = MakeCanvas("MainMenu", {1920, 1080});
  Transform& root = canvas.transform();
  // Anchors from 0 to 1 with no offset or size stretch a widget over its whole parent. The
  // backdrop hangs from the root rather than the safe area, so it reaches the canvas edges.
  auto& backdrop = MakeImage("menuBackdrop", root, {{0, 0}, {1, 1}, {}, {}}, Color::white());
  backdrop.sprite = TitleBackdrop();
  backdrop.raycastTarget = false;
  // The controls hang from this child, so SafeArea can fit them as a group while the backdrop and
  // the loading overlay keep the full canvas.
  auto& safe = MakeWidget("menuSafeArea", root, {{0, 0}, {1, 1}, {}, {}});
  safe.AddComponent<SafeArea>();
  Transform& area = safe.transform();

  auto& titleShade = MakeImage("titleShade", area, {{0.5f, 1}, {0.5f, 1}, {0, -215}, {1500, 300}},
                               Color::FromBytes(20, 26, 36, 120));
  // The face is drawn for the widget's own size, so a change to the 1500 x 300 above must be
  // repeated here to keep the corners round.
  titleShade.sprite = RoundedFace(1500, 300);
  titleShade.raycastTarget = false;
  // The shadow is the title's text again, 8 units to the right and 8 lower (-178 against -170). It
  // is made first so that it lies behind, and its wording and size must change together with the
  // title's.
  MakeText("titleShadow", area, {{0.5f, 1}, {0.5f, 1}, {8, -178}, {1400, 200}}, "Corner Shop", 168,
           Color::FromBytes(40, 24, 30, 200))
      .bold = true;
  auto& title = MakeText("title", area, {{0.5f, 1}, {0.5f, 1}, {0, -170}, {1400, 200}},
                         "Corner Shop", 168, palette::kButton);
  title.bold = true;
  MakeText("tagline", area, {{0.5f, 1}, {0.5f, 1}, {0, -300}, {1400, 60}},
           "Stock the shelves, set the prices, serve the street", 44);

  auto& play = MakeButton("onplayclicked", area,
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -130}, {560, 180}}, "", palette::kGo);
  play.GetComponent<Image>()->sprite = RoundedFace(560, 180);
  auto& playIcon = MakeImage("playIcon", play.transform(),
                             {{0, 0.5f}, {0, 0.5f}, {110, 0}, {100, 100}}, Color::white());
  playIcon.sprite = MenuIconSprite(MenuIcon::Play);
  playIcon.raycastTarget = false;
  // Stretched over the button, then narrowed by 120 and moved 60 to the right: the text gets 440
  // of the 560 units, which leaves room for the icon on the left.
  auto& playLabel = MakeText("onplayclickedText", play.transform(),
                             {{0, 0}, {1, 1}, {60, 0}, {-120, 0}}, "PLAY", 96, Color::white());
  playLabel.bold = true;
  // Capturing the reference binds the handler to the component and not to a local of this
  // function, so it stays valid after the scene is built.
  play.onClick += [&menu] { menu.onplayclicked(); };

  // The switches, bottom left.
  const SwitchSprites& icons = SwitchIcons();
  // Each switch receives both of its faces here and its button's image below, which is what it
  // needs to change the picture when toggled. The buttons themselves are made with the "on" face.
  menu.switches.musicOn = icons.musicOn, menu.switches.musicOff = icons.musicOff;
  menu.switches.soundOn = icons.soundOn, menu.switches.soundOff = icons.soundOff;
  menu.switches.VibrationsOn = icons.vibrationOn, menu.switches.VibrationsOff = icons.vibrationOff;
  // Offsets are from the bottom left corner. The centres step by 180 (140, 320, 500, then 680 for
  // the controls button), which leaves 30 between buttons 150 wide.
  auto switchAt = [](float x) { return Layout{{0, 0}, {0, 0}, {x, 150}, {150, 150}}; };
  auto& musicButton =
      IconButton("musicButton", area, switchAt(140), icons.musicOn, Color::white(), "Music");
  musicButton.onClick += [&menu] { menu.Music(); };
  menu.switches.musicButton = Ref<Image>(*musicButton.GetComponent<Image>());
  auto& soundButton =
      IconButton("soundButton", area, switchAt(320), icons.soundOn, Color::white(), "Sound");
  soundButton.onClick += [&menu] { menu.Sound(); };
  menu.switches.soundButton = Ref<Image>(*soundButton.GetComponent<Image>());
  auto& vibButton =
      IconButton("vibButton", area, switchAt(500), icons.vibrationOn, Color::white(), "Vibration");
  vibButton.onClick += [&menu] { menu.Vibrations(); };
  menu.switches.vibButton = Ref<Image>(*vibButton.GetComponent<Image>());

  // Rate and more games, bottom right.
  auto cornerAt = [](float x) { return Layout{{1, 0}, {1, 0}, {x, 150}, {150, 150}}; };
  // Measured from the bottom right corner, hence the negative offsets; -320 and -140 keep the same
  // step of 180 as the switches.
  auto& rate = PictureButton("onrateclicked", area, cornerAt(-320), Color::FromBytes(240, 160, 60),
                             MenuIcon::Star);
  MakeText("onrateclickedCaption", rate.transform(), {{0.5f, 0}, {0.5f, 0}, {0, -34}, {260, 44}},
           "Rate us", 30)
      .bold = true;
  rate.onClick += [&menu] { menu.onrateclicked(); };
  auto& more = PictureButton("MoreGames", area, cornerAt(-140), palette::kEnergy, MenuIcon::Games);
  MakeText("MoreGamesCaption", more.transform(), {{0.5f, 0}, {0.5f, 0}, {0, -34}, {260, 44}},
           "More games", 30)
      .bold = true;
  more.onClick += [&menu] { menu.MoreGames(); };

  // The policy and terms as small links under the play button, clear of the corners' buttons.
  auto link = [&](const char* name, float x, const char* label) -> Button& {
    // At 165 either side of the middle, two links 300 wide leave a gap of 30. The play button ends
    // 220 below the middle and the links begin at 245.
    auto& b =
        MakeButton(name, area, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -275}, {300, 60}}, label, kShade);
    b.GetComponent<Image>()->sprite = RoundedFace(300, 60);
    // Relies on the label being the button's first child. If that child has no Text, the colour is
    // simply left as it was.
    if (auto* t = b.transform().GetChild(0).gameObject().GetComponent<Text>())
      t->color = Color::white();
    return b;
  };
  link("PrivacyPolicy", -165, "Privacy policy").onClick += [&menu] { menu.PrivacyPolicy(); };
  link("TermsOfUse", 165, "Terms of use").onClick += [&menu] { menu.TermsOfUse(); };

  auto& quit = PictureButton("Quit", area, {{1, 1}, {1, 1}, {-90, -90}, {110, 110}},
                             palette::kWarning, MenuIcon::Quit);
  quit.onClick += [&menu] { menu.Quit(); };

  // The look and reading settings beside the switches, on a card of their own over the rest
  // of the menu.
  auto& lookButton =
      PictureButton("menuLookButton", area, switchAt(680), palette::kButton, MenuIcon::Gear);
  MakeText("menuLookButtonCaption", lookButton.transform(),
           {{0.5f, 0}, {0.5f, 0}, {0, -34}, {260, 44}}, "Controls", 30)
      .bold = true;
  // Covers the whole safe area and is made after the other controls, so it lies over them. Unlike
  // the decorative images it stays a raycast target, which keeps taps from reaching the buttons
  // behind.
  auto& lookShade =
      MakeImage("menuLookPanel", area, {{0, 0}, {1, 1}, {}, {}}, Color::FromBytes(10, 14, 20, 150));
  constexpr int kLookWidth = 1400, kLookHeight = 640;
  auto& lookCard =
      MakeImage("menuLookCard", lookShade.transform(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kLookWidth, kLookHeight}}, palette::kCard);
  lookCard.sprite = RoundedFace(kLookWidth, kLookHeight);
  MakeText("menuLookTitle", lookCard.transform(), {{0, 1}, {1, 1}, {0, -70}, {0, 90}}, "Controls",
           64, palette::kButton)
      .bold = true;
  BuildComfortRows(lookCard.transform(), 130);
  auto& lookClose = MakeButton("menuLookClose", lookCard.transform(),
                               {{1, 1}, {1, 1}, {-70, -70}, {120, 120}}, "", palette::kWarning);
  lookClose.GetComponent<Image>()->sprite = RoundedFace();
  auto& lookCross = MakeImage("menuLookCloseIcon", lookClose.transform(),
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 60}}, Color::white());
  // The quit icon doubles as the card's closing cross.
  lookCross.sprite = MenuIconSprite(MenuIcon::Quit);
  lookCross.raycastTarget = false;
  GameObject* lookPanel = &lookShade.gameObject();
  // The panel is opened and closed here and not by a menu method, so both handlers ask for the
  // click sound themselves.
  lookButton.onClick += [&menu, lookPanel] {
    menu.ClickSound();
    lookPanel->SetActive(true);
  };
  lookClose.onClick += [&menu, lookPanel] {
    menu.ClickSound();
    lookPanel->SetActive(false);
  };
  // Hidden only once its contents are built; without this the menu would open with the card over
  // it.
  lookPanel->SetActive(false);

  // The loading overlay over everything while the store is built.
  auto& loading =
      MakeImage("loading", root, {{0, 0}, {1, 1}, {}, {}}, Color::FromBytes(16, 20, 28, 235));
  MakeText("loadingText", loading.transform(), {{0, 0.5f}, {1, 0.5f}, {0, 40}, {0, 140}},
           "Opening the store...", 80, palette::kButton)
      .bold = true;
  MakeText("loadingHint", loading.transform(), {{0, 0.5f}, {1, 0.5f}, {0, -80}, {0, 60}},
           "Tip: customers pay up to the market price", 40);
  // Made last and under the root, so when shown it covers everything, the settings card included.
  // It starts hidden, and the menu holds a reference to switch it on.
  loading.gameObject().SetActive(false);
  menu.loading = Ref<GameObject>(loading.gameObject());
}

}  // namespace cs::content
