/*
 * Translates mouse and finger events into two outputs at once: the shared touch list in
 * InputState, and pointer events for the sink, if one is set. Each finger is mapped to a small
 * touch id, while the left button drives id 0. BeginEvents has to run before a frame's events, and
 * InputState::EndFrame after the game has read them, so that a short tap shows Began and Ended in
 * separate frames.
 */
#include "platform/input/PointerFeed.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace cs {

namespace {
Touch* Find(int id) {
  for (Touch& t : InputState::Get().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}
}  // namespace

void PointerFeed::Send(int id, PointerPhase phase, Vector2 p, int button) {
  if (sink_) sink_->Feed({id, phase, p, button});
}

void PointerFeed::BeginEvents() {
  for (int id : endNextFrame_)
    if (Touch* t = Find(id)) t->phase = TouchPhase::Ended;
  endNextFrame_.clear();
}

// Both places are checked because a lifted finger leaves fingers_ at once while its touch stays
// listed until EndFrame. With ids 1 and 3 taken the result is 2; 0 is left to the mouse.
int PointerFeed::FreeTouchId() const {
  for (int id = 1;; ++id) {
    bool used = Find(id) != nullptr;
    for (auto& [finger, tid] : fingers_) used = used || tid == id;
    if (!used) return id;
  }
}

void PointerFeed::TouchDown(int id, Vector2 p) {
  auto& touches = InputState::Get().touches;
  std::erase_if(touches, [&](const Touch& t) { return t.fingerId == id; });
  // Without this, an end still pending from an earlier tap with the same id would end the new
  // touch at the next BeginEvents.
  std::erase(endNextFrame_, id);
  touches.push_back({id, p, {}, TouchPhase::Began});
}

void PointerFeed::TouchMove(int id, Vector2 p) {
  Touch* t = Find(id);
  if (!t) return;
  // Adds up over the events of a frame: moves from 10 to 14 to 20 give a delta of 10.
  t->deltaPosition += p - t->position;
  t->position = p;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void PointerFeed::TouchUp(int id, Vector2 p, bool cancel) {
  Touch* t = Find(id);
  if (!t) return;
  t->deltaPosition += p - t->position;
  t->position = p;
  if (t->phase == TouchPhase::Began && !cancel)
    endNextFrame_.push_back(id);  // let the game see it begin first
  else
    t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

void PointerFeed::MouseMotion(Vector2 p, Vector2 delta) {
  auto& s = InputState::Get();
  s.mousePosition = p;
  s.mouseDelta += delta;
  if (mouseTouch_) {
    TouchMove(kMousePointer, p);
    Send(kMousePointer, PointerPhase::Move, p);
  }
}

void PointerFeed::MouseButton(int button, bool down, Vector2 p) {
  auto& s = InputState::Get();
  s.mousePosition = p;
  if (down)
    s.PressMouse(button);
  else
    s.ReleaseMouse(button);
  if (button != 0) return;
  if (down && !mouseTouch_) {
    mouseTouch_ = true;
    TouchDown(kMousePointer, p);
    Send(kMousePointer, PointerPhase::Down, p);
  } else if (!down && mouseTouch_) {
    mouseTouch_ = false;
    TouchUp(kMousePointer, p, false);
    Send(kMousePointer, PointerPhase::Up, p);
  }
}

void PointerFeed::Wheel(Vector2 delta) {
  InputState::Get().scrollDelta += delta;
}

void PointerFeed::FingerDown(int64_t finger, Vector2 p) {
  // A second down for a known finger first ends the old contact, so the sink gets an Up for every
  // Down.
  if (fingers_.count(finger)) FingerUp(finger, p);
  int id = FreeTouchId();
  fingers_[finger] = id;
  TouchDown(id, p);
  Send(id, PointerPhase::Down, p);
}

void PointerFeed::FingerMotion(int64_t finger, Vector2 p) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  TouchMove(it->second, p);
  Send(it->second, PointerPhase::Move, p);
}

void PointerFeed::FingerUp(int64_t finger, Vector2 p) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  int id = it->second;
  fingers_.erase(it);
  TouchUp(id, p, false);
  Send(id, PointerPhase::Up, p);
}

// Forgetting the fingers and the mouse touch means their later real releases find nothing to end
// and send no Up.
void PointerFeed::CancelAll() {
  for (auto& [finger, id] : fingers_) {
    if (Touch* t = Find(id)) {
      TouchUp(id, t->position, true);
      Send(id, PointerPhase::Cancel, t->position);
    }
  }
  fingers_.clear();
  if (mouseTouch_) {
    mouseTouch_ = false;
    if (Touch* t = Find(kMousePointer)) {
      TouchUp(kMousePointer, t->position, true);
      Send(kMousePointer, PointerPhase::Cancel, t->position);
    }
  }
}

}  // namespace cs
