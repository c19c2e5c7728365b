#include "platform/ui/ApplicationLifeCycle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Shown, minimised, restored, focus lost and won, hidden and shown again: only showing and restoring
// activate the application, only minimising and hiding send it to the background.
TEST(ApplicationLifeCycleTest, ShowingAndRestoringActivateAndFocusChangesDoNothing) {
    // The journal outlives the window, which hides (and enters the background) as it goes.
    std::vector<std::string> journal;
    QWidget window;
    new ui::ApplicationLifeCycle(window, {[&] { journal.push_back("active"); },
                                          [&] { journal.push_back("foreground"); },
                                          [&] { journal.push_back("background"); }});
    window.show();
    EXPECT_EQ(journal, std::vector<std::string>{"active"});

    window.setWindowState(Qt::WindowMinimized);
    QEvent minimised(QEvent::WindowStateChange);
    QCoreApplication::sendEvent(&window, &minimised);
    window.setWindowState(Qt::WindowNoState);
    QEvent restored(QEvent::WindowStateChange);
    QCoreApplication::sendEvent(&window, &restored);
    EXPECT_EQ(journal, (std::vector<std::string>{"active", "background", "foreground", "active"}));

    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&window, &out);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&window, &in);
    QEvent deactivated(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &deactivated);
    EXPECT_EQ(journal.size(), 4u);

    window.hide();
    window.show();
    EXPECT_EQ(journal, (std::vector<std::string>{"active", "background", "foreground", "active", "background",
                                                 "foreground", "active"}));
}

} // namespace
