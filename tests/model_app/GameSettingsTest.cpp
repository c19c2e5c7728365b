/*
 * Runs GameSettings against a temporary defaults store and records what its delegates hear. Values
 * are written through setters or hand-written JSON, the store is restarted, and the getters must
 * return the stored value or, when it is unusable, the default with a log line. Setters also send
 * a message to each live registration in order, and the delegate tests cover repeated, removed and
 * destroyed receivers.
 */
#include "model/GameSettings.h"

#include "TemporaryDefaults.h"

#include <QImage>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Writes down every message it hears as text, with the value.
class RecordingDelegate final : public GameSettingsDelegate {
public:
    // The list is held by reference and must outlive the delegate. Delegates sharing one list show
    // the order of calls between them, and the name tells them apart.
    RecordingDelegate(std::vector<std::string>& heard, std::string name)
        : m_heard(heard), m_name(std::move(name)) {}

    void sceneBackgroundDidChange(const QImage& image) override {
        // Just the width is written down, enough to recognise a test image; the orientation
        // message likewise records y alone.
        hear("background " + std::to_string(image.width()));
    }
    // std::to_string turns a bool into 0 or 1 and prints a float with six decimals, so 1.4f is
    // expected as "1.400000".
    void sceneFloorBackgroundVisibleDidChange(bool v) override { hear("floor " + std::to_string(v)); }
    void cubeZoomDidChange(float v) override { hear("zoom " + std::to_string(v)); }
    void cubeOrientationDidChange(ZZVector3f v) override { hear("orientation " + std::to_string(v.y)); }
    void automaticallyDeviceOrientsToZeroAnglesDidChange(bool v) override {
        hear("autoZero " + std::to_string(v));
    }
    void rotatingCubeWithPhoneDidChange(bool v) override { hear("withPhone " + std::to_string(v)); }
    void wideMoveEnablingDidChange(bool v) override { hear("wide " + std::to_string(v)); }
    void physicallyBasedLightingDidChange(bool v) override { hear("lighting " + std::to_string(v)); }
    void cubieStyleOfBlackEdgedDidChange(bool v) override { hear("blackEdged " + std::to_string(v)); }

    // Runs after the line is recorded, while the settings are still going through their delegates,
    // so a test can change the delegates' lifetime in the middle of a change.
    std::function<void()> onHear;

private:
    void hear(const std::string& what) {
        m_heard.push_back(m_name + ": " + what);
        if (onHear) {
            onHear();
        }
    }
    std::vector<std::string>& m_heard;
    std::string m_name;
};

class GameSettingsTest : public testing::Test {
protected:
    GameSettings& settings() { return m_settings; }

    // Declared ahead of m_settings so that the temporary store is in place when the settings are
    // built and outlasts them.
    TemporaryDefaults m_defaults;
    GameSettings m_settings; // a fresh store per test; the shared one keeps its delegates for the process
    std::vector<std::string> m_heard;
};

// Filled by position in read() and in the expected values. Six neighbouring bools mean that a
// changed member order would still compile but compare the wrong settings.
struct Snapshot {
    bool floor, wide, withPhone, autoZero, lighting, blackEdged;
    float zoom;
    ZZVector3f orientation;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot read(const GameSettings& s) {
    return {s.sceneFloorBackgroundVisible(),
            s.wideMoveEnabled(),
            s.rotatingCubeWithPhone(),
            s.automaticallyDeviceOrientsToZeroAngles(),
            s.physicallyBasedLighting(),
            s.cubieStyleOfBlackEdged(),
            s.cubeZoom(),
            s.cubeOrientation()};
}

const Snapshot defaults{true, false, true, true, true, true, 1.0f, {0.34906584f, 0.0f, 0.0f}};

TEST_F(GameSettingsTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(read(settings()), defaults);
    // A missing value is normal and must stay silent; log lines are for values that are present
    // but unusable.
    EXPECT_TRUE(m_defaults.log().empty());
}

TEST_F(GameSettingsTest, EveryValueSurvivesARestartIncludingZeroAndFalse) {
    settings().setSceneFloorBackgroundVisible(false);
    settings().setWideMoveEnabled(true);
    settings().setRotatingCubeWithPhone(false);
    settings().setAutomaticallyDeviceOrientsToZeroAngles(false);
    settings().setPhysicallyBasedLighting(false);
    settings().setCubieStyleOfBlackEdged(false);
    settings().setCubeZoom(0.0f);
    settings().setCubeOrientation({0.1f, -0.2f, 0.3f});
    m_defaults.restart();
    // Every value here differs from its default, so none can pass by being lost. A stored false or
    // 0.0f must be told apart from an absent entry.
    EXPECT_EQ(read(GameSettings()),
              (Snapshot{false, true, false, false, false, false, 0.0f, {0.1f, -0.2f, 0.3f}}));
    settings().setCubeZoom(1.4f);
    m_defaults.restart();
    // The comparison is exact, so 1.4f must come back from the store without any rounding change.
    EXPECT_EQ(GameSettings().cubeZoom(), 1.4f);
}

TEST_F(GameSettingsTest, AHandWrittenFileIsReadWithItsTypes) {
    // Each value carries its type. The middle component is an integer among doubles and is still
    // accepted as a number.
    m_defaults.restartWith(R"({
        "settings.cubeZoom": {"double": 0.5},
        "settings.wideMoveEnabled": {"bool": true},
        "settings.cubeOrientation": {"array": [{"double": 0.1}, {"integer": 0}, {"double": 0.3}]}
    })");
    EXPECT_EQ(settings().cubeZoom(), 0.5f);
    EXPECT_TRUE(settings().wideMoveEnabled());
    EXPECT_EQ(settings().cubeOrientation(), (ZZVector3f{0.1f, 0.0f, 0.3f}));
    EXPECT_TRUE(m_defaults.log().empty());
}

TEST_F(GameSettingsTest, UnusableStoredValuesReadAsTheDefaultWithALogLine) {
    struct Case {
        const char* key;
        const char* stored;
    };
    // Each case spoils one value: a wrong type, a number that is not finite, 1e300, which is
    // beyond the range of float, or an array with a missing or non-numeric component. A single bad
    // component discards the whole orientation; the good ones are not kept.
    const Case cases[] = {
        {"settings.cubeZoom", R"({"string": "1.4"})"},
        {"settings.cubeZoom", R"({"double": "nan"})"},
        {"settings.cubeZoom", R"({"double": 1e300})"},
        {"settings.wideMoveEnabled", R"({"double": "nan"})"},
        {"settings.sceneFloorBackgroundVisible", R"({"string": "NO"})"},
        {"settings.cubeOrientation", R"({"array": [{"double": 0.1}, {"double": 0.2}]})"},
        {"settings.cubeOrientation", R"({"array": [{"double": 0.1}, {"bool": true}, {"double": 0.3}]})"},
        {"settings.cubeOrientation", R"({"array": [{"double": 0.1}, {"double": "inf"}, {"double": 0.3}]})"},
        {"settings.cubeOrientation", R"({"data": "AAAA"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        m_defaults.restartWith(std::string("{\"") + c.key + "\": " + c.stored + "}");
        // Counted after the restart, so lines written while loading the file are left out of the
        // comparison.
        const std::size_t linesBefore = m_defaults.log().size();
        // m_settings is the same object in every case, so the getters have to read the store again
        // after each restart instead of keeping earlier values.
        EXPECT_EQ(read(settings()), defaults);
        // All eight settings are read, but the seven absent ones are silent, so exactly one line
        // is due.
        ASSERT_EQ(m_defaults.log().size(), linesBefore + 1);
        EXPECT_NE(m_defaults.log().back().find(c.key), std::string::npos) << m_defaults.log().back();
    }
}

TEST_F(GameSettingsTest, AFlagStoredAsANumberReadsAsWhatTheNumberSays) {
    struct Case {
        const char* key;
        const char* stored;
        bool expected;
    };
    // Zero means false, negative zero included, and any other number here means true; 0.5 must not
    // be cut to 0 first. The zero cases use settings that default to true and the others one that
    // defaults to false, so a fall back to the default would fail.
    const Case cases[] = {
        {"settings.sceneFloorBackgroundVisible", R"({"integer": 0})", false},
        {"settings.wideMoveEnabled", R"({"integer": 1})", true},
        {"settings.rotatingCubeWithPhone", R"({"double": 0})", false},
        {"settings.automaticallyDeviceOrientsToZeroAngles", R"({"integer": 0})", false},
        {"settings.physicallyBasedLighting", R"({"double": -0.0})", false},
        {"settings.cubieStyleOfBlackEdged", R"({"integer": 0})", false},
        {"settings.wideMoveEnabled", R"({"integer": 2})", true},
        {"settings.wideMoveEnabled", R"({"double": 0.5})", true},
    };
    const std::map<std::string, bool (GameSettings::*)() const> getters{
        {"settings.sceneFloorBackgroundVisible", &GameSettings::sceneFloorBackgroundVisible},
        {"settings.wideMoveEnabled", &GameSettings::wideMoveEnabled},
        {"settings.rotatingCubeWithPhone", &GameSettings::rotatingCubeWithPhone},
        {"settings.automaticallyDeviceOrientsToZeroAngles",
         &GameSettings::automaticallyDeviceOrientsToZeroAngles},
        {"settings.physicallyBasedLighting", &GameSettings::physicallyBasedLighting},
        {"settings.cubieStyleOfBlackEdged", &GameSettings::cubieStyleOfBlackEdged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        m_defaults.restartWith(std::string("{\"") + c.key + "\": " + c.stored + "}");
        // The parentheses are needed because a call binds tighter than .*; at() throws if a case
        // names a key without a getter.
        EXPECT_EQ((settings().*getters.at(c.key))(), c.expected);
    }
    EXPECT_TRUE(m_defaults.log().empty());
}

TEST_F(GameSettingsTest, EveryChangeReachesEachRegistrationInOrderEvenWhenUnchanged) {
    auto first = std::make_shared<RecordingDelegate>(m_heard, "first");
    auto second = std::make_shared<RecordingDelegate>(m_heard, "second");
    settings().addDelegate(first);
    settings().addDelegate(second);
    // A second registration of the same delegate is kept, not merged, so "first" hears each change
    // twice, before and after "second". Four changes to three registrations give the twelve lines
    // expected below.
    settings().addDelegate(first);
    settings().setCubeZoom(1.4f);
    // Setting the same value again still sends the message; receivers cannot take a message as
    // proof that the value differs.
    settings().setCubeZoom(1.4f);
    settings().setWideMoveEnabled(true);
    settings().setSceneBackground(QImage(7, 3, QImage::Format_ARGB32));
    const std::vector<std::string> expected{
        "first: zoom 1.400000",  "second: zoom 1.400000", "first: zoom 1.400000", "first: zoom 1.400000",
        "second: zoom 1.400000", "first: zoom 1.400000",  "first: wide 1",        "second: wide 1",
        "first: wide 1",         "first: background 7",   "second: background 7", "first: background 7",
    };
    EXPECT_EQ(m_heard, expected);
    EXPECT_EQ(settings().cubeZoom(), 1.4f);
}

TEST_F(GameSettingsTest, EachSetterSendsItsOwnMessage) {
    auto delegate = std::make_shared<RecordingDelegate>(m_heard, "d");
    settings().addDelegate(delegate);
    settings().setSceneFloorBackgroundVisible(false);
    settings().setCubeOrientation({0.0f, 0.5f, 0.0f});
    settings().setAutomaticallyDeviceOrientsToZeroAngles(false);
    settings().setRotatingCubeWithPhone(false);
    settings().setPhysicallyBasedLighting(false);
    settings().setCubieStyleOfBlackEdged(false);
    // One line per setter, in call order, so a setter that sent a neighbour's message or an extra
    // one would be noticed.
    EXPECT_EQ(m_heard, (std::vector<std::string>{"d: floor 0", "d: orientation 0.500000", "d: autoZero 0",
                                                 "d: withPhone 0", "d: lighting 0", "d: blackEdged 0"}));
}

TEST_F(GameSettingsTest, ADestroyedDelegateIsNeverCalledNorKeptAlive) {
    auto kept = std::make_shared<RecordingDelegate>(m_heard, "kept");
    auto gone = std::make_shared<RecordingDelegate>(m_heard, "gone");
    std::weak_ptr<RecordingDelegate> watch = gone;
    settings().addDelegate(gone);
    settings().addDelegate(kept);
    gone.reset();
    // The settings hold no owning reference: releasing the test's pointer destroys the delegate
    // although it is still registered.
    EXPECT_TRUE(watch.expired());
    // The destroyed delegate was registered first, so delivery has to pass over it and still reach
    // the next one.
    settings().setCubeZoom(2.0f);
    EXPECT_EQ(m_heard, std::vector<std::string>{"kept: zoom 2.000000"});
}

TEST_F(GameSettingsTest, RemovedAndGoneDelegatesLeaveTheList) {
    const std::size_t before = settings().delegateCount();
    auto kept = std::make_shared<RecordingDelegate>(m_heard, "kept");
    auto removed = std::make_shared<RecordingDelegate>(m_heard, "removed");
    settings().addDelegate(kept);
    settings().addDelegate(removed);
    for (int i = 0; i < 20; ++i) {
        // Destroyed at the end of each round, leaving twenty registrations whose delegates are
        // gone.
        auto passing = std::make_shared<RecordingDelegate>(m_heard, "passing");
        settings().addDelegate(passing);
    }
    settings().removeDelegate(removed.get());
    // Of the 22 added, one was removed and twenty have expired, so the count grows by one.
    EXPECT_EQ(settings().delegateCount(), before + 1);
    settings().setWideMoveEnabled(false);
    EXPECT_EQ(m_heard, std::vector<std::string>{"kept: wide 0"});
    settings().removeDelegate(kept.get());
}

TEST_F(GameSettingsTest, ADelegateReleasedDuringAChangeIsSkippedForTheRestOfIt) {
    auto first = std::make_shared<RecordingDelegate>(m_heard, "first");
    auto second = std::make_shared<RecordingDelegate>(m_heard, "second");
    // Captures the test's own pointer by reference, so the only owner of "second" lets go after
    // "first" has been called and before its own turn. Whether a delegate is alive must therefore
    // be decided at each call, not once at the start.
    first->onHear = [&] { second.reset(); };
    settings().addDelegate(first);
    settings().addDelegate(second);
    settings().setWideMoveEnabled(true);
    EXPECT_EQ(m_heard, std::vector<std::string>{"first: wide 1"});
}

TEST_F(GameSettingsTest, SettersWriteWithoutDelegatesAndTheBackgroundStoresNothing) {
    settings().setSceneBackground(QImage(2, 2, QImage::Format_ARGB32));
    // The background image is passed to delegates but not stored, so setting it must not even
    // create the defaults file.
    EXPECT_FALSE(std::filesystem::exists(m_defaults.file()));
    settings().setWideMoveEnabled(true);
    m_defaults.restart();
    // The default is false, so true here can only have come from the store, written with no
    // delegate registered.
    EXPECT_TRUE(GameSettings().wideMoveEnabled());
}

} // namespace
