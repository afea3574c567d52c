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
    // The whole blocks' end computed up front: GCC then sees that the tail
    // loop below runs fewer than 8 times.
    const int64_t blocks = n - n % 8;
    int64_t k = 0;
    for (; k < blocks; k += 8) {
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

// Op<K>::run(r) for the K that equals k (0 <= k < 8): loops over rows whose
// few last pixels are counted when compiling, chosen once for all the rows.
template <template <int> class Op>
__attribute__((always_inline)) inline void withCount(int64_t k, const Rows& r) {
    switch (k) {
        case 0:
            return Op<0>::run(r);
        case 1:
            return Op<1>::run(r);
        case 2:
            return Op<2>::run(r);
        case 3:
            return Op<3>::run(r);
        case 4:
            return Op<4>::run(r);
        case 5:
            return Op<5>::run(r);
        case 6:
            return Op<6>::run(r);
        default:
            return Op<7>::run(r);
    }
}

template <int Step>
inline void transferRowsScalar(const Rows& in) {
    const Rows r = in;  // a copy: the pixel stores cannot be taken to change it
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
// 255 (for alpha 255 it gives the source itself); aa holds each pixel's
// alpha in both of its 16-bit halves. Each 32-bit lane is split into two
// 16-bit channel pairs, blue and red (masked in place) and green and alpha
// (shifted down), so nothing needs unpacking. x / 255 for x up to 255 * 255
// is (x * 0x8081) >> 23: the high half of a 16-bit product, shifted.
inline __m128i blend4(__m128i s, __m128i d, __m128i aa) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i div = _mm_set1_epi16(static_cast<short>(0x8081));
    __m128i na = _mm_xor_si128(aa, low);
    __m128i xBR = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, low), aa), _mm_mullo_epi16(_mm_and_si128(d, low), na));
    __m128i xGA = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 8), aa), _mm_mullo_epi16(_mm_srli_epi16(d, 8), na));
    __m128i qBR = _mm_srli_epi16(_mm_mulhi_epu16(xBR, div), 7);
    __m128i qGA = _mm_srli_epi16(_mm_mulhi_epu16(xGA, div), 7);
    // Green back to bits 8..15; what lands in the alpha byte is replaced by 255.
    __m128i out = _mm_or_si128(qBR, _mm_slli_epi16(qGA, 8));
    return _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// The alphas of two vectors of pixels, 16 bits each, in pixel order.
inline __m128i alphas8(__m128i s0, __m128i s1) {
    return _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
}

// V (1, 2 or 4) vectors of pixels onto d[0 .. 4 V - 1], classified
// together so that the branches are paid once for all of them. Sprite art
// is mostly wholly opaque or wholly clear runs and hard edges between them,
// which skip the blend; any other group is blended whole (which leaves
// opaque pixels as they are) and its clear pixels put back. The alphas are
// worked out once, for the classification (a byte each) and for the blend
// (doubled into both 16-bit halves of each pixel).
template <int V>
inline void transferGroup(uint32_t* d, const __m128i (&s)[V]) {
    static_assert(V == 1 || V == 2 || V == 4);
    __m128i a16[(V + 1) / 2];
    if constexpr (V == 1) {
        a16[0] = alphas8(s[0], s[0]);
    } else {
        for (int j = 0; j < V / 2; ++j) a16[j] = alphas8(s[2 * j], s[2 * j + 1]);
    }
    // Bytes past the group repeat its own alphas, so sixteen answers are always all of them.
    const __m128i a8 = _mm_packus_epi16(a16[0], a16[(V - 1) / 2]);
    const __m128i zero = _mm_setzero_si128();
    auto* out = reinterpret_cast<__m128i*>(d);
    const int opaqueBits = _mm_movemask_epi8(_mm_cmpeq_epi8(a8, _mm_set1_epi8(-1)));
    if (opaqueBits == 0xFFFF) {
        for (int j = 0; j < V; ++j) _mm_storeu_si128(out + j, s[j]);
        return;
    }
    const int clearBits = _mm_movemask_epi8(_mm_cmpeq_epi8(a8, zero));
    if (clearBits == 0xFFFF) return;
    if ((opaqueBits | clearBits) == 0xFFFF) {
        // Hard edges only: the opaque pixels, those with the top bit of alpha set, replace.
        for (int j = 0; j < V; ++j) {
            const __m128i opaque = _mm_srai_epi32(s[j], 31);
            const __m128i dv = _mm_loadu_si128(out + j);
            _mm_storeu_si128(out + j, _mm_or_si128(_mm_and_si128(opaque, s[j]), _mm_andnot_si128(opaque, dv)));
        }
        return;
    }
    __m128i b[V];
    for (int j = 0; j < V; ++j) {
        const __m128i h = a16[j / 2];
        const __m128i aa = (j & 1) == 0 ? _mm_unpacklo_epi16(h, h) : _mm_unpackhi_epi16(h, h);
        const __m128i dv = _mm_loadu_si128(out + j);
        b[j] = blend4(s[j], dv, aa);
        if (clearBits != 0) {
            const __m128i clear = _mm_cmpeq_epi16(aa, zero);
            b[j] = _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, b[j]));
        }
    }
    for (int j = 0; j < V; ++j) _mm_storeu_si128(out + j, b[j]);
}

template <int Step>
inline void transferRowSse2(uint32_t* d, const uint32_t* s, int64_t n) {
    int64_t k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m128i group[4] = {load4<Step>(s + Step * k), load4<Step>(s + Step * (k + 4)),
                                  load4<Step>(s + Step * (k + 8)), load4<Step>(s + Step * (k + 12))};
        transferGroup<4>(d + k, group);
    }
    if (k + 8 <= n) {
        const __m128i group[2] = {load4<Step>(s + Step * k), load4<Step>(s + Step * (k + 4))};
        transferGroup<2>(d + k, group);
        k += 8;
    }
    if (k + 4 <= n) {
        const __m128i group[1] = {load4<Step>(s + Step * k)};
        transferGroup<1>(d + k, group);
        k += 4;
    }
    for (; k < n; ++k) transfer(d[k], s[Step * k]);
}

// Rows of a length known when compiling, N < 8, as transferRowSse2 does
// them: the steps it would choose by the length are fixed, so there is no
// counting per row, only the pixels' own branches.
template <int Step, int N>
inline void transferShortRowsSse2(const Rows& r) {
    static_assert(N >= 0 && N < 8);
    for (int64_t i = 0; i < r.count; ++i) {
        uint32_t* d = r.d + i * r.dStride;
        const uint32_t* s = r.s + i * r.sStride;
        if constexpr (N >= 4) {
            const __m128i group[1] = {load4<Step>(s)};
            transferGroup<1>(d, group);
        }
        for (int k = N & ~3; k < N; ++k) transfer(d[k], s[Step * k]);
    }
}

template <int Step>
struct ShortRowsSse2 {
    template <int N>
    struct Op {
        static void run(const Rows& r) { transferShortRowsSse2<Step, N>(r); }
    };
};

template <int Step>
inline void transferRowsSse2(const Rows& in) {
    const Rows r = in;  // a copy: the pixel stores cannot be taken to change it
    if (r.n < 8) {      // glyphs and the ends of sprites: short rows, each length its own loop
        withCount<ShortRowsSse2<Step>::template Op>(r.n, r);
        return;
    }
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
// Copies the rows (sStride positive, n at least 8, source and destination
// apart), as memcpy row by row would.
void copyRowsAvx2(const Rows& r);
// Whether this processor runs transferRowsAvx2; asked once.
extern const bool kHaveAvx2;
#endif

// The fastest of the above this processor has for the row length: rows
// shorter than one AVX2 register (glyphs, sprite edges) gain nothing from it
// and pay for the call, so they stay on the inlined SSE2 rows.
template <int Step>
inline void transferRows(const Rows& r) {
#if defined(TN_BLIT_AVX2)
    if (kHaveAvx2 && r.n >= 8) {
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
