/*
 * Tests the fixed-point shell motion and the sine and angle tables it reads. The motion tests load
 * the packaged tables once and compare exact integers, since the direction of rounding is part of
 * the result. The loader tests write tables of wrong size or content to a scratch folder and
 * expect a refusal that names the path. Tables stay loaded for the rest of the process, so the
 * failed-load test runs in a child process that has none yet. The last test starts the game
 * program itself on a package folder built for each case.
 */
#include "rules/classic_ballistics.hpp"

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "engine/core/files.hpp"
#include "mobiles/razaz_combat.hpp"
#include "rules/shell_state.hpp"
#include "scratch_dir_test.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec2i;

class ClassicBallistics : public ::testing::Test {
 protected:
  // Runs once for the whole suite, which is enough because the tests only read the tables.
  static void SetUpTestSuite() {
    const auto loaded = classic_ballistics::warmup();
    ASSERT_TRUE(loaded.ok) << loaded.error;
  }
};

// Both numbers are computed when the case is stored, so one loop can compare calls with quite
// different signatures.
struct IntCase {
  std::string name;
  int64_t got;
  int64_t want;
};

// Splits a vector into two cases, so that a failure names the axis.
void add_vec(std::vector<IntCase>& cases, const std::string& name, Vec2i got, Vec2i want) {
  cases.push_back({name + ".x", got.x, want.x});
  cases.push_back({name + ".y", got.y, want.y});
}

// Covers rounding, clamping and borders. Division truncates toward zero, so -7 / 2 gives -3 and
// not -4. Power is capped at 100 and the result never falls below 1: 65 percent of 420 is 273,
// 33.3333 percent is 139.99 and drops to 139, while zero, negative and NaN give 1. Positions count
// 256 units to a pixel: y may go up to 1000 pixels above the top, and the right and bottom borders
// are already outside, so x = 1800 * 256 is out and one unit less is in.
TEST_F(ClassicBallistics, EdgeCases) {
  namespace cb = classic_ballistics;
  // The packaged heading of (128, 2) is 359: it must come back as 360, not 0.
  ASSERT_EQ(cb::angle_entry(128, 2), 359);
  // velocity_angle divides the velocity by 100, halves both parts until they fit the table, and
  // rounds the entry to a multiple of 3. (30000, -15000) becomes (300, -150), then (150, -75),
  // then (75, -37). (12800, 200) becomes (128, 2), whose entry 359 gives 3 * ((359 + 1) / 3) =
  // 360; wrapping that to 0 would change the result.
  std::vector<IntCase> cases = {
      {"quot(-7,2)", cb::quot(-7, 2), -3},
      {"quot(7,-2)", cb::quot(7, -2), -3},
      {"quot(-1,100)", cb::quot(-1, 100), 0},
      {"s(-90) reads 270", static_cast<int64_t>(cb::s(-90)), -1},
      {"s(450) reads 90", static_cast<int64_t>(cb::s(450)), 1},
      {"native_power(150,42)", cb::native_power(150.0, 42), 420},
      {"native_power(100,42)", cb::native_power(100.0, 42), 420},
      {"native_power(65,42)", cb::native_power(65.0, 42), 273},
      {"native_power(0,42)", cb::native_power(0.0, 42), 1},
      {"native_power(-5,42)", cb::native_power(-5.0, 42), 1},
      {"native_power(33.3333,42)", cb::native_power(33.3333, 42), 139},
      {"native_power(nan,42)", cb::native_power(std::nan(""), 42), 1},
      {"scaled_angle_entry(128,-127) fits as it is", cb::scaled_angle_entry(128, -127), cb::angle_entry(128, -127)},
      {"scaled_angle_entry(-300,301) halves twice to (-75,75)", cb::scaled_angle_entry(-300, 301),
       cb::angle_entry(-75, 75)},
      {"scaled_angle_entry(129,-3) halves once to (64,-1)", cb::scaled_angle_entry(129, -3), cb::angle_entry(64, -1)},
      {"velocity_angle(30000,0) halves to (75,0)", cb::velocity_angle({30000, 0}), 0},
      {"velocity_angle(30000,-15000) halves to (75,-37)", cb::velocity_angle({30000, -15000}),
       3 * cb::quot(cb::angle_entry(75, -37) + 1, 3)},
      {"velocity_angle entry 359 gives 360", cb::velocity_angle({12800, 200}), 360},
      {"velocity_angle below 100 reads (0,0)", cb::velocity_angle({99, -99}), 3 * cb::quot(cb::angle_entry(0, 0) + 1, 3)},
      {"outside y=-1000px", cb::outside({0, -1000 * 256}, {1800, 1800}), 0},
      {"outside y=-1001px", cb::outside({0, -256256}, {1800, 1800}), 1},
      {"outside x=width", cb::outside({1800 * 256, 0}, {1800, 1800}), 1},
      {"outside x=width-1", cb::outside({1800 * 256 - 1, 0}, {1800, 1800}), 0},
      {"outside x=-1 unit", cb::outside({-1, 0}, {1800, 1800}), 1},
      {"outside y=height", cb::outside({0, 1800 * 256}, {1800, 1800}), 1},
  };
  // Angles outside 0 to 359 are brought back by whole turns before the table is read.
  EXPECT_EQ(cb::s(360), cb::s(0));
  EXPECT_EQ(cb::s(-90), cb::sine()[270]);
  // Power 420 times 25.6 is 10752 units. The y axis points down, so a launch at 90 degrees has a
  // negative y.
  add_vec(cases, "launch_velocity_fp(0,420)", cb::launch_velocity_fp(0, 420), {10752, 0});
  add_vec(cases, "launch_velocity_fp(90,420)", cb::launch_velocity_fp(90, 420), {0, -10752});
  add_vec(cases, "launch_velocity_fp(180,420)", cb::launch_velocity_fp(180, 420), {-10752, 0});
  // The results fit a scale of 2.56 with the fraction dropped: 98 gives 250.88, kept as 250. A
  // wind of 10 blowing up takes 25 off that.
  add_vec(cases, "acceleration_fp(98,0,0)", cb::acceleration_fp(98, 0, 0), {0, 250});
  add_vec(cases, "acceleration_fp(94,0,0)", cb::acceleration_fp(94, 0, 0), {0, 240});
  add_vec(cases, "acceleration_fp(90,0,0)", cb::acceleration_fp(90, 0, 0), {0, 230});
  add_vec(cases, "acceleration_fp(98,10,90) wind up", cb::acceleration_fp(98, 10, 90), {0, 225});
  // Conversion truncates toward zero: -0.001 * 256 is -0.256 and becomes 0, where flooring would
  // give -1.
  add_vec(cases, "position_fp(-0.001,0)", cb::position_fp({-0.001f, 0.0f}), {0, 0});
  add_vec(cases, "position_fp(-0.5,0)", cb::position_fp({-0.5f, 0.0f}), {-128, 0});
  // Float velocity is scaled by 12.8, so 840 becomes 10752.
  add_vec(cases, "velocity_fp(840,-840)", cb::velocity_fp({840.0f, -840.0f}), {10752, -10752});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST_F(ClassicBallistics, PackagedTables) {
  namespace cb = classic_ballistics;
  EXPECT_EQ(cb::s(90), 1.0);
  EXPECT_EQ(cb::s(180), 0.0);
  EXPECT_EQ(cb::s(0), 0.0);
  EXPECT_EQ(cb::s(270), -1.0);
  // The arguments are x, then y pointing down, so (0, -1) is straight up and reads 90.
  EXPECT_EQ(cb::angle_entry(1, 0), 0);
  EXPECT_EQ(cb::angle_entry(0, -1), 90);
  EXPECT_EQ(cb::angle_entry(-1, 0), 180);
  EXPECT_EQ(cb::angle_entry(0, 1), 270);
  EXPECT_EQ(cb::sine().size(), 360u);
  // This counts bytes and not headings: it equals the file size, and an entry such as 359 does not
  // fit in one byte.
  EXPECT_EQ(cb::angles().size(), 131072u);
  // 360 entries of four bytes each.
  EXPECT_EQ(fs::file_size(engine::files::package_path(cb::SINE_FILE)), 1440u);
  EXPECT_EQ(fs::file_size(engine::files::package_path(cb::ANGLE_FILE)), 131072u);
}

TEST_F(ClassicBallistics, SeedMoveAndFinishTick) {
  namespace cb = classic_ballistics;
  ShellState shell;
  // seed also publishes the float position: 256 and -512 units are 1 and -2 pixels.
  cb::seed(shell, {256, -512}, cb::launch_velocity_fp(0, 420), cb::acceleration_fp(98, 0, 0));
  EXPECT_TRUE(shell.fp_ready);
  EXPECT_EQ(shell.pos, Vec2(1.0f, -2.0f));
  // move adds the velocity to the position, 256 + 10752 = 11008 units or 43 pixels, and leaves the
  // velocity alone.
  cb::move(shell);
  EXPECT_EQ(shell.fp_pos, Vec2i(11008, -512));
  EXPECT_EQ(shell.pos, Vec2(43.0f, -2.0f));
  // With false the tick ends without acceleration, so the velocity stays as launched; the plain
  // call below adds the 250.
  cb::finish_tick(shell, false);
  EXPECT_EQ(shell.fp_velocity, Vec2i(10752, 0));
  cb::finish_tick(shell);
  EXPECT_EQ(shell.fp_velocity, Vec2i(10752, 250));
  EXPECT_EQ(shell.velocity, Vec2(10752.0f / 12.8f, 250.0f / 12.8f));
  EXPECT_EQ(cb::integer_position(shell), Vec2i(43, -2));
  // integer_position floors, unlike the truncating conversions: -1 unit lies in pixel -1, and -257
  // units in pixel -2.
  shell.fp_pos = {-1, -257};
  EXPECT_EQ(cb::integer_position(shell), Vec2i(-1, -2));
}

TEST_F(ClassicBallistics, ImportExternalMotionKeepsAccelerationAndReadiness) {
  namespace cb = classic_ballistics;
  ShellState shell;
  shell.fp_acceleration = {3, 250};
  // The position goes through fixed point and back: 10.5 becomes 2688 units, while -0.001 becomes
  // 0 and is published as 0.0. Importing does not count as seeding, so fp_ready stays false.
  cb::import_external_motion(shell, {10.5f, -0.001f}, {840.0f, 0.0f});
  EXPECT_EQ(shell.fp_pos, Vec2i(2688, 0));
  EXPECT_EQ(shell.fp_velocity, Vec2i(10752, 0));
  EXPECT_EQ(shell.fp_acceleration, Vec2i(3, 250));
  EXPECT_FALSE(shell.fp_ready);
  EXPECT_EQ(shell.pos, Vec2(10.5f, 0.0f));
}

TEST_F(ClassicBallistics, MirrorXFlipsFloatBeforeSeedAndFixedAfter) {
  namespace cb = classic_ballistics;
  ShellState shell;
  shell.velocity = {100.0f, -50.0f};
  shell.fp_velocity = {7, 7};
  // Before seeding, the float velocity is the one in force, and the fixed one keeps its 7.
  cb::mirror_x(shell);
  EXPECT_EQ(shell.velocity, Vec2(-100.0f, -50.0f));
  EXPECT_EQ(shell.fp_velocity, Vec2i(7, 7));

  cb::seed(shell, {0, 0}, {1280, -640}, {0, 0});
  // After seeding, the fixed x is flipped and the float follows from it: -1280 / 12.8 = -100.
  cb::mirror_x(shell);
  EXPECT_EQ(shell.fp_velocity, Vec2i(-1280, -640));
  EXPECT_EQ(shell.velocity, Vec2(-100.0f, -50.0f));
}

// Writes a file of the given size; the content does not matter to the size checks.
fs::path write_sized(const fs::path& dir, const std::string& name, size_t size) {
  const fs::path path = dir / name;
  EXPECT_TRUE(engine::files::write_atomic(path, std::string(size, '\0')));
  return path;
}

// Unlike the fixture above, this one loads no tables; it only provides a scratch folder for the
// files.
class PhysicsTableLoader : public ScratchDirTest {
 protected:
  PhysicsTableLoader() : ScratchDirTest("physics-loader") {}
};

TEST_F(PhysicsTableLoader, RefusesWrongSizesAndMissingFilesNamingThePath) {
  const fs::path sine = write_sized(dir_, "sine.bin", 1440);
  const fs::path angle = write_sized(dir_, "angle.bin", 131072);
  struct Case {
    const char* name;
    fs::path sine, angle, blamed;
  };
  // Each size is wrong by a single byte, above or below, and the other file is sound, so the error
  // can only come from the blamed path. The last case passes a folder, which exists but cannot be
  // read as a table.
  const Case cases[] = {
      {"short sine", write_sized(dir_, "sine-1439.bin", 1439), angle, dir_ / "sine-1439.bin"},
      {"long sine", write_sized(dir_, "sine-1441.bin", 1441), angle, dir_ / "sine-1441.bin"},
      {"long angle", sine, write_sized(dir_, "angle-131073.bin", 131073), dir_ / "angle-131073.bin"},
      {"short angle", sine, write_sized(dir_, "angle-131071.bin", 131071), dir_ / "angle-131071.bin"},
      {"missing sine", dir_ / "none.bin", angle, dir_ / "none.bin"},
      {"missing angle", sine, dir_ / "none.bin", dir_ / "none.bin"},
      {"folder for a table", dir_, angle, dir_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = classic_ballistics::read_tables(c.sine, c.angle);
    EXPECT_FALSE(read.tables.has_value());
    EXPECT_NE(read.error.find(c.blamed.string()), std::string::npos) << read.error;
  }
  // Zero bytes form 360 floats of 0, which is a possible sine, so these files pass the entry check
  // as well.
  const auto sound = classic_ballistics::read_tables(sine, angle);
  ASSERT_TRUE(sound.tables.has_value()) << sound.error;
  EXPECT_EQ(sound.tables->angles.size(), 131072u);
}

// A sine table whose entry `index` holds `value`, every other entry a true sine of its angle.
std::string sine_table_with(size_t index, float value) {
  std::string bytes;
  for (size_t i = 0; i < classic_ballistics::SINE_ENTRIES; ++i) {
    float entry = i == index ? value : static_cast<float>(std::sin(static_cast<double>(i) * std::numbers::pi / 180.0));
    char raw[4];
    std::memcpy(raw, &entry, 4);  // the table is little-endian, as this machine is
    bytes.append(raw, 4);
  }
  return bytes;
}

TEST_F(PhysicsTableLoader, RefusesASineTableWithAnEntryThatIsNoSineNamingIt) {
  const fs::path angle = write_sized(dir_, "angle.bin", classic_ballistics::ANGLE_BYTES);
  struct Case {
    const char* name;
    size_t index;
    float value;
  };
  // NaN needs its own case because it compares false with both bounds, so a plain range test would
  // let it through. Indices 0 and 359 make sure that the first and last entries are checked too.
  const Case cases[] = {
      {"NaN", 7, std::numeric_limits<float>::quiet_NaN()},
      {"infinity", 0, std::numeric_limits<float>::infinity()},
      {"above one", 359, 1.5f},
      {"below minus one", 200, -1.5f},
      {"huge", 90, 1e30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path sine = dir_ / "sine.bin";
    ASSERT_TRUE(engine::files::write_atomic(sine, sine_table_with(c.index, c.value)));
    const auto read = classic_ballistics::read_tables(sine, angle);
    EXPECT_FALSE(read.tables.has_value());
    // The space after the index keeps entry 7 from matching a message about entry 70.
    EXPECT_NE(read.error.find(sine.string() + " has entry " + std::to_string(c.index) + " "), std::string::npos)
        << read.error;
  }
  const fs::path sine = dir_ / "sine.bin";
  // Exactly 1 is still a sine, so the bounds themselves must be accepted.
  ASSERT_TRUE(engine::files::write_atomic(sine, sine_table_with(90, 1.0f)));
  const auto sound = classic_ballistics::read_tables(sine, angle);
  ASSERT_TRUE(sound.tables.has_value()) << sound.error;
  EXPECT_EQ(sound.tables->sine[270], -1.0f);
}

constexpr const char* FAILED_LOAD_CHILD = "physics-loader-failed-load";
// The environment variable that hands the scratch folder to the child.
constexpr const char* FAILED_LOAD_DIR = "SKV_PHYSICS_LOADER_DIR";

// The child's half: a failed load in a process that has loaded no tables yet, then the packaged
// tables; prints what each step left published.
int load_broken_tables_first() {
  const char* folder = std::getenv(FAILED_LOAD_DIR);
  // Any status other than 0 fails the parent's check, so a missing variable is not mistaken for a
  // pass.
  if (folder == nullptr) return 2;
  const fs::path angle = fs::path(folder) / "angle.bin";
  // The sine file has the right size and only the angle file is a byte too long. A loader that
  // published the sine before checking the angle would show up as sine_empty=0.
  const auto failed = classic_ballistics::load_tables(fs::path(folder) / "sine.bin", angle);
  std::printf("ok=%d\nnames_angle=%d\nloaded=%d\nsine_empty=%d\ns90=%g\n", failed.ok ? 1 : 0,
              failed.error.find(angle.string()) != std::string::npos ? 1 : 0,
              classic_ballistics::tables_loaded() ? 1 : 0, classic_ballistics::sine().empty() ? 1 : 0,
              classic_ballistics::s(90));
  // A failed load must not block a later good one: s(90) goes from 0 without tables to 1.
  const bool warm = classic_ballistics::warmup().ok;
  std::printf("warmup=%d\ns90=%g\n", warm ? 1 : 0, classic_ballistics::s(90));
  return 0;
}
// Initialised at namespace scope, so the child function is registered before main runs; the test
// asserts the result.
const bool FAILED_LOAD_CHILD_ADDED = child_process::add(FAILED_LOAD_CHILD, load_broken_tables_first);

// Runs in a fresh copy of this program: any earlier test of the process has loaded the tables.
TEST_F(PhysicsTableLoader, FailedLoadPublishesNeitherTable) {
  ASSERT_TRUE(FAILED_LOAD_CHILD_ADDED);
  write_sized(dir_, "sine.bin", 1440);
  write_sized(dir_, "angle.bin", 131073);
  const std::string command =
      child_process::command(FAILED_LOAD_CHILD, std::string(FAILED_LOAD_DIR) + "='" + dir_.string() + "'");
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // The output has been read to its end by now, so the child cannot hang on a full pipe while
  // pclose waits for it.
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  // The load's own error lines come first.
  EXPECT_TRUE(output.ends_with("ok=0\nnames_angle=1\nloaded=0\nsine_empty=1\ns90=0\nwarmup=1\ns90=1\n")) << output;
}

// The native catalogs besides the body catalog, which the cases below write themselves.
constexpr const char* OTHER_NATIVE_CATALOGS[] = {"quorvelle/roza/original/combat_native.json",
                                                 "quorvelle/zuva/combat_native.json",
                                                 "quorvelle/rorurizuz/combat_native.json", "classic/gelo_effects.json"};

// What the program prints and its exit status when started on the package folder `package`.
// It runs with "--ci-smoke" in a data folder of its own: past the tables, the self-check that
// cannot run yet ends it with status 1 before any profile or screen, instead of waiting for a player.
struct ProgramRun {
  // Stays -1 when the program could not be started or did not exit normally.
  int status = -1;
  std::string output;
};

ProgramRun run_program(const fs::path& package) {
  // The game program is expected beside this test program, found through its own path so that the
  // working directory does not matter.
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "skorvane-talvik";
  EXPECT_TRUE(fs::exists(program)) << program;
  // popen reads only standard output, so 2>&1 is needed to catch the error lines. The quotes
  // matter because the package folders have spaces in their names.
  const std::string command =
      "XDG_DATA_HOME='" + (package / "data").string() + "' SKORVANE_PACKAGE_DIR='" + package.string() + "' '" +
      program.string() + "' --ci-smoke 2>&1";
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(PhysicsTableLoader, ProgramStopsWithAnErrorNamingABrokenTable) {
  namespace cb = classic_ballistics;
  const auto sound_sine = engine::files::read(engine::files::package_path(cb::SINE_FILE));
  const auto sound_angle = engine::files::read(engine::files::package_path(cb::ANGLE_FILE));
  const auto sound_bodies = engine::files::read(engine::files::package_path(razaz_combat::CATALOG_FILE));
  // The cases dereference all three contents, so the test must stop here if one could not be read.
  ASSERT_TRUE(sound_sine && sound_angle && sound_bodies);
  struct Case {
    const char* name;
    std::string sine, angle, bodies;  // file contents; "missing" writes no file
    const char* blamed;                // "" when the tables load
  };
  // Each broken case spoils one file and leaves the other two sound, so the path in the output
  // shows which check stopped the program.
  const Case cases[] = {
      {"sound tables", *sound_sine, *sound_angle, *sound_bodies, ""},
      {"short sine", sound_sine->substr(0, 1439), *sound_angle, *sound_bodies, cb::SINE_FILE},
      {"sine entry not a number", sine_table_with(45, std::numeric_limits<float>::quiet_NaN()), *sound_angle,
       *sound_bodies, cb::SINE_FILE},
      {"long angle", *sound_sine, *sound_angle + "x", *sound_bodies, cb::ANGLE_FILE},
      {"missing angle", *sound_sine, "missing", *sound_bodies, cb::ANGLE_FILE},
      {"missing body catalog", *sound_sine, *sound_angle, "missing", razaz_combat::CATALOG_FILE},
      {"body catalog without rows", *sound_sine, *sound_angle, "{\"bodies\": {}}", razaz_combat::CATALOG_FILE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path package = dir_ / c.name;
    fs::create_directories(package);
    // The other native catalogs are required too; the cases differ only in the tables and bodies.
    for (const char* catalog : OTHER_NATIVE_CATALOGS) {
      const auto text = engine::files::read(engine::files::package_path(catalog));
      ASSERT_TRUE(text) << catalog;
      ASSERT_TRUE(engine::files::write_atomic(package / catalog, *text));
    }
    if (c.sine != "missing") {
      ASSERT_TRUE(engine::files::write_atomic(package / cb::SINE_FILE, c.sine));
    }
    if (c.angle != "missing") {
      ASSERT_TRUE(engine::files::write_atomic(package / cb::ANGLE_FILE, c.angle));
    }
    if (c.bodies != "missing") {
      ASSERT_TRUE(engine::files::write_atomic(package / razaz_combat::CATALOG_FILE, c.bodies));
    }
    const ProgramRun run = run_program(package);
    // Sound tables end with status 1 too, because of the self-check, so only the output tells the
    // cases apart.
    EXPECT_EQ(run.status, 1) << run.output;
    if (*c.blamed != '\0') {
      EXPECT_NE(run.output.find((package / c.blamed).string()), std::string::npos) << run.output;
    } else {
      // With sound files none of the three names may appear, which shows that the program got past
      // loading them.
      EXPECT_EQ(run.output.find(cb::SINE_FILE), std::string::npos) << run.output;
      EXPECT_EQ(run.output.find(cb::ANGLE_FILE), std::string::npos) << run.output;
      EXPECT_EQ(run.output.find(razaz_combat::CATALOG_FILE), std::string::npos) << run.output;
    }
  }
}

}  // namespace
