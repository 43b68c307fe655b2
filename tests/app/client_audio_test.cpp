/*
 * Checks which catalog records turn into playable streams, using tiny WAV and MP3 files built in
 * memory and written to a temporary package folder. The fixture points the package environment
 * variable at that folder; a test writes sound files and a catalog, then asks native_stream or
 * preferred by entry name and looks for a stream or null. Catalog and answers are cached for the
 * whole process, so a test that changes files and wants them read again must call forget first.
 * Further tests call the catalog parser, the path rules and the digest function directly.
 */
#include "app/client_audio.hpp"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/audio_catalog.hpp"
#include "engine/core/files.hpp"
#include "engine/core/sha256.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Low byte first: 22050 is 0x5622 and becomes 22 56. Bits above the sixteenth are dropped.
std::string le16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// Sample bytes of a short ramp: 8-bit files get one byte per sample.
std::string ramp_bytes(int channels, int frames, int bits) {
  std::string out;
  for (int i = 0; i < frames * channels; ++i) {
    if (bits == 8) {
      out.push_back(static_cast<char>(128 + i % 50));
    } else {
      // Runs from -10000 to 9900 in steps of 100 and repeats after 200 samples; the cast to
      // unsigned keeps the two's complement bits, so -10000 is stored as F0 D8.
      out += le16(static_cast<uint16_t>(static_cast<int16_t>((i % 200) * 100 - 10000)));
    }
  }
  return out;
}

// Writes a 44-byte header and then the samples. The first size field leaves out the 8 bytes up to
// its own end, hence 36 plus the data: 300 stereo 16-bit frames are 1200 bytes, giving 1236 there
// and 1200 in the data chunk.
std::string wav(int channels, int rate, int bits, const std::string& data) {
  const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  return "RIFF" + le32(static_cast<uint32_t>(36 + data.size())) + "WAVEfmt " + le32(16) + le16(1) +
         le16(static_cast<uint32_t>(channels)) + le32(static_cast<uint32_t>(rate)) +
         le32(static_cast<uint32_t>(rate) * block) + le16(block) + le16(static_cast<uint32_t>(bits)) + "data" +
         le32(static_cast<uint32_t>(data.size())) + data;
}

// Bytes the engine takes for an MP3 stream (a frame sync), never decoded here.
const std::string MP3_BYTES = std::string("\xFF\xFB\x90\x64", 4) + std::string(400, '\x11');

// A package folder of its own for each test, and a program that has read nothing yet.
class ClientAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv(engine::files::PACKAGE_DIR_ENV)) saved_ = old;
    root_ = unique_temp_dir("client-audio");
    fs::remove_all(root_);
    fs::create_directories(root_ / "kvd" / "audio");
    setenv(engine::files::PACKAGE_DIR_ENV, root_.c_str(), 1);
    // Drops what an earlier test in this process left cached, which would answer from a folder now
    // gone.
    client_audio::forget();
  }

  void TearDown() override {
    client_audio::forget();
    if (saved_) {
      setenv(engine::files::PACKAGE_DIR_ENV, saved_->c_str(), 1);
    } else {
      // Unset rather than set to an empty text, so the next test finds the environment as it was.
      unsetenv(engine::files::PACKAGE_DIR_ENV);
    }
    fs::remove_all(root_);
  }

  // Paths are relative to the package folder, without the assets/ that records put in front. A
  // failed ASSERT leaves just this helper, and the calling test goes on.
  void write(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(engine::files::write_atomic(root_ / relative, bytes));
  }

  // A good 16-bit stereo 22050 Hz file at kvd/audio/<file> and its record's text.
  std::string good_pcm(const std::string& entry, const std::string& file) {
    // The digest covers the sample bytes alone, not the WAV header around them.
    const std::string samples = ramp_bytes(2, 300, 16);
    write("kvd/audio/" + file, wav(2, 22050, 16, samples));
    return record(entry, "assets/kvd/audio/" + file, "pcm_s16le", "", client_audio::sha(samples));
  }

  // Joins the JSON with no escaping, so arguments must not hold quotes or backslashes. Callers can
  // leave empty the digest that does not belong to the encoding: entry_sha for pcm_s16le, pcm_sha
  // for mp3_passthrough.
  static std::string record(const std::string& entry, const std::string& resource, const std::string& encoding,
                            const std::string& entry_sha, const std::string& pcm_sha) {
    return R"({"entry": ")" + entry + R"(", "resource": ")" + resource + R"(", "encoding": ")" + encoding +
           R"(", "entry_sha256": ")" + entry_sha + R"(", "pcm_sha256": ")" + pcm_sha + R"("})";
  }

  // head carries its own trailing comma, so passing an empty one leaves the schema out and the
  // text stays valid JSON.
  static std::string catalog(const std::string& records, const std::string& head = R"("schema": 1, )",
                             const std::string& source = std::string(client_audio::SOURCE_SHA256)) {
    return "{" + head + R"("source_sha256": ")" + source + R"(", "records": [)" + records + "]}";
  }

  void write_catalog(const std::string& text) { write("kvd/audio/catalog.json", text); }

  fs::path root_;
  std::optional<std::string> saved_;
};

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// One row of the acceptance table. The channels, rate and bits shape the file on disk, while
// encoding and resource go into the record, so the two can be made to disagree.
struct CatalogCase {
  const char* name;
  std::string head;       // before "source_sha256"
  std::string source;     // the catalog's source digest
  std::string encoding;   // of the record
  std::string resource;   // of the record
  int channels;
  int rate;
  int bits;
  bool upper_digest;
  bool file_present;
  bool accepted;
};

// The refused rows each depart from the good record in one point, so a row that flips names the
// rule that changed. The accepted ones show that schema 1.0 counts as 1, and that a path may pass
// through .. if it ends up inside the audio folder.
TEST_F(ClientAudioTest, CatalogAcceptance) {
  const std::string ours(client_audio::SOURCE_SHA256);
  const std::string good = "assets/kvd/audio/a.wav";
  const std::string outside = "assets/kvd/audio/../../a.wav";
  const std::string one = R"("schema": 1, )";
  const std::string real_one = R"("schema": 1.0, )";
  const CatalogCase cases[] = {
      {"schema 1", one, ours, "pcm_s16le", good, 2, 22050, 16, false, true, true},
      {"schema 1.0", real_one, ours, "pcm_s16le", good, 2, 22050, 16, false, true, true},
      {"schema missing", "", ours, "pcm_s16le", good, 2, 22050, 16, false, true, false},
      {"schema 2", R"("schema": 2, )", ours, "pcm_s16le", good, 2, 22050, 16, false, true, false},
      {"another source", one, std::string(64, 'a'), "pcm_s16le", good, 2, 22050, 16, false, true, false},
      {"upper-case source", one, upper(ours), "pcm_s16le", good, 2, 22050, 16, false, true, false},
      {"upper-case digest", one, ours, "pcm_s16le", good, 2, 22050, 16, true, true, false},
      {"escaping the folder", one, ours, "pcm_s16le", outside, 2, 22050, 16, false, true, false},
      {"absolute", one, ours, "pcm_s16le", "/assets/kvd/audio/a.wav", 2, 22050, 16, false, true, false},
      {"back inside", one, ours, "pcm_s16le", "assets/kvd/audio/x/../a.wav", 2, 22050, 16, false, true, true},
      {"another folder", one, ours, "pcm_s16le", "assets/kvd/maps/a.wav", 2, 22050, 16, false, true, false},
      {"missing file", one, ours, "pcm_s16le", good, 2, 22050, 16, false, false, false},
      {"wrong encoding", one, ours, "mp3_passthrough", good, 2, 22050, 16, false, true, false},
      {"mono", one, ours, "pcm_s16le", good, 1, 22050, 16, false, true, false},
      {"44100 Hz", one, ours, "pcm_s16le", good, 2, 44100, 16, false, true, false},
      {"8-bit", one, ours, "pcm_s16le", good, 2, 22050, 8, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the first row's catalog and answer would serve the later rows.
    client_audio::forget();
    // Takes the whole package folder with it, so the writes below rely on write_atomic making the
    // parent folders again.
    fs::remove_all(root_);
    const std::string bytes = wav(c.channels, c.rate, c.bits, ramp_bytes(c.channels, 300, c.bits));
    if (c.file_present) {
      // Where the record points, whether inside the folder or not.
      write("kvd/audio/a.wav", bytes);
      // The escaping record, assets/kvd/audio/../../a.wav, comes out at a.wav in the package
      // folder; a good file there means that a refusal is due to the path and not to a missing
      // file.
      write("a.wav", bytes);
    }
    // The digest of the samples as loaded, so only the case's own fault can refuse them.
    std::string digest = client_audio::sha(engine::AudioStream::from_bytes(bytes)->sample_bytes());
    // Same digest in other letters: hex case counts in the comparison.
    if (c.upper_digest) digest = upper(digest);
    write_catalog(catalog(record("x.mp3", c.resource, c.encoding, "", digest), c.head, c.source));
    EXPECT_EQ(client_audio::native_stream("x.mp3") != nullptr, c.accepted);
  }
}

TEST_F(ClientAudioTest, AcceptedSoundsAreTheRecordedSamples) {
  write_catalog(catalog(good_pcm("stage1.mp3", "stage1.wav")));
  const auto sound = client_audio::native_stream("stage1.mp3");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->channels(), 2);
  EXPECT_EQ(sound->rate(), 22050);
  EXPECT_EQ(sound->frame_count(), 300u);
  EXPECT_EQ(sound->sample_bytes(), ramp_bytes(2, 300, 16));
  EXPECT_EQ(client_audio::native_stream("other.mp3"), nullptr);
}

TEST_F(ClientAudioTest, Mp3PassthroughComparesTheFileDigest) {
  write("kvd/audio/m.mp3", MP3_BYTES);
  const std::string digest = client_audio::sha(MP3_BYTES);
  // All three records share one file, so its bytes cannot explain the different answers. The last
  // gives a matching digest in both fields and is still refused, because the file is not PCM as
  // its encoding claims.
  write_catalog(catalog(record("good.mp3", "assets/kvd/audio/m.mp3", "mp3_passthrough", digest, "") + "," +
                        record("bad.mp3", "assets/kvd/audio/m.mp3", "mp3_passthrough", std::string(64, '0'), "") +
                        "," + record("pcm.mp3", "assets/kvd/audio/m.mp3", "pcm_s16le", digest, digest)));
  EXPECT_NE(client_audio::native_stream("good.mp3"), nullptr);
  EXPECT_EQ(client_audio::native_stream("bad.mp3"), nullptr);
  EXPECT_EQ(client_audio::native_stream("pcm.mp3"), nullptr);
}

TEST_F(ClientAudioTest, ValidStreamRefusesLoopingStreams) {
  const std::string samples = ramp_bytes(2, 100, 16);
  auto pcm = engine::AudioStream::from_pcm16_bytes(samples, 2, 22050);
  const AudioCatalogRecord pcm_record{"e", "assets/kvd/audio/e.wav", "pcm_s16le", "", client_audio::sha(samples)};
  EXPECT_TRUE(client_audio::valid_stream(*pcm, pcm_record));
  // Nothing but the loop flag changes between the two checks, so the refusal comes from it and not
  // from the samples or digest.
  pcm->set_loop(true);
  EXPECT_FALSE(client_audio::valid_stream(*pcm, pcm_record));

  auto mp3 = engine::AudioStream::from_bytes(MP3_BYTES);
  const AudioCatalogRecord mp3_record{"e", "assets/kvd/audio/e.mp3", "mp3_passthrough", client_audio::sha(MP3_BYTES), ""};
  EXPECT_TRUE(client_audio::valid_stream(*mp3, mp3_record));
  mp3->set_loop(true);
  EXPECT_FALSE(client_audio::valid_stream(*mp3, mp3_record));
}

TEST_F(ClientAudioTest, ALaterRecordOfTheSameEntryReplacesTheEarlier) {
  const std::string good = good_pcm("a.mp3", "a.wav");
  const std::string broken = record("a.mp3", "assets/kvd/audio/a.wav", "pcm_s16le", "", std::string(64, '0'));
  // Both records name the same existing file and differ in the digest. The broken one comes last
  // and wins, and there is no falling back to the good one before it.
  write_catalog(catalog(good + "," + broken));
  EXPECT_EQ(client_audio::native_stream("a.mp3"), nullptr);
  client_audio::forget();
  write_catalog(catalog(broken + "," + good + R"(, 7, "text", [])"));
  EXPECT_NE(client_audio::native_stream("a.mp3"), nullptr) << "elements that are not objects are skipped";
}

TEST_F(ClientAudioTest, BadCatalogTextGivesNoRecords) {
  const std::string good = good_pcm("a.mp3", "a.wav");
  for (const std::string& text : {std::string("{"), std::string("[]"), std::string("7"), std::string(""),
                                 R"({"schema": 1, "records": [)" + good + "]}"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(audio_catalog::parse(text).empty());
  }
  EXPECT_EQ(audio_catalog::parse(catalog(good)).size(), 1u);
  // Absent records give none; an entry without a name is kept under "".
  EXPECT_TRUE(audio_catalog::parse(R"({"schema": 1, "source_sha256": ")" +
                                          std::string(client_audio::SOURCE_SHA256) + R"("})")
                  .empty());
  // The number in resource does not make the parser drop the record; it stays in the map under the
  // empty name.
  EXPECT_EQ(audio_catalog::parse(catalog(R"({"resource": 3})")).count(""), 1u);
}

TEST_F(ClientAudioTest, AnswersAreCachedForTheProgramsLife) {
  write_catalog(catalog(good_pcm("a.mp3", "a.wav") + "," + good_pcm("late.mp3", "late.wav")));
  fs::remove(root_ / "kvd/audio/late.wav");
  const auto first = client_audio::native_stream("a.mp3");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(client_audio::loads(), 1);
  EXPECT_EQ(client_audio::native_stream("a.mp3"), first);
  EXPECT_EQ(client_audio::loads(), 1) << "a repeated lookup does not load again";
  // A refused entry stays refused once its file appears, and a good one stays good once it goes.
  EXPECT_EQ(client_audio::native_stream("late.mp3"), nullptr);
  good_pcm("late.mp3", "late.wav");
  EXPECT_EQ(client_audio::native_stream("late.mp3"), nullptr);
  fs::remove(root_ / "kvd/audio/a.wav");
  EXPECT_EQ(client_audio::native_stream("a.mp3"), first);
}

TEST_F(ClientAudioTest, TheCatalogIsReadOnceWhateverItHeld) {
  const std::string good = good_pcm("a.mp3", "a.wav");
  // The missing catalog is remembered as having no records, so the one written next goes unseen
  // until forget.
  client_audio::load_catalog();  // no catalog yet
  write_catalog(catalog(good));
  EXPECT_EQ(client_audio::native_stream("a.mp3"), nullptr);
  client_audio::forget();
  EXPECT_NE(client_audio::native_stream("a.mp3"), nullptr);
}

TEST_F(ClientAudioTest, PreferredFallsBackToAPackagedFile) {
  write_catalog(catalog(good_pcm("stage1.mp3", "stage1.wav")));
  write("quorvelle/music/Theme.mp3", MP3_BYTES);
  write("outside.mp3", MP3_BYTES);
  // The second argument is a fallback path. It is used when the entry has no accepted stream, so
  // stage1.mp3 gets its converted sound although the theme file exists.
  const auto converted = client_audio::preferred("stage1.mp3", "assets/quorvelle/music/Theme.mp3");
  EXPECT_EQ(converted, client_audio::native_stream("stage1.mp3"));
  const auto fallback = client_audio::preferred("stage2.mp3", "assets/quorvelle/music/Theme.mp3");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->kind(), engine::AudioStream::Kind::mp3);
  EXPECT_EQ(client_audio::preferred("stage2.mp3", "assets/quorvelle/music/Theme.mp3"), fallback);
  EXPECT_EQ(client_audio::preferred("stage2.mp3"), nullptr);
  EXPECT_EQ(client_audio::preferred("stage2.mp3", "assets/quorvelle/music/None.mp3"), nullptr);
  EXPECT_EQ(client_audio::preferred("stage2.mp3", "assets/../outside.mp3"), nullptr);
  // A valid MP3 lies at this absolute path, so null comes from the form of the path and not from a
  // failed load.
  EXPECT_EQ(client_audio::preferred("stage2.mp3", (root_ / "outside.mp3").string()), nullptr);
}

struct PathCase {
  const char* resource;
  std::optional<std::string> want;  // inside the package folder
};

// This test creates no files, so an accepted path need not exist. The rows with audio2 and audiox
// show that the folder is matched by its whole name rather than by leading letters, and those
// ending in a slash, a dot or two dots name a folder instead of a file.
TEST(AudioCatalogPath, ResourcesAreNormalisedAndMustStayInsideTheAudioFolder) {
  const PathCase cases[] = {
      {"assets/kvd/audio/a.wav", "kvd/audio/a.wav"},
      {"assets/kvd/audio/sub/b.wav", "kvd/audio/sub/b.wav"},
      {"assets/kvd/audio/sub/../a.wav", "kvd/audio/a.wav"},
      {"assets/kvd//audio/./a.wav", "kvd/audio/a.wav"},
      {"assets//kvd/audio/a.wav", std::nullopt},
      {"assets/kvd/audio/../../x", std::nullopt},
      {"assets/kvd/audio/../audio2/a.wav", std::nullopt},
      {"assets/kvd/audio/../../../../etc/passwd", std::nullopt},
      {"../assets/kvd/audio/a.wav", std::nullopt},
      {"/assets/kvd/audio/a.wav", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"assets//etc/passwd", std::nullopt},
      {"", std::nullopt},
      {"assets/kvd/audio/", std::nullopt},
      {"assets/kvd/audio/..", std::nullopt},
      {"assets/kvd/audio/.", std::nullopt},
      {"assets/kvd/audiox/a.wav", std::nullopt},
      {"kvd/audio/a.wav", std::nullopt},
      {"./assets/kvd/audio/a.wav", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    const auto file = audio_catalog::audio_file(c.resource);
    ASSERT_EQ(file.has_value(), c.want.has_value());
    if (file) {
      EXPECT_EQ(file->lexically_normal(), engine::files::package_path(*c.want).lexically_normal());
    }
  }
}

// The looser rule, for fallback files: the audio folder is not required, but assets/ must lead and
// the path must not climb out.
TEST(AudioCatalogPath, PackagedFilesMayLieAnywhereInThePackage) {
  EXPECT_EQ(audio_catalog::packaged_file("assets/quorvelle/music/A.mp3"),
            engine::files::package_path("quorvelle/music/A.mp3"));
  EXPECT_EQ(audio_catalog::packaged_file("assets/../A.mp3"), std::nullopt);
  EXPECT_EQ(audio_catalog::packaged_file("quorvelle/music/A.mp3"), std::nullopt);
}

TEST(ClientAudioSha, LowerCaseHexOfTheBytes) {
  EXPECT_EQ(client_audio::sha(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(client_audio::sha("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
