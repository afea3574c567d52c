// Image pixels onto the framebuffer by their own alpha: 255 replaces, 0 leaves,
// anything else blends to an opaque (s * a + d * (255 - a)) / 255 per colour
// channel. The scalar functions are the reference; the SSE2 (every x86-64)
// and AVX2 rows give the same bits faster, and transferRow picks the fastest.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tn::blit {

// Red and blue go through one 32-bit word, 16 bits a channel (each sum is at
// most 255 * 255), and x / 255 is (x + 1 + (x >> 8)) >> 8, which is exact for
// every x up to 255 * 255.
inline uint32_t blend(uint32_t s, uint32_t a, uint32_t d) {
    uint32_t na = 255u - a;
    uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * na;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1u + (g >> 8)) >> 8;
    return 0xFF000000u | rb | (g << 8);
}

inline void transfer(uint32_t& d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255u) {
        d = s;
    } else if (a != 0u) {
        d = blend(s, a, d);
    }
}

// Transfers n image pixels to d[0 .. n - 1], reading s[0], s[Step], s[2 * Step] ...
// Blocks of eight that are wholly opaque are copied and wholly transparent
// ones skipped, which is most of a sprite; the rest goes pixel by pixel.
template <int Step>
inline void transferRowScalar(uint32_t* d, const uint32_t* s, int64_t n) {
    int64_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint32_t block[8];
        uint32_t all = 0xFFFFFFFFu;
        uint32_t any = 0u;
        for (int j = 0; j < 8; ++j) {
            block[j] = s[Step * (k + j)];
            all &= block[j];
            any |= block[j];
        }
        if ((all >> 24) == 255u) {
            std::memcpy(d + k, block, sizeof block);
        } else if ((any >> 24) != 0u) {
            for (int j = 0; j < 8; ++j) transfer(d[k + j], block[j]);
        }
    }
    for (; k < n; ++k) transfer(d[k], s[Step * k]);
}

// A rectangle to transfer: n pixels in each of count rows, the rows
// dStride and sStride apart (sStride is negative for rows bottom to top).
struct Rows {
    uint32_t* d;
    int64_t dStride;
    const uint32_t* s;
    int64_t sStride;
    int64_t n;
    int64_t count;
};

template <int Step>
inline void transferRowsScalar(const Rows& r) {
    for (int64_t i = 0; i < r.count; ++i) transferRowScalar<Step>(r.d + i * r.dStride, r.s + i * r.sStride, r.n);
}

#if defined(__SSE2__)

// Four source pixels in destination order: s[0], s[Step], s[2 Step], s[3 Step].
template <int Step>
inline __m128i load4(const uint32_t* s) {
    static_assert(Step == 1 || Step == -1);
    if constexpr (Step == 1) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    } else {
        return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s - 3)), _MM_SHUFFLE(0, 1, 2, 3));
    }
}

// The blend of four pixels, right for the lanes whose alpha is neither 0 nor
// 255 (for alpha 255 it gives the source itself). Each 32-bit lane is split
// into two 16-bit channel pairs, blue and red (masked in place) and green and
// alpha (shifted down), so nothing needs unpacking. x / 255 for x up to
// 255 * 255 is (x * 0x8081) >> 23: the high half of a 16-bit product, shifted.
inline __m128i blend4(__m128i s, __m128i d) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i div = _mm_set1_epi16(static_cast<short>(0x8081));
    __m128i sBR = _mm_and_si128(s, low);
    __m128i sGA = _mm_srli_epi16(s, 8);
    __m128i dBR = _mm_and_si128(d, low);
    __m128i dGA = _mm_srli_epi16(d, 8);
    // The alpha of each pixel in both of its 16-bit halves.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sGA, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
    __m128i na = _mm_xor_si128(a, low);
    __m128i xBR = _mm_add_epi16(_mm_mullo_epi16(sBR, a), _mm_mullo_epi16(dBR, na));
    __m128i xGA = _mm_add_epi16(_mm_mullo_epi16(sGA, a), _mm_mullo_epi16(dGA, na));
    __m128i qBR = _mm_srli_epi16(_mm_mulhi_epu16(xBR, div), 7);
    __m128i qGA = _mm_srli_epi16(_mm_mulhi_epu16(xGA, div), 7);
    // Green back to bits 8..15; what lands in the alpha byte is replaced by 255.
    __m128i out = _mm_or_si128(qBR, _mm_slli_epi16(qGA, 8));
    return _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Four pixels onto d[0 .. 3]. Sprite art is mostly wholly opaque or wholly
// transparent runs and hard edges between them, so those skip the blend.
inline void transfer4(uint32_t* d, __m128i s) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i a = _mm_and_si128(s, alpha);
    __m128i opaque = _mm_cmpeq_epi32(a, alpha);
    int opaqueBits = _mm_movemask_epi8(opaque);
    auto* out = reinterpret_cast<__m128i*>(d);
    if (opaqueBits == 0xFFFF) {
        _mm_storeu_si128(out, s);
        return;
    }
    __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) return;
    __m128i dv = _mm_loadu_si128(out);
    if ((opaqueBits | clearBits) == 0xFFFF) {
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, dv)));
        return;
    }
    __m128i blended = blend4(s, dv);
    if (clearBits != 0) blended = _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, blended));
    _mm_storeu_si128(out, blended);
}

// Eight pixels onto d[0 .. 7], classified together so that the branches
// are paid once for both halves.
inline void transfer8(uint32_t* d, __m128i s0, __m128i s1) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    __m128i a0 = _mm_and_si128(s0, alpha);
    __m128i a1 = _mm_and_si128(s1, alpha);
    __m128i opaque0 = _mm_cmpeq_epi32(a0, alpha);
    __m128i opaque1 = _mm_cmpeq_epi32(a1, alpha);
    int opaqueBits = _mm_movemask_epi8(_mm_packs_epi32(opaque0, opaque1));
    auto* out = reinterpret_cast<__m128i*>(d);
    if (opaqueBits == 0xFFFF) {
        _mm_storeu_si128(out, s0);
        _mm_storeu_si128(out + 1, s1);
        return;
    }
    __m128i clear0 = _mm_cmpeq_epi32(a0, zero);
    __m128i clear1 = _mm_cmpeq_epi32(a1, zero);
    int clearBits = _mm_movemask_epi8(_mm_packs_epi32(clear0, clear1));
    if (clearBits == 0xFFFF) return;
    __m128i d0 = _mm_loadu_si128(out);
    __m128i d1 = _mm_loadu_si128(out + 1);
    if ((opaqueBits | clearBits) == 0xFFFF) {
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(opaque0, s0), _mm_andnot_si128(opaque0, d0)));
        _mm_storeu_si128(out + 1, _mm_or_si128(_mm_and_si128(opaque1, s1), _mm_andnot_si128(opaque1, d1)));
        return;
    }
    __m128i b0 = blend4(s0, d0);
    __m128i b1 = blend4(s1, d1);
    if (clearBits != 0) {
        b0 = _mm_or_si128(_mm_and_si128(clear0, d0), _mm_andnot_si128(clear0, b0));
        b1 = _mm_or_si128(_mm_and_si128(clear1, d1), _mm_andnot_si128(clear1, b1));
    }
    _mm_storeu_si128(out, b0);
    _mm_storeu_si128(out + 1, b1);
}

template <int Step>
inline void transferRowSse2(uint32_t* d, const uint32_t* s, int64_t n) {
    int64_t k = 0;
    for (; k + 8 <= n; k += 8) transfer8(d + k, load4<Step>(s + Step * k), load4<Step>(s + Step * (k + 4)));
    if (k + 4 <= n) {
        transfer4(d + k, load4<Step>(s + Step * k));
        k += 4;
    }
    for (; k < n; ++k) transfer(d[k], s[Step * k]);
}

template <int Step>
inline void transferRowsSse2(const Rows& r) {
    for (int64_t i = 0; i < r.count; ++i) transferRowSse2<Step>(r.d + i * r.dStride, r.s + i * r.sStride, r.n);
}

#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TN_BLIT_AVX2 1
// The same eight pixels at a time in one register, for processors that have
// AVX2 (pixel_transfer_avx2.cpp); the same bits as the others.
template <int Step>
void transferRowsAvx2(const Rows& r);
extern template void transferRowsAvx2<1>(const Rows&);
extern template void transferRowsAvx2<-1>(const Rows&);
// Whether this processor runs transferRowsAvx2; asked once.
extern const bool kHaveAvx2;
#endif

// The fastest of the above this processor has.
template <int Step>
inline void transferRows(const Rows& r) {
#if defined(TN_BLIT_AVX2)
    if (kHaveAvx2) {
        transferRowsAvx2<Step>(r);
        return;
    }
#endif
#if defined(__SSE2__)
    transferRowsSse2<Step>(r);
#else
    transferRowsScalar<Step>(r);
#endif
}

}  // namespace tn::blit
