// Draws the report tool's banner bitmap (id 131) into a folder as "131.bmp".
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
  // Exactly one argument, the output folder, is required; anything else prints the usage and exits
  // with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  QGuiApplication application(argc, argv);
  constexpr int kWidth = 640;
  constexpr int kHeight = 72;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  // The gradient runs horizontally from x = 0 to kWidth.
  QLinearGradient band(0, 0, kWidth, 0);
  band.setColorAt(0.0, QColor(14, 36, 92));
  band.setColorAt(1.0, QColor(0, 124, 156));
  painter.fillRect(image.rect(), band);
  // The accent strip covers the bottom 5 pixels, and the text box below stops at kHeight - 5 so
  // the title centres above it.
  painter.fillRect(QRect(0, kHeight - 5, kWidth, 5), QColor(236, 170, 30));
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont title;
  title.setPixelSize(30);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRect(24, 0, kWidth - 48, kHeight - 5), Qt::AlignLeft | Qt::AlignVCenter, "Yarp Dravelin");
  painter.end();
  // Exits with 0 when the file is saved and 1 when saving fails.
  return image.save(QString::fromLocal8Bit(argv[1]) + "/131.bmp", "BMP") ? 0 : 1;
}
