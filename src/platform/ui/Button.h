#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Insets.h"
#include "platform/ui/Label.h"

#include <QImage>
#include <map>

namespace ui {

// A control with a title, an image and a background image for each state; a state without its own
// value uses the normal state's. The image sits to the left of the title, both centred; the image and
// title insets shift each by half their difference, the content insets shrink the box both share.
class Button : public Control {
public:
    enum class Type { Custom, System };

    explicit Button(Type type = Type::Custom);

    Type type() const { return m_type; }
    // A button's tip is its name: the one set, or else its title.
    std::string toolTip() const override;

    virtual void setTitle(const std::optional<std::string>& title, unsigned state = Normal);
    std::optional<std::string> titleForState(unsigned state) const;
    std::optional<std::string> currentTitle() const { return titleForState(this->state()); }
    virtual void setTitleColor(const std::optional<foundation::Color>& color, unsigned state = Normal);
    std::optional<foundation::Color> titleColorForState(unsigned state) const;
    std::optional<foundation::Color> currentTitleColor() const { return titleColorForState(this->state()); }
    virtual void setImage(const QImage& image, unsigned state = Normal);
    QImage imageForState(unsigned state) const;
    virtual void setBackgroundImage(const QImage& image, unsigned state = Normal);
    QImage backgroundImageForState(unsigned state) const;
    foundation::Color tintColor() const { return m_tintColor; }
    void setTintColor(const foundation::Color& color);

    Label& titleLabel() const { return *m_titleLabel; }
    ImageView& imageView() const { return *m_imageView; }

    void setContentEdgeInsets(const Insets& insets);
    void setImageEdgeInsets(const Insets& insets);
    void setTitleEdgeInsets(const Insets& insets);
    Insets contentEdgeInsets() const { return m_contentInsets; }
    Insets imageEdgeInsets() const { return m_imageInsets; }
    Insets titleEdgeInsets() const { return m_titleInsets; }

    virtual QRectF contentRectForBounds(const QRectF& bounds) const;
    virtual QRectF titleRectForContentRect(const QRectF& content) const;
    virtual QRectF imageRectForContentRect(const QRectF& content) const;
    QSizeF intrinsicContentSize() const override;
    void layoutSubviews() override;

protected:
    void stateDidChange() override;
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    template <typename T> static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
    QSizeF imageSize(const QRectF& content) const;
    QSizeF titleSize(const QRectF& content) const;
    void refreshContent();

    Type m_type;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, foundation::Color> m_titleColors;
    std::map<unsigned, QImage> m_images;
    std::map<unsigned, QImage> m_backgroundImages;
    foundation::Color m_tintColor{0.0, 0.478, 1.0, 1.0};
    Insets m_contentInsets;
    Insets m_imageInsets;
    Insets m_titleInsets;
};

} // namespace ui
