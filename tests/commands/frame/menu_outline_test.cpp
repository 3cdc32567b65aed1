/*
 * Checks the menu outlines against the command table. Every menu place and tool item a command
 * declares must stand exactly once as a row item in the main menu, the pop-up menu or the tool
 * bar, and every row item must belong to some command. Items of the window itself carry a handler
 * name. menuPath gives the captions of the submenus above an item, joined by " › ", and
 * menuCaption adds the item's own caption for a command's first main item, or else its pop-up
 * item.
 */
#include "commands/frame/menu_outline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "commands/frame/command_table.h"

namespace trelvo2::commands {
namespace {

// How often each name stands as a row item in the outlines.
std::map<std::string, int> rowItemsOfOutlines() {
  std::map<std::string, int> count;
  for (const auto outline : {mainMenuOutline(), popupMenuOutline()}) {
    for (const OutlineItem& item : outline) {
      if (item.kind == ItemKind::Row) ++count[std::string(item.name)];
    }
  }
  for (const ToolItem& item : toolBarOutline()) {
    if (item.kind == ItemKind::Row) ++count[std::string(item.name)];
  }
  return count;
}

TEST(MenuOutline, EveryItemOfARowStandsOnceInTheOutlineAndEveryRowItemHasItsRow) {
  // Names are erased as commands claim them, so whatever remains afterwards is a row item that no
  // command declares.
  std::map<std::string, int> placed = rowItemsOfOutlines();
  for (const CommandDecl& command : commandTable()) {
    for (const auto* places : {&command.mainItems, &command.popupItems}) {
      for (const MenuPlace& place : *places) {
        // operator[] inserts a zero for a name missing from the outlines, so the check fails, and
        // the erase below then removes that name again.
        EXPECT_EQ(placed[std::string(place.name)], 1) << command.name << " " << place.name;
        placed.erase(std::string(place.name));
      }
    }
    if (command.tool) {
      EXPECT_EQ(placed[std::string(command.tool->name)], 1) << command.name;
      placed.erase(std::string(command.tool->name));
    }
  }
  for (const auto& [name, count] : placed) ADD_FAILURE() << "no row has the item " << name;
}

TEST(MenuOutline, ItemsOfTheWindowNameTheirSlot) {
  for (const auto outline : {mainMenuOutline(), popupMenuOutline()}) {
    for (const OutlineItem& item : outline) {
      // Window items, and only they, name a handler slot.
      EXPECT_EQ(item.kind == ItemKind::Window, !item.handler.empty()) << item.name;
    }
  }
  for (const ToolItem& item : toolBarOutline()) {
    EXPECT_EQ(item.kind == ItemKind::Window, !item.handler.empty()) << item.name;
  }
}

// A pop-up item's path starts inside the pop-up menu, so N28, at the menu's top level, has an
// empty path, and the item's own caption is never part of the path.
TEST(MenuOutline, PathsAreTheCaptionsOfTheSubmenusAbove) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Mtrim1", "削除(&D)"},
      {"MtrimL1", "削除(&D) › 空白を削除(&H)"},
      {"MlineCSVa", "変換(&C) › 行->CS&Vデータ変換"},
      {"Mdump1a", "変換(&C) › 16進表示(&P)"},
      {"N28", ""},  // the pop-up menu's own item
      {"N22", "空白を削除(&H)"},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(menuPath(name), std::string(path)) << name;
  EXPECT_EQ(menuPath("Mnew"), std::nullopt);  // the window's own item, no row's
  EXPECT_EQ(menuPath("nothing"), std::nullopt);
}

TEST(MenuOutline, ACommandIsNamedByItsFirstMainItemOrElseItsPopUpItem) {
  // The caption is the path followed by the item's own caption, as trim-left shows with two
  // submenu levels and then "行頭".
  EXPECT_EQ(menuCaption(*findCommand("delete-empty-lines")), "削除(&D) › 空行を削除(&N)");
  EXPECT_EQ(menuCaption(*findCommand("trim-left")), "削除(&D) › 空白を削除(&H) › 行頭");
  EXPECT_EQ(menuCaption(*findCommand("html-to-text")), "htmlタグを削除(&L) › 標準削除");
}

}  // namespace
}  // namespace trelvo2::commands
