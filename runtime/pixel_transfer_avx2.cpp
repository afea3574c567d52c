// The AVX2 rows: eight pixels a register, the same steps as the SSE2 ones.
#include "runtime/pixel_transfer.h"

#if defined(TN_BLIT_AVX2)
#include <immintrin.h>

#define TN_AVX2 __attribute__((target("avx2")))

namespace tn::blit {
namespace {

template <int Step>
TN_AVX2 inline __m256i load8(const uint32_t* s) {
    if constexpr (Step == 1) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    } else {
        const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
        return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s - 7)), reverse);
    }
}

// The blend of eight pixels, right for the lanes whose alpha is neither 0
// nor 255 (for alpha 255 it gives the source). Source and destination bytes
// are paired per channel, both less 128 so that they fit signed bytes, and
// one multiply-add with the pair (a, 255 - a) gives a (s - 128) +
// (255 - a)(d - 128) = x - 128 * 255, x the sum of blend(): never beyond the
// 16-bit range, so never saturated. x / 255 is (x * 0x8081) >> 23 as in the
// SSE2 rows; packing puts the channels back in place.
TN_AVX2 inline __m256i blend8(__m256i s, __m256i d) {
    const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i pickLow = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 7, 3, 3, 3, 3, 3, 3, 3, 3, 7,
                                             7, 7, 7, 7, 7, 7, 7);
    const __m256i pickHigh = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15, 11, 11,
                                              11, 11, 11, 11, 11, 11, 15, 15, 15, 15, 15, 15, 15, 15);
    const __m256i otherByte = _mm256_set1_epi16(static_cast<short>(0xFF00));
    const __m256i offset = _mm256_set1_epi16(128 * 255);
    const __m256i div = _mm256_set1_epi16(static_cast<short>(0x8081));
    __m256i sb = _mm256_xor_si256(s, bias);
    __m256i db = _mm256_xor_si256(d, bias);
    // Weights (a, 255 - a) for each channel pair of the two halves.
    __m256i wLow = _mm256_xor_si256(_mm256_shuffle_epi8(s, pickLow), otherByte);
    __m256i wHigh = _mm256_xor_si256(_mm256_shuffle_epi8(s, pickHigh), otherByte);
    __m256i xLow = _mm256_add_epi16(_mm256_maddubs_epi16(wLow, _mm256_unpacklo_epi8(sb, db)), offset);
    __m256i xHigh = _mm256_add_epi16(_mm256_maddubs_epi16(wHigh, _mm256_unpackhi_epi8(sb, db)), offset);
    __m256i qLow = _mm256_srli_epi16(_mm256_mulhi_epu16(xLow, div), 7);
    __m256i qHigh = _mm256_srli_epi16(_mm256_mulhi_epu16(xHigh, div), 7);
    return _mm256_or_si256(_mm256_packus_epi16(qLow, qHigh), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Eight pixels whose opaque and clear lanes are known (all bits set in each).
TN_AVX2 __attribute__((always_inline)) inline void transferClassified(__m256i* out, __m256i s, __m256i opaque,
                                                                      __m256i clear) {
    const int opaqueBits = _mm256_movemask_epi8(opaque);
    if (opaqueBits == -1) {
        _mm256_storeu_si256(out, s);
        return;
    }
    const int clearBits = _mm256_movemask_epi8(clear);
    if (clearBits == -1) return;
    const __m256i dv = _mm256_loadu_si256(out);
    if ((opaqueBits | clearBits) == -1) {
        _mm256_storeu_si256(out, _mm256_blendv_epi8(dv, s, opaque));
        return;
    }
    __m256i blended = blend8(s, dv);
    if (clearBits != 0) blended = _mm256_blendv_epi8(blended, dv, clear);
    _mm256_storeu_si256(out, blended);
}

TN_AVX2 inline void transfer8(uint32_t* d, __m256i s) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i a = _mm256_and_si256(s, alpha);
    transferClassified(reinterpret_cast<__m256i*>(d), s, _mm256_cmpeq_epi32(a, alpha),
                       _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
}

// Sixteen pixels, classified together so that the branches are paid once
// where both halves are alike; halves that differ go on their own, so that an
// opaque or clear half next to a soft edge is not blended.
TN_AVX2 inline void transfer16(uint32_t* d, __m256i s0, __m256i s1) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    __m256i a0 = _mm256_and_si256(s0, alpha);
    __m256i a1 = _mm256_and_si256(s1, alpha);
    __m256i opaque0 = _mm256_cmpeq_epi32(a0, alpha);
    __m256i opaque1 = _mm256_cmpeq_epi32(a1, alpha);
    auto* out = reinterpret_cast<__m256i*>(d);
    if (_mm256_movemask_epi8(_mm256_and_si256(opaque0, opaque1)) == -1) {
        _mm256_storeu_si256(out, s0);
        _mm256_storeu_si256(out + 1, s1);
        return;
    }
    __m256i clear0 = _mm256_cmpeq_epi32(a0, zero);
    __m256i clear1 = _mm256_cmpeq_epi32(a1, zero);
    if (_mm256_movemask_epi8(_mm256_and_si256(clear0, clear1)) == -1) return;
    __m256i hard0 = _mm256_or_si256(opaque0, clear0);
    __m256i hard1 = _mm256_or_si256(opaque1, clear1);
    if (_mm256_movemask_epi8(_mm256_and_si256(hard0, hard1)) == -1) {
        __m256i d0 = _mm256_loadu_si256(out);
        __m256i d1 = _mm256_loadu_si256(out + 1);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(d0, s0, opaque0));
        _mm256_storeu_si256(out + 1, _mm256_blendv_epi8(d1, s1, opaque1));
        return;
    }
    if (_mm256_movemask_epi8(_mm256_or_si256(hard0, hard1)) == 0) {  // all of them soft
        _mm256_storeu_si256(out, blend8(s0, _mm256_loadu_si256(out)));
        _mm256_storeu_si256(out + 1, blend8(s1, _mm256_loadu_si256(out + 1)));
        return;
    }
    transferClassified(out, s0, opaque0, clear0);
    transferClassified(out + 1, s1, opaque1, clear1);
}

// The rows, their last n % 8 pixels in steps fixed when compiling (Tail):
// sprite rows are often a register or two and a few pixels, and counting
// those few for every row cost as much as their pixels.
template <int Step, int Tail>
TN_AVX2 inline void rowsWithTail(const Rows& r) {
    const int64_t body = r.n - Tail;  // a multiple of eight
    for (int64_t i = 0; i < r.count; ++i) {
        uint32_t* d = r.d + i * r.dStride;
        const uint32_t* s = r.s + i * r.sStride;
        int64_t k = 0;
        for (; k + 16 <= body; k += 16) transfer16(d + k, load8<Step>(s + Step * k), load8<Step>(s + Step * (k + 8)));
        if (k < body) {
            transfer8(d + k, load8<Step>(s + Step * k));
            k += 8;
        }
        if constexpr (Tail >= 4) {  // glyphs and sprite ends are often this narrow
            const __m128i group[1] = {load4<Step>(s + Step * k)};
            transferGroup<1>(d + k, group);
            k += 4;
        }
        for (int j = 0; j < Tail % 4; ++j) transfer(d[k + j], s[Step * (k + j)]);
    }
}

template <int Step>
struct RowsWithTail {
    template <int Tail>
    struct Op {
        TN_AVX2 static void run(const Rows& r) { rowsWithTail<Step, Tail>(r); }
    };
};

template <int Step>
TN_AVX2 void rows(const Rows& in) {
    const Rows r = in;  // a copy: the pixel stores cannot be taken to change it
    withCount<RowsWithTail<Step>::template Op>(r.n & 7, r);
}

}  // namespace

// A plain function around the AVX2 one: the declaration in the header carries
// no target attribute, which would otherwise make it a different function.
template <int Step>
void transferRowsAvx2(const Rows& r) {
    rows<Step>(r);
}

template void transferRowsAvx2<1>(const Rows&);
template void transferRowsAvx2<-1>(const Rows&);

// Eight pixels a register, the last register ending at the row's end (it
// may write again pixels the one before wrote, with the same values): one
// loop for all the rows of a tile instead of a library call for each.
TN_AVX2 void copyRowsAvx2(const Rows& in) {
    const Rows r = in;  // a copy: the pixel stores cannot be taken to change it
    const int64_t last = r.n - 8;
    for (int64_t i = 0; i < r.count; ++i) {
        auto* d = r.d + i * r.dStride;
        const auto* s = r.s + i * r.sStride;
        for (int64_t k = 0; k < last; k += 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + last),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + last)));
    }
}

// Initialised before main like other globals, so the feature table is filled
// here first instead of trusting the order of the start-up code.
const bool kHaveAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace tn::blit

#endif
