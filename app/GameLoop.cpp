#include "app/GameLoop.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "app/RecordReplay.h"
#include "content/StartupScene.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"
#include "services/ConsentStartup.h"

namespace cs {

namespace {

std::atomic<bool> stopRequested{false};
void OnSignal(int) {
  stopRequested = true;
}

// Lines typed or piped in while the window runs; read on a thread so the frame never blocks.
class LineQueue {
 public:
  explicit LineQueue(std::istream& in) : in_(in), thread_([this] { Read(); }) {}
  ~LineQueue() { thread_.detach(); }
  bool Pop(std::string& line) {
    std::lock_guard lock(m_);
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
  }

 private:
  void Read() {
    for (std::string line; std::getline(in_, line);) {
      std::lock_guard lock(m_);
      lines_.push_back(std::move(line));
    }
  }
  std::istream& in_;
  std::mutex m_;
  std::deque<std::string> lines_;
  std::thread thread_;
};

}  // namespace

GameLoop::GameLoop(Runtime& rt, Window* window, RecordReplay& session, const LaunchOptions& o)
    : rt_(rt),
      window_(window),
      session_(session),
      headless_(o.headless),
      shotAfter_(o.shotAfter),
      shotFile_(o.shotFile),
      driver_({[this] { Frame(); }, [this] { quit_ = true; }, [this] { kill_ = true; },
               [this](const std::string& file, std::string* error) {
                 return window_ && window_->SaveScreenshot(file, error);
               }}) {}

void GameLoop::CatchStopSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

void GameLoop::Frame() {
  constexpr auto kFrame = std::chrono::microseconds(16667);
  if (window_ && !window_->PumpEvents()) quit_ = true;
  float dt = 1.f / 60.f;
  if (window_) {
    // The window runs at most 60 frames a second, so that a script's `frames` and `wait` take
    // the real (and so the game) time they say even where nothing paces the frames (no vsync
    // under a virtual display).
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < kFrame) {
      std::this_thread::sleep_until(last_ + kFrame);
      now = std::chrono::steady_clock::now();
    }
    dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
  }
  session_.BeforeFrame(rt_.time().frameCount, dt);
  rt_.Step(dt);
  if (auto why = session_.AfterFrame(rt_.time().frameCount); why && !parted_) parted_ = why;
  if (window_) window_->Present();
  if (stopRequested || Application::quitRequested()) quit_ = true;
  if (window_ && shotAfter_ >= 0 && rt_.time().unscaledTime >= shotAfter_) {
    std::string error;
    if (!window_->SaveScreenshot(shotFile_, &error))
      Debug::LogError("Screenshot " + shotFile_ + " failed: " + error);
    shotAfter_ = -1;
    quit_ = true;
  }
}

void GameLoop::RunStartupScene() {
  auto waitsForPlayer = [] {
    const ConsentStartup* consent = content::StartupConsent();
    return consent && consent->waitingForPlayer();
  };
  for (int i = 0;
       i < 600 && SceneManager::activeSceneName() == content::kStartupScene && !waitsForPlayer();
       ++i)
    Frame();
  Frame();
}

int GameLoop::End() {
  std::optional<std::string> why = parted_ ? parted_ : session_.End(rt_.time().frameCount);
  if (!why) return 0;
  std::cerr << "cornershop: " << *why << "\n";
  return 1;
}

void GameLoop::Answer(const std::string& line) {
  session_.Line(rt_.time().frameCount, line);
  std::string reply = driver_.Execute(line);
  if (reply.empty()) return;
  std::fwrite(reply.data(), 1, reply.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  if (kill_) std::_Exit(session_.replaying() ? End() : 0);
  // A quit button pressed by the script ends the game before the next line, as a click does.
  if (Application::quitRequested()) quit_ = true;
}

void GameLoop::Run(std::istream* script) {
  if (session_.replaying()) {
    Replay();
  } else if (headless_ && script) {
    // Headless scripts run in lockstep: each command finishes before the next is read.
    for (std::string line; !quit_ && std::getline(*script, line);) Answer(line);
  } else {
    WindowLoop(script);
  }
}

void GameLoop::Replay() {
  // The recording's lines at the frames they were read, and its frames in between.
  while (!quit_ && !parted_ && !session_.ReplayOver(rt_.time().frameCount)) {
    if (const SessionReplay::Line* line = session_.DueLine(rt_.time().frameCount)) {
      std::string text = line->text;
      session_.LineDone();
      Answer(text);
    } else {
      Frame();
    }
  }
}

void GameLoop::WindowLoop(std::istream* script) {
  std::unique_ptr<LineQueue> queue;
  if (script) queue = std::make_unique<LineQueue>(*script);
  while (!quit_) {
    std::string line;
    while (!quit_ && queue && queue->Pop(line)) Answer(line);
    if (!quit_) Frame();
  }
}

std::optional<int> OpenScript(const LaunchOptions& o, ScriptInput& in) {
  if (o.script.empty()) return std::nullopt;
  if (o.script == "-") {
    in.stream = &std::cin;
    return std::nullopt;
  }
  in.file.open(o.script);
  if (!in.file) {
    std::cerr << "cornershop: cannot read the script " << o.script << "\n";
    return 2;
  }
  in.stream = &in.file;
  return std::nullopt;
}

}  // namespace cs
