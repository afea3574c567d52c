/*
 * Unpacks animation sets into flat tables shared by all of them and plays them through numbered
 * slots. A set must be loaded before startAnimation can point a slot at one of its animations;
 * advanceAnimation then moves that slot through its key frames by elapsed time, and
 * currentFrameStart turns the slot's frame number into an offset into frameData. Slots keep
 * offsets and not pointers, and loading only appends, so a later load leaves running animations
 * intact.
 */
#include "runtime/animation.h"

#include "runtime/java_types.h"

namespace tn {

namespace {

// Offsets are kept in 16 bits, so every start must stay below this.
constexpr int32_t kMaxOffset = 32767;
// Duration indices are stored in one byte.
constexpr size_t kMaxDurations = 256;
// Slot numbers are the game's own small constants; anything beyond this is a fault.
constexpr int32_t kMaxSlots = 32768;

// Reads the delta-coded columns of an entry; every read is checked.
class ColumnReader {
public:
    ColumnReader(const uint8_t* data, int32_t size, int32_t pos) : data_(data), size_(size), pos_(pos) {}

    // count running values: each is the previous one plus a signed byte, or
    // plus the following signed 16-bit number when that byte is 0x80.
    bool deltas(int64_t count, std::vector<int32_t>& out) {
        out.clear();
        if (count > size_ - pos_) return false;  // every value takes at least one byte
        out.reserve(static_cast<size_t>(count));
        int32_t value = 0;
        for (int64_t i = 0; i < count; ++i) {
            if (pos_ >= size_) return false;
            int32_t delta = static_cast<int8_t>(data_[pos_++]);
            // The bytes 05 FE 80 01 00 give the values 5, 3 and 259. As 0x80 is taken by the
            // escape, a step of -128 has to be written in the long form.
            if (delta == -128) {
                if (size_ - pos_ < 2) return false;
                delta = static_cast<int16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
                pos_ += 2;
            }
            value += delta;
            out.push_back(value);
        }
        return true;
    }

    // count plain unsigned bytes.
    bool plain(int64_t count, std::vector<int32_t>& out) {
        out.clear();
        if (count > size_ - pos_) return false;
        out.assign(data_ + pos_, data_ + pos_ + count);
        pos_ += static_cast<int32_t>(count);
        return true;
    }

private:
    const uint8_t* data_;
    int32_t size_;
    int32_t pos_;
};

// Running values may leave the byte range, so counts use the low byte alone. The loops in loadSet
// must mask in the same way, or they would run past the columns sized from this sum.
int64_t sumLowBytes(const std::vector<int32_t>& values) {
    int64_t sum = 0;
    for (int32_t v : values) sum += v & 0xFF;
    return sum;
}

// Negative offsets survive this: -3 is stored as 253 and read back through int8_t in
// advanceAnimation.
uint8_t low8(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

}  // namespace

bool AnimationTables::loadSet(int32_t id, const uint8_t* data, int32_t size) {
    // Fix: a missing, truncated or oversized set is refused whole, never leaving half a set in the shared tables.
    if (data == nullptr || size < 10) return false;
    if (setIds.size() >= static_cast<size_t>(kMaxOffset)) return false;
    // The counts are big-endian, and the top bit of the first is dropped. Bytes 4 to 9 are not
    // read; the columns start at 10.
    const int32_t n = ((data[0] << 8) | data[1]) & 0x7FFF;
    const int32_t m = (data[2] << 8) | data[3];

    ColumnReader reader(data, size, 10);
    std::vector<int32_t> loops, keyCounts, times, kdx, kdy, kflags, kframe, partCounts, parts, pdx, pdy;
    // The order of these reads is the layout of the data, as a column starts where the previous
    // one ended. The key frame and part columns can be sized only after the counts before them are
    // summed.
    if (!reader.deltas(n, loops) || !reader.deltas(n, keyCounts)) return false;
    const int64_t k = sumLowBytes(keyCounts);
    if (!reader.deltas(k, times) || !reader.deltas(k, kdx) || !reader.deltas(k, kdy) || !reader.deltas(k, kflags) ||
        !reader.deltas(k, kframe) || !reader.deltas(m, partCounts)) {
        return false;
    }
    const int64_t p = sumLowBytes(partCounts);
    if (!reader.plain(p, parts) || !reader.deltas(p, pdx) || !reader.deltas(p, pdy)) return false;

    // Durations: indices into the shared table, appending new values.
    std::vector<uint16_t> newDurations = durations;
    std::vector<uint8_t> durationIndex(static_cast<size_t>(k));
    for (int64_t i = 0; i < k; ++i) {
        const uint16_t d = static_cast<uint16_t>(times[i]);
        size_t j = 0;
        while (j < newDurations.size() && newDurations[j] != d) ++j;
        if (j == newDurations.size()) {
            // The table is shared, so the limit of 256 different durations holds for all loaded
            // sets together.
            if (j >= kMaxDurations) return false;
            newDurations.push_back(d);
        }
        durationIndex[i] = static_cast<uint8_t>(j);
    }

    // Every start offset, and the first-entry indices, must fit in 16 bits.
    int64_t animEnd = static_cast<int64_t>(animData.size());
    for (int32_t a = 0; a < n; ++a) {
        // Only the start has to fit; the last record may run past the limit. A record takes 2
        // bytes plus 5 per key frame, so 3 key frames take 17.
        if (animEnd > kMaxOffset) return false;
        animEnd += 2 + 5 * int64_t{keyCounts[a] & 0xFF};
    }
    int64_t frameEnd = static_cast<int64_t>(frameData.size());
    for (int32_t f = 0; f < m; ++f) {
        if (frameEnd > kMaxOffset) return false;
        frameEnd += 1 + 3 * int64_t{partCounts[f] & 0xFF};
    }
    if (animOffsets.size() + n > static_cast<size_t>(kMaxOffset) ||
        frameOffsets.size() + m > static_cast<size_t>(kMaxOffset)) {
        return false;
    }

    // From here on no check refuses the set, so a new one belongs above this line. The first
    // indices are taken before the loops append, which puts animation a of this set at
    // setFirstAnim + a.
    setIds.push_back(static_cast<int16_t>(id));
    setFirstAnim.push_back(static_cast<int16_t>(animOffsets.size()));
    setFirstFrame.push_back(static_cast<int16_t>(frameOffsets.size()));
    durations = std::move(newDurations);

    animData.reserve(static_cast<size_t>(animEnd));
    size_t key = 0;
    for (int32_t a = 0; a < n; ++a) {
        animOffsets.push_back(static_cast<int16_t>(animData.size()));
        const int32_t count = keyCounts[a] & 0xFF;
        // A record is the loop count, the key frame count, then per key frame the duration index,
        // x, y, flags and frame number. The readers below rely on this order through 2 + 5 * k.
        animData.push_back(low8(loops[a]));
        animData.push_back(static_cast<uint8_t>(count));
        for (int32_t i = 0; i < count; ++i, ++key) {
            animData.push_back(durationIndex[key]);
            animData.push_back(low8(kdx[key]));
            animData.push_back(low8(kdy[key]));
            animData.push_back(low8(kflags[key]));
            animData.push_back(low8(kframe[key]));
        }
    }
    frameData.reserve(static_cast<size_t>(frameEnd));
    size_t part = 0;
    for (int32_t f = 0; f < m; ++f) {
        frameOffsets.push_back(static_cast<int16_t>(frameData.size()));
        const int32_t count = partCounts[f] & 0xFF;
        frameData.push_back(static_cast<uint8_t>(count));
        for (int32_t i = 0; i < count; ++i, ++part) {
            frameData.push_back(low8(parts[part]));
            frameData.push_back(low8(pdx[part]));
            frameData.push_back(low8(pdy[part]));
        }
    }
    return true;
}

// Slots are made on demand. Growing may move the vector, so a reference from an earlier call must
// not be used after asking for a higher slot.
AnimationSlot& AnimationTables::slot(int32_t s) {
    if (s < 0 || s >= kMaxSlots) throwJava("ArrayIndexOutOfBounds");
    if (static_cast<size_t>(s) >= slots.size()) slots.resize(static_cast<size_t>(s) + 1);
    return slots[static_cast<size_t>(s)];
}

int32_t AnimationTables::animByte(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= animData.size()) throwJava("ArrayIndexOutOfBounds");
    return animData[static_cast<size_t>(i)];
}

int32_t AnimationTables::frameByte(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= frameData.size()) throwJava("ArrayIndexOutOfBounds");
    return frameData[static_cast<size_t>(i)];
}

int32_t AnimationTables::duration(int32_t animStart, int32_t keyFrame) const {
    const int32_t index = animByte(animStart + 2 + 5 * keyFrame);
    if (static_cast<size_t>(index) >= durations.size()) throwJava("ArrayIndexOutOfBounds");
    return durations[static_cast<size_t>(index)];
}

void AnimationTables::startAnimation(int32_t s, int32_t setId, int32_t anim) {
    size_t i = 0;
    while (i < setIds.size() && setIds[i] != setId) ++i;
    // Fix: a set that was never loaded leaves the slot as it was.
    if (i == setIds.size()) return;
    AnimationSlot& sl = slot(s);
    const int64_t index = int64_t{setFirstAnim[i]} + anim;
    if (index < 0 || index >= static_cast<int64_t>(animOffsets.size())) throwJava("ArrayIndexOutOfBounds");
    const int32_t o = animOffsets[static_cast<size_t>(index)];
    // The loop byte is signed: a negative count repeats without end, and 0 makes advanceAnimation
    // return false at once, leaving the first frame standing.
    const int32_t loops = static_cast<int8_t>(animByte(o));
    const int32_t firstFrame = animByte(o + 6);
    sl.time = 0;
    sl.keyFrame = 0;
    sl.loopsLeft = static_cast<int16_t>(loops);
    sl.moveX = 0;
    sl.moveY = 0;
    sl.frame = static_cast<int16_t>(firstFrame);
    sl.animStart = static_cast<int16_t>(o);
    sl.setIndex = static_cast<int16_t>(i);
}

bool AnimationTables::advanceAnimation(int32_t s, int32_t elapsed) {
    AnimationSlot& sl = slot(s);
    if (sl.loopsLeft == 0) return false;
    const int32_t o = sl.animStart;
    const int32_t count = animByte(o + 1);
    int32_t loopsLeft = sl.loopsLeft;
    // The stored time is read back as unsigned, so a remainder of 40000 survives its 16-bit field.
    int32_t t =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(sl.time)) + static_cast<uint32_t>(elapsed));
    int32_t k = sl.keyFrame;
    int32_t shown = k;
    int32_t best = 0;
    int32_t d = duration(o, k);
    int32_t zeroSteps = 0;
    // With durations 100 and 50 in an endless animation, time 90 and elapsed 80 give t = 170: key
    // frame 0 uses 100, key frame 1 uses 50, and the slot ends on key frame 0 again with 20 left.
    while (t > d) {
        int32_t next = k + 1;
        if (next == count) {
            if (loopsLeft > 0) {
                --loopsLeft;
                if (loopsLeft == 0) {
                    // A finished animation rests on its last key frame with the full duration
                    // spent, so the offsets below come out at their final values.
                    t = d;
                    break;
                }
            }
            next = 0;
        }
        k = next;
        t -= d;
        // When one call passes several key frames, the one with the highest low six flag bits is
        // shown, and a tie goes to the later one: priorities 0, 5, 2 show the second. The next
        // call starts again from the current key frame.
        const int32_t priority = animByte(o + 2 + 5 * k + 3) & 0x3F;
        if (priority >= best) {
            shown = k;
            best = priority;
        }
        d = duration(o, k);
        // Fix: an endless animation of 0 ms key frames never uses up the elapsed time; stop after one such pass.
        if (d == 0 && loopsLeft < 0) {
            if (++zeroSteps > count) {
                t = 0;
                break;
            }
        } else {
            zeroSteps = 0;
        }
    }
    sl.frame = static_cast<int16_t>(animByte(o + 2 + 5 * shown + 4));

    const int32_t base = o + 2 + 5 * k;
    int32_t dx = static_cast<int8_t>(animByte(base + 1));
    int32_t dy = static_cast<int8_t>(animByte(base + 2));
    const int32_t flags = animByte(base + 3);
    // Flags 64 to 127 slide the offset from the previous key frame's, or from 0 for the first, to
    // this one's.
    if (flags >= 64 && flags <= 127) {
        int32_t px = 0, py = 0;
        if (k > 0) {
            px = static_cast<int8_t>(animByte(base - 5 + 1));
            py = static_cast<int8_t>(animByte(base - 5 + 2));
        }
        // f is the elapsed share in 4096ths: t = 50 of d = 100 gives 2048, so a move from 0 to 10
        // stands at 5. A duration of 0 divides by 1.
        const int32_t f = static_cast<int32_t>(static_cast<uint32_t>(t) * 4096u) / (d > 1 ? d : 1);
        dx = px + static_cast<int32_t>((int64_t{dx - px} * f) >> 12);
        dy = py + static_cast<int32_t>((int64_t{dy - py} * f) >> 12);
    }
    sl.moveX = static_cast<int16_t>(dx);
    sl.moveY = static_cast<int16_t>(dy);
    sl.time = static_cast<int16_t>(t);
    sl.keyFrame = static_cast<int16_t>(k);
    sl.loopsLeft = static_cast<int16_t>(loopsLeft);
    return loopsLeft != 0;
}

// The slot's frame number counts from the start of its set, so setFirstFrame is added before the
// offset is looked up. The result points at the frame's part count byte.
int32_t AnimationTables::currentFrameStart(int32_t s) {
    const AnimationSlot& sl = slot(s);
    const size_t set = static_cast<size_t>(static_cast<uint16_t>(sl.setIndex));
    if (set >= setFirstFrame.size()) throwJava("ArrayIndexOutOfBounds");
    const int64_t index = int64_t{setFirstFrame[set]} + sl.frame;
    if (index < 0 || index >= static_cast<int64_t>(frameOffsets.size())) throwJava("ArrayIndexOutOfBounds");
    return frameOffsets[static_cast<size_t>(index)];
}

}  // namespace tn
