#pragma once

#include "engagement/AppInfoItem.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One row of the other-apps list: the application's icon, name, description, a badge when it is free, a
// button to its store page and, once its album picture has arrived, that picture with a play mark, which
// plays the promotional video. Store pages and videos open in the browser, https only. Texts from the
// list are shown as they are, never as markup.
class MyTableViewCell final : public ui::View {
public:
    static constexpr const char* reuseIdentifier{"MyTableViewCell"};
    static constexpr double rowHeight = 120.0;
    // How long "No video available" stays on the row.
    static constexpr double noVideoNoticeSeconds = 1.5;

    MyTableViewCell();

    // Shows `item` and starts loading its album picture.
    void configure(const AppInfoItem& item);

    bool appIsFree() const { return m_appIsFree; }
    // Shows the free badge for true and hides it for false.
    void setAppIsFree(bool appIsFree);
    const std::optional<std::string>& appAlbumFileName() const { return m_appAlbumFileName; }
    const std::optional<std::string>& appVideoFileName() const { return m_appVideoFileName; }

    ui::ImageView& appImageView() const { return *m_appImageView; }
    ui::Label& appNameLabel() const { return *m_appNameLabel; }
    ui::Label& appDescriptionLabel() const { return *m_appDescriptionLabel; }
    ui::Button& appStoreLinkButton() const { return *m_appStoreLinkButton; }
    ui::Label& appIsFreeLabel() const { return *m_appIsFreeLabel; }
    ui::Button& appVideoButton() const { return *m_appVideoButton; }
    ui::ImageView& appVideoOverlayImageView() const { return *m_appVideoOverlayImageView; }

    void layoutSubviews() override;

private:
    void loadAppAlbum();
    void _downloadAppAlbumImage(const std::string& fileName);
    void albumArrived(const std::string& fileName, const QImage& picture);
    void _openAppStorePage();
    void _playAppVideo();
    void logTap(const std::string& event);

    std::shared_ptr<ui::ImageView> m_appImageView;
    std::shared_ptr<ui::Label> m_appNameLabel;
    std::shared_ptr<ui::Label> m_appDescriptionLabel;
    std::shared_ptr<ui::Button> m_appStoreLinkButton;
    std::shared_ptr<ui::Label> m_appIsFreeLabel;
    std::shared_ptr<ui::Button> m_appVideoButton;
    std::shared_ptr<ui::ImageView> m_appVideoOverlayImageView;

    std::optional<std::string> m_appBundleID;
    std::optional<QUrl> m_appURL;
    bool m_appIsFree{true};
    std::optional<std::string> m_appAlbumFileName;
    std::optional<std::string> m_appVideoFileName;
};
