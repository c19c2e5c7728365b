/*
 * Prepares the desktop window in its constructor: title, icon and sizes first, then the last
 * session's geometry, then the quit keys and the life cycle. saveGeometry() writes the bytes that
 * the next session's constructor reads.
 */
#include "app/GameWindow.h"

#include "app/GameApplication.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/ui/Window.h"
#include "play/PlayCubeScreen.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QShortcut>

GameWindow::GameWindow(GameApplication& game, std::shared_ptr<ui::Window> window)
    : m_host(std::move(window)) {
    m_host.setWindowTitle(QStringLiteral("Cube"));
    m_host.setWindowIcon(QIcon(QStringLiteral(":/app/cube-app-icon.png")));
    m_host.setMinimumSize(PlayCubeScreen::minimumSize().toSize());
    // Set before the stored geometry, which then replaces it; on a first run nothing is stored and
    // 390 x 844 stands.
    m_host.resize(firstSize);
    if (const auto stored = foundation::DefaultsStore::standard().dataForKey(geometryKey)) {
        m_host.restoreGeometry(QByteArray(reinterpret_cast<const char*>(stored->data()),
                                          static_cast<qsizetype>(stored->size())));
    }
    // The shortcuts and the life cycle belong to the widget.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::Quit), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        QObject::connect(new QShortcut(keys, &m_host), &QShortcut::activated, [] { QApplication::quit(); });
    }
    // The life cycle calls into `game` until the widget is destroyed, so the game has to outlive
    // this window.
    game.followLifeCycleOf(m_host);
}

GameWindow::~GameWindow() = default;

void GameWindow::show() {
    m_host.show();
}

// Reads the live widget, so it must be called while the window still exists.
void GameWindow::saveGeometry() const {
    const QByteArray geometry = m_host.saveGeometry();
    foundation::DefaultsStore::standard().setData(geometryKey,
                                                  foundation::DefaultsData(geometry.begin(), geometry.end()));
}
