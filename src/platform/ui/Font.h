#pragma once

#include <QFont>
#include <string>

// Fonts by family name, with sizes in points (one point is one logical pixel on every device). A family
// can be registered under the name the program asks for, so a shipped font answers to its own name.
namespace ui {

QFont makeFont(const std::string& family, double size, bool bold = false);
QFont systemFont(double size);
QFont boldSystemFont(double size);
std::string systemFontName();
std::string boldSystemFontName();

// Loads a font file (also from Qt resources) and makes its family answer to `name`. Returns false when
// the file cannot be loaded.
bool registerFont(const std::string& path, const std::string& name);
// Whether a family (or registered name) exists, so that a missing font can be told from a fallback.
bool fontExists(const std::string& family);

} // namespace ui
