/*
 * Builds one help page from its HelpPage and fits it to the window. The four views are null until
 * viewDidLoad creates them, and viewDidLayoutSubviews relies on them. Layout runs from top to
 * bottom, as the picture's place depends on the title's height and the text's place on the
 * picture's. Closing is left to the navigation delegate, which receives the page itself.
 */
#include "shell/GameHelpPageViewController.h"

#include "platform/foundation/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "play/MainMenuNavigationDelegate.h"
#include "shell/ShellResources.h"

#include <algorithm>

namespace {
constexpr double margin = 24.0;
constexpr double topBar = 64.0;
constexpr double closeSide = 40.0;
// Room the page book keeps for its dots.
constexpr double bottomRoom = 40.0;
constexpr foundation::Color white{1, 1, 1, 1};
constexpr foundation::Color softWhite{1, 1, 1, 0.86};
} // namespace

GameHelpPageViewController::GameHelpPageViewController(HelpPage page) : m_page(std::move(page)) {}

void GameHelpPageViewController::viewDidLoad() {
    view().setName("helpPage");
    m_title = std::make_shared<ui::Label>();
    m_title->setName("helpPageTitle");
    m_title->setText(foundation::localized(m_page.title));
    m_title->setFont(ui::boldSystemFont(24.0));
    m_title->setTextColor(white);
    m_title->setNumberOfLines(0);
    view().addSubview(m_title);

    m_picture = std::make_shared<ui::ImageView>();
    m_picture->setName("helpPagePicture");
    m_picture->setContentMode(ui::ContentMode::AspectFit);
    // A page without a picture keeps an empty image, to which the layout gives no height.
    if (!m_page.picture.empty()) {
        m_picture->setImage(helpPicture(m_page.picture));
    }
    view().addSubview(m_picture);

    std::string text;
    for (const std::string& paragraph : m_page.paragraphs) {
        // Paragraphs are localized one by one and joined by a blank line; the first gets no
        // separator because the text is still empty.
        text += (text.empty() ? "" : "\n\n") + foundation::localized(paragraph);
    }
    m_text = std::make_shared<ui::Label>();
    m_text->setName("helpPageText");
    m_text->setText(text);
    m_text->setFont(ui::systemFont(16.0));
    m_text->setTextColor(softWhite);
    m_text->setNumberOfLines(0);
    view().addSubview(m_text);

    m_close = std::make_shared<ui::Button>();
    m_close->setName("dismissButton");
    m_close->setTitle("\u2715");
    m_close->setTitleColor(white);
    m_close->titleLabel().setFont(ui::boldSystemFont(18.0));
    m_close->setBackgroundColor(foundation::Color{1, 1, 1, 0.16});
    m_close->layer().setCornerRadius(closeSide / 2);
    // The page owns the button, so a strong capture would form a cycle that keeps both alive.
    m_close->addAction(ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](ui::Control&) {
        if (const auto self = std::static_pointer_cast<GameHelpPageViewController>(weak.lock())) {
            self->dismissButtonClicked();
        }
    });
    view().addSubview(m_close);
}

void GameHelpPageViewController::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    // A centred column of at most 520: a 1000 wide window gives left = 240, a 400 wide one gives
    // width 352 and left = 24.
    const double width = std::min(b.width() - 2 * margin, 520.0);
    const double left = (b.width() - width) / 2;
    m_close->setFrame({b.width() - 16 - closeSide, 16, closeSide, closeSide});
    // The height of 1e6 is in effect no limit, so the label reports what all its lines need. The
    // narrower width keeps the title clear of the close button: in a 400 wide window it ends at
    // 336 and the button starts at 344.
    const double titleHeight = m_title->sizeThatFits({width - closeSide, 1e6}).height();
    m_title->setFrame({left, topBar - 8, width - closeSide, titleHeight});
    // The picture at its own shape under the title, the text under it; on a short window the picture
    // gives up its height first.
    const double textHeight = m_text->sizeThatFits({width, 1e6}).height();
    const double pictureTop = m_title->frame().bottom() + 20;
    const QImage& picture = m_picture->image();
    // The height that keeps the picture's shape at full column width: 800 x 400 in a column of 520
    // gives 260. The null test also avoids a division by zero.
    const double natural = picture.isNull() ? 0.0 : width * picture.height() / picture.width();
    const double room = b.height() - bottomRoom - pictureTop - textHeight - 24;
    // With a natural height of 260, room for 300 gives 260, room for 100 gives 100, and negative
    // room gives 0.
    const double pictureHeight = std::clamp(room, 0.0, natural);
    m_picture->setFrame({left, pictureTop, width, pictureHeight});
    // The gap of 24 goes away together with the picture.
    const double textTop = pictureTop + pictureHeight + (pictureHeight > 0 ? 24 : 0);
    m_text->setFrame(
        {left, textTop, width, std::max(0.0, std::min(textHeight, b.height() - bottomRoom - textTop))});
}

void GameHelpPageViewController::dismissButtonClicked() {
    // Once the delegate is gone, a click does nothing.
    if (const auto delegate = m_mainMenuNavigationDelegate.lock()) {
        delegate->doReturnBackFromViewController(*this);
    }
}
