/*
 * Computes what a button needs before it is painted: shades made by one equal shift of red, green
 * and blue, a font size found by measuring at ever smaller sizes, and a tinted copy of an icon.
 */
#include "controls/ButtonLook.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/QtColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace controls::look {

foundation::Color shifted(const foundation::Color& c, double amount) {
    const auto move = [amount](double v) { return std::max(0.0, v + amount); };
    return {move(c.r), move(c.g), move(c.b), c.a};
}

double calculateFontSize(const std::string& text, const std::string& fontName, double boxWidth,
                         double boxHeight, double initial, double minimum) {
    double size = initial;
    if (size <= minimum) {
        return size;
    }
    if (!ui::fontExists(fontName)) {
        foundation::logLine(
            "Warning: resulting font==nil in UIFont(FontSizeUtility):: -calculateFontSize: fontName=" +
            fontName);
        return size;
    }
    // From 12 with minimum 10, sizes 12 and 11 are measured and 10 is returned unmeasured. From
    // 12.5 the last step lands on 9.5, so the answer can lie just under the minimum.
    while (true) {
        const QSizeF measured =
            QFontMetricsF(ui::makeFont(fontName, size)).size(0, QString::fromStdString(text));
        if (measured.width() < boxWidth && measured.height() < boxHeight) {
            return size;
        }
        size -= 1.0;
        if (size <= minimum) {
            return size;
        }
    }
}

QImage imageTintedWithColor(const QImage& image, const foundation::Color& color) {
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tinted);
    // SourceIn multiplies the fill by the alpha already in the copy, so transparent pixels stay
    // transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter counts in device-independent units: a picture 40 pixels wide at ratio 2 is
    // filled as 20 units.
    p.fillRect(QRectF(QPointF(), tinted.deviceIndependentSize()), ui::toQColor(color));
    return tinted;
}

} // namespace controls::look
