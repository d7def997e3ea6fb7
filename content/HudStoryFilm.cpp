/*
 * Builds the guided run's film as a hidden full-screen object: a stack of captioned frames, a
 * progress bar, a skip offer and a title card. VideoPlayer receives the frames, the length and the
 * bar, while TutorialFlow receives the player, the title card and both skip offers to show when it
 * needs them. The frames share one sprite, and the one coming on screen repaints it, so the film
 * relies on one frame being shown at a time.
 */
#include "content/HudStoryFilm.h"

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "content/StoryFilmArt.h"
#include "game/GameManager.h"
#include "hud/VideoPlayer.h"

namespace cs::content {

namespace {

// One caption per frame, in film order. The array takes its size from the frame count, so raising
// that count without adding a line here would leave a null caption.
const char* const kCaptions[kStoryFrameCount] = {
    "For forty years the corner shop sold a little of everything.",
    "Then the shutters came down and the shelves stood empty.",
    "Today the keys are yours.",
    "Fill the shelves with good things at fair prices...",
    "...open the door, and the street will come back in.",
};

// A skip offer: asks for a rewarded video whose reward is the skip.
Button& SkipOffer(const std::string& name, Transform& parent, const Layout& layout,
                  const std::string& label, RewardFlags::Flag flag, GameManager& gm) {
  auto& button = MakeButton(name, parent, layout, label, palette::kGo);
  // The face is drawn to the layout's size, so the layout must give a real width and height; a
  // stretched one, with size 0, would not do.
  button.GetComponent<Image>()->sprite =
      RoundedFace(static_cast<int>(layout.size.x), static_cast<int>(layout.size.y));
  MakeText(name + "Badge", button.transform(), {{1, 1}, {1, 1}, {-32, -20}, {50, 30}}, "AD", 22,
           palette::kPanel)
      .bold = true;
  // The press just asks for the advertisement and reports whether one could be requested. The skip
  // itself is the reward, told apart by the flag.
  BindIntent(button, [&gm, flag] {
    return gm.rewards->Request(flag) ? Outcome::Done() : Refused("no advertisement can be shown");
  });
  button.gameObject().SetActive(false);
  return button;
}

// Paints its frame's picture into the film's one sprite as the frame comes on screen.
class StoryFramePainter : public Component {
 public:
  int index = 0;
  // Called for its painting, so the returned sprite is dropped: the picture already holds it.
  void OnEnable() override { StoryFrame(index); }
};

}  // namespace

void BuildStoryFilm(TutorialFlow& flow, GameManager& gm, Transform& hudRoot,
                    Transform& pictureCard) {
  using Flag = RewardFlags::Flag;
  flow.videoSkipButton = Ref<GameObject>(SkipOffer("videoSkipButton", pictureCard,
                                                   {{1, 1}, {1, 1}, {-150, -170}, {250, 96}},
                                                   "Our story", Flag::firstVideoSkip, gm)
                                             .gameObject());

  // The film covers the screen, so nothing under it takes a tap while it plays.
  auto& screen =
      MakeImage("videoPlayer", hudRoot, {{0, 0}, {1, 1}, {}, {}}, Color::FromBytes(8, 10, 16, 255));
  auto& player = screen.gameObject().AddComponent<VideoPlayer>();
  // Taken from the flow's own constant, so that the player and the flow agree on how long the film
  // lasts.
  player.length = TutorialFlow::kFilmSeconds;
  for (int i = 0; i < kStoryFrameCount; ++i) {
    auto& frame = MakeWidget("videoFrame" + std::to_string(i), screen.transform(),
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1440, 900}});
    auto& picture = MakeImage("videoFramePicture", frame.transform(),
                              {{0.5f, 1}, {0.5f, 1}, {0, -405}, {1440, 810}}, Color::white());
    // Frame 0 is asked for merely to get the shared sprite. Which picture it shows is settled by
    // the painter below, when its frame is enabled.
    picture.sprite = StoryFrame(0);
    frame.AddComponent<StoryFramePainter>().index = i;
    picture.raycastTarget = false;
    MakeText("videoFrameCaption", frame.transform(), {{0, 0}, {1, 0}, {0, 30}, {0, 70}},
             kCaptions[i], 44);
    frame.SetActive(false);
    player.frames.emplace_back(frame);
  }
  auto& track = MakeImage("videoProgress", screen.transform(),
                          {{0.5f, 0}, {0.5f, 0}, {0, 40}, {1440, 16}}, palette::kPanel);
  track.raycastTarget = false;
  auto& bar =
      MakeImage("videoProgressFill", track.transform(), {{0, 0}, {1, 1}, {}, {}}, palette::kGo);
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0);
  bar.raycastTarget = false;
  player.progressBar = Ref<Image>(bar);

  // Made after the frames so that it lies over them, and before the title card, which therefore
  // covers it.
  flow.secondVideoSkipButton = Ref<GameObject>(
      SkipOffer("secondVideoSkipButton", screen.transform(),
                {{1, 0}, {1, 0}, {-170, 130}, {260, 96}}, "Skip", Flag::secondVideoSkip, gm)
          .gameObject());

  // The title card over the film's first moment.
  auto& title = MakeImage("videoBackgroundImage", screen.transform(), {{0, 0}, {1, 1}, {}, {}},
                          Color::FromBytes(8, 10, 16, 255));
  MakeText("videoBackgroundTitle", title.transform(), {{0, 0.5f}, {1, 0.5f}, {0, 40}, {0, 120}},
           "The Corner Shop", 96, palette::kButton)
      .bold = true;
  MakeText("videoBackgroundSubtitle", title.transform(), {{0, 0.5f}, {1, 0.5f}, {0, -60}, {0, 60}},
           "a story in five pictures", 44);
  title.gameObject().SetActive(false);
  flow.videoBackgroundImage = Ref<GameObject>(title.gameObject());

  screen.gameObject().SetActive(false);
  flow.videoClip = Ref<VideoPlayer>(player);
  // The tutorial gets the screen object, and the flow above gets the player on it. Title card,
  // frames and second skip offer are children of this screen, so none of them shows while it is
  // off.
  gm.tutorial->videoPlayer = Ref<GameObject>(screen.gameObject());
}

}  // namespace cs::content
