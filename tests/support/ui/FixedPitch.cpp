/*
 * Measures four runs of four characters with the font's real-number metrics and compares each
 * run's width with the first one's. It reports all four widths when any of them differs.
 */
#include "tests/support/ui/FixedPitch.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

namespace vrel::test {

std::string FixedPitchFault(const QFont& font) {
  const QFontMetricsF metrics(font);
  const QString samples[] = {QStringLiteral("iiii"), QStringLiteral("WWWW"), QStringLiteral("----"),
                             QStringLiteral("    ")};
  const qreal width = metrics.horizontalAdvance(samples[0]);
  bool equal = true;
  std::string widths;
  for (const QString& sample : samples) {
    const qreal drawn = metrics.horizontalAdvance(sample);
    // qFuzzyCompare lets fractional advances that differ only by rounding still count as equal.
    equal = equal && qFuzzyCompare(drawn, width);
    widths += ", \"" + sample.toStdString() + "\" " + QString::number(drawn).toStdString() + " px";
  }
  // substr(1) drops the leading comma, so the text reads "Family: \"iiii\" 12 px, ...".
  return equal ? std::string() : QFontInfo(font).family().toStdString() + ":" + widths.substr(1);
}

}  // namespace vrel::test
