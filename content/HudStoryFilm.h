#pragma once
// The guided run's story film on the HUD: the film itself (its drawn frames, their captions and
// the bar of its progress), its title card, and the two skip offers that ask for a rewarded
// video: the first on the opening picture's card, the second on the playing film.
#include "platform/scene/Transform.h"

namespace cs {
class GameManager;
class TutorialFlow;
}  // namespace cs

namespace cs::content {

// Built after the opening picture, so that the film plays over it.
void BuildStoryFilm(TutorialFlow& flow, GameManager& gm, Transform& hudRoot,
                    Transform& pictureCard);

}  // namespace cs::content
