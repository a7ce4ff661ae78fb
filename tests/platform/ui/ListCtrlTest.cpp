// The list view control: view modes, columns, item states and data, image lists, and the
// notifications its parent gets from the mouse, the keyboard and state changes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QPixmap>
#include <QListView>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/ui/DialogLayout.h"
#include "platform/ui/ResourceSet.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TestHooks.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowWidget.h"

namespace {

// The id of the fixture's list. The report-column test gives its own lists kListId + 1 under the
// same parent.
constexpr UINT kListId = 1000;

// A parent window that records the list's notifications.
class NotifyRecorder : public CWnd {
 public:
  // One notification as recorded. The fields its code does not carry keep -1 or 0.
  struct Seen {
    UINT code;
    int item;
    UINT new_state;
    UINT old_state;
    WORD key;
  };

  NotifyRecorder() { AttachWidget(new vrel::ui::WindowWidget, true); }

  BOOL OnNotify(WPARAM, LPARAM lparam, LRESULT* result) override {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    // Every notify struct starts with NMHDR, so the code can be read before choosing the wider
    // struct. Any code other than ITEMCHANGED or KEYDOWN is read as NMITEMACTIVATE, which covers
    // the clicks and the double click.
    Seen seen{header->code, -1, 0, 0, 0};
    if (header->code == LVN_ITEMCHANGED) {
      auto* change = reinterpret_cast<NMLISTVIEW*>(lparam);
      seen.item = change->iItem;
      seen.new_state = change->uNewState;
      seen.old_state = change->uOldState;
    } else if (header->code == LVN_KEYDOWN) {
      seen.key = reinterpret_cast<NMLVKEYDOWN*>(lparam)->wVKey;
    } else {
      seen.item = reinterpret_cast<NMITEMACTIVATE*>(lparam)->iItem;
    }
    seen_.push_back(seen);
    *result = 0;
    return TRUE;
  }

  // Hands over everything recorded and empties the record, so each check sees only the
  // notifications since the previous Take.
  std::vector<Seen> Take() { return std::exchange(seen_, {}); }

 private:
  std::vector<Seen> seen_;
};

class ListCtrlTest : public ::testing::Test {
 protected:
  // The list is created in icon mode, 380x280 inside the 400x300 parent, and the parent is then
  // shown so the list's views get geometry.
  void SetUp() override {
    parent_.GetWidget()->resize(400, 300);
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 380, 280), &parent_, kListId));
    parent_.GetWidget()->show();
  }

  // The Qt view that shows the list in its current mode.
  QAbstractItemView* ShownView() {
    for (QAbstractItemView* view : list_.GetWidget()->findChildren<QAbstractItemView*>()) {
      if (view->isVisible()) return view;
    }
    return nullptr;
  }

  // The item rectangle is in the list's coordinates, but QTest events go to the viewport, so the
  // centre is mapped. For example, bounds 0,20 to 128,36 give the centre (64,28) before mapping.
  QPoint ItemCentre(int index) {
    RECT place;
    EXPECT_TRUE(list_.GetItemRect(index, &place, LVIR_BOUNDS));
    QWidget* viewport = ShownView()->viewport();
    return viewport->mapFrom(list_.GetWidget(), QPoint((place.left + place.right) / 2, (place.top + place.bottom) / 2));
  }

  // Each insert goes to position 0 and pushes earlier rows down, so the rows end up as Alpha,
  // Beta, Gamma at 0, 1 and 2.
  void FillThree() {
    list_.InsertItem(0, "Gamma");
    list_.InsertItem(0, "Beta");
    list_.InsertItem(0, "Alpha");
  }

  NotifyRecorder parent_;
  CListCtrl list_;
};

TEST_F(ListCtrlTest, ItemsGoInAtTheirPositionWithTextsOfEveryColumn) {
  ASSERT_EQ(list_.InsertColumn(0, "Name", LVCFMT_LEFT, 128), 0);
  ASSERT_EQ(list_.InsertColumn(1, "State", LVCFMT_LEFT, 128), 1);
  ASSERT_EQ(list_.InsertColumn(2, "Capacity", LVCFMT_LEFT, 90), 2);
  EXPECT_EQ(list_.GetColumnWidth(2), 90);
  FillThree();
  // "Top" is inserted at 0 with image 7, a zero state and mask, and data 42, shifting Alpha, Beta
  // and Gamma to 1 to 3. Only columns 0 to 2 exist, so column 3 and row 9 fail. Deleting row 1
  // (Alpha) moves Beta up into row 1.
  ASSERT_EQ(list_.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM, 0, "Top", 0, 0, 7, 42), 0);
  EXPECT_TRUE(list_.SetItemText(0, 1, "Good"));
  EXPECT_TRUE(list_.SetItemText(0, 2, "1.05 MB"));
  EXPECT_FALSE(list_.SetItemText(0, 3, "no such column"));
  EXPECT_FALSE(list_.SetItemText(9, 0, "no such row"));
  EXPECT_EQ(list_.GetItemCount(), 4);
  EXPECT_EQ(list_.GetItemText(0, 0), "Top");
  EXPECT_EQ(list_.GetItemText(0, 2), "1.05 MB");
  EXPECT_EQ(list_.GetItemText(1, 0), "Alpha");
  EXPECT_EQ(list_.GetItemText(3, 0), "Gamma");
  EXPECT_EQ(list_.GetItemText(3, 1), "");
  EXPECT_EQ(list_.GetItemData(0), 42u);
  LVITEM item;
  item.mask = LVIF_IMAGE | LVIF_PARAM;
  item.iItem = 0;
  ASSERT_TRUE(list_.GetItem(&item));
  EXPECT_EQ(item.iImage, 7);
  EXPECT_EQ(item.lParam, 42);
  EXPECT_TRUE(list_.DeleteItem(1));
  EXPECT_EQ(list_.GetItemText(1, 0), "Beta");
  EXPECT_TRUE(list_.DeleteAllItems());
  EXPECT_EQ(list_.GetItemCount(), 0);
  EXPECT_TRUE(parent_.Take().empty()) << "inserts and deletes send no state changes";
}

TEST_F(ListCtrlTest, ViewModeFollowsTheStyleBits) {
  list_.InsertColumn(0, "Name");
  FillThree();
  struct Case {
    DWORD style;
    bool report;
    QListView::ViewMode mode;
    QListView::Flow flow;
  };
  // Report mode is shown by a tree view, and the other modes by a QListView whose view mode and
  // flow must match. Arrange succeeds in every mode.
  const Case cases[] = {
      {LVS_REPORT, true, QListView::ListMode, QListView::TopToBottom},
      {LVS_SMALLICON, false, QListView::ListMode, QListView::LeftToRight},
      {LVS_LIST, false, QListView::ListMode, QListView::TopToBottom},
      {LVS_ICON, false, QListView::IconMode, QListView::LeftToRight},
  };
  for (const Case& c : cases) {
    list_.ModifyStyle(LVS_TYPEMASK, c.style);
    EXPECT_EQ(list_.GetStyle() & LVS_TYPEMASK, c.style);
    QAbstractItemView* shown = ShownView();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(qobject_cast<QTreeView*>(shown) != nullptr, c.report) << c.style;
    if (auto* view = qobject_cast<QListView*>(shown)) {
      EXPECT_EQ(view->viewMode(), c.mode) << c.style;
      EXPECT_EQ(view->flow(), c.flow) << c.style;
    }
    EXPECT_TRUE(list_.Arrange(LVA_ALIGNLEFT));
  }
}

TEST_F(ListCtrlTest, StatesChangeByCallAndNotifyTheParent) {
  FillThree();
  // Selecting row 1 sends one LVN_ITEMCHANGED with an old state of 0.
  EXPECT_TRUE(list_.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(list_.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_EQ(list_.GetSelectedCount(), 1u);
  auto seen = parent_.Take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].code, LVN_ITEMCHANGED);
  EXPECT_EQ(seen[0].item, 1);
  EXPECT_EQ(seen[0].new_state & LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(seen[0].old_state, 0u);

  // Drop-highlighting is a state of its own, kept apart from the selection.
  list_.SetItemState(-1, LVIS_DROPHILITED, LVIS_DROPHILITED);
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_DROPHILITED), 0);
  EXPECT_EQ(list_.GetNextItem(0, LVNI_DROPHILITED), 1);
  EXPECT_EQ(list_.GetItemState(1, LVIS_SELECTED | LVIS_DROPHILITED), LVIS_SELECTED | LVIS_DROPHILITED);
  EXPECT_EQ(parent_.Take().size(), 3u);
  list_.SetItemState(-1, 0, LVIS_DROPHILITED);
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_DROPHILITED), -1);
  EXPECT_EQ(list_.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
  parent_.Take();
  // Setting a state an item already has changes nothing and says nothing.
  list_.SetItemState(0, 0, LVIS_DROPHILITED);
  EXPECT_TRUE(parent_.Take().empty());
  // Row 5 does not exist, so the call fails.
  EXPECT_FALSE(list_.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED));
}

TEST_F(ListCtrlTest, FindItemComparesTextWithoutCaseAndSearchesAfterStart) {
  FillThree();
  list_.SetItemData(2, 99);
  LVFINDINFO find;
  find.flags = LVFI_STRING;
  find.psz = "beta";
  // Matching ignores case. The search begins after the start index, so from 1 "beta" at row 1 is
  // missed unless LVFI_WRAP goes round. Without LVFI_PARTIAL the whole text must match, and
  // LVFI_PARAM matches item data instead (99 on row 2).
  EXPECT_EQ(list_.FindItem(&find), 1);
  EXPECT_EQ(list_.FindItem(&find, 1), -1);
  find.flags = LVFI_STRING | LVFI_WRAP;
  EXPECT_EQ(list_.FindItem(&find, 1), 1);
  find.flags = LVFI_STRING;
  find.psz = "Bet";
  EXPECT_EQ(list_.FindItem(&find), -1);
  find.flags = LVFI_PARTIAL | LVFI_STRING;
  EXPECT_EQ(list_.FindItem(&find), 1);
  find.flags = LVFI_PARAM;
  find.lParam = 99;
  EXPECT_EQ(list_.FindItem(&find), 2);
}

TEST_F(ListCtrlTest, MouseAndKeysReachTheParent) {
  list_.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  list_.InsertColumn(0, "Name", LVCFMT_LEFT, 128);
  FillThree();
  QWidget* viewport = ShownView()->viewport();

  // A left click sends the selection change first and then NM_CLICK, both for row 2.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, ItemCentre(2));
  auto seen = parent_.Take();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].code, LVN_ITEMCHANGED);
  EXPECT_EQ(seen[0].item, 2);
  EXPECT_EQ(seen[1].code, NM_CLICK);
  EXPECT_EQ(seen[1].item, 2);
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_SELECTED), 2);

  // A right click selects the row under the pointer before NM_RCLICK.
  QTest::mouseClick(viewport, Qt::RightButton, {}, ItemCentre(0));
  seen = parent_.Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().code, NM_RCLICK);
  EXPECT_EQ(seen.back().item, 0);
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_SELECTED), 0);
  bool deselected_two = false;
  // The right click must also have sent row 2 a change clearing its selection.
  for (const auto& s : seen) deselected_two |= s.code == LVN_ITEMCHANGED && s.item == 2 && !(s.new_state & LVIS_SELECTED);
  EXPECT_TRUE(deselected_two);

  QTest::mouseDClick(viewport, Qt::LeftButton, {}, ItemCentre(1));
  seen = parent_.Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().code, NM_DBLCLK);
  EXPECT_EQ(seen.back().item, 1);

  // The key notification comes first in what the Delete key produces.
  QTest::keyClick(ShownView(), Qt::Key_Delete);
  seen = parent_.Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().code, LVN_KEYDOWN);
  EXPECT_EQ(seen.front().key, VK_DELETE);

  // A click beside every row reports no item.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 5));
  seen = parent_.Take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().code, NM_CLICK);
  EXPECT_EQ(seen.back().item, -1);
}

TEST_F(ListCtrlTest, ItemPlacesAreInTheControlsClientArea) {
  list_.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  list_.InsertColumn(0, "Name", LVCFMT_LEFT, 128);
  list_.InsertColumn(1, "State", LVCFMT_LEFT, 128);
  FillThree();
  RECT first, second;
  ASSERT_TRUE(list_.GetItemRect(0, &first, LVIR_BOUNDS));
  ASSERT_TRUE(list_.GetItemRect(1, &second, LVIR_BOUNDS));
  EXPECT_GT(second.top, first.top);
  // Two columns of 128 give at least 256, and the item position's y equals the row's top. Row 3
  // does not exist.
  EXPECT_GE(first.right - first.left, 256) << "the bounds of a report row cover every column";
  POINT at;
  ASSERT_TRUE(list_.GetItemPosition(1, &at));
  EXPECT_EQ(at.y, second.top);
  EXPECT_FALSE(list_.GetItemRect(3, &first, LVIR_BOUNDS));
}

// The columns of the report fit texts wider than their widths once a fill ends, however it
// is next seen: its widths read, the report shown, painted, or the event loop reached.
TEST_F(ListCtrlTest, ReportColumnsShowEveryTextWholeHoweverTheFillIsSeen) {
  // Each case fills the list in its mode, then sees it one way. "report shown" fills in icon mode
  // and then switches to report. Forty 'W' characters are far wider than 40-pixel columns.
  // Inserting at 0 twenty times puts row 7's wide text at index 19 - 7 = 12.
  const struct {
    const char* seen_by;
    DWORD mode_of_fill;
    std::function<void(CListCtrl&)> see;
  } kCases[] = {
      {"widths read", LVS_REPORT, [](CListCtrl& list) { EXPECT_GT(list.GetColumnWidth(1), 40); }},
      {"report shown", LVS_ICON, [](CListCtrl& list) { list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT); }},
      {"painted", LVS_REPORT, [](CListCtrl& list) { list.GetWidget()->grab(); }},
      {"event loop", LVS_REPORT, [](CListCtrl&) { vrel::ui::PumpMessages(); }},
  };
  const std::string wide(40, 'W');
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seen_by);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | c.mode_of_fill, CRect(0, 0, 380, 280), &parent_, kListId + 1));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 40);
    list.InsertColumn(1, "State", LVCFMT_LEFT, 40);
    const auto fill = [&] {
      for (int row = 0; row < 20; ++row) {
        list.InsertItem(0, "Disk");
        list.SetItemText(0, 1, row == 7 ? wide.c_str() : "Good");
      }
    };
    fill();
    c.see(list);
    EXPECT_EQ(vrel::test::ListColumnFaults(list.GetWidget()), std::vector<std::string>{});
    // A later change alone, made in the same mode, widens its column as well.
    list.ModifyStyle(LVS_TYPEMASK, c.mode_of_fill);
    list.SetItemText(3, 0, wide.c_str());
    c.see(list);
    EXPECT_EQ(vrel::test::ListColumnFaults(list.GetWidget()), std::vector<std::string>{});
    // The same texts filled again after the font grows are measured in that font.
    QFont larger = list.GetWidget()->font();
    // Doubling the font's pixel size (for example 13 to 26) makes every text wider than the widths
    // measured before.
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    list.GetWidget()->setFont(larger);
    list.ModifyStyle(LVS_TYPEMASK, c.mode_of_fill);
    list.DeleteAllItems();
    fill();
    c.see(list);
    EXPECT_EQ(vrel::test::ListColumnFaults(list.GetWidget()), std::vector<std::string>{});
    // The local list is destroyed explicitly before the next case reuses its id.
    list.DestroyWindow();
  }
}

// An image list of one picture per colour, size x size pixels each, from a bitmap file.
void FillImageList(CImageList& images, int size, const std::vector<QRgb>& colours) {
  // A strip of colours.size() squares, each filled with one colour, is saved as a bitmap. Bitmap
  // 300 points at it only while LoadBitmap runs, then the resources are cleared. For size 32 and
  // two colours the strip is 64x32 and adds two images. The list is created only if it is not yet
  // created, so a repeat call appends. The magenta mask colour appears in no strip, so no pixel
  // becomes transparent.
  vrel::test::TempFolder folder;
  QImage strip(size * static_cast<int>(colours.size()), size, QImage::Format_RGB32);
  for (std::size_t n = 0; n < colours.size(); ++n) {
    for (int x = 0; x < size; ++x) {
      for (int y = 0; y < size; ++y) strip.setPixel(static_cast<int>(n) * size + x, y, colours[n]);
    }
  }
  const std::string path = folder.File("strip.bmp");
  ASSERT_TRUE(strip.save(QString::fromStdString(path)));
  vrel::res::ResourceSet resources;
  resources.bitmaps = {{300, path.c_str()}};
  vrel::res::SetResources(&resources);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(300));
  vrel::res::SetResources(nullptr);
  if (!images.IsCreated()) {
    ASSERT_TRUE(images.Create(size, size, ILC_COLOR24 | ILC_MASK, 2, 1));
  }
  ASSERT_GE(images.Add(&bitmap, RGB(255, 0, 255)), 0);
}

// Each picture of an image list is made once: every row and every paint that shows it is
// handed the same picture, until the list takes another image list or its pictures change.
TEST_F(ListCtrlTest, EachPictureIsMadeOnceAndFollowsItsImageList) {
  CImageList large, small, other;
  FillImageList(large, 32, {qRgb(200, 0, 0), qRgb(0, 200, 0)});
  FillImageList(small, 16, {qRgb(0, 0, 200), qRgb(200, 200, 0)});
  FillImageList(other, 32, {qRgb(0, 200, 200), qRgb(90, 90, 90)});
  list_.SetImageList(&large, LVSIL_NORMAL);
  list_.SetImageList(&small, LVSIL_SMALL);
  list_.InsertColumn(0, "Name", LVCFMT_LEFT, 128);
  // Every row uses image 1, so each row should be handed the same pixmap, which is compared by
  // cacheKey.
  for (const char* name : {"Alpha", "Beta", "Gamma"}) list_.InsertItem(0, name, 1);
  // The picture a row shows, as the view's delegate gets it, and its colour.
  const auto shown = [this](int row) {
    QAbstractItemModel* model = ShownView()->model();
    const QVariant picture = model->data(model->index(row, 0), Qt::DecorationRole);
    const QSize size = ShownView()->iconSize();
    return picture.typeId() == QMetaType::QIcon ? picture.value<QIcon>().pixmap(size)
                                                : QIcon(picture.value<QPixmap>()).pixmap(size);
  };
  const auto colour = [&](int row) { return shown(row).toImage().pixel(5, 5); };

  const qint64 first = shown(0).cacheKey();
  list_.GetWidget()->grab();
  EXPECT_EQ(shown(0).cacheKey(), first);
  EXPECT_EQ(shown(2).cacheKey(), first);
  EXPECT_EQ(colour(1), qRgb(0, 200, 0));
  list_.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
  // Report mode switches to the small list, whose image 1 is (200,200,0), and returning to icon
  // mode brings back the first pixmap.
  EXPECT_EQ(colour(1), qRgb(200, 200, 0));
  EXPECT_EQ(shown(1).cacheKey(), shown(0).cacheKey());
  list_.ModifyStyle(LVS_TYPEMASK, LVS_ICON);
  EXPECT_EQ(shown(1).cacheKey(), first);

  list_.SetImageList(&other, LVSIL_NORMAL);
  EXPECT_EQ(colour(0), qRgb(90, 90, 90));
  // The same image list object is emptied and refilled. The rows pick up its new image 1,
  // (40,50,60), without another SetImageList.
  other.DeleteImageList();
  FillImageList(other, 32, {qRgb(10, 20, 30), qRgb(40, 50, 60)});
  EXPECT_EQ(colour(0), qRgb(40, 50, 60));
}

TEST(ImageListTest, MaskColourBecomesTransparentAndStripsSplit) {
  vrel::test::TempFolder folder;
  // A magenta 32x16 strip splits into two 16x16 images, so pixel (20,5) becomes (4,5) of image 1.
  QImage strip(32, 16, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  strip.setPixel(3, 4, qRgb(0, 128, 0));
  strip.setPixel(20, 5, qRgb(200, 0, 0));
  const std::string path = folder.File("strip.bmp");
  ASSERT_TRUE(strip.save(QString::fromStdString(path)));
  vrel::res::ResourceSet resources;
  resources.bitmaps = {{300, path.c_str()}, {301, "/no/such/file.bmp"}};
  vrel::res::SetResources(&resources);

  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(300));
  CBitmap unreadable;
  // 301 names a file that cannot be read, and 302 is not in the set. Both loads fail.
  EXPECT_FALSE(unreadable.LoadBitmap(301));
  EXPECT_FALSE(unreadable.LoadBitmap(302));

  CImageList masked;
  ASSERT_TRUE(masked.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1));
  EXPECT_FALSE(masked.Create(16, 16, ILC_MASK, 2, 1));
  EXPECT_EQ(masked.Add(&unreadable, RGB(255, 0, 255)), -1);
  // Add returns the index of its first new image, so the second strip starts at 2 and the count is
  // 4. Index 4 is out of range and gives a null image, and magenta pixels get alpha 0.
  EXPECT_EQ(masked.Add(&bitmap, RGB(255, 0, 255)), 0);
  EXPECT_EQ(masked.Add(&bitmap, RGB(255, 0, 255)), 2);
  ASSERT_EQ(masked.GetImageCount(), 4);
  EXPECT_EQ(qAlpha(masked.Image(0).pixel(0, 0)), 0);
  EXPECT_EQ(masked.Image(0).pixel(3, 4), qRgb(0, 128, 0));
  EXPECT_EQ(masked.Image(1).pixel(4, 5), qRgb(200, 0, 0));
  EXPECT_TRUE(masked.Image(4).isNull());

  // The icon copies one 16x16 image and is released with DestroyIcon. An out-of-range index gives
  // null.
  HICON icon = masked.ExtractIcon(1);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->image.size(), QSize(16, 16));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(masked.ExtractIcon(9), nullptr);

  // Without ILC_MASK the mask colour stays as it is.
  CImageList plain;
  ASSERT_TRUE(plain.Create(16, 16, ILC_COLOR24, 1, 1));
  plain.Add(&bitmap, RGB(255, 0, 255));
  EXPECT_EQ(plain.Image(0).pixel(0, 0), qRgb(255, 0, 255));
  vrel::res::SetResources(nullptr);
}

}  // namespace
