// The seven sounds, synthesised here: six short WAV effects (type byte 1)
// and the front-end music as a MIDI file (type byte 0) that loops.
// Slots: 0 crate broken, 1 message, 2 hero lost, 3 music, 4 menu
// confirmation, 5 level start and respawn, 6 weapon fired.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/gen_data/canvas.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/ids.h"

namespace tn::gen {

namespace {

// Used both for generating samples and for the WAV header, so pitch and length stay right if it
// changes.
constexpr int kRate = 11025;

// Low byte first, as WAV requires; bits above the lowest 16 are dropped.
void le16(std::vector<uint8_t>& b, uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); }
// Low half first: 11025 is 0x2B11 and comes out as 11 2B 00 00.
void le32(std::vector<uint8_t>& b, uint32_t v) { le16(b, v & 0xFFFF), le16(b, v >> 16); }

// 8-bit mono PCM: RIFF header, "fmt " chunk, "data" chunk.
std::vector<uint8_t> wav(const std::vector<double>& samples) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    uint32_t dataSize = static_cast<uint32_t>(samples.size());
    // The RIFF size covers what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples and the pad byte. For 2425 samples that is 36
    // + 2425 + 1 = 2462.
    le32(b, 36 + dataSize + (dataSize & 1));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(b, 16);
    le16(b, 1);      // PCM
    le16(b, 1);      // mono
    le32(b, kRate);  // samples per second
    le32(b, kRate);  // bytes per second
    le16(b, 1);      // block align
    le16(b, 8);      // bits per sample
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    // The chunk's own size leaves out the pad byte, although the RIFF size above includes it.
    le32(b, dataSize);
    // Samples of 8 bits are unsigned with silence at 128. Clamping first keeps the result within 8
    // to 248, so a loud mix flattens instead of wrapping round in the byte.
    for (double s : samples) b.push_back(static_cast<uint8_t>(std::lround(128 + 120 * std::clamp(s, -1.0, 1.0))));
    // RIFF chunks are padded to an even length; the pad has the value of silence.
    if (dataSize & 1) b.push_back(128);
    return b;
}

// seconds, and the sample at time t (seconds) of a sound of that length.
std::vector<double> synth(double seconds, const std::function<double(double, double)>& f) {
    // The count is rounded down: 0.07 seconds gives 771 samples, not 771.75.
    std::vector<double> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Called once per sample in rising order of time. Sounds that keep a running phase or
        // filter value in their lambda depend on this. The second argument is the share of the
        // sound already played, from 0 to just under 1.
        s[i] = f(t, t / seconds);
    }
    return s;
}

// The phase is counted in whole cycles, not radians, and must not be negative, since fmod keeps
// the sign and the wave would stay at 1.
double square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }

std::vector<uint8_t> crateBroken() {
    // A generator made afresh from a fixed string, so the noise doesn't depend on which sounds
    // were built before.
    Rng rng("crate");
    double low = 0;
    return wav(synth(0.22, [&](double t, double u) {
        // A simple low-pass filter: each sample moves a quarter of the way towards a new random
        // value, which dulls the noise.
        low += (rng.unit() * 2 - 1 - low) * 0.25;
        // A 90 Hz tone that has dropped to about 5 percent after a tenth of a second. Its sum with
        // the noise is not limited here; wav() clamps it.
        double thud = std::sin(2 * kPi * 90 * t) * std::exp(-t * 30);
        return (low * 1.6 + thud) * (1 - u) * 0.8;
    }));
}

std::vector<uint8_t> messageChime() {
    return wav(synth(0.3, [](double t, double u) {
        // Two notes, the higher one from 0.12 seconds on. The envelope restarts with it, rising
        // from about 0.24 back to 1, so the second note gets its own attack.
        double f = t < 0.12 ? 1318.5 : 1760;
        double env = t < 0.12 ? std::exp(-t * 12) : std::exp(-(t - 0.12) * 10);
        return std::sin(2 * kPi * f * t) * env * 0.7 * (1 - u * 0.3);
    }));
}

std::vector<uint8_t> heroLost() {
    Rng rng("lost");
    double phase = 0;
    return wav(synth(0.8, [&](double t, double u) {
        // Glides from 600 Hz down to 150, passing 300 halfway. The phase is summed sample by
        // sample because multiplying a changing frequency by the time would give the wrong pitch.
        double f = 600 * std::pow(0.25, u);
        phase += f / kRate;
        double crackle = (rng.unit() * 2 - 1) * std::exp(-t * 6) * 0.5;
        return (square(phase) * 0.45 + crackle) * (1 - u);
    }));
}

std::vector<uint8_t> menuBlip() {
    // The pitch is constant here, so time multiplied by frequency serves as the phase and no
    // running sum is needed.
    return wav(synth(0.07, [](double t, double u) { return square(t * 880) * 0.5 * (1 - u); }));
}

std::vector<uint8_t> levelStart() {
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    return wav(synth(0.46, [&](double t, double) {
        // Each note lasts a tenth of a second, but the last is held to the end. At 0.45 seconds
        // the division gives 4, which is limited to 3, and the note has been sounding for 0.15
        // seconds. The limit also keeps the index inside the four notes.
        int k = std::min(3, static_cast<int>(t / 0.1));
        double local = t - k * 0.1;
        double env = std::exp(-local * (k == 3 ? 6 : 14));
        return (square(t * notes[k]) * 0.3 + std::sin(2 * kPi * notes[k] * t) * 0.3) * env;
    }));
}

std::vector<uint8_t> weaponFired() {
    double phase = 0;
    return wav(synth(0.14, [&](double, double u) {
        // A falling sweep from 1500 Hz to 300, with a summed phase as in heroLost().
        double f = 1500 * std::pow(0.2, u);
        phase += f / kRate;
        return square(phase) * 0.5 * (1 - u);
    }));
}

// --- The music: a standard MIDI file, format 1, 96 ticks a quarter. ---

class Track {
public:
    // Times are absolute ticks and calls may come in any order, since bytes() sorts. The channel
    // is merged into the low four bits of the status, so it must be 0 to 15.
    void note(int at, int ch, int key, int len, int vel) {
        events_.push_back({at, 0x90 | ch, key, vel}), events_.push_back({at + len, 0x80 | ch, key, 0});
    }
    // A program change carries one data byte; the -1 tells bytes() to leave out the second.
    void program(int ch, int prog) { events_.push_back({0, 0xC0 | ch, prog, -1}); }
    void raw(int at, int status, int a, int b) { events_.push_back({at, status, a, b}); }
    // Turns the absolute times into a track chunk. The head is copied unchanged ahead of the
    // events, so it must already contain its own delta times; these should be zero, because the
    // first event is still counted from tick 0.
    std::vector<uint8_t> bytes(const std::vector<uint8_t>& head = {}) const {
        std::vector<Event> e = events_;
        // At the same tick, note-offs go first so that the end of one note can't silence a new one
        // on the same key. The stable sort otherwise keeps call order, which leaves a program
        // change ahead of the notes at tick 0 that were added after it.
        std::stable_sort(e.begin(), e.end(), [](const Event& x, const Event& y) {
            if (x.at != y.at) return x.at < y.at;
            return (x.status & 0xF0) == 0x80 && (y.status & 0xF0) != 0x80;  // note-offs first
        });
        std::vector<uint8_t> d = head;
        int last = 0;
        for (const Event& ev : e) {
            delta(d, ev.at - last);
            last = ev.at;
            d.push_back(static_cast<uint8_t>(ev.status));
            d.push_back(static_cast<uint8_t>(ev.a));
            if (ev.b >= 0) d.push_back(static_cast<uint8_t>(ev.b));
        }
        // The end-of-track event, which a MIDI track must finish with, follows the last event
        // without delay.
        d.insert(d.end(), {0x00, 0xFF, 0x2F, 0x00});
        std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
        // The chunk length is written high byte first, unlike the WAV fields, and counts the
        // end-of-track event too.
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(d.size() >> s));
        out.insert(out.end(), d.begin(), d.end());
        return out;
    }
    // Writes a MIDI variable-length number: seven bits per byte, high group first, with the top
    // bit set on all bytes but the last. The groups are gathered low end first and then written in
    // reverse, so 200 becomes 81 48. Four bytes hold up to 28 bits, far more than the 6144 ticks
    // of this tune.
    static void delta(std::vector<uint8_t>& d, int v) {
        if (v < 0) throw std::logic_error("midi: events out of order");
        uint8_t buf[4];
        int n = 0;
        buf[n++] = v & 0x7F;
        while (v >>= 7) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
        while (n) d.push_back(buf[--n]);
    }

private:
    struct Event {
        int at, status, a, b;
    };
    std::vector<Event> events_;
};

std::vector<uint8_t> music() {
    // Ticks per quarter note and per bar (384). The quarter also goes into a single byte of the
    // file header, so it can't exceed 255.
    const int q = 96, bar = 4 * q;
    // A bright march in C major: chords of the eight bars, twice round.
    const int roots[8] = {48, 53, 55, 48, 45, 53, 55, 48};  // C F G C Am F G C
    // Semitones from root to third: 4 makes a major chord, 3 the minor one of the fifth bar.
    const int chordThird[8] = {4, 4, 4, 4, 3, 4, 4, 4};
    // Melody: (key offset from C5 or -1 for a rest, length in eighths) per bar.
    const std::vector<std::vector<std::pair<int, int>>> tune = {
        {{0, 2}, {4, 1}, {7, 1}, {12, 2}, {7, 2}},    {{9, 2}, {5, 1}, {9, 1}, {12, 4}},
        {{11, 2}, {7, 2}, {14, 2}, {11, 2}},          {{12, 3}, {7, 1}, {4, 2}, {0, 2}},
        {{9, 2}, {12, 2}, {16, 2}, {12, 2}},          {{17, 2}, {16, 2}, {14, 2}, {12, 2}},
        {{11, 2}, {14, 1}, {11, 1}, {7, 2}, {-1, 2}}, {{12, 4}, {-1, 4}},
    };
    // Melody and chords share channel 0 and so the same instrument. Drums use channel 9, which
    // General MIDI reserves for percussion, so they need no program change.
    Track melody, bass, drums;
    melody.program(0, 80);  // square lead
    bass.program(1, 38);    // synth bass
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 8; ++b) {
            // Each bar's start is computed afresh, so the melody lengths of a bar must add up to
            // eight eighths; a longer bar would overlap the next.
            int at = (round * 8 + b) * bar;
            int t = at;
            for (const auto& n : tune[static_cast<size_t>(b)]) {
                int len = n.second * q / 2;
                // Notes stop eight ticks early to separate them: an eighth of 48 ticks sounds for
                // 40. In the second round the second and sixth bars are played an octave higher. A
                // rest adds no note but still moves the time on.
                if (n.first >= 0) melody.note(t, 0, 72 + n.first + (round == 1 && b % 4 == 1 ? 12 : 0), len - 8, 96);
                t += len;
            }
            int r = roots[b];
            // Alternates root and fifth an octave below the listed root: 36, 43, 36, 43 for a C
            // bar.
            for (int k = 0; k < 4; ++k) bass.note(at + k * q, 1, (k % 2 ? r + 7 : r) - 12, q - 12, 90);
            for (int k = 0; k < 2; ++k) {
                // Third and fifth of the chord on beats two and four, much softer than the melody.
                // A C bar gets keys 64 and 67 at ticks 96 and 288.
                melody.note(at + k * 2 * q + q, 0, r + 12 + chordThird[b], q / 2, 44);
                melody.note(at + k * 2 * q + q, 0, r + 19, q / 2, 44);
            }
            for (int k = 0; k < 8; ++k) {
                // In General MIDI these keys are bass drum on beats one and three, snare on two
                // and four, and closed hi-hat on the softer eighths between.
                int key = k % 4 == 0 ? 36 : (k % 4 == 2 ? 38 : 42);
                drums.note(at + k * q / 2, 9, key, q / 4, k % 2 ? 60 : 88);
            }
        }
    // Holds no events of its own; its chunk is just the head below and the end mark. The tempo
    // bytes 06 EF 91 are 454545 microseconds per quarter, which is 60,000,000 divided by 132.
    Track tempo;
    // 132 quarter notes a minute, four-four.
    std::vector<uint8_t> head = {0x00, 0xFF, 0x51, 0x03, 0x06, 0xEF, 0x91, 0x00,
                                 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08};
    // The header's data is six bytes long: format 1, four tracks, 96 ticks a quarter. The track
    // count is fixed here and must match the list in the loop below.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 4, 0, static_cast<uint8_t>(q)};
    // The tempo track comes first, where format 1 files keep their tempo map.
    for (const std::vector<uint8_t>& t : {tempo.bytes(head), melody.bytes(), bass.bytes(), drums.bytes()})
        out.insert(out.end(), t.begin(), t.end());
    return out;
}

}  // namespace

// Each id is the first sound's id plus the slot number, so the offsets, not the order of these
// calls, decide which sound a slot gets. The type must match the data: slot 3 alone holds MIDI.
void addSounds(DataSet& ds) {
    ds.put(id::kFirstSound + 0, crateBroken(), kTypeWav);
    ds.put(id::kFirstSound + 1, messageChime(), kTypeWav);
    ds.put(id::kFirstSound + 2, heroLost(), kTypeWav);
    ds.put(id::kFirstSound + 3, music(), kTypeMidi);
    ds.put(id::kFirstSound + 4, menuBlip(), kTypeWav);
    ds.put(id::kFirstSound + 5, levelStart(), kTypeWav);
    ds.put(id::kFirstSound + 6, weaponFired(), kTypeWav);
}

}  // namespace tn::gen
