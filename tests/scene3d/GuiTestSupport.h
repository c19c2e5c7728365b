#pragma once

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

// The QGuiApplication that GL tests need: made on first use, so that listing the tests needs no display, and
// destroyed when the tests end, before the process's static objects go.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    static void ensure() {
        if (!QGuiApplication::instance())
            app() = std::make_unique<QGuiApplication>(s_argc, s_argv);
    }
    void TearDown() override { app().reset(); }

private:
    static std::unique_ptr<QGuiApplication>& app() {
        static std::unique_ptr<QGuiApplication> instance;
        return instance;
    }
    static inline int s_argc = 1;
    static inline char s_name[] = "gl_tests";
    static inline char* s_argv[] = {s_name, nullptr};
};

inline ::testing::Environment* const kGuiApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

inline void ensureGuiApplication() {
    GuiApplicationEnvironment::ensure();
}
