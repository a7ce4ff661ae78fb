// Draws the pictures of the applet's views, status bar and toolbars as bitmaps, magenta
// where they are transparent, into a folder: one file per bitmap id ("<id>.bmp").
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QColor kMagenta(255, 0, 255);
const QColor kOutline(40, 40, 48);
const QColor kGood(20, 160, 40);
const QColor kReduced(235, 200, 0);
const QColor kReconstructing(40, 110, 230);
const QColor kFailed(215, 30, 30);
const QColor kInitializing(150, 80, 200);
const QColor kAvailable(150, 150, 150);
const QColor kSpare(0, 160, 160);
const QColor kWarning(245, 170, 0);

using Draw = std::function<void(QPainter&, int size)>;

bool SaveAs(const std::string& path, int width, int height, const Draw& draw) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kMagenta);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  draw(painter, width);
  painter.end();
  return image.save(QString::fromStdString(path), "BMP");
}

bool Save(const std::string& folder, int id, int width, int height, const Draw& draw) {
  return SaveAs(folder + "/" + std::to_string(id) + ".bmp", width, height, draw);
}

// A disk cylinder filling the rectangle.
void Cylinder(QPainter& p, QRect r, const QColor& body) {
  const int cap = std::max(2, r.height() / 5);
  p.setPen(kOutline);
  p.setBrush(body);
  p.drawRect(r.left(), r.top() + cap / 2, r.width() - 1, r.height() - cap - 1);
  p.drawEllipse(QRect(r.left(), r.bottom() - cap, r.width() - 1, cap));
  p.setBrush(body.lighter(140));
  p.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, cap));
}

// A virtual disk of a storage kind (0 stripeset, 1 mirrorset, 2 raid10, 3 parity,
// 4 raidset, 5 single disk) in a state's colour.
void VirtualDisk(QPainter& p, int kind, const QColor& state) {
  switch (kind) {
    case 0:  // stripes across three disks
      for (int i = 0; i < 3; ++i) Cylinder(p, QRect(2 + i * 10, 6, 9, 22), state);
      p.setPen(kOutline);
      for (int y = 12; y < 26; y += 5) p.drawLine(2, y, 30, y);
      break;
    case 1:  // two mirrored disks
      Cylinder(p, QRect(3, 5, 12, 24), state);
      Cylinder(p, QRect(17, 5, 12, 24), state);
      p.setPen(QPen(kOutline, 1, Qt::DashLine));
      p.drawLine(16, 3, 16, 30);
      break;
    case 2:  // two mirrored pairs, striped
      for (int i = 0; i < 4; ++i) Cylinder(p, QRect(1 + i * 8, i % 2 ? 10 : 4, 7, 18), state);
      p.setPen(kOutline);
      p.drawLine(1, 29, 31, 29);
      break;
    case 4:  // disks with a parity band
      for (int i = 0; i < 3; ++i) Cylinder(p, QRect(2 + i * 10, 6, 9, 22), state);
      p.fillRect(2, 20, 29, 3, kOutline);
      break;
    case 3:  // parity on a disk of its own
      for (int i = 0; i < 2; ++i) Cylinder(p, QRect(2 + i * 10, 6, 9, 22), state);
      Cylinder(p, QRect(22, 6, 9, 22), state.darker(150));
      break;
    default:  // one disk
      Cylinder(p, QRect(7, 4, 18, 25), state);
      break;
  }
}

// A drive carrier with its activity light.
void Drive(QPainter& p, int size, const QColor& light) {
  const int s = size;
  p.setPen(kOutline);
  p.setBrush(QColor(200, 200, 205));
  p.drawRect(1, s / 4, s - 3, s / 2);
  p.setBrush(light);
  const int led = std::max(2, s / 6);
  p.drawRect(s - 3 - led - 1, s / 4 + 2, led, led);
  p.drawLine(3, s / 2 + 1, s - led - 6, s / 2 + 1);
}

// A controller board.
void Controller(QPainter& p, int size, const QColor& state) {
  p.setPen(kOutline);
  p.setBrush(QColor(40, 110, 70));
  p.drawRect(1, size / 4, size - 3, size / 2);
  p.setBrush(QColor(30, 30, 30));
  for (int x = 4; x < size - 6; x += size / 4) p.drawRect(x, size / 4 + 3, size / 6, size / 5);
  p.setBrush(state);
  p.drawRect(size - 6, size * 3 / 4 - 5, 3, 3);
}

void Host(QPainter& p, int size) {
  p.setPen(kOutline);
  p.setBrush(QColor(60, 90, 150));
  p.drawRect(2, 2, size - 5, size * 2 / 3 - 2);
  p.setBrush(QColor(180, 180, 185));
  p.drawRect(size / 3, size * 2 / 3 + 1, size / 3, size / 6);
}

void Stack(QPainter& p, int size) {
  for (int i = 2; i >= 0; --i) Cylinder(p, QRect(i * size / 8 + 1, i * size / 8 + 1, size * 5 / 8, size * 5 / 8), QColor(120, 150, 200));
}

// The program's icon: a cabinet of disks with a controller below.
void ProgramIcon(QPainter& p, int size) {
  p.setPen(kOutline);
  p.setBrush(QColor(200, 200, 205));
  p.drawRect(3, 1, size - 7, size - 3);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) p.fillRect(6 + col * 7, 4 + row * 6, 5, 4, QColor(40, 160, 70));
  }
  p.setBrush(QColor(40, 110, 70));
  p.drawRect(6, 23, size - 13, 5);
}

void Link(QPainter& p, int size) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(30, 80, 200), std::max(2, size / 10)));
  p.drawEllipse(QRect(1, size / 4, size / 2, size / 2));
  p.drawEllipse(QRect(size / 2 - 2, size / 4, size / 2, size / 2));
}

// Status pictures (20 x 14).
void Power(QPainter& p, const QColor& c) {
  p.setPen(kOutline);
  p.setBrush(c);
  p.drawPolygon(QPolygon({QPoint(11, 0), QPoint(4, 8), QPoint(9, 8), QPoint(7, 13), QPoint(15, 5), QPoint(10, 5), QPoint(12, 0)}));
}

void Fan(QPainter& p, const QColor& c) {
  p.setPen(kOutline);
  p.setBrush(c);
  p.drawEllipse(QRect(4, 0, 12, 13));
  p.setBrush(QColor(255, 255, 255));
  p.drawPolygon(QPolygon({QPoint(10, 6), QPoint(7, 1), QPoint(11, 1)}));
  p.drawPolygon(QPolygon({QPoint(10, 6), QPoint(15, 8), QPoint(13, 11)}));
  p.drawPolygon(QPolygon({QPoint(10, 6), QPoint(5, 9), QPoint(6, 5)}));
}

void Thermometer(QPainter& p, const QColor& c) {
  p.setPen(kOutline);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(8, 0, 4, 9);
  p.setBrush(c);
  p.drawEllipse(QRect(6, 7, 7, 6));
  p.fillRect(9, 4, 2, 5, c);
}

void Battery(QPainter& p, const QColor& c, int bars) {
  p.setPen(kOutline);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(1, 2, 15, 9);
  p.fillRect(17, 5, 2, 4, kOutline);
  for (int i = 0; i < bars; ++i) p.fillRect(3 + i * 4, 4, 3, 6, c);
}

// Toolbar buttons (16 x 15), one per command.
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;
const QColor kPaper(255, 255, 255);
const QColor kTile(60, 110, 200);

// Connect: a plug on its cable.
void ConnectButton(QPainter& p, int) {
  p.setPen(kOutline);
  p.setBrush(QColor(200, 200, 205));
  p.drawRect(6, 4, 7, 6);
  p.fillRect(13, 5, 2, 1, kOutline);
  p.fillRect(13, 8, 2, 1, kOutline);
  p.setPen(QPen(kOutline, 2));
  p.drawLine(6, 7, 2, 7);
  p.drawLine(2, 7, 2, 13);
}

// Add virtual disk: a disk with a plus.
void AddDiskButton(QPainter& p, int) {
  Cylinder(p, QRect(1, 1, 10, 13), QColor(200, 200, 205));
  p.fillRect(9, 8, 7, 3, kGood);
  p.fillRect(11, 6, 3, 7, kGood);
}

// Cabinet view: a cabinet with its drive slots.
void CabinetButton(QPainter& p, int) {
  p.setPen(kOutline);
  p.setBrush(QColor(110, 110, 120));
  p.drawRect(3, 0, 9, 14);
  for (int y = 2; y < 13; y += 3) {
    p.fillRect(5, y, 6, 2, QColor(200, 200, 205));
    p.fillRect(10, y, 1, 1, kGood);
  }
}

// Grid view: a table of cells.
void GridButton(QPainter& p, int) {
  p.setPen(kOutline);
  p.setBrush(kPaper);
  p.drawRect(1, 1, 13, 12);
  for (int x = 5; x < 14; x += 4) p.drawLine(x, 1, x, 13);
  for (int y = 5; y < 13; y += 4) p.drawLine(1, y, 14, y);
}

// Large icons: four big tiles.
void LargeIconsButton(QPainter& p, int) {
  p.setPen(kOutline);
  p.setBrush(kTile);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) p.drawRect(1 + col * 8, 1 + row * 7, 5, 5);
  }
}

// Small icons: two columns of small tiles with their labels.
void SmallIconsButton(QPainter& p, int) {
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 2; ++col) {
      p.fillRect(1 + col * 8, 2 + row * 4, 3, 3, kTile);
      p.fillRect(5 + col * 8, 3 + row * 4, 3, 1, kOutline);
    }
  }
}

// List: one column of small tiles with long labels.
void ListButton(QPainter& p, int) {
  for (int row = 0; row < 4; ++row) {
    p.fillRect(1, 1 + row * 4, 3, 3, kTile);
    p.fillRect(6, 2 + row * 4, 9, 1, kOutline);
  }
}

// Details: a header over rows split into columns.
void DetailsButton(QPainter& p, int) {
  p.fillRect(1, 1, 14, 3, QColor(150, 150, 150));
  for (int row = 0; row < 3; ++row) {
    p.fillRect(1, 6 + row * 3, 2, 2, kTile);
    p.fillRect(4, 6 + row * 3, 4, 1, kOutline);
    p.fillRect(9, 6 + row * 3, 2, 1, kOutline);
    p.fillRect(12, 6 + row * 3, 3, 1, kOutline);
  }
}

// A toolbar's pictures side by side, one button wide each.
Draw ToolbarStrip(std::vector<Draw> buttons) {
  return [buttons = std::move(buttons)](QPainter& p, int) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      p.save();
      p.translate(static_cast<int>(i) * kButtonWidth, 0);
      p.setClipRect(0, 0, kButtonWidth, kButtonHeight);
      buttons[i](p, kButtonWidth);
      p.restore();
    }
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  auto small = [&](int id, Draw draw) { ok &= Save(folder, id, 16, 16, draw); };
  auto large = [&](int id, Draw draw) { ok &= Save(folder, id, 32, 32, draw); };
  auto status = [&](int id, Draw draw) { ok &= Save(folder, id, 20, 14, draw); };

  // Virtual disks: a small picture per state, a large one per state and storage kind.
  struct StateRow {
    QColor colour;
    int small_id;
    int large_ids[6];
  };
  const StateRow rows[] = {{kGood, 142, {140, 141, 138, 148, 143, 144}},
                           {kReduced, 146, {157, 159, 162, 161, 160, 145}},
                           {kReconstructing, 147, {150, 152, 155, 154, 153, 149}},
                           {kFailed, 134, {132, 135, 133, 139, 136, 137}},
                           {kInitializing, 217, {218, 220, 219, 222, 221, 223}}};
  for (const StateRow& row : rows) {
    small(row.small_id, [&](QPainter& p, int) { Cylinder(p, QRect(3, 1, 10, 14), row.colour); });
    for (int kind = 0; kind < 6; ++kind) {
      large(row.large_ids[kind], [&](QPainter& p, int) { VirtualDisk(p, kind, row.colour); });
    }
  }
  // Large legend pictures of the virtual disk states.
  const std::pair<int, QColor> legend[] = {{309, kGood}, {311, kFailed}, {312, kReconstructing}, {313, kReduced},
                                          {314, kInitializing}};
  for (const auto& entry : legend) {
    const QColor colour = entry.second;
    large(entry.first, [&](QPainter& p, int) { VirtualDisk(p, 5, colour); });
  }

  // Associations.
  small(344, Link);
  large(343, Link);

  // Devices: small / large pairs for good, failed, reconstructing, available, spare.
  const std::tuple<int, int, QColor> devices[] = {{167, 166, kGood},      {169, 168, kFailed}, {165, 164, kReconstructing},
                                                 {224, 226, kAvailable}, {307, 306, kSpare}};
  for (const auto& device : devices) {
    const QColor colour = std::get<2>(device);
    small(std::get<0>(device), [&](QPainter& p, int s) { Drive(p, s, colour); });
    large(std::get<1>(device), [&](QPainter& p, int s) { Drive(p, s, colour); });
  }

  // Miscellaneous pictures lent to dialogs: controller, host, storage set, unit.
  small(187, [](QPainter& p, int s) { Controller(p, s, kGood); });
  large(188, [](QPainter& p, int s) { Controller(p, s, kGood); });
  small(191, Host);
  large(189, Host);
  small(186, Stack);
  large(192, Stack);
  small(193, [](QPainter& p, int) { Cylinder(p, QRect(3, 1, 10, 14), QColor(200, 200, 205)); });
  large(194, [](QPainter& p, int) { Cylinder(p, QRect(7, 4, 18, 25), QColor(200, 200, 205)); });

  // Controllers of the legend, good and failed.
  large(323, [](QPainter& p, int s) { Controller(p, s, kGood); });
  large(322, [](QPainter& p, int s) { Controller(p, s, kFailed); });

  // Status bar: power supply, fan, temperature and cache battery.
  status(200, [](QPainter& p, int) { Power(p, kGood); });
  status(201, [](QPainter& p, int) { Power(p, kWarning); });
  status(203, [](QPainter& p, int) { Fan(p, kGood); });
  status(205, [](QPainter& p, int) { Fan(p, kWarning); });
  status(207, [](QPainter& p, int) { Thermometer(p, kGood); });
  status(209, [](QPainter& p, int) { Thermometer(p, kWarning); });
  status(225, [](QPainter& p, int) { Battery(p, kGood, 3); });
  status(227, [](QPainter& p, int) { Battery(p, kWarning, 2); });
  status(228, [](QPainter& p, int) { Battery(p, kFailed, 1); });

  // Toolbars of the main frame (128) and of in-place editing (4).
  const std::vector<Draw> view_buttons = {AddDiskButton,    CabinetButton, GridButton, LargeIconsButton,
                                          SmallIconsButton, ListButton, DetailsButton};
  std::vector<Draw> main_buttons = {ConnectButton};
  main_buttons.insert(main_buttons.end(), view_buttons.begin(), view_buttons.end());
  const std::pair<int, std::vector<Draw>> toolbars[] = {{128, main_buttons}, {4, view_buttons}};
  for (const auto& toolbar : toolbars) {
    const int width = static_cast<int>(toolbar.second.size()) * kButtonWidth;
    ok &= Save(folder, toolbar.first, width, kButtonHeight, ToolbarStrip(toolbar.second));
  }

  // The program's icon (its id is the frame's, as the toolbar's, so it has a name of its own).
  ok &= SaveAs(folder + "/icon128.bmp", 32, 32, ProgramIcon);

  if (!ok) {
    std::fprintf(stderr, "cannot write the bitmaps into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
