/*
 * Encodes sprite tables and animation sets column by column: one field of all rows is written
 * before the next field starts. Sprite tables use plain 16-bit values, while animation sets store
 * most columns as differences through deltaColumn.
 */
#include "support/sprite_data_writer.h"

#include "tools/pack_writer/pack_writer.h"

namespace tn::test {

using tools::ByteWriter;

std::vector<uint8_t> spriteTableEntry(uint32_t imageId, const std::vector<SpriteRow>& rows) {
    ByteWriter body;
    for (int col = 0; col < 10; ++col) {
        for (const SpriteRow& r : rows) body.s16(r[col]);
    }
    ByteWriter w;
    // The length counts the two 16-bit values after it as well as the body: 30 rows make 600 + 4 =
    // 604.
    w.u16(imageId).u8(0).s16(static_cast<int32_t>(body.size()) + 4).u16(0).u16(static_cast<uint32_t>(rows.size()));
    w.bytes(body.data());
    return w.take();
}

namespace {

void deltaColumn(ByteWriter& w, const std::vector<int32_t>& values) {
    int32_t prev = 0;
    for (int32_t v : values) {
        const int32_t delta = v - prev;
        // -128 is left out because its byte, 0x80, marks a 16-bit difference. The values 10, 300
        // give the byte 10, then 0x80 and 290.
        if (delta >= -127 && delta <= 127) {
            w.s8(delta);
        } else {
            w.u8(0x80).s16(delta);
        }
        prev = v;
    }
}

}  // namespace

std::vector<uint8_t> animationSetEntry(const std::vector<AnimationDef>& animations,
                                       const std::vector<std::vector<PartDef>>& frames) {
    std::vector<int32_t> loops, counts, durations, dx, dy, flags, frame, partCounts, sprite, pdx, pdy;
    for (const AnimationDef& a : animations) {
        loops.push_back(a.loops);
        counts.push_back(static_cast<int32_t>(a.keys.size()));
        // Key frames of all animations run on in one list; only counts tells where each animation
        // ends, as partCounts does for frames.
        for (const KeyFrameDef& k : a.keys) {
            durations.push_back(k.duration);
            dx.push_back(k.dx);
            dy.push_back(k.dy);
            flags.push_back(k.flags);
            frame.push_back(k.frame);
        }
    }
    for (const auto& f : frames) {
        partCounts.push_back(static_cast<int32_t>(f.size()));
        for (const PartDef& p : f) {
            sprite.push_back(p.sprite);
            pdx.push_back(p.dx);
            pdy.push_back(p.dy);
        }
    }
    ByteWriter w;
    w.u16(static_cast<uint32_t>(animations.size())).u16(static_cast<uint32_t>(frames.size()));
    w.bytes(std::vector<uint8_t>(6, 0));
    for (const auto* col : {&loops, &counts, &durations, &dx, &dy, &flags, &frame, &partCounts}) deltaColumn(w, *col);
    // Sprite numbers are written as they are, one byte each, so they must lie in 0..255.
    for (int32_t s : sprite) w.u8(static_cast<uint32_t>(s));
    deltaColumn(w, pdx);
    deltaColumn(w, pdy);
    return w.take();
}

}  // namespace tn::test
