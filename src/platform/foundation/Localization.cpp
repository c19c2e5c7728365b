#include "platform/foundation/Localization.h"

#include <QCoreApplication>

namespace foundation {

// Qt's translators answer for the English text; with none installed, or no entry, the key itself comes
// back, which is the rule for an untranslated text.
std::string localized(std::string_view english) {
    const std::string key(english);
    return QCoreApplication::translate("Localizable", key.c_str()).toStdString();
}

} // namespace foundation
