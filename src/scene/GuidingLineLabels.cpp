/*
 * Turns line numbers and turn notations into label strings, and label strings into either a flat
 * picture or a vector outline. The string functions encode numbers from 1 to 50 as single circled
 * characters; the outline function recognises those characters again and draws each as a ring with
 * digits. Both directions rely on the same three Unicode ranges, so circledNumberOf and
 * circledNumberCharacter must change together.
 */
#include "scene/GuidingLineLabels.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace {

constexpr int kLabelImageSide = 100;
constexpr int kLargestCircledNumber = 50;

// The circled number k, or 0 for any other character: 0 is U+24EA, 1 to 20 run from U+2460, 21 to 35 from
// U+3251 and 36 to 50 from U+32B1.
int circledNumberOf(char32_t c) {
    if (c == 0x24EA) {
        return 0;
    }
    if (c >= 0x2460 && c <= 0x2473) {
        return static_cast<int>(c - 0x2460) + 1;
    }
    if (c >= 0x3251 && c <= 0x325F) {
        return static_cast<int>(c - 0x3251) + 21;
    }
    if (c >= 0x32B1 && c <= 0x32BF) {
        return static_cast<int>(c - 0x32B1) + 36;
    }
    // Negative because 0 is itself a circled number; guidingLineLabelOutline tests for k < 0.
    return -1;
}

// Inverse of circledNumberOf for k from 0 to 50; the caller checks the range. For example, 36
// gives U+32B1.
char32_t circledNumberCharacter(int k) {
    if (k == 0) {
        return 0x24EA;
    }
    if (k <= 20) {
        return static_cast<char32_t>(0x2460 + k - 1);
    }
    if (k <= 35) {
        return static_cast<char32_t>(0x3251 + k - 21);
    }
    return static_cast<char32_t>(0x32B1 + k - 36);
}

// Qt wants a pixel size above zero, so fractions are cut off and anything below 1 becomes 1.
QFont fontOfPixelSize(double pixelSize) {
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
    return font;
}

// A ring of the text's height round the number, starting at `x`; returns its advance.
double addCircledNumber(QPainterPath& path, int k, double x, double pixelSize) {
    // At pixel size 100 the radius is 42, the centre lies 48 right of x and 36 above the baseline,
    // and the advance is 96, which leaves 6 free on either side.
    const double radius = 0.42 * pixelSize;
    const double ring = 0.07 * pixelSize;
    const QPointF centre(x + radius + 0.06 * pixelSize, -0.36 * pixelSize);
    path.addEllipse(centre, radius, radius);
    // Under the path's default odd-even fill the inner circle cuts the hole, and the digits inside
    // it are filled again.
    path.addEllipse(centre, radius - ring, radius - ring);
    const QString digits = QString::number(k);
    const QFont font = fontOfPixelSize(pixelSize * (digits.size() == 1 ? 0.5 : 0.4));
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.tightBoundingRect(digits);
    // Centres the digits' visible ink, not their advance box, on the ring.
    path.addText(QPointF(centre.x() - box.center().x(), centre.y() - box.center().y()), font, digits);
    return 2 * radius + 0.12 * pixelSize;
}

} // namespace

std::string circledNumberText(long k) {
    if (k < 1 || k > kLargestCircledNumber) {
        return std::to_string(k);
    }
    const char32_t c = circledNumberCharacter(static_cast<int>(k));
    return QString::fromUcs4(&c, 1).toStdString();
}

std::string guidingLineLabelText(long k, const std::string& notation) {
    return notation.empty() ? circledNumberText(k) : circledNumberText(k) + ":" + notation;
}

QImage faceMarkLabelImage(const std::string& label) {
    const QString text = QString::fromStdString(label);
    // The letters of the first marks are single characters outside the basic plane: two UTF-16 units, and
    // so half the size of the square.
    const double fontSize = kLabelImageSide / static_cast<double>(std::max<qsizetype>(1, text.size()));
    QImage image(kLabelImageSide, kLabelImageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(fontSize)));
    painter.setFont(font);
    painter.setPen(QColor(128, 128, 128));
    painter.translate(0, (kLabelImageSide - fontSize) / 2 - 0.2 * fontSize);
    painter.drawText(QRectF(0, 0, kLabelImageSide, fontSize * 1.2), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.end();
    return image;
}

QPainterPath guidingLineLabelOutline(const std::string& label, double pixelSize) {
    QPainterPath path;
    const QFont font = fontOfPixelSize(pixelSize);
    const QFontMetricsF metrics(font);
    double x = 0;
    QString run;
    auto flushRun = [&] {
        if (!run.isEmpty()) {
            path.addText(QPointF(x, 0), font, run);
            x += metrics.horizontalAdvance(run);
            run.clear();
        }
    };
    // Iterating over code points keeps surrogate pairs whole. Ordinary characters gather in a run,
    // which must be flushed before a ring so that x is already past it.
    for (const char32_t c : QString::fromStdString(label).toUcs4()) {
        const int k = circledNumberOf(c);
        if (k < 0) {
            run += QString::fromUcs4(&c, 1);
            continue;
        }
        flushRun();
        x += addCircledNumber(path, k, x, pixelSize);
    }
    flushRun();
    return path;
}
