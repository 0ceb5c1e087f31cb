/*
 * Plays clips through SDL_mixer on channels whose ids are indexes into slots_. Open must succeed
 * first: until then OpenChannel returns kNoChannel and Find returns null, so the other channel
 * calls have no effect. Play turns a clip into a chunk once, caches it in chunks_ and registers
 * CountMixed, which adds up the bytes mixed for the slot on the audio thread. Position converts
 * that count to seconds.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Also sets how finely Position moves: at 44100 Hz one buffer is about 23 ms.
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 64;

// Lowest byte first whatever the host's order, as WAV requires: 44100 (0xAC44) is written as 44 AC
// 00 00.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A 16-bit PCM WAV image of the clip, for SDL_mixer to convert when the device format differs.
std::vector<uint8_t> WavImage(const AudioClip& clip) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.bytes());
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the tag and the size field itself: 44 + dataBytes - 8.
    PutLe32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, static_cast<uint16_t>(clip.channels));
    PutLe32(out, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, then bytes per frame and bits per sample: 44100 Hz stereo gives 176400, 4
    // and 16.
    PutLe32(out, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
    PutLe16(out, static_cast<uint16_t>(clip.channels * 2));
    PutLe16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe32(out, dataBytes);
    for (int16_t s : clip.samples) PutLe16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace

SdlMixer::~SdlMixer() { Close(); }

bool SdlMixer::TryOpen(int sampleRate, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts to whatever the hardware wants, and our chunks can
    // point straight at the clips' samples.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, channels, kBufferFrames, nullptr, 0) != 0) {
        // Balances the successful init above, since SDL counts the users of a subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Returns false only when another mixer holds the device or both the real and the dummy driver
// fail. If this mixer is already open, the arguments are ignored.
bool SdlMixer::Open(int sampleRate, int channels) {
    if (open_) return true;
    if (s_deviceInUse) {
        Log::Error("Audio: the device is already open in another mixer");
        return false;
    }
    if (!TryOpen(sampleRate, channels)) {
        Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); going on with SDL's dummy driver");
        const char* previous = SDL_getenv("SDL_AUDIODRIVER");
        // Copied now, because SDL_setenv may invalidate the pointer that SDL_getenv returned.
        std::string kept = previous ? previous : "";
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool ok = TryOpen(sampleRate, channels);
        // Only this opening falls back; a later one tries the real device again.
        if (previous)
            SDL_setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
        if (!ok) {
            Log::Error(std::string("Audio: even the dummy driver failed: ") + SDL_GetError());
            return false;
        }
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &frameChannels_);
    // Position divides by this; 16-bit stereo gives 2 * 2 = 4.
    bytesPerFrame_ = frameChannels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    allocated_ = Mix_AllocateChannels(kFirstChannels);
    open_ = true;
    s_deviceInUse = true;
    Log::Info("Audio: " + driver() + " at " + std::to_string(rate_) + " Hz, " + std::to_string(frameChannels_) +
              " channel(s)");
    return true;
}

void SdlMixer::Close() {
    if (!open_) return;
    // Playing channels point at chunks and, through CountMixed, at slots, so all playback ends
    // before either is freed.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    slots_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    s_deviceInUse = false;
    allocated_ = 0;
}

std::string SdlMixer::driver() const {
    const char* d = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

// Null while the mixer is closed, and for an id that is out of range or not open.
SdlMixer::Slot* SdlMixer::Find(ChannelId id) const {
    if (!open_ || id < 0 || static_cast<size_t>(id) >= slots_.size()) return nullptr;
    Slot* s = slots_[static_cast<size_t>(id)].get();
    return s->open ? s : nullptr;
}

ChannelId SdlMixer::OpenChannel() {
    if (!open_) return kNoChannel;
    size_t id = 0;
    while (id < slots_.size() && slots_[id]->open) ++id;
    // Each slot is allocated on its own, so its address survives growth of the vector; CountMixed
    // holds that address during playback.
    if (id == slots_.size()) slots_.push_back(std::make_unique<Slot>());
    // Doubling keeps growth rare: the 65th slot raises 64 channels to 128.
    if (static_cast<int>(slots_.size()) > allocated_)
        allocated_ = Mix_AllocateChannels(std::max(allocated_ * 2, static_cast<int>(slots_.size())));
    Slot& s = *slots_[id];
    s.open = true;
    s.clip.reset();
    s.loop = false;
    s.volume = 1;
    s.muted = false;
    s.bytesMixed = 0;
    // The SDL channel may still have the volume of the slot's previous user.
    ApplyVolume(static_cast<ChannelId>(id), s);
    return static_cast<ChannelId>(id);
}

void SdlMixer::CloseChannel(ChannelId id) {
    if (Slot* s = Find(id)) {
        Mix_HaltChannel(id);
        s->open = false;
        s->clip.reset();
    }
}

// Returns the clip's chunk, preparing it on first use. The cache is keyed by the clip's address,
// which stays unique because the entry keeps the clip alive.
Mix_Chunk* SdlMixer::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    Uint16 format = 0;
    int rate = 0, ch = 0;
    Mix_QuerySpec(&rate, &format, &ch);
    if (clip->sampleRate == rate && clip->channels == ch && format == AUDIO_S16SYS) {
        // SDL_mixer only reads the samples; the clip outlives the chunk (kept in chunks_).
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data())),
                                  static_cast<Uint32>(clip->bytes()));
    } else {
        // SDL_mixer decodes into memory of its own, so wav can go when this block ends; the final
        // 1 has it close the stream.
        std::vector<uint8_t> wav = WavImage(*clip);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) Log::Error("Audio: cannot prepare the clip " + clip->name + ": " + Mix_GetError());
    // A failure is cached as a null chunk too, so the error is logged once and later plays of the
    // clip stay silent.
    chunks_[clip.get()] = Chunk{clip, chunk};
    return chunk;
}

// SDL_mixer calls this with each block it mixes for the channel; len is in bytes of the device
// format. Relaxed order is enough, as the count guards no other data.
void SdlMixer::CountMixed(int, void*, int len, void* slot) {
    static_cast<Slot*>(slot)->bytesMixed.fetch_add(len, std::memory_order_relaxed);
}

void SdlMixer::Play(ChannelId id, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    Slot* s = Find(id);
    if (!s) return;
    // Halting first drops the old playback and its counter under SDL_mixer's lock, so the new
    // count starts from exactly zero.
    Mix_HaltChannel(id);
    s->clip = clip;
    s->loop = loop;
    s->bytesMixed = 0;
    if (!clip || clip->frames() == 0) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Registered before playback starts, so that the first block is counted.
    Mix_RegisterEffect(id, &SdlMixer::CountMixed, nullptr, s);
    // A loop count of -1 repeats without end, and 0 plays the clip once.
    if (Mix_PlayChannel(id, chunk, loop ? -1 : 0) < 0)
        Log::Error("Audio: cannot play " + clip->name + ": " + Mix_GetError());
}

void SdlMixer::Stop(ChannelId id) {
    if (Slot* s = Find(id)) {
        Mix_HaltChannel(id);
        s->bytesMixed = 0;
    }
}

// Maps 0 to 1 onto 0 to MIX_MAX_VOLUME (128), so 0.5 becomes 64. The slot's own volume is
// untouched by muting and returns on unmute.
void SdlMixer::ApplyVolume(ChannelId id, const Slot& s) {
    // Muting is volume 0 on a channel that keeps playing, so the sound keeps its place.
    Mix_Volume(id, s.muted ? 0 : static_cast<int>(std::lround(s.volume * MIX_MAX_VOLUME)));
}

void SdlMixer::SetVolume(ChannelId id, float volume) {
    if (Slot* s = Find(id)) {
        s->volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyVolume(id, *s);
    }
}

void SdlMixer::SetMuted(ChannelId id, bool muted) {
    if (Slot* s = Find(id)) {
        s->muted = muted;
        ApplyVolume(id, *s);
    }
}

bool SdlMixer::IsPlaying(ChannelId id) const { return Find(id) && Mix_Playing(id) != 0; }

double SdlMixer::Position(ChannelId id) const {
    Slot* s = Find(id);
    if (!s || !s->clip || !Mix_Playing(id) || bytesPerFrame_ == 0 || rate_ == 0) return 0;
    // The integer division counts whole frames: 441000 bytes at 4 per frame are 110250 frames, or
    // 2.5 s at 44100 Hz.
    const double seconds =
        static_cast<double>(s->bytesMixed.load(std::memory_order_relaxed) / bytesPerFrame_) / rate_;
    const double length = s->clip->length();
    // The count runs on across loops, so 2.5 s into a looping 2 s clip reads as 0.5 s; without
    // looping it is capped at 2 s.
    return s->loop && length > 0 ? std::fmod(seconds, length) : std::min(seconds, length);
}

}  // namespace engine
