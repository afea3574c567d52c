/*
 * Turns playback calls into jobs for the worker and keeps the caller's view of the state, which
 * changes at once, before the job has run. No result comes back from the worker, so the end of a
 * non-looping WAV is predicted from its duration and noticed when getState is called. MIDI jobs
 * capture the Player because they use its midiId and midiOpened; a WAV job needs just the bytes.
 */
#include "audio/player.h"

#include "audio/audio_worker.h"
#include "audio/wav_duration.h"

namespace tn {

String contentTypeFor(int32_t typeByte) {
    switch (typeByte) {
        case 1:
            return u"audio/x-wav";
        case 2:
            return u"audio/mpeg";
        case 3:
            return u"audio/amr";
        case 8:
            return u"audio/x-tone-seq";
        case 9:
            return u"audio/imelody";
        case 14:
            return u"video/3gp";
        case 17:
            return u"video/h264";
        case 19:
            return u"video/mpeg4";
        default:
            return u"audio/midi";
    }
}

std::shared_ptr<Player> Player::create(Arr<int8_t> data, String contentType, AudioWorker* worker, MillisClock clock) {
    return std::shared_ptr<Player>(new Player(std::move(data), std::move(contentType), worker, std::move(clock)));
}

Player::Player(Arr<int8_t> data, String contentType, AudioWorker* worker, MillisClock clock)
    : data(std::move(data)), contentType(std::move(contentType)), worker_(worker), clock_(std::move(clock)) {}

AudioWorker& Player::worker() { return worker_ ? *worker_ : processAudioWorker(); }

bool Player::isMidi() const { return contentType.equals(u"audio/midi"); }

int32_t Player::getState() {
    // A WAV of 1200 ms started at clock 5000 gets end tick 6200, and the first call from then on
    // turns STARTED into PREFETCHED. With tick 0 the state stays STARTED until stop or close.
    if (state == STARTED && wavEndTick != 0 && clock_() >= wavEndTick) state = PREFETCHED;
    return state;
}

void Player::start() {
    if (data.length == 0) return;
    state = STARTED;
    bool loop = loopCount < 0;
    std::shared_ptr<Player> self = shared_from_this();
    AudioWorker* worker = &this->worker();
    if (isMidi()) {
        wavEndTick = 0;
        worker->enqueue([worker, self, loop] { worker->midiPlayJob(*self, self->data, loop); });
        return;
    }
    int64_t duration = wavDurationMillis(data.raw(), data.length);
    wavEndTick = loopCount >= 0 && duration != 0 ? clock_() + duration : 0;
    Arr<int8_t> bytes = data;
    worker->enqueue([worker, bytes, loop] { worker->wavPlayJob(bytes, loop); });
}

void Player::stop() {
    // The field is read directly, so a WAV whose end has passed unnoticed still gets its stop job.
    int32_t previous = state;
    state = PREFETCHED;
    if (previous != STARTED) return;
    AudioWorker* worker = &this->worker();
    if (isMidi()) {
        std::shared_ptr<Player> self = shared_from_this();
        worker->enqueue([worker, self] { worker->midiStopJob(*self); });
    } else {
        worker->enqueue([worker] { worker->wavStopJob(); });
    }
}

void Player::close() {
    state = CLOSED;
    std::shared_ptr<Player> self = shared_from_this();
    AudioWorker* worker = &this->worker();
    worker->enqueue([worker, self] { worker->midiCloseJob(*self); });
}

}  // namespace tn
