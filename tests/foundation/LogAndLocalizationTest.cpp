/*
 * Checks that log lines reach the installed sink unchanged, and that texts are looked up by their
 * English wording and filled with numbers. Sink and translator are shared by the whole process, so
 * a test that installs one also removes it.
 */
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Log, LinesGoToTheInstalledSinkAsWritten) {
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& line) { lines.push_back(line); });
    foundation::logLine("ZZButton:: setTitle()!");
    foundation::logLine("");
    foundation::setLogSink({});
    foundation::logLine("to stderr, not to the old sink");
    EXPECT_EQ(lines, (std::vector<std::string>{"ZZButton:: setTitle()!", ""}));
}

// Answers for a single text from code. A null string tells Qt that there is no translation, which
// makes it fall back to the source text. isEmpty is overridden because a translator that has
// loaded no file reports itself as empty.
class GermanStrings : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        return QString::fromUtf8(source) == "Already solved." ? QStringLiteral("Schon gelöst.") : QString();
    }
};

TEST(Localization, TheEnglishTextIsTheKeyAndComesBackWhenUntranslated) {
    EXPECT_EQ(foundation::localized("Error occurred!"), "Error occurred!");
    GermanStrings german;
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(foundation::localized("Already solved."), "Schon gelöst.");
    EXPECT_EQ(foundation::localized("Solve the cube?"), "Solve the cube?");
    EXPECT_EQ(foundation::localized("Grüße, ✓"), "Grüße, ✓");
    QCoreApplication::removeTranslator(&german);
}

// Only "%d" takes a number: "%s" stays as it is and uses none, so the 1 goes to the "%d" after it
// and the 2 is dropped. When the numbers run out, the remaining placeholder stays in the text.
TEST(Localization, FormatsFillEachPlaceholderInTurnAndLeaveTheRest) {
    EXPECT_EQ(foundation::localizedFormat("STEP: %d/%d", {3, 25}), "STEP: 3/25");
    EXPECT_EQ(foundation::localizedFormat("STEPS: %d", {-1}), "STEPS: -1");
    EXPECT_EQ(foundation::localizedFormat("%d and %d", {7}), "7 and %d");
    EXPECT_EQ(foundation::localizedFormat("%s %d", {1, 2}), "%s 1");
}

} // namespace
