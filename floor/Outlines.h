#pragma once
// The outline highlight on an object or one of its children.
namespace cs {

class GameObject;

// Switches the outline of the object (or its first child that has one); false when it has none.
bool SetOutline(GameObject& object, bool on);
bool HasOutline(const GameObject& object);

}  // namespace cs
