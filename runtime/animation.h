// Animation sets and their playback. Every loaded set is decoded once into
// engine-wide flat tables; animation slots then play them by indexing those
// tables only.
#pragma once

#include <cstdint>
#include <vector>

namespace tn {

// One playing animation. All values are 16-bit; time reads as unsigned.
struct AnimationSlot {
    int16_t time = 0;       // milliseconds spent in the current key frame
    int16_t keyFrame = 0;   // index within the animation
    int16_t loopsLeft = 0;  // negative: for ever; 0: finished
    int16_t moveX = 0;      // current movement offset
    int16_t moveY = 0;
    int16_t frame = 0;      // frame number within the set now shown
    int16_t animStart = 0;  // start of the animation in animData
    int16_t setIndex = 0;   // index of the set in setIds
};

class AnimationTables {
public:
    // Per loaded set.
    std::vector<int16_t> setIds;
    std::vector<int16_t> setFirstAnim;
    std::vector<int16_t> setFirstFrame;
    // Per animation and per frame: start in animData / frameData.
    std::vector<int16_t> animOffsets;
    std::vector<int16_t> frameOffsets;
    // Distinct key-frame durations in order of first appearance.
    std::vector<uint16_t> durations;
    // Per animation: loop count, key-frame count C, then C times
    // (duration index, dx, dy, flags, frame number).
    std::vector<uint8_t> animData;
    // Per frame: part count Q, then Q times (sprite index, dx, dy).
    std::vector<uint8_t> frameData;

    std::vector<AnimationSlot> slots;

    // Appends a set read from an entry. A missing, truncated or oversized
    // set is refused and leaves every table as it was.
    bool loadSet(int32_t id, const uint8_t* data, int32_t size);

    // Starts animation anim of the set first loaded as setId in slot; an
    // identifier never loaded leaves everything as it was.
    void startAnimation(int32_t slot, int32_t setId, int32_t anim);
    // Plays elapsed milliseconds; true while the animation still runs.
    bool advanceAnimation(int32_t slot, int32_t elapsed);

    // The slot, growing the list to hold it. Throws "ArrayIndexOutOfBounds"
    // for a negative or absurd slot number.
    AnimationSlot& slot(int32_t s);
    // Start in frameData of the slot's current frame (checked).
    int32_t currentFrameStart(int32_t s);

    // Checked reads of the flat tables ("ArrayIndexOutOfBounds" outside).
    int32_t animByte(int32_t i) const;   // unsigned
    int32_t frameByte(int32_t i) const;  // unsigned

private:
    int32_t duration(int32_t animStart, int32_t keyFrame) const;
};

}  // namespace tn
