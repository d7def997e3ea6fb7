/*
 * Adds up game time and asks for an interstitial at the end of each period, with the badge on
 * during the last seconds.
 */
#include "services/AdvertisementPacing.h"

#include <string>

#include "services/MyAdsFunctions.h"

namespace cs {

void AdvertisementPacing::Step(float dt) {
  if (adsTimer < kAdvertisementPeriod) {
    adsTimer += dt;
    if (adsTimer >= kAdvertisementCountdownFrom && adsCounter) {
      if (adsCounter->activeInHierarchy()) {
        // The step that turns the badge on leaves its text alone; later steps write the seconds
        // cut to a whole number, so a timer at 117.5 shows 2.
        if (adsCounterText)
          adsCounterText->text = std::to_string(static_cast<int>(kAdvertisementPeriod - adsTimer));
      } else {
        adsCounter->SetActive(true);
      }
    }
  }
  if (adsTimer >= kAdvertisementPeriod) {
    if (adsCounter && adsCounter->activeInHierarchy()) adsCounter->SetActive(false);
    adsTimer = 0;
    if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowInterstitialAd();
  }
}

}  // namespace cs
