#include "skeleton/animation_state.h"

#include "skeleton/skeleton.h"
#include "tests/host/skeleton/animated_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace skel {
namespace {

// idle sweeps the arm from x 10 to 110 over a second with a tick halfway; walk holds it at 210 for a
// second; jump at -40 for half a second.
const char* const kAnimations = R"([
  {"name": "idle", "bones": [{"bone": "arm", "translate": [[0, 0, 0], [1, 100, 0]]}],
   "events": [{"time": 0.5, "name": "tick"}]},
  {"name": "walk", "bones": [{"bone": "arm", "translate": [[0, 200, 0], [1, 200, 0]]}]},
  {"name": "jump", "bones": [{"bone": "arm", "translate": [[0, -50, 0], [0.5, -50, 0]]}]}
])";

std::string describe(EventType type, const Event* event, int loopCount) {
    switch (type) {
    case EventType::Start:
        return "start";
    case EventType::End:
        return "end";
    case EventType::Complete:
        return "complete " + std::to_string(loopCount);
    case EventType::Event:
        return "event " + (event != nullptr && event->data != nullptr ? event->data->name : "?");
    }
    return "?";
}

// What one entry heard, and how often it was disposed; the entry's userData points here.
struct Record {
    std::string name;
    std::vector<EventType> heard;
    int disposed = 0;
};

class AnimationStateTest : public testing::Test {
protected:
    AnimationStateTest() {
        state->setDisposeHook([](TrackEntry& entry) {
            if (entry.userData != nullptr) {
                ++static_cast<Record*>(entry.userData)->disposed;
            }
        });
    }

    const Animation* animation(const std::string& name) const { return data->findAnimation(name); }

    // The entry, with a record of its own and a listener that adds to it and to the log.
    TrackEntry* watched(TrackEntry* entry) {
        if (entry == nullptr) {
            return nullptr;
        }
        Record& record = records.emplace_back();
        record.name = entry->animation->name;
        entry->userData = &record;
        entry->listener = [this, &record](AnimationState&, int, EventType type, const Event* event,
                                          int loops) {
            record.heard.push_back(type);
            log.push_back(record.name + " " + describe(type, event, loops));
        };
        return entry;
    }
    TrackEntry* set(int track, const std::string& name, bool loop) {
        return watched(state->setAnimation(track, animation(name), loop));
    }
    TrackEntry* add(int track, const std::string& name, bool loop, float delay) {
        return watched(state->addAnimation(track, animation(name), loop, delay));
    }
    float armX() {
        skeleton.setBonesToSetupPose();
        state->apply(skeleton);
        return skeleton.bones()[1].x;
    }

    std::unique_ptr<SkeletonData> data = animated::figure(kAnimations);
    AnimationStateData mixes{*data};
    Skeleton skeleton{*data};
    std::deque<Record> records;
    std::vector<std::string> log;
    std::unique_ptr<AnimationState> state = std::make_unique<AnimationState>(mixes);
};

TEST_F(AnimationStateTest, ReportsGoToTheStatesListenerThenTheEntrysInOrderWithTheLoopCount) {
    state->setListener([this](AnimationState&, int track, EventType type, const Event* event, int loops) {
        log.push_back("state " + std::to_string(track) + " " + describe(type, event, loops));
    });
    set(2, "idle", true);
    for (int step = 0; step < 9; ++step) {
        state->update(0.25F);
    }
    const std::size_t heard = log.size();
    state->clearTrack(2);
    EXPECT_EQ(log.size(), heard) << "nothing before the next update";
    state->update(0);
    EXPECT_EQ(log, (std::vector<std::string>{"state 2 start", "idle start", "state 2 event tick",
                                             "idle event tick", "state 2 complete 1", "idle complete 1",
                                             "state 2 event tick", "idle event tick", "state 2 complete 2",
                                             "idle complete 2", "state 2 end", "idle end"}));
}

TEST_F(AnimationStateTest, AnEntryThatDoesNotLoopCompletesOnceAndHoldsItsLastPose) {
    TrackEntry* jump = set(0, "jump", false);
    set(1, "idle", false);
    for (int step = 0; step < 5; ++step) {
        state->update(0.3F);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"jump start", "idle start", "jump complete 1", "idle event tick",
                                             "idle complete 1"}));
    EXPECT_EQ(state->getCurrent(0), jump);
    EXPECT_FLOAT_EQ(armX(), 110) << "the higher track is applied last";
    state->clearTrack(1);
    EXPECT_FLOAT_EQ(armX(), -40);
}

TEST_F(AnimationStateTest, TheReplacedEntryFadesOutUnderTheNewOneOverTheMixThenIsDisposed) {
    ASSERT_TRUE(mixes.setMix("idle", "walk", 0.4F));
    EXPECT_FALSE(mixes.setMix("idle", "run", 1));
    mixes.defaultMix = 0.2F;
    set(0, "idle", true);
    state->update(0.2F);
    EXPECT_FLOAT_EQ(armX(), 30);
    TrackEntry* walk = set(0, "walk", true);
    EXPECT_FLOAT_EQ(walk->mixDuration, 0.4F);
    EXPECT_FLOAT_EQ(armX(), 30) << "a fade that has not begun shows the old entry alone";
    state->update(0.2F);
    // idle at 0.4 puts the arm at 50, walk at 210: halfway is 130.
    EXPECT_NEAR(armX(), 130, 1e-3);
    EXPECT_EQ(records[0].disposed, 0);
    state->update(0.2F);
    EXPECT_EQ(records[0].disposed, 1);
    EXPECT_FLOAT_EQ(armX(), 210);
    EXPECT_EQ(state->getCurrent(0), walk);

    // A pair without a mix of its own takes the default: a quarter of the way from 210 to -40.
    set(0, "jump", false);
    state->update(0.05F);
    EXPECT_NEAR(armX(), 147.5F, 1e-3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"idle start", "idle end", "walk start", "walk end", "jump start"}));
}

TEST_F(AnimationStateTest, AQueuedEntryTakesItsTurnByItsDelayOrAtTheEndLessTheMix) {
    struct Case {
        bool loop;
        float delay;
        float mix;
        float turn; // when walk becomes current
    };
    for (const Case& row : std::vector<Case>{{false, 0.5F, 0, 0.5F},
                                             {false, 0, 0.25F, 0.75F},
                                             {true, 0, 0, 1},
                                             {true, -0.5F, 0, 1},
                                             {false, 2, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "delay " << row.delay << " mix " << row.mix);
        AnimationStateData pairs(*data);
        pairs.setMix(animation("idle"), animation("walk"), row.mix);
        AnimationState queue(pairs);
        queue.setAnimation(0, animation("idle"), row.loop);
        const TrackEntry* walk = queue.addAnimation(0, animation("walk"), false, row.delay);
        float elapsed = 0;
        // Steps of a sixteenth of a second add up exactly.
        while (queue.getCurrent(0) != walk && elapsed < 5) {
            queue.update(0.0625F);
            elapsed += 0.0625F;
        }
        EXPECT_FLOAT_EQ(elapsed, row.turn);
        EXPECT_FLOAT_EQ(walk->time, 0);
    }

    // The time past the turn carries over; the next entry counts from walk's start.
    set(0, "idle", false);
    TrackEntry* walk = add(0, "walk", false, 0.5F);
    TrackEntry* jump = add(0, "jump", false, 0.25F);
    state->update(0.4F);
    EXPECT_EQ(state->getCurrent(0)->animation, animation("idle"));
    state->update(0.2F);
    EXPECT_EQ(state->getCurrent(0), walk);
    EXPECT_NEAR(walk->time, 0.1F, 1e-6);
    state->update(0.2F);
    EXPECT_EQ(state->getCurrent(0), jump);
    EXPECT_NEAR(jump->time, 0.05F, 1e-6);

    // Queued after its turn has passed, an entry starts from its beginning.
    state->update(3);
    TrackEntry* again = add(0, "idle", false, 0);
    state->update(0.1F);
    EXPECT_EQ(state->getCurrent(0), again);
    EXPECT_NEAR(again->time, 0.1F, 1e-6);

    // On an empty track the entry is current at once, and its time waits for the delay.
    TrackEntry* late = add(1, "walk", false, 0.3F);
    EXPECT_EQ(state->getCurrent(1), late);
    state->update(0.2F);
    EXPECT_FLOAT_EQ(late->time, 0);
    state->update(0.2F);
    EXPECT_NEAR(late->time, 0.1F, 1e-6);
}

TEST_F(AnimationStateTest, TimeScalesOfTheStateAndTheEntryMultiply) {
    TrackEntry* idle = set(0, "idle", true);
    idle->timeScale = 0.5F;
    state->timeScale = 3;
    state->update(0.2F);
    EXPECT_NEAR(idle->time, 0.3F, 1e-6);
    EXPECT_EQ(idle->lastTime, 0) << "the step's span is (lastTime, time]";
    EXPECT_NEAR(armX(), 40, 1e-4);
    for (const float odd :
         {-1.0F, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        state->update(odd);
        EXPECT_NEAR(idle->time, 0.3F, 1e-6) << odd;
    }
}

// Each kind of report, and each change a listener may make to the track while it hears it, an update
// of its own included. Steps of
// half a second put several reports of one entry into one update.
TEST_F(AnimationStateTest, AListenerMayClearSetOrQueueTheTrackDuringEachReport) {
    enum class Change { Clear, ClearAll, Set, Add, Update };
    for (const EventType when : {EventType::Start, EventType::Event, EventType::Complete, EventType::End}) {
        for (const Change change :
             {Change::Clear, Change::ClearAll, Change::Set, Change::Add, Change::Update}) {
            SCOPED_TRACE(testing::Message()
                         << "report " << static_cast<int>(when) << " change " << static_cast<int>(change));
            records.clear();
            state = std::make_unique<AnimationState>(mixes);
            state->setDisposeHook(
                [](TrackEntry& entry) { ++static_cast<Record*>(entry.userData)->disposed; });
            // The entry that was current when the listener changed the track, and what it had heard.
            const Record* ended = nullptr;
            std::size_t heardBefore = 0;
            state->setListener([&](AnimationState&, int track, EventType type, const Event*, int) {
                if (type != when || ended != nullptr) {
                    return;
                }
                ended = static_cast<const Record*>(state->getCurrent(track)->userData);
                heardBefore = ended->heard.size();
                switch (change) {
                case Change::Clear:
                    state->clearTrack(track);
                    break;
                case Change::ClearAll:
                    state->clearTracks();
                    break;
                case Change::Set:
                    set(track, "jump", false);
                    break;
                case Change::Add:
                    add(track, "jump", false, 0);
                    break;
                case Change::Update:
                    state->update(0.5F);
                    break;
                }
            });
            set(0, "idle", true);
            add(0, "walk", false, 1.25F);
            for (int step = 0; step < 8; ++step) {
                state->update(0.5F);
                armX();
            }
            ASSERT_NE(ended, nullptr);
            if (change == Change::Clear || change == Change::ClearAll) {
                EXPECT_EQ(state->getCurrent(0), nullptr);
            } else {
                ASSERT_NE(state->getCurrent(0), nullptr);
            }
            if (change != Change::Add && change != Change::Update) {
                // The report in flight still reaches the entry's own listener; nothing found before may
                // follow.
                std::vector<EventType> after(ended->heard.begin() + heardBefore, ended->heard.end());
                if (!after.empty() && after.front() == when) {
                    after.erase(after.begin());
                }
                EXPECT_EQ(std::count(after.begin(), after.end(), EventType::Event), 0);
                EXPECT_EQ(std::count(after.begin(), after.end(), EventType::Complete), 0);
                ASSERT_FALSE(after.empty());
                EXPECT_EQ(after.back(), EventType::End);
            }
            state.reset();
            for (const Record& record : records) {
                SCOPED_TRACE(record.name);
                EXPECT_EQ(record.disposed, 1);
                if (record.heard.empty()) {
                    continue;
                }
                // Start first, End last, each at most once.
                EXPECT_EQ(record.heard.front(), EventType::Start);
                EXPECT_EQ(std::count(record.heard.begin(), record.heard.end(), EventType::Start), 1);
                const auto end = std::find(record.heard.begin(), record.heard.end(), EventType::End);
                if (end != record.heard.end()) {
                    EXPECT_EQ(end + 1, record.heard.end());
                }
            }
        }
    }
}

TEST_F(AnimationStateTest, TheDisposeHookRunsOnceForEveryEntry) {
    set(0, "idle", true);
    add(0, "walk", false, 0);
    add(0, "jump", false, 0);
    set(0, "walk", false); // ends idle, disposes the queue
    add(0, "idle", false, 3);
    set(3, "jump", true);
    EXPECT_EQ(records[0].disposed + records[1].disposed + records[2].disposed, 0) << "not before the reports";
    state->update(0.1F);
    EXPECT_EQ(records[0].disposed, 1);
    EXPECT_EQ(records[1].disposed, 1);
    EXPECT_EQ(records[2].disposed, 1);
    state->clearTrack(3);
    state->update(0.1F);
    EXPECT_EQ(records[5].disposed, 1);
    EXPECT_EQ(records[3].disposed + records[4].disposed, 0);
    state.reset();
    for (const Record& record : records) {
        EXPECT_EQ(record.disposed, 1) << record.name;
    }
    EXPECT_EQ(log,
              (std::vector<std::string>{"idle start", "idle end", "walk start", "jump start", "jump end"}))
        << "the destructor reports nothing";
}

TEST_F(AnimationStateTest, TrackIndexesOutsideTheTracksAndNullAnimationsDoNothing) {
    for (const int track : {-1, AnimationState::kMaxTracks, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(track);
        EXPECT_EQ(state->setAnimation(track, animation("idle"), true), nullptr);
        EXPECT_EQ(state->addAnimation(track, animation("idle"), true, 0), nullptr);
        EXPECT_EQ(state->getCurrent(track), nullptr);
        state->clearTrack(track);
    }
    EXPECT_EQ(state->setAnimation(0, nullptr, true), nullptr);
    EXPECT_EQ(state->addAnimation(0, nullptr, true, 0), nullptr);
    EXPECT_NE(state->setAnimation(AnimationState::kMaxTracks - 1, animation("walk"), true), nullptr);
    state->update(0.1F);
    EXPECT_FLOAT_EQ(armX(), 210);
    EXPECT_EQ(state->getCurrent(0), nullptr);
}

} // namespace
} // namespace skel
