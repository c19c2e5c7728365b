/*
 * Builds fonts from family names, where a "-Bold" ending asks for the bold face. registerFont()
 * records which real family a name stands for, and makeFont() and fontExists() look names up in
 * that shared table first, so a font must be registered before it is asked for by its own name.
 */
#include "platform/ui/Font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cmath>
#include <map>

namespace ui {

namespace {

const std::string boldSuffix = "-Bold";

std::map<std::string, QString>& aliases() {
    static std::map<std::string, QString> names;
    return names;
}

QString resolvedFamily(const std::string& family) {
    const auto it = aliases().find(family);
    return it != aliases().end() ? it->second : QString::fromStdString(family);
}

} // namespace

QFont makeFont(const std::string& family, double size, bool bold) {
    std::string name = family;
    // The suffix alone is kept as a family name, since cutting it would leave nothing.
    if (name.size() > boldSuffix.size() && name.ends_with(boldSuffix)) {
        name.resize(name.size() - boldSuffix.size());
        bold = true;
    }
    QFont font(resolvedFamily(name));
    // Rounded to whole pixels, so 12.5 gives 13; Qt refuses pixel sizes below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setBold(bold);
    return font;
}

std::string systemFontName() {
    return QGuiApplication::font().family().toStdString();
}

std::string boldSystemFontName() {
    return systemFontName() + boldSuffix;
}

QFont systemFont(double size) {
    return makeFont(systemFontName(), size);
}

QFont boldSystemFont(double size) {
    return makeFont(systemFontName(), size, true);
}

bool registerFont(const std::string& path, const std::string& name) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    if (id < 0) {
        return false;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        return false;
    }
    // Only the file's first family is reachable by this name; registering a name again replaces
    // its family.
    aliases()[name] = families.front();
    return true;
}

bool fontExists(const std::string& family) {
    if (aliases().contains(family)) {
        return true;
    }
    std::string name = family;
    if (name.ends_with(boldSuffix)) {
        name.resize(name.size() - boldSuffix.size());
    }
    return QFontDatabase::families().contains(QString::fromStdString(name));
}

} // namespace ui
