#pragma once
// The services every scene shares, made once and kept across scenes: the advertisement
// controllers behind one local network, the app-open launcher, the analytics hub with its session
// clock, and the overlay the network draws its full-screen placeholder and banner strip on.
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace cs::content {

void EnsureAdServices();
// The banner's strip on the overlay (shown while a banner is up), or null before the services.
Ref<GameObject> AdBannerStrip();
// Where the rating prompts go: the overlay, above the scene's HUD and below the placeholder.
Transform* PromptLayer();
// The two rating prompts, for the facade.
Template StarRatePromptTemplate();
Template WaitingRatePromptTemplate();

}  // namespace cs::content
