// Child process for the settings durability test: saves a few keys every frame, forever, and
// prints each frame number once EndFrame returned. The test kills it at a random moment and
// checks what reached the disk. Carries on from the frame stored by an earlier run.
#include <cstdio>
#include <string>

#include "platform/storage/SettingsStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <settings.db>\n", argv[0]);
    return 2;
  }
  if (!cs::SettingsStore::Open(argv[1])) return 1;
  for (int32_t frame = cs::SettingsStore::GetInt("frame") + 1;; ++frame) {
    cs::SettingsStore::SetInt("frame", frame);
    cs::SettingsStore::SetFloat("f", static_cast<float>(frame) * 0.5f);
    cs::SettingsStore::SetString("s", "v" + std::to_string(frame));
    cs::SettingsStore::SetInt("k" + std::to_string(frame), frame);
    cs::SettingsStore::EndFrame();
    std::printf("%d\n", frame);
    std::fflush(stdout);
  }
}
