#pragma once

#include "model/ZZGeometry.h"

#include <string>

// Reads a setting from the standard defaults store. An absent key gives the default; a stored value of
// another type, or a number that is not finite, also gives the default and logs a line naming the key, so
// a hand-edited or damaged entry never reaches the scene's maths.
namespace settings_values {

// A stored number counts as a flag too: any number but zero is true.
bool readBool(const std::string& key, bool fallback);
float readFloat(const std::string& key, float fallback);
// Three finite numbers, stored as an array.
ZZVector3f readVector3f(const std::string& key, ZZVector3f fallback);

void writeBool(const std::string& key, bool value);
void writeFloat(const std::string& key, float value);
void writeVector3f(const std::string& key, ZZVector3f value);

} // namespace settings_values
