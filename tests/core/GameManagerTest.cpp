// The game manager's start-up (load or create, then write), its saving, and the order in
// which a closing tutorial picks the game page to start.
#include <gtest/gtest.h>

#include "core/GameEngine.h"
#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "core/SaveTestSupport.h"
#include "core/ShortMessageManager.h"
#include "platform/Storage.h"
#include "platform/TextLabel.h"
#include "support/FaultyFileSystem.h"
#include "support/TestPlatform.h"

namespace {
// One run of the game: a platform on a data directory and a scene with a game manager.
struct GameRun {
    // The scene is built on a reference to the platform, so the platform is declared first.
    // Members are destroyed in reverse order, which ends the scene while its platform still
    // exists. gm is a plain pointer into the scene and dies with it.
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Scene> scene;
    GameManager* gm = nullptr;
    // Builds the run without starting it. Each test calls scene->Start() itself, so it can first
    // add pages and set the manager's pointers.
    GameRun(const std::string& dir, int64_t ticks, const std::string& ownedElsewhere = "") {
        PlatformOptions o = TestOptions(dir, false);
        o.saveOwnedElsewhere = ownedElsewhere;
        platform = std::make_unique<Platform>(o);
        LocalDateTime t;
        t.ticks = ticks;
        // The clock is fixed before the scene exists, so the date stamped at start equals ticks
        // exactly and can be compared with EXPECT_EQ.
        platform->clock.SetFixed(t);
        scene = std::make_unique<Scene>(*platform);
        gm = &scene->Root().AddChild("GameManager").Add<GameManager>();
    }
};
// A game page's engine that counts the games it was asked to start.
template <bool ::SaveData::*Flag>
struct CountingEngine : GameEngine {
    int starts = 0;
    // Only counts and does not call the base version, so a started page shows up as a number and
    // no game is played.
    void OnPageEnabled() override { ++starts; }
    // The flag is a template argument, a pointer to a member of the record. That makes the three
    // aliases below distinct types, each naming its own tutorial flag for the manager to set.
    bool ::SaveData::*TutorialFlag() const override { return Flag; }
};
using SingleEngine = CountingEngine<&::SaveData::bSingleTutorialShown>;
using VersusEngine = CountingEngine<&::SaveData::bVersusTutorialShown>;
using TimeAttackEngine = CountingEngine<&::SaveData::bTimeAttackTutorialShown>;
// The two starts are 600,000,000 ticks apart, one minute at 100 nanoseconds a tick, so a date that
// was restamped cannot be mistaken for one that was carried over.
constexpr int64_t kFirst = 638000000000000000, kSecond = 638000000600000000;
}  // namespace

TEST(GameManagerTest, FirstRunWritesAFreshRecord) {
    TempDir dir;
    GameRun run(dir.path, kFirst);
    run.scene->Start();
    ASSERT_EQ(GameManager::manager, run.gm);
    EXPECT_EQ(run.platform->TargetFrameRate(), 60);
    const SaveData& d = run.gm->saveData;
    EXPECT_EQ(d.dateTime.Ticks(), kFirst);
    EXPECT_EQ(d.extraDateTime.Ticks(), kFirst);
    EXPECT_EQ(d.dateTime.Kind(), nrbf::DateTimeKind::Local);
    EXPECT_TRUE(d.bMusic);
    EXPECT_TRUE(d.bSound);
    EXPECT_FALSE(d.bSingleTutorialShown || d.bVersusTutorialShown || d.bTimeAttackTutorialShown ||
                 d.bWarningShowed);
    for (int s : d.singleNormalScores) EXPECT_EQ(s, 0);
    // The test makes no SaveData() call, so the file and the "Data Saved" line come from Start()
    // alone.
    EXPECT_TRUE(run.platform->storage.Exists(dir.path + "/VEXOSF"));
    EXPECT_TRUE(run.platform->log.Contains("Data Saved"));
    EXPECT_TRUE(run.platform->log.Contains("Data Loaded")) << "a fresh record is a loaded one";
    EXPECT_TRUE(run.platform->log.Contains(dir.path)) << "the data directory is logged";
}

TEST(GameManagerTest, SecondRunKeepsValuesAndRestampsOnlyTheDate) {
    TempDir dir;
    {
        // The inner block ends the first run before the second begins. Two live runs on one folder
        // would leave the second without ownership, and it would write nothing.
        GameRun first(dir.path, kFirst);
        first.scene->Start();
        first.gm->saveData.scoreMatchEndless = 321;
        first.gm->saveData.singleInvertScores[9] = 10;
        // A fresh record has music on, so finding it off in the second run shows that the value
        // came from the file.
        first.gm->saveData.bMusic = false;
        first.gm->saveData.extraFloatVars[2] = -1.5f;
        // Start() has already written its record and the assignments above touch memory only, so
        // without this call they would be lost with the scene.
        first.gm->SaveData();
    }
    EXPECT_EQ(GameManager::manager, nullptr) << "cleared with its scene";
    GameRun second(dir.path, kSecond);
    second.scene->Start();
    const SaveData& d = second.gm->saveData;
    EXPECT_TRUE(second.platform->log.Contains("Data Loaded"));
    EXPECT_EQ(d.dateTime.Ticks(), kSecond);
    EXPECT_EQ(d.extraDateTime.Ticks(), kFirst) << "the reserve date is carried, not restamped";
    EXPECT_EQ(d.scoreMatchEndless, 321);
    EXPECT_EQ(d.singleInvertScores[9], 10);
    EXPECT_FALSE(d.bMusic);
    EXPECT_EQ(d.extraFloatVars[2], -1.5f);
    // And the restamped record reached the file at start.
    std::vector<unsigned char> bytes;
    // Reads the file back rather than relying on the record in memory. The second run has not
    // called SaveData() either, so kSecond on disk can only come from its start.
    ASSERT_TRUE(second.platform->storage.ReadAll(dir.path + "/VEXOSF", bytes));
    SaveData onDisk;
    std::string error;
    ASSERT_TRUE(SaveLoad::Decode(bytes, {}, onDisk, error)) << error;
    EXPECT_EQ(onDisk.dateTime.Ticks(), kSecond);
}

TEST(GameManagerTest, TutorialDisabledStartsOnlyTheFirstActivePage) {
    TempDir dir;
    GameRun run(dir.path, kFirst);
    SceneObject& single = run.scene->Root().AddChild("SinglePage");
    SceneObject& versus = run.scene->Root().AddChild("VersusPage");
    SceneObject& ta = run.scene->Root().AddChild("TimeAttackPage");
    auto& singleEngine = single.Add<SingleEngine>();
    auto& versusEngine = versus.Add<VersusEngine>();
    auto& taEngine = ta.Add<TimeAttackEngine>();
    // The manager chooses among these three pointers, so they are set before the scene starts.
    run.gm->singleGamePage = &singleEngine;
    run.gm->versusGamePage = &versusEngine;
    run.gm->taGamePage = &taEngine;
    run.scene->Start();

    run.gm->TutorialDisabled();  // all three active: the single-player page comes first
    EXPECT_EQ(singleEngine.starts, 1);
    EXPECT_EQ(versusEngine.starts, 0);
    EXPECT_TRUE(run.gm->saveData.bSingleTutorialShown);
    EXPECT_FALSE(run.gm->saveData.bVersusTutorialShown);

    // With the first page closed the same call falls through to the next. The time attack flag
    // must stay false until that page is the first active one.
    single.SetActive(false);
    run.gm->TutorialDisabled();  // versus before time attack
    EXPECT_EQ(versusEngine.starts, 1);
    EXPECT_EQ(taEngine.starts, 0);
    EXPECT_TRUE(run.gm->saveData.bVersusTutorialShown);
    EXPECT_FALSE(run.gm->saveData.bTimeAttackTutorialShown);

    versus.SetActive(false);
    run.gm->TutorialDisabled();
    EXPECT_EQ(taEngine.starts, 1);
    EXPECT_TRUE(run.gm->saveData.bTimeAttackTutorialShown);

    // No page active: no flag changes, but the record is still written.
    ta.SetActive(false);
    // Earlier calls set both flags. They are put back to false so that a flag set wrongly by the
    // next call would show.
    run.gm->saveData.bSingleTutorialShown = false;
    run.gm->saveData.bTimeAttackTutorialShown = false;
    // The start and the three calls above have logged "Data Saved" already. Without clearing, the
    // last check would pass on an old line.
    run.platform->log.Clear();
    run.gm->TutorialDisabled();
    EXPECT_FALSE(run.gm->saveData.bTimeAttackTutorialShown);
    EXPECT_FALSE(run.gm->saveData.bSingleTutorialShown);
    EXPECT_TRUE(run.platform->log.Contains("Data Saved"));
}

namespace {
// A run on an injected file system, with the message banner in the scene.
struct FaultyRun {
    // Declared before the platform, which keeps using it through the pointer in its options, and
    // therefore destroyed after it.
    FaultyFileSystem files;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Scene> scene;
    GameManager* gm = nullptr;
    TextLabel* bannerText = nullptr;
    int bannerShows = 0;
    std::string lastShown;
    explicit FaultyRun(const std::string& dir, const std::vector<FaultyFileSystem::Fault>& faults) {
        // Faults go in before the platform is made, so even the load and the write done at start
        // meet them.
        for (const auto& f : faults) files.Add(f);
        PlatformOptions o = TestOptions(dir, false);
        o.files = &files;
        platform = std::make_unique<Platform>(o);
        scene = std::make_unique<Scene>(*platform);
        gm = &scene->Root().AddChild("GameManager").Add<GameManager>();
        SceneObject& banner = scene->Root().AddChild("Banner");
        auto& sm = banner.Add<ShortMessageManager>();
        bannerText = &banner.AddChild("Text").Add<TextLabel>();
        sm.shortText = bannerText;
        sm.boxRec = &banner.Rect();
        // The three game pages, none of them open.
        SceneObject& pages = scene->Root().AddChild("Pages");
        // Closing the parent is enough to make the pages inactive, so TutorialDisabled() starts no
        // game here and sets no flag, but still goes through a save.
        pages.SetActive(false);
        gm->singleGamePage = &pages.AddChild("Single").Add<SingleEngine>();
        gm->versusGamePage = &pages.AddChild("Versus").Add<VersusEngine>();
        gm->taGamePage = &pages.AddChild("TimeAttack").Add<TimeAttackEngine>();
        // Unlike GameRun, this one starts itself, then looks at once for a message raised during
        // the start.
        scene->Start();
        Poll();
    }
    // Counts the messages the banner was given since the last look (the banner only ever
    // sets its text when a message starts).
    void Poll() {
        if (bannerText->text.empty()) return;
        ++bannerShows;
        lastShown = bannerText->text;
        // Emptying the label marks the message as counted. If the same text is shown later it is
        // counted again, which a comparison with the last text would miss.
        bannerText->text.clear();
    }
    void Save() {
        gm->SaveData();
        Poll();
    }
    void Frames(int n) {
        // Looks after each frame, not once at the end, so a message that appears and is replaced
        // within the n frames is still counted.
        for (int i = 0; i < n; ++i) {
            scene->Frame(1.0f / 60);
            Poll();
        }
    }
    int LinesWith(const std::string& part) const {
        int n = 0;
        // Counts log entries, not occurrences: an entry that holds the part twice adds one.
        for (auto& e : platform->log.Entries()) n += e.text.find(part) != std::string::npos;
        return n;
    }
};
}  // namespace

TEST(GameManagerTest, FailingWritesAreReportedOnceUntilSavingWorksAgain) {
    TempDir dir;
    FaultyRun run(dir.path, {{"write", "VEXOSF.tmp", "No space left on device"}});
    // The write at start has already failed by now, so the one report expected below belongs to
    // it, and the 21 saves in the loop must add none.
    EXPECT_FALSE(run.gm->LastSaveSucceeded());
    EXPECT_FALSE(run.platform->log.Contains("Data Saved"))
        << "a failed write is not reported as saved";
    // The count is odd so that the end differs from the beginning: music starts on, is off after
    // flip 1, on after flip 2 and off after flip 21.
    for (int i = 0; i < 21; ++i) {
        run.gm->saveData.bMusic = !run.gm->saveData.bMusic;  // the switch keeps working
        run.Save();
        run.Frames(3);
    }
    EXPECT_FALSE(run.gm->saveData.bMusic) << "twenty-one flips, in memory";
    EXPECT_EQ(run.LinesWith("without saving"), 1);
    EXPECT_EQ(run.LinesWith("Progress will not be saved: could not write save file " + dir.path +
                            "/VEXOSF (write: No space left on device); the game goes on without "
                            "saving"),
              1);
    EXPECT_EQ(run.bannerShows, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/VEXOSF"));

    // The disk has room again: one line, then saving as usual; a later failure reports anew.
    run.files.Heal();
    // Saved twice on purpose: the first save logs that saving works again, the second must not
    // repeat it. Both log "Data Saved", and as the earlier saves failed, the total is 2.
    run.Save();
    run.Save();
    EXPECT_TRUE(run.gm->LastSaveSucceeded());
    EXPECT_EQ(run.LinesWith("Saving works again: " + dir.path + "/VEXOSF"), 1);
    EXPECT_EQ(run.LinesWith("Data Saved"), 2);
    // This fault strikes at the rename, a later step than the write that failed before. Two more
    // failing saves add one report, which takes the counts below from 1 to 2.
    run.files.Add({"rename", "", "Read-only file system"});
    run.Save();
    run.Save();
    run.Frames(2);
    EXPECT_EQ(run.LinesWith("without saving"), 2);
    EXPECT_EQ(run.bannerShows, 2);
}

TEST(GameManagerTest, UnreadableSaveIsNeverWrittenOver) {
    TempDir dir;
    const std::string path = dir.path + "/VEXOSF";
    {
        GameRun first(dir.path, kFirst);
        first.scene->Start();
        first.gm->saveData.scoreNormalEndless = 55;
        first.gm->SaveData();
    }
    std::vector<unsigned char> before;
    // Reads through a separate Storage without injected faults, to have the true bytes for
    // comparison at the end.
    ASSERT_TRUE(Storage(dir.path).ReadAll(path, before));

    FaultyRun run(dir.path, {{"read", "VEXOSF", "Input/output error"}});
    run.Frames(2);
    EXPECT_FALSE(run.gm->SavingEnabled());
    // The file holds 55, so 0 shows that nothing of it was taken over.
    EXPECT_EQ(run.gm->saveData.scoreNormalEndless, 0) << "a fresh record in memory";
    run.gm->saveData.bSound = false;
    run.Save();
    // A second way to a save besides SaveData(), and it must stay just as quiet. It bypasses
    // run.Save(), hence the separate Poll() after it.
    run.gm->TutorialDisabled();
    run.Poll();
    run.Frames(2);
    EXPECT_EQ(run.LinesWith("Progress will not be saved: save file " + path +
                            " cannot be read (read: Input/output error); it is left as it is; "
                            "the game goes on without saving"),
              1);
    EXPECT_EQ(run.LinesWith("without saving"), 1);
    EXPECT_EQ(run.bannerShows, 1) << "shown once the banner exists, at the first frame";
    EXPECT_EQ(run.lastShown, GameManager::kNotSavedMessage);
    for (const std::string& c : run.files.Writes())
        EXPECT_EQ(c.find("VEXOSF.tmp"), std::string::npos) << "no write was even tried: " << c;
    std::vector<unsigned char> after;
    ASSERT_TRUE(Storage(dir.path).ReadAll(path, after));
    EXPECT_EQ(after, before);
    // A file that was read but holds no record is kept under a .bad name. This one could not be
    // read, so it must not be moved either.
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

TEST(GameManagerTest, SocialPageOpensInTheBrowserOnceTheStudioHasOne) {
    TempDir dir;
    GameRun run(dir.path, kFirst);
    run.scene->Start();
    EXPECT_EQ(run.gm->socialPageAddress, "") << "no page yet";
    // With an empty address the button does nothing. The address is looked up at the press, so
    // setting it after the start is enough for the second press.
    run.gm->FBButton();
    EXPECT_TRUE(run.platform->browser.Opened().empty());
    run.gm->socialPageAddress = "https://example.org/three-hands-studio";
    run.gm->FBButton();
    // Stops the test here if nothing was opened, since the next line indexes the first entry.
    ASSERT_EQ(run.platform->browser.Opened().size(), 1u);
    EXPECT_EQ(run.platform->browser.Opened()[0], "https://example.org/three-hands-studio");
}

// A second copy on a folder the first one owns, and a copy told that another owns it (a
// browser's other tab): each reads the owner's record, plays on it in memory, writes
// nothing and says so in one line.
TEST(GameManagerTest, ACopyThatDoesNotOwnTheFolderPlaysOnTheRecordAndWritesNothing) {
    TempDir dir;
    // The owner stays alive through both passes of the loop, so its hold on the folder lasts while
    // the other copies run.
    GameRun owner(dir.path, kFirst);
    owner.scene->Start();
    owner.gm->saveData.scoreMatchEndless = 31;
    owner.gm->SaveData();
    const auto saved = savetest::ReadFile(dir.path + "/VEXOSF");
    // The empty string makes the copy find out from the folder itself that it is in use. The other
    // string is a reason handed in from outside, and must appear in the log word for word.
    for (const std::string& elsewhere : {std::string(), std::string("another tab has the save")}) {
        SCOPED_TRACE(elsewhere);
        GameRun other(dir.path, kSecond, elsewhere);
        other.scene->Start();
        EXPECT_EQ(other.gm->saveData.scoreMatchEndless, 31);
        EXPECT_FALSE(other.gm->SavingEnabled());
        // Changes the record in memory from 31 to 99, so a save that got through would alter the
        // file and fail the byte comparison below.
        other.gm->saveData.scoreMatchEndless = 99;
        other.gm->SaveData();
        EXPECT_FALSE(other.gm->LastSaveSucceeded());
        EXPECT_FALSE(other.platform->log.Contains("Data Saved"));
        int errors = 0;
        // Adds one for each entry marked as an error. The start and the refused save together must
        // leave exactly one.
        for (const auto& e : other.platform->log.Entries()) errors += e.error;
        EXPECT_EQ(errors, 1);
        const std::string why =
            elsewhere.empty() ? "another copy of the game is using " + dir.path : elsewhere;
        EXPECT_TRUE(other.platform->log.Contains(std::string(GameManager::kNotSavedMessage) + ": " +
                                                 why +
                                                 "; its save is read and not written; the game "
                                                 "goes on without saving"));
        EXPECT_EQ(savetest::ReadFile(dir.path + "/VEXOSF"), saved);
    }
}
