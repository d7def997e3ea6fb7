#pragma once
// How script commands find an object: by name or "Parent/Child" path, inactive objects included;
// an active match wins over an inactive one. Throws CommandError when there is none.
#include <string>

namespace cs {

class GameObject;
GameObject& FindObject(const std::string& nameOrPath);

}  // namespace cs
