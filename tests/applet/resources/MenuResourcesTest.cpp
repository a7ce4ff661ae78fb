// The command ids and texts of Vessaview's menus that the view's and frame's commands are
// reached by.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "applet/resources/Resource.h"
#include "applet/resources/VessaviewResources.h"
#include "platform/ui/WinUi.h"

namespace {

using vrel::res::MenuItem;

// The item at the path of menu texts, or null.
const MenuItem* Find(const std::vector<MenuItem>& items, std::initializer_list<const char*> path) {
  const std::vector<MenuItem>* level = &items;
  const MenuItem* found = nullptr;
  for (const char* text : path) {
    found = nullptr;
    for (const MenuItem& item : *level) {
      if (item.text && std::string(item.text) == text) found = &item;
    }
    if (!found) return nullptr;
    level = &found->items;
  }
  return found;
}

TEST(MainMenu, CommandsHaveTheirItems) {
  const vrel::res::MenuTemplate* menu = vessaview::Resources().FindMenu(static_cast<int>(vessaview::IDR_MAINFRAME));
  ASSERT_NE(menu, nullptr);
  const struct {
    std::initializer_list<const char*> path;
    UINT id;
  } kItems[] = {
      {{"&File", "&New"}, 57600},
      {{"&View", "&Refresh "}, 32795},
      {{"&View", "&Device", "Change View..."}, 32850},
      {{"S&torage", "&Virtual Disk", "&Delete"}, 32797},
      {{"S&torage", "&Virtual Disk", "&Enable Volume Shadowing"}, 32866},
      {{"S&torage", "&Virtual Disk", "&Disable Volume Shadowing"}, 32869},
      {{"S&torage", "&Device", "&Delete"}, 32854},
      {{"S&torage", "A&ssociation", "&Delete"}, 32860},
  };
  for (const auto& item : kItems) {
    const MenuItem* found = Find(menu->items, item.path);
    ASSERT_NE(found, nullptr) << *(item.path.end() - 1);
    EXPECT_EQ(found->id, item.id) << *(item.path.end() - 1);
  }
}

// F5 refreshes in the stand-alone frame and in the frame of an embedded start.
TEST(Accelerators, F5RefreshesInEveryFrame) {
  for (UINT id : {vessaview::IDR_MAINFRAME, vessaview::IDR_SRVR_EMBEDDED}) {
    const vrel::res::AcceleratorTable* table = vessaview::Resources().FindAccelerators(static_cast<int>(id));
    ASSERT_NE(table, nullptr) << id;
    const auto f5 = std::find_if(table->keys.begin(), table->keys.end(),
                                 [](const vrel::res::Accelerator& key) { return std::string(key.key) == "F5"; });
    ASSERT_NE(f5, table->keys.end()) << id;
    EXPECT_EQ(f5->id, 32795u) << id;
  }
}

// The About box names the program's icon, which the resources hold as a 32 x 32 picture.
TEST(AboutBox, NamesTheProgramIcon) {
  const vrel::res::DialogTemplate* about = vessaview::Resources().FindDialog(vessaview::IDD_ABOUTBOX);
  ASSERT_NE(about, nullptr);
  const auto icon = std::find_if(about->controls.begin(), about->controls.end(),
                                 [](const vrel::res::DialogControl& control) { return (control.style & SS_TYPEMASK) == SS_ICON; });
  ASSERT_NE(icon, about->controls.end());
  EXPECT_STREQ(icon->text, "#128");
  const char* path = vessaview::Resources().FindIcon(128);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(QImage(QString::fromUtf8(path)).size(), QSize(32, 32));
}

}  // namespace
