#include "services/file_voice_engine.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using services::FileVoiceEngine;
namespace voice = services::voice;

// Writes each notification as a line.
struct Heard : services::VoiceNotify {
    void onUploadFile(int code, const char* path, const char* fileId) override {
        add("upload", code, path, fileId);
        uploaded = fileId ? fileId : "";
    }
    void onDownloadFile(int code, const char* path, const char* fileId) override {
        add("download", code, path, fileId);
    }
    void onPlayRecordedFile(int code, const char* path) override { add("play", code, path, nullptr); }
    void onApplyMessageKey(int code) override { add("key", code, nullptr, nullptr); }
    void onSpeechToText(int code, const char* fileId, const char* text) override {
        add("text", code, fileId, text);
    }
    void add(const char* kind, int code, const char* first, const char* second) {
        lines.push_back(std::string(kind) + ' ' + std::to_string(code) + ' ' + (first ? first : "null") +
                        ' ' + (second ? second : "null"));
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    std::string uploaded;
};

class FileVoiceEngineTest : public testing::Test {
protected:
    void SetUp() override { engine.setNotify(&heard); }

    // Initialised, in the message mode, with a key.
    void ready() {
        engine.setAppInfo("app", "key", "me");
        engine.init();
        engine.setMode(voice::kMessageMode);
        engine.applyMessageKey(10'000);
        engine.poll();
        heard.take();
    }

    // A message of that length, uploaded: its id.
    std::string upload(long long milliseconds) {
        const std::string path = folder.path() + "m.dat";
        engine.startRecording(path);
        now += milliseconds;
        engine.stopRecording();
        engine.uploadRecordedFile(path, 60'000);
        engine.poll();
        heard.take();
        return heard.uploaded;
    }

    support::TemporaryFolder folder;
    long long now = 5'000;
    FileVoiceEngine engine{folder.path() + "service", [this] { return now; }};
    Heard heard;
};

TEST_F(FileVoiceEngineTest, MessageCallsNeedInitTheModeAndAKey) {
    const std::string path = folder.path() + "m.dat";
    EXPECT_EQ(engine.startRecording(path), voice::kNotInitialised);
    EXPECT_EQ(engine.applyMessageKey(10'000), voice::kNotInitialised);
    engine.init();
    EXPECT_EQ(engine.startRecording(path), voice::kWrongMode);
    engine.setMode(voice::kMessageMode);
    EXPECT_EQ(engine.downloadRecordedFile("abc", path, 60'000), voice::kNeedsMessageKey);
    // Without an app id and key the service refuses the key.
    EXPECT_EQ(engine.applyMessageKey(10'000), voice::kOk);
    EXPECT_TRUE(heard.lines.empty()) << "notifications come only inside a poll";
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"key 8 null null"});
    engine.setAppInfo("app", "key", "me");
    engine.applyMessageKey(10'000);
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"key 7 null null"});
    EXPECT_EQ(engine.startRecording(path), voice::kOk);
    EXPECT_EQ(engine.startRecording(path), voice::kStopRecordingFirst);
}

TEST_F(FileVoiceEngineTest, AMessageTravelsThroughTheServiceFolder) {
    ready();
    engine.setHeard("bonjour ✓");
    const std::string fileId = upload(1'500);
    ASSERT_EQ(fileId.size(), 16U);
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "service/" + fileId));
    unsigned int bytes = 0;
    float seconds = 0;
    EXPECT_EQ(engine.getFileParameters(folder.path() + "m.dat", bytes, seconds), voice::kOk);
    EXPECT_FLOAT_EQ(seconds, 1.5F);
    EXPECT_EQ(bytes, std::filesystem::file_size(folder.path() + "m.dat"));

    const std::string copy = folder.path() + "copy.dat";
    EXPECT_EQ(engine.downloadRecordedFile(fileId, copy, 60'000), voice::kOk);
    EXPECT_EQ(engine.speechToText(fileId, 600'000, 0), voice::kOk);
    engine.poll();
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"download 13 " + copy + ' ' + fileId,
                                                      "text 15 " + fileId + " bonjour ✓"}));
    EXPECT_EQ(support::readText(copy), support::readText(folder.path() + "m.dat"));
    EXPECT_EQ(engine.getDownloadCount(), 1);

    // A playback lasts the message, and a stopped one tells nothing.
    EXPECT_EQ(engine.playRecordedFile(copy), voice::kOk);
    now += 1'499;
    engine.poll();
    EXPECT_TRUE(heard.lines.empty());
    now += 1;
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"play 21 " + copy + " null"});
    engine.playRecordedFile(copy);
    engine.stopPlayFile();
    now += 2'000;
    engine.poll();
    EXPECT_TRUE(heard.lines.empty());
}

TEST_F(FileVoiceEngineTest, BadFilesAndIdsAreRefused) {
    ready();
    const std::string junk = folder.write("junk.dat", "not a voice message");
    const std::string path = folder.path() + "x.dat";
    EXPECT_EQ(engine.uploadRecordedFile(junk, 60'000), voice::kFileError);
    EXPECT_EQ(engine.playRecordedFile(folder.path() + "none.dat"), voice::kFileError);
    EXPECT_EQ(engine.startRecording(folder.path() + "no/such/folder.dat"), voice::kFileError);
    EXPECT_EQ(engine.stopRecording(), voice::kNotRecording);
    for (const char* fileId : {"", "../junk.dat", "a/b", "a\\b"}) {
        EXPECT_EQ(engine.downloadRecordedFile(fileId, path, 60'000), voice::kBadArgument) << fileId;
        EXPECT_EQ(engine.speechToText(fileId, 600'000, 0), voice::kBadArgument) << fileId;
    }
    // An id that the service never gave fails in its notification.
    engine.downloadRecordedFile("unknown", path, 60'000);
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"download 14 " + path + " unknown"});
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FileVoiceEngineTest, FailuresAreScripted) {
    ready();
    const std::string fileId = upload(100);
    engine.refuse(FileVoiceEngine::Call::Download, {voice::kWrongMode, voice::kNotInitialised});
    const std::string path = folder.path() + "copy.dat";
    EXPECT_EQ(engine.downloadRecordedFile(fileId, path, 60'000), voice::kWrongMode);
    EXPECT_EQ(engine.downloadRecordedFile(fileId, path, 60'000), voice::kNotInitialised);
    EXPECT_EQ(engine.downloadRecordedFile(fileId, path, 60'000), voice::kOk);
    engine.failNext(FileVoiceEngine::Event::Download, 99);
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"download 99 " + path + ' ' + fileId});
    EXPECT_FALSE(std::filesystem::exists(path)) << "a failed download writes nothing";

    // A transfer slower than its time-out fails when the time-out has passed.
    engine.setLatency(2'000);
    engine.speechToText(fileId, 3'000, 0);
    engine.downloadRecordedFile(fileId, path, 1'000);
    now += 1'000;
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"download 14 " + path + ' ' + fileId});
    now += 1'000;
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"text 15 " + fileId + ' '});
}

TEST_F(FileVoiceEngineTest, APausedEngineHoldsItsNotifications) {
    ready();
    engine.applyMessageKey(10'000);
    engine.pause();
    engine.poll();
    EXPECT_TRUE(heard.lines.empty());
    engine.resume();
    engine.poll();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"key 7 null null"});
}

} // namespace
