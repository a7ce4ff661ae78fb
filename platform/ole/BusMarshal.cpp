/*
 * Converts automation variants to and from Qt D-Bus values, one at a time or as a whole argument
 * list. ToBusList wraps each converted argument in a QDBusVariant so the list goes out as an array
 * of variants. FromBusList unpacks such an array, then FromBus converts each item.
 */
#include "platform/ole/BusMarshal.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QString>

namespace vrel::ole {

namespace {
// A longer text from the bus is refused like a value of the wrong type.
constexpr qsizetype kMaxTextBytes = 65535;

Variant TextFromBus(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // The limit counts UTF-8 bytes, not characters, so 30000 three-byte characters (90000 bytes) are
  // refused.
  if (bytes.size() > kMaxTextBytes) return {};
  return bytes.toStdString();
}
}  // namespace

QVariant ToBus(const Variant& value) {
  switch (TypeOf(value)) {
    // fromValue<qint32> pins the bus type to a 32-bit integer.
    case VT_I4: return QVariant::fromValue<qint32>(std::get<LONG>(value));
    case VT_BSTR: return QString::fromStdString(std::get<std::string>(value));
    case VT_BOOL: return std::get<bool>(value);
    default: return {};
  }
}

Variant FromBus(const QVariant& value) {
  // A value still wrapped as a bus variant is unwrapped first, recursively, so nested variants
  // reduce to their innermost value.
  if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return FromBus(value.value<QDBusVariant>().variant());
  switch (value.metaType().id()) {
    case QMetaType::Int: return static_cast<LONG>(value.toInt());
    case QMetaType::QString: return TextFromBus(value.toString());
    case QMetaType::Bool: return value.toBool();
    default: return {};
  }
}

QVariantList ToBusList(const Arguments& arguments) {
  QVariantList list;
  for (const Variant& argument : arguments) list << QVariant::fromValue(QDBusVariant(ToBus(argument)));
  return list;
}

Arguments FromBusList(const QVariant& list) {
  QVariantList items;
  if (list.metaType() == QMetaType::fromType<QDBusArgument>()) {
    // An incoming array may still be packed as a QDBusArgument, which has to be streamed out into
    // a list before conversion.
    list.value<QDBusArgument>() >> items;
  } else {
    items = list.toList();
  }
  Arguments arguments;
  for (const QVariant& item : items) arguments.push_back(FromBus(item));
  return arguments;
}

}  // namespace vrel::ole
