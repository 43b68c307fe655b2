/*
 * Checks the offline lobby: the profile card, the chat history, the room filters, the channel
 * tabs, and which buttons act or stay locked. The fixture builds a lobby under the main node's
 * root, finds its controls by name and clicks them through the gui, running a frame after the
 * build and after each click. Results are read back as label texts, strip frames, or counts that
 * the action callbacks leave in a shared map. The closing test uses the main node's own lobby
 * instead, to follow a settings change from the overlay back to the card.
 */
#include "screens/lobby_screen.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/game_fixture.hpp"
#include "app/lobby_info.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/label.hpp"
#include "engine/gui/line_edit.hpp"
#include "engine/gui/rich_text.hpp"
#include "engine/gui/texture_button.hpp"
#include "engine/gui_fixture.hpp"
#include "engine/platform/keys.hpp"
#include "named_control.hpp"

namespace {

using engine::TextureButton;

// The frame a face shows, counted in frames of its own width.
int frame_of(const engine::TextureFace& face) {
  // -1 marks a face without a usable region, so it can't be taken for frame 0. Otherwise the
  // region's x is divided by its own width, which holds at whatever scale the strip is stored: x
  // 240 with a width of 60 is frame 4.
  if (face.empty() || !face.region || face.region->size.x <= 0.0f) return -1;
  return static_cast<int>(face.region->position.x / face.region->size.x);
}

// A lobby built by the test on the main node's root, its actions counted by name.
class LobbyScreenTest : public GameFixture {
 protected:
  // May be called again within one test, as the chat cases do; lobby_ is then built anew with the
  // next profile. The default profile has the GM rank and no money.
  LobbyScreen& build(LobbyInfo info = {"1.0.0", "Ana", 1, classic_ranks::GM, 0, 0, 0}, bool with_settings = true) {
    Game& g = start();
    frame();
    LobbyActions actions{[this] { ++calls_["create"]; }, [this] { ++calls_["show_shop"]; },
                         [this] { ++calls_["quit"]; }, nullptr};
    // Left null when with_settings is false, which lets a test press Settings with nothing behind
    // it.
    if (with_settings) actions.settings = [this] { ++calls_["settings"]; };
    lobby_.build(*g.root, g.ui, info, actions);
    frame();
    return lobby_;
  }

  // A missing control is reported as a failure and the stage is returned in its place, so callers
  // get a reference without checking for null.
  engine::Control& named(std::string_view name) {
    engine::Control* c = find_named(*lobby_.stage(), name);
    if (c == nullptr) ADD_FAILURE() << "no control " << name;
    return c != nullptr ? *c : *lobby_.stage();
  }
  // The cast is unchecked, so the name must belong to a Label.
  std::string text_of(std::string_view name) { return static_cast<engine::Label&>(named(name)).text(); }

  // Goes through the gui at the control's centre, so disabled states, mouse filters and anything
  // lying on top take part, as they would for a player.
  void click(engine::Control& c) {
    GuiDriver{game().gui()}.click(c.to_canvas(c.size() * 0.5f));
    frame();
  }

  LobbyScreen lobby_;
  // Calls per action name. Entries appear when an action first runs, so an empty map means that
  // nothing was called.
  std::map<std::string, int> calls_;
};

TEST(LobbyScreenGrouped, GroupsOfThreeAndNothingBelowZero) {
  // The dots count from the right, so 1234567 splits into 1, 234 and 567, and numbers below 1000
  // get none. Negative values show as 0.
  const struct {
    int64_t value;
    const char* shown;
  } cases[] = {{0, "0"}, {7, "7"}, {1000, "1.000"}, {999999, "999.999"}, {1234567, "1.234.567"},
               {999999999, "999.999.999"}, {-5, "0"}};
  for (const auto& c : cases) EXPECT_EQ(LobbyScreen::grouped(c.value), c.shown) << c.value;
}

TEST_F(LobbyScreenTest, TheCardShowsGroupedFiguresAndTheRankOfTheProfile) {
  // The last three figures are TZ, Gold and Cash. The negative cash must show as 0 in the tooltip
  // as well as in the label.
  LobbyScreen& lobby = build({"1.0.0", "Ana", 1, 3, 1234567, 0, -5});
  EXPECT_EQ(text_of("PilotName"), "Ana");
  EXPECT_EQ(text_of("PilotTZ"), "1.234.567 TZ");
  EXPECT_EQ(text_of("PilotGold"), "Gold 0");
  EXPECT_EQ(text_of("PilotCash"), "Cash 0");
  EXPECT_EQ(text_of("PilotRank"), "Rank " + classic_ranks::title(3));
  EXPECT_EQ(named("PilotCash").tooltip_text(), "Cash 0");
  EXPECT_EQ(lobby.rank_code(), 3);
  EXPECT_EQ(named("ChannelPilotName").tooltip_text(), "Ana · " + classic_ranks::title(3));
  EXPECT_EQ(lobby.version_tag()->text(), "OFFLINE TRAINING\n/   1.0.0");
}

TEST_F(LobbyScreenTest, RanksOutsideTheTableShowChickAndGmItsDescription) {
  // 20 is the GM rank and 21 lies just past it. Both 21 and -5 fall back to the title Chick, and
  // GM alone of these cases adds a description to its roster tooltip.
  const struct {
    int64_t rank;
    const char* title;
    const char* roster_tip;
  } cases[] = {{21, "Rank Chick", "Ana · Chick"},
               {-5, "Rank Chick", "Ana · Chick"},
               {20, "Rank GM", "Ana · GM — System Administrator"}};
  for (const auto& c : cases) {
    LobbyScreen lobby;
    Game& g = start();
    lobby.build(*g.root, g.ui, {"1.0.0", "Ana", 1, c.rank, 0, 0, 0}, {});
    engine::Control* rank = find_named(*lobby.stage(), "PilotRank");
    engine::Control* roster = find_named(*lobby.stage(), "ChannelPilotName");
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(static_cast<engine::Label*>(rank)->text(), c.title) << c.rank;
    EXPECT_EQ(roster->tooltip_text(), c.roster_tip) << c.rank;
  }
}

TEST_F(LobbyScreenTest, SubmittedChatIsOneEscapedLineOfAtMostEightyCharacters) {
  std::string accented;
  // An accented letter takes more than one byte in UTF-8, so these strings tell a limit of 80
  // characters from one of 80 bytes, and would reveal a cut in the middle of a letter.
  for (int i = 0; i < 81; ++i) accented += "é";
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += "é";
  const struct {
    const char* nickname;
    std::string typed;
    std::string pushed;  // empty: nothing is added
    // The text as drawn, after markup is resolved. An opening bracket is stored as [lb] so that
    // typed tags stay plain text, in the nickname as well as in the message. Outer blanks are
    // trimmed and a carriage return and a newline become one space each, which is why "oi" and
    // "voce" end up two spaces apart.
    std::string shown;
  } cases[] = {
      {"Ana", "   ", "", ""},
      {"Ana", "  oi\r\nvoce \n", "Ana: oi  voce", "Ana: oi  voce"},
      {"Ana", accented, "Ana: " + eighty, "Ana: " + eighty},
      {"Piloto", "[b]hi", "Piloto: [lb]b]hi", "Piloto: [b]hi"},
      {"[c]Ana", "oi", "[lb]c]Ana: oi", "[c]Ana: oi"},
  };
  for (const auto& c : cases) {
    LobbyScreen& lobby = build({"1.0.0", c.nickname, 1, 0, 0, 0, 0});
    // Counted after the build, because a new lobby already holds its welcome line.
    const size_t before = lobby.lines().size();
    // The draft makes the clearing visible: the field must end up empty even when blank input adds
    // no line.
    lobby.chat_field()->set_text("draft");
    lobby.submit_chat(c.typed);
    EXPECT_EQ(lobby.chat_field()->text(), "") << c.typed;
    if (c.pushed.empty()) {
      EXPECT_EQ(lobby.lines().size(), before) << c.typed;
      continue;
    }
    ASSERT_EQ(lobby.lines().size(), before + 1) << c.typed;
    EXPECT_EQ(lobby.lines().back(), c.pushed);
    const std::string& plain = lobby.chat_view()->plain_text();
    // With a single line rfind returns npos, and npos + 1 wraps to 0, so the whole text is
    // compared.
    EXPECT_EQ(plain.substr(plain.rfind('\n') + 1), c.shown);
  }
}

TEST_F(LobbyScreenTest, EnterInTheFieldSubmitsAndTheHistoryKeepsTheNewest64Lines) {
  LobbyScreen& lobby = build();
  ASSERT_EQ(lobby.lines().size(), 1u);
  EXPECT_EQ(lobby.chat_view()->plain_text(), "Offline training — local channel.");

  engine::LineEdit& field = *lobby.chat_field();
  // The key press below goes to the focused control, so the field has to be clicked first.
  click(field);
  EXPECT_TRUE(field.has_focus());
  field.insert_text("hello");
  GuiDriver{game().gui()}.key(engine::keycode::RETURN);
  EXPECT_EQ(lobby.lines().back(), "Ana: hello");
  EXPECT_EQ(field.text(), "");

  // Welcome, greeting and 63 more make 65 lines, one over the limit of 64, so just the welcome
  // line drops out. The next push then drops the greeting.
  for (int i = 0; i < 63; ++i) lobby.push_line("line " + std::to_string(i));
  ASSERT_EQ(lobby.lines().size(), 64u);
  EXPECT_EQ(lobby.lines().front(), "Ana: hello");  // the welcome line went first
  lobby.push_line("one more");
  EXPECT_EQ(lobby.lines().size(), 64u);
  EXPECT_EQ(lobby.lines().front(), "line 0");
  EXPECT_EQ(lobby.lines().back(), "one more");
  // The drawn text has to lose the old line too, not just the stored list.
  EXPECT_EQ(lobby.chat_view()->text().find("Ana: hello"), std::string::npos);
}

TEST_F(LobbyScreenTest, TheWaitingFilterLightsItselfAndAgainChangesNothing) {
  LobbyScreen& lobby = build();
  const auto faces = [&] {
    // Frame 4 is the lit face and frame 0 the plain one, so the pair tells which filter is shown
    // as chosen.
    return std::pair{frame_of(lobby.view_all()->face(TextureButton::NORMAL)),
                     frame_of(lobby.waiting()->face(TextureButton::NORMAL))};
  };
  EXPECT_EQ(lobby.room_filter(), "all");
  EXPECT_EQ(faces(), std::pair(4, 0));
  // The second round clicks a filter that is already lit, which must not toggle it back.
  for (int i = 0; i < 2; ++i) {
    click(*lobby.waiting());
    EXPECT_EQ(lobby.room_filter(), "waiting");
    EXPECT_EQ(faces(), std::pair(0, 4));
  }
  click(*lobby.view_all());
  EXPECT_EQ(lobby.room_filter(), "all");
  EXPECT_EQ(faces(), std::pair(4, 0));
  lobby.choose_filter("anything");
  EXPECT_EQ(lobby.room_filter(), "all");
}

TEST_F(LobbyScreenTest, ChannelOneIsLitAndInertTheOthersLocked) {
  build();
  engine::Control& first = named("Channel1");
  EXPECT_EQ(frame_of(static_cast<TextureButton&>(first).face(TextureButton::NORMAL)), 4);
  // The tab ignores the mouse instead of being disabled, since a disabled tab shows the locked
  // frame 3 and this one has to keep its lit frame 4.
  EXPECT_EQ(first.mouse_filter(), engine::MouseFilter::ignore);
  EXPECT_FALSE(first.is_disabled());
  for (int n = 2; n <= 8; ++n) {
    auto& tab = static_cast<TextureButton&>(named("Channel" + std::to_string(n)));
    EXPECT_TRUE(tab.is_disabled()) << n;
    EXPECT_EQ(frame_of(tab.face(TextureButton::NORMAL)), 3) << n;
    EXPECT_EQ(tab.tooltip_text(), "Só o canal 1 fica ativo no treino local.") << n;
    EXPECT_EQ(tab.cursor_shape_at({}), engine::CursorShape::arrow) << n;
  }
}

TEST_F(LobbyScreenTest, ExactlyTheNetworkButtonsAreLockedEachSayingWhy) {
  build();
  std::vector<std::string> locked;
  for (const auto& child : lobby_.stage()->children()) {
    auto* b = dynamic_cast<TextureButton*>(child.get());
    if (b == nullptr || !b->is_disabled()) continue;
    EXPECT_EQ(b->cursor_shape_at({}), engine::CursorShape::arrow) << b->tooltip_text();
    // The channel tabs are left out, as their lock has a test of its own. What remains is the full
    // list of other disabled buttons, so a button locked by mistake fails as well.
    if (b->name.rfind("Channel", 0) != 0) locked.push_back(b->tooltip_text());
  }
  std::sort(locked.begin(), locked.end());
  // Both paging buttons give the same reason, so that text stands here twice. The two lists are
  // sorted so the order of the stage's children doesn't matter.
  std::vector<std::string> expected{"Não há lista de salas para folhear.", "Não há lista de salas para folhear.",
                                    "Amigos ficam de fora neste treino.", "Ir a uma sala de rede não está disponível.",
                                    "Ranking continua fora do treino offline.",
                                    "Não há salas de rede. Create abre o treino 1×1."};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(locked, expected);
}

TEST_F(LobbyScreenTest, LiveButtonsCallTheirActionAndLockedOnesNothing) {
  build();
  const struct {
    const char* name;
    const char* action;  // null: locked
  } cases[] = {{"ExitLobby", "quit"}, {"Settings", "settings"}, {"Avatar", "show_shop"},
               {"Create", "create"},  {"Ranking", nullptr},      {"Join", nullptr},
               {"Channel1", nullptr}, {"Channel5", nullptr}};
  for (const auto& c : cases) {
    calls_.clear();
    click(named(c.name));
    if (c.action == nullptr) {
      EXPECT_TRUE(calls_.empty()) << c.name;
    } else {
      // The whole map is compared, so a second call or a call to another action fails too.
      EXPECT_EQ(calls_, (std::map<std::string, int>{{c.action, 1}})) << c.name;
    }
  }
  EXPECT_EQ(named("Create").cursor_shape_at({}), engine::CursorShape::pointing_hand);
  EXPECT_EQ(named("Settings").tooltip_text(), "Apelido, treino, áudio, mira e idioma.");
}

TEST_F(LobbyScreenTest, WithoutASettingsActionTheButtonDoesNothing) {
  build({"1.0.0", "Ana", 1, 0, 0, 0, 0}, false);
  click(named("Settings"));
  EXPECT_TRUE(calls_.empty());
}

TEST_F(LobbyScreenTest, RefreshRenamesCardAndRosterInPlace) {
  LobbyScreen& lobby = build();
  lobby.submit_chat("before");
  engine::Control* card = &named("PilotName");
  lobby.refresh_settings("Bruna", "2.0.0");
  // The same label object must still be there: a refresh changes texts in place, and the chat
  // history lives on with the lobby.
  EXPECT_EQ(&named("PilotName"), card);
  EXPECT_EQ(text_of("PilotName"), "Bruna");
  EXPECT_EQ(named("PilotName").tooltip_text(), "Bruna");
  EXPECT_EQ(text_of("ChannelPilotName"), "Bruna");
  EXPECT_EQ(named("ChannelPilotName").tooltip_text(), "Bruna · GM — System Administrator");
  EXPECT_EQ(lobby.version_tag()->text(), "OFFLINE TRAINING\n/   2.0.0");
  EXPECT_EQ(lobby.lines().back(), "Ana: before");  // lines already shown stay

  // The nickname and version stay the same for this second refresh, so the changed texts can come
  // from the new locale alone.
  game().i18n.set_locale("pt_BR");
  lobby.refresh_settings("Bruna", "2.0.0");
  EXPECT_EQ(lobby.version_tag()->text(), "TREINO OFFLINE\n/   2.0.0");
  EXPECT_EQ(named("ChannelPilotName").tooltip_text(), "Bruna · GM — Administrador do Sistema");
}

TEST_F(LobbyScreenTest, TheMainNodeRefreshesItsLobbyWhenAnOverlayCloses) {
  Game& g = start_plain();
  frame();
  auto* lobby = dynamic_cast<LobbyScreen*>(g.lobby.get());
  ASSERT_NE(lobby, nullptr);
  lobby->submit_chat("kept");
  g.show_lobby_settings();
  ASSERT_TRUE(g.save_front_settings("Caio"));
  // The test doesn't call refresh_settings itself; closing the overlay has to bring the saved
  // nickname to the lobby.
  g.close_overlay();
  frame();
  EXPECT_EQ(g.lobby.get(), lobby);
  EXPECT_EQ(static_cast<engine::Label*>(find_named(*lobby->stage(), "PilotName"))->text(), "Caio");
  EXPECT_EQ(static_cast<engine::Label*>(find_named(*lobby->stage(), "ChannelPilotName"))->text(), "Caio");
  // The search starts at the colon, because the name in front of it is whatever the profile held
  // when the line was sent.
  EXPECT_NE(lobby->chat_view()->text().find(": kept"), std::string::npos);
}

}  // namespace
