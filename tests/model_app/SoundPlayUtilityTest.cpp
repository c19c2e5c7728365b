/*
 * Checks when SoundPlayUtility makes a player, reuses it and stays quiet, against a factory that
 * counts requests instead of making sound. The fixture installs that factory before each of its
 * tests and takes it out afterwards, while the sound setting lives in a fresh defaults file. A
 * test steers the factory by putting resource names in its sets, calls the utility, and then reads
 * the counters. The last test leaves the fake aside and opens the real built-in wave files.
 */
#include "model/SoundPlayUtility.h"

#include "TemporaryDefaults.h"
#include "model/QtSoundEffectFactory.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Records what the utility asks of the sound backend.
class RecordingSounds final : public SoundEffectFactory {
public:
    // Counts its plays in the factory that made it, through a plain reference, so a player must
    // not be used after that factory has gone.
    class Effect final : public SoundEffect {
    public:
        Effect(RecordingSounds& owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}
        void play() override { ++m_owner.plays[m_name]; }
        // Looked up at each call, so a test can make a player fail after it was made by inserting
        // its name in `failing`.
        bool hasFailed() const override { return m_owner.failing.contains(m_name); }

    private:
        RecordingSounds& m_owner;
        std::string m_name;
    };

    Result makeSoundEffect(const std::string& resource, const std::string& type) override {
        // Counted before the checks below, so an attempt that yields no player counts too.
        ++makes[resource];
        EXPECT_EQ(type, "wav");
        // No player and no error text stands for a resource that isn't there; the next case adds a
        // text and stands for a file that can't be loaded.
        if (missing.contains(resource)) {
            return {};
        }
        if (unloadable.contains(resource)) {
            return {nullptr, "bad file"};
        }
        return {std::make_unique<Effect>(*this, resource), {}};
    }

    std::map<std::string, int> makes;
    std::map<std::string, int> plays;
    std::set<std::string> missing;
    std::set<std::string> unloadable;
    std::set<std::string> failing;
};

class SoundPlayUtilityTest : public testing::Test {
protected:
    void SetUp() override { SoundPlayUtility::setSoundEffectFactory(&m_sounds); }
    // The utility was given a plain pointer to `m_sounds`, which is destroyed with the fixture
    // right after this.
    void TearDown() override { SoundPlayUtility::setSoundEffectFactory(nullptr); }

    static void playEverySound() {
        SoundPlayUtility::playSoundRotatingCube();
        SoundPlayUtility::playSoundCameraShutterClick();
        SoundPlayUtility::playSoundCameraFocusBeep();
        SoundPlayUtility::playSoundCameraFocusing();
        SoundPlayUtility::playSoundCameraFocusingAndBeep();
    }

    TemporaryDefaults m_defaults;
    RecordingSounds m_sounds;
};

TEST_F(SoundPlayUtilityTest, AFreshInstallationIsSilent) {
    EXPECT_TRUE(SoundPlayUtility::isSoundOff());
    playEverySound();
    EXPECT_TRUE(m_sounds.makes.empty());
    EXPECT_TRUE(m_sounds.plays.empty());
}

TEST_F(SoundPlayUtilityTest, WithSoundOnEachSoundHasOnePlayerThatPlaysEveryRequest) {
    SoundPlayUtility::setSoundOff(false);
    for (int i = 0; i < 3; ++i) {
        playEverySound();
    }
    // Three rounds of five sounds give 15 plays but 5 makes, one per sound. Comparing the whole
    // map also catches a play under an unexpected name.
    const std::map<std::string, int> three{{"sound_rotating_cube", 3},
                                           {"camera-shutter-click", 3},
                                           {"camera-focus-beep", 3},
                                           {"camera-focusing", 3},
                                           {"camera-focusing_and_beep", 3}};
    EXPECT_EQ(m_sounds.plays, three);
    for (const auto& [name, count] : m_sounds.makes) {
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_EQ(m_sounds.makes.size(), 5u);
}

TEST_F(SoundPlayUtilityTest, SwitchingSoundOffSilencesTheNextRequestAndIsStoredAsABoolean) {
    SoundPlayUtility::setSoundOff(false);
    SoundPlayUtility::playSoundRotatingCube();
    SoundPlayUtility::setSoundOff(true);
    SoundPlayUtility::playSoundRotatingCube();
    // The first request brings the count to 1, and the one after switching off must leave it
    // there.
    EXPECT_EQ(m_sounds.plays["sound_rotating_cube"], 1);
    // Reopens the store on the same file, so the value checked next has to have been written to
    // it.
    m_defaults.restart();
    EXPECT_EQ(foundation::DefaultsStore::standard().boolForKey("settings.soundOff"), true);
}

TEST_F(SoundPlayUtilityTest, AMissingOrUnloadableSoundIsSilentAndTriedAgainNextTime) {
    SoundPlayUtility::setSoundOff(false);
    m_sounds.missing.insert("camera-focus-beep");
    m_sounds.unloadable.insert("camera-focusing");
    // Two rounds must give two makes for each name, which shows that a failed attempt isn't
    // remembered in place of a player.
    for (int i = 0; i < 2; ++i) {
        SoundPlayUtility::playSoundCameraFocusBeep();
        SoundPlayUtility::playSoundCameraFocusing();
    }
    EXPECT_EQ(m_sounds.makes["camera-focus-beep"], 2);
    EXPECT_EQ(m_sounds.makes["camera-focusing"], 2);
    EXPECT_TRUE(m_sounds.plays.empty());
    // Only the load failure is reported; a missing resource is silent.
    EXPECT_EQ(
        m_defaults.log(),
        (std::vector<std::string>(2, "Error: [AVAudioPlayer initWithContentsOfURL:] failed error=bad file")));
}

TEST_F(SoundPlayUtilityTest, APlayerThatFailsLaterIsReplacedOnTheNextRequest) {
    SoundPlayUtility::setSoundOff(false);
    SoundPlayUtility::playSoundCameraShutterClick();
    // The player from the first click already exists here and starts to report failure, so the
    // next click has to ask the factory again and makes go from 1 to 2.
    m_sounds.failing.insert("camera-shutter-click");
    SoundPlayUtility::playSoundCameraShutterClick();
    EXPECT_EQ(m_sounds.makes["camera-shutter-click"], 2);
}

TEST(SoundResources, EverySoundIsBuiltInAsAWaveFile) {
    for (const char* name : {"sound_rotating_cube", "camera-shutter-click", "camera-focus-beep",
                             "camera-focusing", "camera-focusing_and_beep"}) {
        QFile file(QString::fromStdString(QtSoundEffectFactory::resourcePath(name, "wav")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // A RIFF file opens with "RIFF", four bytes of size and then the form type, so the first
        // 12 bytes must begin with "RIFF" and end with "WAVE".
        const QByteArray header = file.read(12);
        EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE")) << name;
        EXPECT_GT(file.size(), 1000) << name;
    }
    EXPECT_EQ(QtSoundEffectFactory().makeSoundEffect("no-such-sound", "wav").effect, nullptr);
}

} // namespace
