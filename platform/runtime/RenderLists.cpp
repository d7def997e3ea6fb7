/*
 * Reaches a runtime's render lists from a component or from the current runtime.
 */
#include "platform/runtime/RenderLists.h"

#include "platform/runtime/Runtime.h"

namespace cs {

RenderLists& RenderLists::Of(const Component& c) {
  return c.gameObject().runtime().renderLists();
}

const RenderLists& RenderLists::Current() {
  // One shared list set for callers without a runtime, const so nothing can be added.
  static const RenderLists none;
  const RenderLists* lists = CurrentOrNull();
  return lists ? *lists : none;
}

RenderLists* RenderLists::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? &rt->renderLists() : nullptr;
}

}  // namespace cs
