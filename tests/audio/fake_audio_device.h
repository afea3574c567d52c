// A recording audio device: every call the audio code makes, in order, as
// one line of text; replies and failures set by the test.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio_device.h"

namespace tn::test {

// The worker's thread makes calls while the test reads them or changes replies, so mutex_ guards
// all of that state. temp_ needs no lock because it is set only in the constructor.
class FakeAudioDevice : public AudioDevice {
public:
    // Give the folder with its closing slash, as the real device returns it: callers append the
    // file name directly.
    explicit FakeAudioDevice(std::string tempFolder = "") : temp_(std::move(tempFolder)) {}

    // Calls so far: "mci <command>", "wav async|sync loop|once <size>", "wav stop", "sleep <ms>".
    std::vector<std::string> calls() const {
        // Returns a copy made under the lock, which stays valid while the worker records more.
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // Calls that start with prefix.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        // Takes no lock here, because calls() does and std::mutex cannot be locked twice by one
        // thread.
        for (const std::string& c : calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    // Forgets the record only; failures and replies that were set stay in force.
    void clearCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
    }

    // Error code for MCI commands by their first word ("open", "play", ...).
    void failMci(const std::string& verb, uint32_t code) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Applies to each later command with this first word until changed; code 0 makes them
        // succeed again.
        mciCodes_[verb] = code;
    }
    void setStatusReply(const std::string& reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        statusReply_ = reply;
    }
    void failWav(uint32_t error) {
        std::lock_guard<std::mutex> lock(mutex_);
        wavError_ = error;
    }
    void setDevices(std::vector<std::string> waveNames, std::vector<std::string> midiNames) {
        std::lock_guard<std::mutex> lock(mutex_);
        waveNames_ = std::move(waveNames);
        midiNames_ = std::move(midiNames);
    }

    uint32_t sendMci(const std::string& command) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the code is looked up, so failed commands show in calls() too.
        calls_.push_back("mci " + command);
        return codeFor(command);
    }
    uint32_t sendMciWithReply(const std::string& command, std::string& reply) override {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back("mci " + command);
        uint32_t code = codeFor(command);
        // Any command that succeeds gets the status reply, whatever it asked; a failed one gets an
        // empty text.
        reply = code == 0 ? statusReply_ : std::string();
        return code;
    }
    std::string mciErrorText(uint32_t code) override { return "error text " + std::to_string(code); }
    // Only the size of the data is recorded, the bytes are not read. error is written on failure
    // alone.
    bool playWav(const void* data, size_t size, bool async, bool loop, uint32_t& error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::string("wav ") + (async ? "async " : "sync ") + (loop ? "loop " : "once ") +
                         std::to_string(size));
        if (wavError_ == 0) return true;
        error = wavError_;
        return false;
    }
    void stopWav() override {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back("wav stop");
    }
    int32_t waveOutCount() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int32_t>(waveNames_.size());
    }
    bool waveOutName(int32_t index, std::string& name) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return nameOf(waveNames_, index, name);
    }
    int32_t midiOutCount() override {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int32_t>(midiNames_.size());
    }
    bool midiOutName(int32_t index, std::string& name) override {
        std::lock_guard<std::mutex> lock(mutex_);
        return nameOf(midiNames_, index, name);
    }
    std::string tempFolder() override { return temp_; }
    // A fixed id makes temp file names predictable, such as tn_music_4242_1.mid.
    uint32_t processId() override { return 4242; }
    // Returns at once, so waits in the audio code cost the tests no time.
    void sleepMillis(int32_t ms) override {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back("sleep " + std::to_string(ms));
    }

private:
    // Expects the caller to hold mutex_. "play tnm1 from 0" is looked up as "play"; a command
    // without a space is looked up whole, and a word with no entry gives 0, success.
    uint32_t codeFor(const std::string& command) const {
        auto it = mciCodes_.find(command.substr(0, command.find(' ')));
        return it == mciCodes_.end() ? 0 : it->second;
    }
    // An empty name stands for a device whose capabilities cannot be read.
    static bool nameOf(const std::vector<std::string>& names, int32_t index, std::string& name) {
        // The range is tested before the name is read, and name keeps its old value on failure.
        if (index < 0 || index >= static_cast<int32_t>(names.size()) || names[index].empty()) return false;
        name = names[index];
        return true;
    }

    // Mutable so that the const method calls() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::map<std::string, uint32_t> mciCodes_;
    std::string statusReply_ = "playing";
    uint32_t wavError_ = 0;
    std::vector<std::string> waveNames_, midiNames_;
    std::string temp_;
};

}  // namespace tn::test
