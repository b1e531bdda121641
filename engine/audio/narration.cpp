#include "engine/audio/narration.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/audio/detail/once_cache.h"
#include "engine/audio/opus_file.h"
#include "engine/core/log.h"
#include "engine/platform/data_path.h"
#include "engine/platform/regular_file.h"

namespace mf::audio {
namespace {

std::string& dir() {
  static std::string d;
  return d;
}

// The synthesiser is loaded at run time, so a machine without it still plays, with silent narration.
struct Synthesiser {
  std::string library = "libespeak-ng.so.1";
  void* handle = nullptr;
  int rate = -1;  // -1: not tried yet, 0: unavailable, otherwise its sample rate
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) setCallback = nullptr;
  decltype(&espeak_SetVoiceByName) setVoice = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
};

Synthesiser& synthesiser() {
  static Synthesiser s;
  return s;
}

int collect(short* wav, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<float>*>(events->user_data);
  if (wav && out)
    for (int i = 0; i < count; ++i) out->push_back(wav[i] / 32768.0f);
  return 0;
}

template <typename F>
bool bind(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

int synthesiserRate() {
  Synthesiser& s = synthesiser();
  if (s.rate >= 0) return s.rate;
  s.rate = 0;
#ifdef __EMSCRIPTEN__
  // A page links no libraries at run time (trying aborts it), and has no synthesiser to open.
  log::warning("narration: no speech synthesiser in the browser; narration is silent");
  return 0;
#endif
  s.handle = dlopen(s.library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!s.handle) {
    log::warning("narration: " + s.library + " is not installed; narration is silent");
    return 0;
  }
  if (!bind(s.handle, "espeak_Initialize", s.initialize) || !bind(s.handle, "espeak_SetSynthCallback", s.setCallback) ||
      !bind(s.handle, "espeak_SetVoiceByName", s.setVoice) || !bind(s.handle, "espeak_Synth", s.synth)) {
    log::warning("narration: " + s.library + " lacks the speech functions; narration is silent");
    return 0;
  }
  // DONT_EXIT: without it the library ends the process when its data is missing.
  int rate = s.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) {
    log::warning("narration: the speech synthesiser did not start; narration is silent");
    return 0;
  }
  s.setCallback(collect);
  s.rate = rate;
  return rate;
}

std::shared_ptr<AudioClip> silence(const std::string& text) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 22050;
  // About 14 characters a second, the pace of an unhurried reader.
  clip->samples.assign(static_cast<std::size_t>((0.5 + text.size() / 14.0) * clip->sampleRate), 0.0f);
  return clip;
}

// The synthesiser is one library-wide state: one line is spoken at a time, whichever thread asks.
std::mutex& synthesisMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<AudioClip> synthesise(const std::string& text, const std::string& voice, bool& spoken) {
  std::lock_guard lock(synthesisMutex());
  spoken = false;
  const int rate = synthesiserRate();
  if (rate <= 0) return silence(text);
  if (synthesiser().setVoice(voice.c_str()) != EE_OK) {
    log::warning("narration: no voice \"" + voice + "\"; narration is silent");
    return silence(text);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  espeak_ERROR rc = synthesiser().synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                 &clip->samples);
  if (rc != EE_OK || clip->samples.empty()) {
    log::warning("narration: synthesis failed; narration is silent");
    return silence(text);
  }
  spoken = true;
  return clip;
}

}  // namespace

void setCacheDir(std::string d) { dir() = std::move(d); }

void setSynthesiserLibrary(std::string library) {
  std::lock_guard lock(synthesisMutex());
  Synthesiser& s = synthesiser();
  // A library already opened stays loaded: closing it under a started synthesiser is not safe.
  s = Synthesiser{};
  s.library = std::move(library);
}

const std::string& cacheDir() { return dir(); }

std::string narrationFileName(const std::string& text, const std::string& voice) {
  // FNV-1a over voice and text: the file name carries nothing of the text itself.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : voice + '\n' + text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "narration-%016llx.wav", static_cast<unsigned long long>(h));
  return buf;
}

std::string recordingPath(const std::string& text, const std::string& voice) {
  std::string name = narrationFileName(text, voice);
  return "narration/" + name.substr(0, name.size() - 4) + ".opus";
}

// The line's recording from the data, or null: when the data has no recordings at all (the
// synthesiser speaks), or not this line, or a file that does not decode (both logged).
static std::shared_ptr<AudioClip> recording(const std::string& text, const std::string& voice) {
  std::error_code ec;
  const auto folder = platform::dataPath("narration");
  if (!folder || !std::filesystem::is_directory(*folder, ec)) return nullptr;
  const std::string path = recordingPath(text, voice);
  const auto file = platform::dataPath(path);
  if (!file || !std::filesystem::is_regular_file(*file, ec)) {
    log::warning("narration: no recording of \"" + text.substr(0, 60) + "\" (" + path + ")");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  std::string error;
  if (!readOpus(*file, *clip, error)) {
    log::warning("narration: " + *file + ": " + error);
    return nullptr;
  }
  return clip;
}

// From the cache file when there is one, otherwise spoken and written to it.
static ClipPtr speakAfresh(const std::string& text, const std::string& voice) {
  std::shared_ptr<AudioClip> clip;
  std::string file;
  if (!dir().empty()) {
    file = dir() + "/" + narrationFileName(text, voice);
    auto cached = std::make_shared<AudioClip>();
    std::string error;
    // Only a regular file is read: a FIFO or a device in its place would block the game. Such a
    // thing is reported and the line spoken afresh; the new recording replaces it.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_regular_file(status)) {
      if (readWav(file, *cached, error)) clip = cached;
    } else if (std::filesystem::exists(status)) {
      log::warning("narration: " + platform::notRegularReason(file) + "; speaking the line afresh");
    }
  }
  if (!clip) clip = recording(text, voice);
  if (!clip) {
    bool spoken = false;
    clip = synthesise(text, voice, spoken);
    if (!file.empty() && spoken) {
      std::error_code ec;
      std::filesystem::create_directories(dir(), ec);
      // Write to a side file and rename, so a crash never leaves half a WAV under the real name.
      const std::string part = file + ".part";
      if (!std::filesystem::is_regular_file(part, ec)) std::filesystem::remove(part, ec);  // ours alone
      if (writeWav(part, *clip)) std::filesystem::rename(part, file, ec);
      if (ec || !std::filesystem::exists(file)) log::warning("narration: cannot write " + file);
    }
  }
  clip->name = "speak:" + text.substr(0, 40);
  return clip;
}

namespace {
detail::OnceCache<std::pair<std::string, std::string>, ClipPtr>& memory() {
  static detail::OnceCache<std::pair<std::string, std::string>, ClipPtr> m;
  return m;
}
}  // namespace

ClipPtr speak(const std::string& text, const std::string& voice) {
  return memory().get(std::make_pair(voice, text), [&] { return speakAfresh(text, voice); });
}

bool isLineCached(const std::string& text, const std::string& voice) {
  // Every static a line is spoken with is made here: the prefetch worker asks this before it
  // starts, so that, stopped when it is destroyed, it goes before them.
  (void)dir();
  (void)synthesiser();
  (void)synthesisMutex();
  return memory().contains(std::make_pair(voice, text));
}

}  // namespace mf::audio
