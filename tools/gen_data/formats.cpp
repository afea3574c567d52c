/*
 * Packs sprite tables and animation sets into byte vectors, column by column instead of record by
 * record. Both encoders check their input and throw invalid_argument for values they reject. A
 * sprite table first finds out which column groups it needs, builds the columns in a separate
 * writer and only then writes the header, because the header holds the flags and the length of
 * what follows. An animation set has a fixed header and sends its columns, except the sprite
 * numbers, through a fresh DeltaColumn each.
 */
#include "tools/gen_data/formats.h"

#include <stdexcept>

#include "tools/pack_writer/pack_writer.h"

namespace tn::gen {

using tn::tools::ByteWriter;

std::vector<uint8_t> encodeSpriteTable(int imageId, const std::vector<SpriteRow>& rows) {
    if (rows.empty() || rows.size() > 0xFFFF) throw std::invalid_argument("sprite table: bad row count");
    auto value = [](const SpriteRow& r, int col) {
        switch (col) {
            case 0:
                return r.offX;
            case 1:
                return r.offY;
            case 2:
                return r.srcX;
            case 3:
                return r.srcY;
            case 4:
                return r.w;
            case 5:
                return r.h;
            default:
                return r.aux[col - 6];
        }
    };
    // The image region counts as used even when it is all zero, so flag bit 1 is never set.
    bool groupUsed[3] = {false, true, false};
    for (const SpriteRow& r : rows) {
        if (r.offX || r.offY) groupUsed[0] = true;
        if (r.aux[0] || r.aux[1] || r.aux[2] || r.aux[3]) groupUsed[2] = true;
    }
    int flags = (groupUsed[0] ? 0 : 1) | (groupUsed[1] ? 0 : 2) | (groupUsed[2] ? 0 : 4);
    ByteWriter body;
    // Width bits are handed out to stored columns, not to column numbers: without the offsets,
    // srcX takes bit 5 instead of bit 7. Ten stored columns fill bits 5 to 14.
    int bit = 5;
    for (int col = 0; col < 10; ++col) {
        int group = col < 2 ? 0 : (col < 6 ? 1 : 2);
        if (!groupUsed[group]) continue;
        bool signedCol = col == 0 || col == 1 || col == 6 || col == 7;
        bool narrow = true;
        for (const SpriteRow& r : rows) {
            int v = value(r, col);
            if (v < -32768 || v > 65535) throw std::invalid_argument("sprite table: value out of range");
            // One value is enough to widen the whole column. 200 fits a byte as srcX, but offX is
            // signed, so there it makes every row take two bytes.
            if (signedCol ? (v < -128 || v > 127) : (v < 0 || v > 255)) narrow = false;
        }
        if (narrow) flags |= 1 << bit;
        ++bit;
        for (const SpriteRow& r : rows) {
            if (narrow)
                body.s8(value(r, col));
            else
                body.s16(value(r, col));
        }
    }
    ByteWriter w;
    // The length also counts the flags and the row count, two bytes each, hence the 4.
    w.u16(static_cast<uint32_t>(imageId)).u8(0).s16(static_cast<int32_t>(body.size() + 4)).u16(flags);
    w.u16(static_cast<uint32_t>(rows.size())).bytes(body.data());
    if (body.size() + 4 > 0x7FFF) throw std::invalid_argument("sprite table: too long");
    return w.take();
}

namespace {

// One delta-coded column: a signed byte delta, or 0x80 and a 16-bit delta.
class DeltaColumn {
public:
    DeltaColumn(ByteWriter& w, bool wide) : w_(w), wide_(wide) {}
    void put(int v) {
        int d = v - prev_;
        if (!wide_) {
            // Eight-bit columns keep only the low byte, so any delta with the
            // right low byte will do; pick the one that fits in a byte.
            d = ((d % 256) + 256) % 256;
            // The result lies between -127 and 128. From 0 to 200 the delta becomes -56, which has
            // the same low byte as 200. 128 stays as it is and takes the long form, because -128
            // would be the byte 0x80 that announces a long delta.
            if (d > 128) d -= 256;
        }
        if (d >= -127 && d <= 127) {
            w_.s8(d);
        } else {
            if (d < -32768 || d > 32767) throw std::invalid_argument("animation set: delta out of range");
            w_.u8(0x80).s16(d);
        }
        prev_ = v;
    }

private:
    ByteWriter& w_;
    bool wide_;
    // Zero at the start of a column, so the first delta is the first value itself.
    int prev_ = 0;
};

}  // namespace

std::vector<uint8_t> encodeAnimationSet(const AnimationSet& set) {
    if (set.anims.empty() || set.anims.size() > 0x7FFF || set.frames.size() > 0xFFFF)
        throw std::invalid_argument("animation set: bad counts");
    // Each animation needs a key and each key an existing frame, so a set without frames is
    // refused here too.
    for (const Animation& a : set.anims) {
        if (a.keys.empty() || a.keys.size() > 255) throw std::invalid_argument("animation set: bad key count");
        if (a.loops < -128 || a.loops > 127) throw std::invalid_argument("animation set: bad loop count");
        for (const KeyFrame& k : a.keys)
            if (k.frame < 0 || k.frame >= static_cast<int>(set.frames.size()) || k.ms < 0 || k.ms > 32767)
                throw std::invalid_argument("animation set: bad key frame");
    }
    for (const auto& f : set.frames) {
        if (f.size() > 255) throw std::invalid_argument("animation set: too many parts");
        for (const FramePart& p : f)
            if (p.sprite < 0 || p.sprite > 255 || p.dx < -128 || p.dx > 127 || p.dy < -128 || p.dy > 127)
                throw std::invalid_argument("animation set: bad part");
    }
    ByteWriter w;
    w.u16(static_cast<uint32_t>(set.anims.size())).u16(static_cast<uint32_t>(set.frames.size()));
    for (int i = 0; i < 6; ++i) w.u8(0);
    {
        DeltaColumn c(w, false);
        for (const Animation& a : set.anims) c.put(a.loops);
    }
    {
        DeltaColumn c(w, false);
        for (const Animation& a : set.anims) c.put(static_cast<int>(a.keys.size()));
    }
    {
        // Times need more than a byte, so this column keeps true differences: going from 100 to
        // 400 writes 0x80 and then 300.
        DeltaColumn c(w, true);
        for (const Animation& a : set.anims)
            for (const KeyFrame& k : a.keys) c.put(k.ms);
    }
    for (int col = 3; col <= 6; ++col) {
        DeltaColumn c(w, false);
        for (const Animation& a : set.anims)
            for (const KeyFrame& k : a.keys) c.put(col == 3 ? k.dx : col == 4 ? k.dy : col == 5 ? k.flags : k.frame);
    }
    {
        DeltaColumn c(w, false);
        for (const auto& f : set.frames) c.put(static_cast<int>(f.size()));
    }
    // Sprite numbers are plain bytes without deltas; the part counts written just before tell
    // where each frame ends.
    for (const auto& f : set.frames)
        for (const FramePart& p : f) w.u8(static_cast<uint32_t>(p.sprite));
    for (int col = 9; col <= 10; ++col) {
        DeltaColumn c(w, false);
        for (const auto& f : set.frames)
            for (const FramePart& p : f) c.put(col == 9 ? p.dx : p.dy);
    }
    return w.take();
}

}  // namespace tn::gen
