/*
 * Decodes an Ogg Opus file held in memory into a mono clip. The container is taken apart first:
 * readPackets() walks the pages and joins their segments into whole packets, noting the last end
 * position. readOpus() then checks the two header packets, runs the remaining ones in order
 * through a single decoder, and trims the start and end of the result. A failure at any stage
 * stops the read with a message in `error` and leaves the clip untouched.
 */
#include "engine/audio/opus_file.h"

#include <opus.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace mf::audio {
namespace {

using Bytes = std::vector<unsigned char>;

// Reads n bytes, lowest first, by starting from the highest: 0x38 0x01 gives 0x0138, or 312. The
// caller must have checked that n bytes are there, and n may be at most 8.
std::uint64_t le(const unsigned char* p, int n) {
  std::uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

struct OggStream {
  std::vector<Bytes> packets;
  std::int64_t lastGranule = -1;  // of the last page that ends a packet: where the stream ends
};

// The packets of the file's first logical stream, joined across pages. Every length is checked
// against the bytes that are there before it is used.
bool readPackets(const Bytes& data, OggStream& out, std::string& error) {
  std::size_t pos = 0;
  std::uint64_t serial = 0;
  // Lives outside the page loop because a packet may run on into the stream's next page.
  Bytes current;
  for (int page = 0; pos < data.size(); ++page) {
    const std::string where = "page " + std::to_string(page) + " (byte " + std::to_string(pos) + ")";
    if (data.size() - pos < 27 || std::memcmp(&data[pos], "OggS", 4) != 0) {
      error = where + ": not an Ogg page";
      return false;
    }
    if (data[pos + 4] != 0) {
      error = where + ": unknown Ogg version " + std::to_string(data[pos + 4]);
      return false;
    }
    const auto granule = static_cast<std::int64_t>(le(&data[pos + 6], 8));
    const std::uint64_t pageSerial = le(&data[pos + 14], 4);
    const std::size_t segments = data[pos + 26];
    std::size_t body = pos + 27 + segments;
    if (body > data.size()) {
      error = where + ": cut off in its segment table";
      return false;
    }
    std::size_t bodySize = 0;
    for (std::size_t s = 0; s < segments; ++s) bodySize += data[pos + 27 + s];
    // Compared by subtraction, which cannot wrap because body was just found to be within the
    // data.
    if (bodySize > data.size() - body) {
      error = where + ": cut off in its packets";
      return false;
    }
    if (page == 0) serial = pageSerial;
    // Pages of other streams are measured and stepped over, but add no packets.
    if (pageSerial == serial) {
      bool ended = false;
      for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t n = data[pos + 27 + s];
        current.insert(current.end(), data.begin() + static_cast<std::ptrdiff_t>(body),
                       data.begin() + static_cast<std::ptrdiff_t>(body + n));
        body += n;
        // A segment of 255 bytes means the packet goes on; a shorter one ends it. A 600-byte
        // packet is stored as 255, 255, 90, and one of 510 as 255, 255, 0.
        if (n < 255) {
          out.packets.push_back(std::move(current));
          current.clear();
          ended = true;
        }
      }
      // -1 marks a page on which no packet ends.
      if (ended && granule != -1) out.lastGranule = granule;
    }
    pos = pos + 27 + segments + bodySize;
  }
  if (!current.empty()) {
    error = "the last packet is cut off";
    return false;
  }
  return true;
}

struct DecoderDeleter {
  void operator()(OpusDecoder* d) const { opus_decoder_destroy(d); }
};

}  // namespace

bool readOpus(const std::string& file, AudioClip& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return false;
  }
  const Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  OggStream stream;
  if (!readPackets(data, stream, error)) return false;
  // The size check comes first because the fields read below reach up to byte 18. An empty file
  // also ends here, having given no packets.
  if (stream.packets.empty() || stream.packets[0].size() < 19 || std::memcmp(stream.packets[0].data(), "OpusHead", 8) != 0) {
    error = "no Opus header: not an Ogg Opus file";
    return false;
  }
  const Bytes& head = stream.packets[0];
  const int channels = head[9];
  const auto preSkip = static_cast<std::int64_t>(le(&head[10], 2));
  // Signed, in 1/256 dB: the bytes 0x00 0xFF make -256, which is -1 dB.
  const auto gain = static_cast<std::int16_t>(le(&head[16], 2));
  // The high four bits of the version mark incompatible changes, so a different low half is
  // accepted.
  if ((head[8] >> 4) != 0 || head[18] != 0 || channels < 1 || channels > 2) {
    error = "only mono or stereo Opus of header version 0 is supported";
    return false;
  }
  if (stream.packets.size() < 2 || stream.packets[1].size() < 8 || std::memcmp(stream.packets[1].data(), "OpusTags", 8) != 0) {
    error = "no Opus comment packet after the header";
    return false;
  }
  int rc = OPUS_OK;
  // Decoding to one channel mixes a stereo stream down.
  std::unique_ptr<OpusDecoder, DecoderDeleter> decoder(opus_decoder_create(kOpusDecodeRate, 1, &rc));
  if (rc != OPUS_OK || !decoder) {
    error = std::string("cannot start the Opus decoder: ") + opus_strerror(rc);
    return false;
  }
  if (gain != 0) opus_decoder_ctl(decoder.get(), OPUS_SET_GAIN(gain));
  // The header's counts are at 48 kHz whatever the decoding rate.
  constexpr int kScale = 48000 / kOpusDecodeRate;
  std::vector<float> samples;
  std::vector<float> frame(120 * kOpusDecodeRate / 1000);  // the longest Opus packet, 120 ms
  for (std::size_t p = 2; p < stream.packets.size(); ++p) {
    const Bytes& packet = stream.packets[p];
    // The decoder carries state from packet to packet, so they must go in order and through the
    // same decoder.
    const int n = opus_decode_float(decoder.get(), packet.data(), static_cast<opus_int32>(packet.size()), frame.data(),
                                    static_cast<int>(frame.size()), 0);
    if (n < 0) {
      error = "packet " + std::to_string(p) + ": " + opus_strerror(n);
      return false;
    }
    samples.insert(samples.end(), frame.begin(), frame.begin() + n);
  }
  // The leading samples are dropped after decoding, not before, because the decoder needs them to
  // settle. A pre-skip of 312 is 156 samples at 24 kHz.
  const auto skip = static_cast<std::size_t>(preSkip / kScale);
  std::size_t count = samples.size() > skip ? samples.size() - skip : 0;
  // The last page's position says where the sound ends inside its last packet.
  if (stream.lastGranule >= preSkip) count = std::min(count, static_cast<std::size_t>((stream.lastGranule - preSkip) / kScale));
  out.sampleRate = kOpusDecodeRate;
  out.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(std::min(skip, samples.size())),
                     samples.begin() + static_cast<std::ptrdiff_t>(std::min(skip, samples.size()) + count));
  return true;
}

}  // namespace mf::audio
