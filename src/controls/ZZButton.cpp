/*
 * Paints the key from nested layers: a back face holding three diagonal lines, and above it a
 * front face holding the title and the picture. Setters store their value and pass it on to the
 * layers, while layoutSubviews derives the geometry from the bounds. The title's size is fitted to
 * the text layer's bounds, so a layout pass has to set that layer's frame before it calls
 * fitTitle. m_fontSize stays the size asked for; the size in use is the text layer's own.
 */
#include "controls/ZZButton.h"

#include "controls/ButtonLook.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"

#include <QPainterPath>
#include <algorithm>
#include <sstream>

namespace {

constexpr double configFontSize = 20.0;
constexpr double frontZ = 100.0;
constexpr double decorationLineWidth = 1.5;
constexpr double imageInset = 10.0;

std::string sizeText(const QSizeF& s) {
    std::ostringstream out;
    out << "(" << s.width() << ", " << s.height() << ")";
    return out.str();
}

} // namespace

ZZButton::ZZButton(const QRectF& frame) {
    setFrame(frame);
    layer().addSublayer(m_backLayer);
    layer().addSublayer(m_frontLayer);
    m_frontLayer->addSublayer(m_textLayer);
    m_frontLayer->addSublayer(m_imageLayer);
    for (const auto& line : m_backLineDecorationLayer) {
        m_backLayer->addSublayer(line);
    }
    m_imageLayer->setHidden(true);
    m_imageLayer->setContentsGravity(ui::ContentsGravity::AspectFit);
    configView();
}

// Gives the layers their first look, from the constructor. The size fitted here from
// configFontSize is provisional: once there is a title, layout fits it again from m_fontSize.
void ZZButton::configView() {
    m_textLayer->setAlignment(ui::TextAlignment::Center);
    // With no title yet, a single space gives the fit something to measure.
    const std::string text = m_textLayer->string().value_or(" ");
    const QSizeF box = m_textLayer->bounds().size();
    const double fitted = controls::look::calculateFontSize(text, ui::boldSystemFontName(), box.width(),
                                                            box.height(), configFontSize, MIN_FONT_SIZE);
    std::ostringstream line;
    line << "ZZButton:: _configView()! fontSizeFitted=" << fitted
         << ", _textLayer.bounds.size=" << sizeText(box);
    foundation::logLine(line.str());
    m_textLayer->setFontSize(fitted);
    m_textLayer->setFontName(ui::boldSystemFontName());
    m_textLayer->setForegroundColor(currentTitleColor());
    m_textLayer->setString(currentTitle());
    applyColors();
    m_backLayer->setZPosition(0.0);
    // The higher z position keeps the front face over the back one, so only the offset edge of the
    // back shows.
    m_frontLayer->setZPosition(frontZ);
    m_backLayer->setBorderWidth(m_borderLineWidth);
    m_frontLayer->setBorderWidth(m_borderLineWidth);
    // Clips the diagonal lines, whose ends reach past the back face, to its rounded outline.
    m_backLayer->setMasksToBounds(true);
    // Only the faces show: the button's own layer stays clear whatever its background colour.
    layer().setBackgroundColor(std::nullopt);
}

// Derives the shades from the one stored colour. Without a colour, the faces, borders and diagonal
// lines are given none either.
void ZZButton::applyColors() {
    std::optional<foundation::Color> border;
    if (m_backgroundColor) {
        m_backLayer->setBackgroundColor(controls::look::shiftedDarker(*m_backgroundColor));
        m_frontLayer->setBackgroundColor(*m_backgroundColor);
        border = controls::look::shiftedDarkerStrong(*m_backgroundColor);
    } else {
        m_backLayer->setBackgroundColor(std::nullopt);
        m_frontLayer->setBackgroundColor(std::nullopt);
    }
    m_backLayer->setBorderColor(border);
    m_frontLayer->setBorderColor(border);
    for (const auto& line : m_backLineDecorationLayer) {
        line->setStrokeColor(border);
        line->setLineWidth(decorationLineWidth);
        line->setFillColor(std::nullopt);
        m_backLayer->addSublayer(line);
    }
}

// The plain button's setter is not called, so the colour reaches the two faces and not the
// button's own layer.
void ZZButton::setBackgroundColor(std::optional<foundation::Color> color) {
    m_backgroundColor = color;
    applyColors();
}

// Needs a string in the text layer, since it dereferences it unchecked; callers test for one or
// set it first. Starting again from initialSize rather than the last fitted size lets a title grow
// back when its box gets larger.
void ZZButton::fitTitle(double initialSize) {
    const QSizeF box = m_textLayer->bounds().size();
    const double fitted =
        controls::look::calculateFontSize(*m_textLayer->string(), ui::boldSystemFontName(), box.width(),
                                          box.height(), initialSize, MIN_FONT_SIZE);
    m_textLayer->setFontSize(fitted);
    m_textLayer->setFontName(ui::boldSystemFontName());
}

void ZZButton::setTitle(const std::optional<std::string>& title, unsigned state) {
    ui::Button::setTitle(title, state);
    foundation::logLine("ZZButton:: setTitle()!");
    if (title) {
        m_textLayer->setString(*title);
        // The fit measures the string just set; afterwards the layer goes back to the title of the
        // current state, which may differ from the one given for another state.
        fitTitle(m_fontSize);
        m_textLayer->setString(currentTitle());
    }
}

void ZZButton::setTitleColor(const std::optional<foundation::Color>& color, unsigned state) {
    ui::Button::setTitleColor(color, state);
    m_textLayer->setForegroundColor(color);
}

void ZZButton::setImage(const QImage& image, unsigned) {
    setButtonImage(image);
}

void ZZButton::setBackgroundImage(const QImage& image, unsigned) {
    setButtonImage(image);
}

void ZZButton::setBorderLineWidth(double width) {
    m_borderLineWidth = width;
    m_backLayer->setBorderWidth(width);
    m_frontLayer->setBorderWidth(width);
}

void ZZButton::setFontSize(double size) {
    m_fontSize = size;
    // Without a string there is nothing to fit, so the size is taken as it is.
    if (m_textLayer->string()) {
        fitTitle(size);
    } else {
        m_textLayer->setFontSize(size);
        m_textLayer->setFontName(ui::boldSystemFontName());
    }
}

void ZZButton::setButtonImage(const QImage& image) {
    m_buttonImage = image;
    m_imageLayer->setContents(image);
    m_imageLayer->setHidden(image.isNull());
    // The title's frame and alignment depend on whether there is a picture, so a new one calls for
    // a layout.
    setNeedsLayout();
}

void ZZButton::layoutSubviews() {
    ui::Button::layoutSubviews();
    const double W = bounds().width();
    const double H = bounds().height();
    // The faces are a tenth of the height smaller than the button and the back one is shifted by
    // as much. A button of 200 by 60 gives d = 6, r = 8 and faces of 194 by 54, the back one at
    // (6, 6).
    const double d = 0.1 * H;
    const double r = H * 0.13333333333333333;
    const double w = W - d;
    const double h = H - d;
    m_frontLayer->setFrame({0.0, 0.0, w, h});
    m_backLayer->setFrame({d, d, w, h});
    m_frontLayer->setCornerRadius(r);
    m_backLayer->setCornerRadius(r);
    // This is the size from the last fit, as the next fit needs the frame that is computed from it
    // here.
    const double f = m_textLayer->fontSize();
    if (!m_buttonImage.isNull()) {
        // For a face 54 high the picture is 40.5 square at x 10. The title starts 10 points after
        // it, at 60.5, and ends 10 points before the face's right edge, being 123.5 wide on a face
        // of 194.
        const double s = 0.75 * std::min(w, h);
        m_imageLayer->setFrame({imageInset, (h - s) / 2.0, s, s});
        m_textLayer->setAlignment(ui::TextAlignment::Left);
        m_textLayer->setFrame({s + 20.0, (h - f) / 2.0 - 0.1 * f, w - s - 30.0, h});
    } else {
        m_imageLayer->setFrame({});
        m_textLayer->setAlignment(ui::TextAlignment::Center);
        m_textLayer->setFrame({imageInset, (h - f) / 2.0 - 0.1 * f, w - 20.0, h});
    }
    if (m_textLayer->string()) {
        fitTitle(m_fontSize);
    }
    const double m = std::min(w, h);
    // The lines run parallel, each r / 2 below the one before: with r = 8 the offsets are -4, 0
    // and 4. On a wide key m equals h, so they cross the rightmost square of the back face at 45
    // degrees.
    for (std::size_t i = 0; i < m_backLineDecorationLayer.size(); ++i) {
        const double o = (r / 2.0) * (static_cast<double>(i) - 1.0);
        QPainterPath path;
        path.moveTo(w - m, o);
        path.lineTo(w, h + o);
        m_backLineDecorationLayer[i]->setFrame({0.0, 0.0, w, h});
        m_backLineDecorationLayer[i]->setPath(path);
    }
}

void ZZButton::touchesBegan(const ui::Touches& touches) {
    ui::Button::touchesBegan(touches);
    auto press = ui::Animation::keyframes(ui::keypath::scale, {1.2, 1.0, 0.9, 1.0}, 0.15);
    press.timing = ui::TimingFunction::easeOut();
    layer().addAnimation(std::move(press));
}
