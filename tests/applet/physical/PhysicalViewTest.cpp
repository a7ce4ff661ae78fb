// The physical view control: its definition files, its slot and highlight states, and the
// events its window passes to the parent.
#include <gtest/gtest.h>

#include <QDir>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <iterator>

#include "tests/support/TempFolder.h"
#include "applet/physical/DefinitionFile.h"
#include "applet/physical/PhysicalView.h"
#include "platform/ui/ControlWidgets.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/WindowWidget.h"

namespace {

using namespace vrel::physical;

// Tests the physical view control's definition files and its behaviour in a window. The file tests
// round-trip the two default definitions through disk and through in-memory encoding, check the
// fixed title field, and feed broken byte strings that must be refused without touching the
// output. The window tests attach a CPhysicalView to a custom control whose parent, EventRecorder,
// records each notification it receives. Place must run before any view call, because it attaches
// the control and loads the default grid. SmallPhysicalViewTest reuses the fixture in a window too
// small for the view, to check scrolling and the reported points.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each default view is written to disk, and the raw bytes are checked for the title at
// kTitleOffset with a zero after it before the file is read back.
TEST(DefinitionFileTest, DefaultViewsRoundTripWithTheTitleAtByte48) {
  vrel::test::TempFolder folder;
  for (const ViewDefinition& view : {DefaultCabinet(), DefaultGrid()}) {
    const std::string path = folder.File("view.def");
    ASSERT_TRUE(WriteDefinitionFile(path, view));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(kTitleOffset, view.title.size()), view.title);
    EXPECT_EQ(bytes[kTitleOffset + view.title.size()], '\0');
    ViewDefinition read;
    ASSERT_TRUE(ReadDefinitionFile(path, read));
    EXPECT_EQ(read.title, view.title);
    EXPECT_EQ(read.places, view.places);
    EXPECT_EQ(read.colours, view.colours);
    // Every device slot and both controllers, once each.
    EXPECT_EQ(read.places.size(), static_cast<std::size_t>(kPorts * kTargets + 2));
  }
}

// A 40-character title is cut to kTitleLength characters when encoded, and a zero follows the
// field. This test expects 30 'T's both in the bytes and after decoding.
TEST(DefinitionFileTest, ThirtyCharacterTitleFillsItsField) {
  ViewDefinition view = DefaultGrid();
  view.title = std::string(40, 'T');
  const std::string bytes = EncodeDefinition(view);
  EXPECT_EQ(bytes.substr(kTitleOffset, kTitleLength), std::string(30, 'T'));
  EXPECT_EQ(bytes[kTitleOffset + kTitleLength], '\0');
  ViewDefinition read;
  ASSERT_TRUE(DecodeDefinition(bytes, read));
  EXPECT_EQ(read.title, std::string(30, 'T'));
}

// Each case is a valid encoded cabinet with one fault, or an empty or oversized string. Decoding
// each one must fail and leave the output alone.
TEST(DefinitionFileTest, BrokenFilesAreRefused) {
  const std::string good = EncodeDefinition(DefaultCabinet());
  // Copies the good encoding and replaces the byte at one offset, so each such case differs from a
  // valid file at exactly that offset.
  auto with = [&](std::size_t at, char c) {
    std::string bytes = good;
    bytes[at] = c;
    return bytes;
  };
  const std::string cases[] = {
      "",
      good.substr(0, 49),
      good.substr(0, good.size() - 1),
      good + "x",
      with(0, 'X'),             // magic
      with(8, 2),               // version
      with(10, 7),              // layout
      with(17, 0x7F),           // slot count beyond the bytes
      with(12, 0),              // canvas narrower than its slots
      std::string(kMaxFileSize + 10, 'A'),
  };
  for (const std::string& bytes : cases) {
    ViewDefinition read;
    read.title = "kept";
    // The byte count tells apart the empty, cut, extended and oversized cases on failure; the
    // one-byte edits all share the good size.
    EXPECT_FALSE(DecodeDefinition(bytes, read)) << bytes.size();
    // The title set before decoding must survive, showing that a refused decode writes nothing
    // into read.
    EXPECT_EQ(read.title, "kept");
  }
}

// A parent window that records the control's notifications.
class EventRecorder : public CWnd {
 public:
  // One notification, flattened: key is filled only for PVN_KEYUP, while location, slot_code and
  // at are filled only for the other codes.
  struct Seen {
    UINT code;
    long location;
    long slot_code;
    short key;
    QPoint at;
  };
  EventRecorder() { AttachWidget(new vrel::ui::WindowWidget, true); }
  BOOL OnNotify(WPARAM, LPARAM lparam, LRESULT* result) override {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    // Every notification must come from the control created with id 1001 in Place.
    EXPECT_EQ(header->idFrom, 1001u);
    // Key notifications use a different struct, so lparam is reinterpreted by code; the key code
    // is read through a pointer.
    if (header->code == PVN_KEYUP) {
      auto* key = reinterpret_cast<NMPHYSICALVIEWKEY*>(lparam);
      seen.push_back({header->code, 0, 0, *key->key_code, {}});
    } else {
      auto* event = reinterpret_cast<NMPHYSICALVIEW*>(lparam);
      seen.push_back({header->code, event->location, event->slot_code, 0,
                      QPoint(static_cast<int>(event->x), static_cast<int>(event->y))});
    }
    *result = 0;
    return TRUE;
  }
  std::vector<Seen> seen;
};

class PhysicalViewTest : public ::testing::Test {
 protected:
  // Each test starts in a 700 by 500 window; a subclass overrides SetUp to place the view at
  // another size.
  void SetUp() override { Place(QSize(700, 500)); }
  // The view in a window of the size, showing the default grid.
  void Place(QSize size) {
    parent_.GetWidget()->resize(size);
    QWidget* place = vrel::ui::CreateControl(vrel::ui::ControlKind::Custom, 1001, WS_CHILD | WS_VISIBLE, "",
                                             QRect(QPoint(0, 0), size), parent_.GetWidget());
    // The test stops if Attach fails, since every later view call needs the attached control.
    ASSERT_TRUE(view_.Attach(CWnd::HandleOf(place)));
    const std::string path = folder_.File("Grid.def");
    // A fresh default grid is written to the test's own folder, so the view always loads a known
    // definition.
    WriteDefinitionFile(path, DefaultGrid());
    view_.SetDefinitionFile(path.c_str());
    parent_.GetWidget()->show();
    // Runs the pending show and layout events before the test measures or clicks.
    vrel::ui::PumpMessages();
  }
  // The point is in the control's own coordinates, as the mouse calls expect.
  QPoint Centre(long location) { return view_.Control()->SlotRect(location).center(); }

  // Members are destroyed in reverse order, so the folder and its definition file outlive the
  // view.
  vrel::test::TempFolder folder_;
  EventRecorder parent_;
  CPhysicalView view_;
};

TEST_F(PhysicalViewTest, SlotStatesAndHighlights) {
  PhysicalViewControl* control = view_.Control();
  ASSERT_TRUE(control->HasView());
  EXPECT_EQ(view_.GetSlotState(0x10203), 0x10001) << "an unset slot is an empty one of its kind";
  // The rule is the same for another kind: 0x50002 keeps the kind bits 0x50000 and reports state
  // 1.
  EXPECT_EQ(view_.GetSlotState(0x50002), 0x50001);
  view_.SetSlotState(0x10203, 0x10002, 0);
  EXPECT_EQ(view_.GetSlotState(0x10203), 0x10002);
  EXPECT_EQ(view_.IsHighlighted(0x10203), 0);
  view_.SetHighlight(0x10203, 1);
  EXPECT_EQ(view_.IsHighlighted(0x10203), 1);
  view_.SetHighlight(0x10203, 0);
  EXPECT_EQ(view_.IsHighlighted(0x10203), 0);
  const LOGPALETTE* palette = view_.GetPalette();
  ASSERT_NE(palette, nullptr);
  // The palette has one entry for each colour of the loaded definition.
  EXPECT_EQ(palette->palNumEntries, kColourCount);
  // A file that is no definition leaves no view and no colours; the states stay.
  view_.SetDefinitionFile(folder_.File("missing.def").c_str());
  EXPECT_FALSE(control->HasView());
  EXPECT_EQ(view_.GetPalette()->palNumEntries, 0);
  EXPECT_EQ(view_.GetSlotState(0x10203), 0x10002);
}

TEST_F(PhysicalViewTest, SlotTextsShowWholeAtEverySize) {
  // The state joins the number only where the two fit the slot at the font in use; in a
  // wide window every state does.
  struct Case {
    QSize window;
    bool states_shown;
  };
  // No state fits beside the number at 700 by 500. At 1600 by 1000, each state must appear in at
  // least one label.
  const Case cases[] = {{QSize(700, 500), false}, {QSize(1600, 1000), true}};
  PhysicalViewControl* control = view_.Control();
  for (const Case& c : cases) {
    parent_.GetWidget()->resize(c.window);
    // Both the parent and the view are resized, since the control was created at the size given to
    // Place.
    view_.GetWidget()->resize(c.window);
    vrel::ui::PumpMessages();
    // Each state is set on every device slot in turn, and every label is measured after it is set.
    for (long state : {0L, 2L, 3L, 5L, 4L}) {
      bool shown = false;
      for (const SlotPlace& place : control->Definition().places) {
        const long location = static_cast<long>(place.location);
        if ((location & kSlotKindMask) != kDeviceSlot) continue;
        view_.SetSlotState(location, (location & kSlotKindMask) | state, 0);
        const QString label = control->SlotLabel(location);
        // Every label must fit the width of its slot at the control's font, whatever the window
        // size.
        EXPECT_LE(control->fontMetrics().horizontalAdvance(label), control->SlotRect(location).width())
            << label.toStdString() << " in a window of " << c.window.width();
        // A space in the label shows that the state text was added to the slot number.
        shown = shown || label.contains(QLatin1Char(' '));
      }
      if (c.states_shown) {
        EXPECT_TRUE(shown) << "state " << state;
      }
    }
  }
  // The grab taken at the wide size, after state 4 was last set, is saved as a picture in the
  // build's picture folder.
  const QString path = QDir(QStringLiteral(VREL_PHYSICAL_PICTURE_DIR)).filePath(QStringLiteral("grid_rebuilding.png"));
  EXPECT_TRUE(control->grab().save(path)) << path.toStdString();
}

TEST_F(PhysicalViewTest, MouseAndKeysReachTheParentWithTheSlot) {
  // Slot 0x10105 gets state 0 of its kind, so the first click reports slot_code 0x10000.
  view_.SetSlotState(0x10105, 0x10000, 0);
  QWidget* control = view_.Control();
  QTest::mouseClick(control, Qt::LeftButton, {}, Centre(0x10105));
  QTest::mouseClick(control, Qt::RightButton, {}, Centre(0x50002));
  QTest::mouseDClick(control, Qt::LeftButton, {}, Centre(0x10105));
  // A click beside every slot sends nothing, so five inputs give the four expected events.
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));  // beside every slot
  // The key event's location is 0 because EventRecorder stores no location for keys.
  QTest::keyClick(control, Qt::Key_Delete);
  std::vector<std::pair<UINT, long>> events;
  for (const auto& seen : parent_.seen) events.emplace_back(seen.code, seen.location);
  const std::vector<std::pair<UINT, long>> expected = {
      {PVN_CLICK, 0x10105}, {PVN_RCLICK, 0x50002}, {PVN_DBLCLICK, 0x10105}, {PVN_KEYUP, 0}};
  EXPECT_EQ(events, expected);
  ASSERT_EQ(parent_.seen.size(), expected.size());
  EXPECT_EQ(parent_.seen[0].slot_code, 0x10000);
  // 0x50002 was never set, so it reports the empty default 0x50001.
  EXPECT_EQ(parent_.seen[1].slot_code, 0x50001);
  EXPECT_EQ(parent_.seen.back().key, static_cast<short>(VK_DELETE));
}

// In a window smaller than its legible size the view keeps that size and scrolls; a slot
// event reports the point in the window, wherever the view is scrolled to.
class SmallPhysicalViewTest : public PhysicalViewTest {
 protected:
  void SetUp() override { Place(QSize(160, 120)); }
};

TEST_F(SmallPhysicalViewTest, ScrollsAtALegibleSizeAndReportsWindowPoints) {
  PhysicalViewControl* control = view_.Control();
  const QSize legible = control->LegibleSize();
  // The view must need more room than the 160-pixel window, or there would be nothing to scroll.
  ASSERT_GT(legible.width(), 160);
  EXPECT_EQ(control->size(), legible);
  auto* scroller = view_.GetWidget()->findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  // Both bars are moved to their ends, so the bottom-right slots come into sight.
  scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
  // The slot drawn last to the right and bottom, in sight once scrolled to the end.
  long last = 0;
  for (const SlotPlace& place : control->Definition().places) {
    const QRect rect = control->SlotRect(static_cast<long>(place.location));
    const QRect known = control->SlotRect(last);
    // Keeps the slot whose rectangle has the largest right plus bottom; the first place is taken
    // unconditionally through last == 0.
    if (last == 0 || rect.right() + rect.bottom() > known.right() + known.bottom()) last = static_cast<long>(place.location);
  }
  const QPoint centre = Centre(last);
  QTest::mouseClick(control, Qt::LeftButton, {}, centre);
  ASSERT_EQ(parent_.seen.size(), 1u);
  EXPECT_EQ(parent_.seen[0].location, last);
  // The click centre is mapped from the scrolled control into the view's widget, which is the
  // point the notification must report.
  const QPoint expected = control->mapTo(view_.GetWidget(), centre);
  EXPECT_EQ(parent_.seen[0].at, expected);
  EXPECT_NE(expected, centre) << "the view is scrolled";
  // The reported point must fall inside the visible window, not at the control's unscrolled
  // position.
  EXPECT_TRUE(view_.GetWidget()->rect().contains(expected));
}

}  // namespace
