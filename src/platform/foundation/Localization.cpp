#include "platform/foundation/Localization.h"

#include <QCoreApplication>

namespace foundation {

// Qt's translators answer for the English text; with none installed, or no entry, the key itself comes
// back, which is the rule for an untranslated text.
std::string localized(std::string_view english) {
    const std::string key(english);
    return QCoreApplication::translate("Localizable", key.c_str()).toStdString();
}

std::string localizedFormat(std::string_view english, std::initializer_list<long long> numbers) {
    std::string text = localized(english);
    std::size_t from = 0;
    for (const long long number : numbers) {
        const std::size_t at = text.find("%d", from);
        if (at == std::string::npos) {
            break;
        }
        const std::string digits = std::to_string(number);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

} // namespace foundation
